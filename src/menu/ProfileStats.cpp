/*
 * Fills the profile panel's four bars and pays out their rewards. Enabling the panel runs Refresh,
 * which turns all reward buttons off and lets each update light its own again if something is due.
 * Time, games and skins are read from the stored preferences at once, while achievements come
 * through a callback. ClaimReward adds the coins, moves the stored step for time or games, and
 * refreshes, so the preferences and not the widgets decide what is offered next.
 */
#include "menu/ProfileStats.h"

#include <cmath>
#include <string>
#include <vector>

#include "names/GameNames.h"
#include "platform/clients/GameServiceClient.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "services/AudioPlayer.h"

namespace {

constexpr int kLabelChild = 0;
constexpr int kPictureChild = 1;

// Accepts a null label, so a bar without one of its texts still updates the rest.
void SetText(eng::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void ProfileStats::OnEnable() { Refresh(); }

void ProfileStats::Refresh() {
  // All four go dark before any update starts, so the achievements button cannot be pressed on an
  // old offer while its list is being loaded.
  for (const auto* button : {&timeBtn, &gamesBtn, &skinsBtn, &achiementsBtn}) {
    if (eng::Button* b = button->get()) b->interactable = false;
  }
  UpdateTime();
  UpdateSkins();
  UpdateAchiements();
  UpdateGames();
}

// ---- the bars -----------------------------------------------------------------------------------

void ProfileStats::UpdateStepBar(eng::Slider* slider, eng::Text* value, eng::Text* max, eng::Text* min,
                                 eng::Button* button, int count, int last, int step) {
  // The bar spans one step from the last claim. With last 20 and step 10 it runs from 20 to 30,
  // and a count of 34 lights the button; after the claim it runs from 30 to 40.
  Dim(button);
  if (slider) {
    slider->maxValue = static_cast<float>(last + step);
    slider->minValue = static_cast<float>(last);
  }
  SetText(max, std::to_string(last + step));
  SetText(min, std::to_string(last));
  // Set after the range, so the value is placed between the new ends and not the previous ones.
  if (slider) slider->SetValue(static_cast<float>(count));
  SetText(value, std::to_string(count));
  // Just above the lower end the fill is too short to hold the number, so the text written above
  // is cleared again.
  if (slider && slider->value() - slider->minValue < kHideLabelBelow) SetText(value, "");
  if (count > last + step && button) RewardAvailable(&button->object());
}

void ProfileStats::UpdateTime() {
  eng::PrefStore& prefs = world().prefs();
  // Whole minutes, halves to the even neighbour.
  const int minutes = static_cast<int>(std::nearbyint(prefs.GetFloat(keys::PlaytimeTotal, 0) / 60.0f));
  UpdateStepBar(timeSlider.get(), timeValue.get(), timeMax.get(), timeMin.get(), timeBtn.get(), minutes,
                prefs.GetInt(keys::TimeLastClaim, 0), kTimeStepMinutes);
}

void ProfileStats::UpdateGames() {
  eng::PrefStore& prefs = world().prefs();
  UpdateStepBar(gamesSlider.get(), gamesValue.get(), GamesMax.get(), GamesMin.get(), gamesBtn.get(),
                prefs.GetInt(keys::PlayedGamesTotal, 0), prefs.GetInt(keys::PlayedGamesLastClaim, 0), kGamesStep);
}

void ProfileStats::UpdateSkins() {
  Dim(skinsBtn.get());
  eng::Object* entries = characterEntityParent.get();
  if (!entries) {
    eng::Log::Warning("ProfileStats has no shop entries to count: the skins bar stays as it is");
    return;
  }
  eng::PrefStore& prefs = world().prefs();
  const int n = entries->childCount();
  int notOwned = 0;
  // Entry 0 has no stored value and so counts as not owned here. With 5 entries and two bought,
  // notOwned is 3 and owned becomes 5 - 3 + 1 = 3.
  for (int i = 0; i < n; ++i) notOwned += prefs.GetInt(keys::Skin(i), 0) == 0 ? 1 : 0;
  // Skin 0 is never stored: the + 1 is the default skin everyone owns.
  const int owned = n - notOwned + 1;
  if (eng::Slider* slider = skinsSlider.get()) {
    slider->maxValue = static_cast<float>(n);
    slider->SetValue(static_cast<float>(owned));
  }
  SetText(skinsValue.get(), std::to_string(owned) + "/" + std::to_string(n));
  if (owned >= 1 && owned == n) {
    if (prefs.GetInt(keys::SkinsRewardClaimed, 0) == 0 && skinsBtn) RewardAvailable(&skinsBtn->object());
    prefs.SetInt(keys::SkinsRewardClaimed, 1);
  }
}

void ProfileStats::UpdateAchiements() {
  Dim(achiementsBtn.get());
  eng::GameServiceClient* client = world().gameService();
  if (!client) {
    eng::Log::Warning("No game-service client: the achievements bar stays as it is");
    return;
  }
  // The answer may come after the panel is gone, so the callback holds a Ref and checks it instead
  // of keeping this.
  eng::Ref<ProfileStats> self(this);
  client->LoadAchievements([self](const std::vector<eng::AchievementState>* achievements) {
    ProfileStats* stats = self.get();
    // No list (nobody signed in, say): the bar keeps what it showed and nothing is offered.
    if (!stats || !achievements) return;
    const int total = static_cast<int>(achievements->size());
    int completed = 0;
    for (const eng::AchievementState& a : *achievements) completed += a.completed ? 1 : 0;
    SetText(stats->achiementsValue.get(), std::to_string(completed) + "/" + std::to_string(total));
    if (eng::Slider* slider = stats->achiementsSlider.get()) {
      slider->maxValue = static_cast<float>(total);
      slider->SetValue(static_cast<float>(completed));
    }
    // Needs at least one completed, since an empty list would otherwise match as 0 of 0.
    if (completed >= 1 && completed == total) {
      eng::PrefStore& prefs = stats->world().prefs();
      if (prefs.GetInt(keys::AchRewardClaimed, 0) == 0 && stats->achiementsBtn) {
        stats->RewardAvailable(&stats->achiementsBtn->object());
      }
      prefs.SetInt(keys::AchRewardClaimed, 1);
    }
  });
}

// ---- the reward buttons -------------------------------------------------------------------------

void ProfileStats::SetLook(eng::Object& button, float alpha) {
  // The child count is checked first, so a button with fewer children is dimmed or lit as far as
  // it goes. Only alpha changes; the colours stay.
  if (button.childCount() > kLabelChild) {
    if (auto* label = button.GetChild(kLabelChild)->GetComponent<eng::Text>()) label->color.a = alpha;
  }
  if (button.childCount() > kPictureChild) {
    if (auto* picture = button.GetChild(kPictureChild)->GetComponent<eng::Image>()) picture->color.a = alpha;
  }
}

void ProfileStats::Dim(eng::Button* button) {
  if (!button) return;
  SetLook(button->object(), kDimmedAlpha);
  button->interactable = false;
}

void ProfileStats::RewardAvailable(eng::Object* button) {
  if (!button) return;
  SetLook(*button, kLitAlpha);
  if (auto* b = button->GetComponent<eng::Button>()) b->interactable = true;
}

void ProfileStats::ClaimReward(eng::Object* button) {
  if (!button) return;
  // Switched off before anything is paid; Refresh at the end decides whether it lights again.
  Dim(button->GetComponent<eng::Button>());
  eng::PrefStore& prefs = world().prefs();
  // The coins and the moved step are one change: a game killed between them would pay the same
  // minutes or runs again.
  prefs.Transaction([&] {
    world().SendMessage(world().Find(names::kWalletServicePath), names::kAddCoins, kReward);
    // The skins and achievements buttons match neither test, so for them only the coins are added.
    if (gamesBtn && button == &gamesBtn->object()) {
      // Moves on by one step, not up to the current count, so progress beyond it is kept. With 47
      // runs, last claim 20 and step 10, the claim moves to 30 and the refresh offers the next
      // reward, because 47 is above 40.
      prefs.SetInt(keys::PlayedGamesLastClaim, prefs.GetInt(keys::PlayedGamesLastClaim, 0) + kGamesStep);
    }
    if (timeBtn && button == &timeBtn->object()) {
      prefs.SetInt(keys::TimeLastClaim, prefs.GetInt(keys::TimeLastClaim, 0) + kTimeStepMinutes);
    }
  });
  if (AudioPlayer* audio = world().FindComponent<AudioPlayer>(names::kAudioPlayerPath)) {
    audio->PlayOnce(audio->claim);
  } else {
    eng::Log::Info("No /AudioPlayer: the claim sound is skipped");
  }
  // Must follow the transaction, because the bars are redrawn from the step it has just stored.
  Refresh();
}
