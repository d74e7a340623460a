/*
 * Carries the switch-play setting between the store and the keyboard focus: Store writes both
 * values, then calls Apply, which reads them back, so a new setting and a stored one take effect
 * the same way.
 */
#include "profile/SwitchPlay.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/FocusNavigator.h"
#include "profile/PrefKeys.h"

namespace switch_play {
namespace {

int Bounded(int stepMs) {
  const int fastest = static_cast<int>(eng::FocusNavigator::kFastestScanStepSeconds * 1000);
  const int slowest = static_cast<int>(eng::FocusNavigator::kSlowestScanStepSeconds * 1000);
  return std::clamp(stepMs, fastest, slowest);
}

}  // namespace

void Apply(eng::World& world, std::optional<bool> on) {
  eng::PrefStore& prefs = world.prefs();
  const bool scanning = on.value_or(prefs.GetInt(keys::SwitchScan, 0) != 0);
  // Bounded again on reading, whatever the store holds; a step of 1500 ms reaches the navigator as
  // 1.5 seconds.
  const int stepMs = Bounded(prefs.GetInt(keys::SwitchScanMs, kDefaultStepMs));
  eng::FocusNavigator::For(world).SetSwitchScan(scanning, stepMs / 1000.0);
}

void Store(eng::World& world, bool on, int stepMs) {
  eng::PrefStore& prefs = world.prefs();
  prefs.SetInt(keys::SwitchScan, on ? 1 : 0);
  prefs.SetInt(keys::SwitchScanMs, Bounded(stepMs));
  Apply(world);
}

}  // namespace switch_play
