#include "menu/LanguageControl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "menu/MenuArt.h"
#include "menu/MenuManager.h"
#include "platform/core/World.h"
#include "platform/i18n/LanguageSwitch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "profile/PlayerSettings.h"

namespace language_control {

int Count() { return static_cast<int>(eng::i18n::Offered().size()); }

int Current(eng::World&) {
  const std::vector<std::string> offered = eng::i18n::Offered();
  const auto at = std::find(offered.begin(), offered.end(), eng::i18n::Chosen());
  return at == offered.end() ? 0 : static_cast<int>(at - offered.begin());
}

void Choose(eng::World& world, int choice) {
  const std::vector<std::string> offered = eng::i18n::Offered();
  if (choice < 0 || choice >= static_cast<int>(offered.size())) return;
  const std::string& code = offered[static_cast<size_t>(choice)];
  if (eng::i18n::Switch(code)) player_settings::SetLanguage(world.prefs(), code);
}

// Not a catalog entry: a language's own name reads the same to everyone looking for it.
eng::i18n::Entry Words(int choice) {
  const std::vector<std::string> offered = eng::i18n::Offered();
  if (choice < 0 || choice >= static_cast<int>(offered.size())) return {};
  return eng::i18n::Entry{eng::i18n::NativeName(offered[static_cast<size_t>(choice)]), {}, 0, {}};
}

eng::Button& BuildPill(eng::UiBuilder& ui, eng::Object& card, const MenuArt& art, MenuManager& menu, eng::Vec2 at,
                       eng::Vec2 size) {
  eng::World& world = menu.world();
  eng::Button& pill = ui.Pill("LanguageButton", card, art.teal, art.tealPressed, "", 40, at, size);
  eng::Ref<eng::Text> label(pill.object().GetComponentInChildren<eng::Text>(true));
  const auto show = [label, &world] {
    if (eng::Text* t = label.get()) t->SetText(Words(Current(world)));
  };
  show();
  eng::Ref<MenuManager> owner(&menu);
  pill.AddListener([owner, &world, show] {
    if (MenuManager* m = owner.get()) m->ButtonClickSound();
    Choose(world, (Current(world) + 1) % std::max(1, Count()));
    show();
  });
  return pill;
}

}  // namespace language_control
