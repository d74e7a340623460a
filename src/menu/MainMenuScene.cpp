/*
 * Puts the main menu scene together in one pass over an empty world. The two shorter overloads
 * only gather a MenuData and pass it to the first one, which does the building. BuildMenuCanvas
 * makes the MenuManager, and the view builders after it receive that same object, the canvas and
 * one set of pictures. The order of the calls matters where a later step uses what an earlier one
 * made: the help button, the shop's animators and the carousel's row.
 */
#include "menu/MainMenuScene.h"

#include "menu/AdButtonHint.h"
#include "menu/CharacterShopEntity.h"
#include "menu/ClassPanelView.h"
#include "menu/FeedbackPanels.h"
#include "menu/HeadlineCheckView.h"
#include "menu/HelpPanel.h"
#include "menu/HomeView.h"
#include "menu/MenuArt.h"
#include "menu/MenuManager.h"
#include "menu/MenuServiceBuilder.h"
#include "menu/PracticePopUp.h"
#include "menu/ProfilePanel.h"
#include "menu/SettingsPanel.h"
#include "menu/ShopCarousel.h"
#include "menu/ShopView.h"
#include "menu/TopBar.h"
#include "names/GameNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "services/GameSounds.h"
#include "names/Palette.h"

namespace {

// The menu canvas with its own music source, its MenuManager and its background.
MenuManager& BuildMenuCanvas(eng::UiBuilder& ui, const MenuData& data, const MenuArt& art) {
  eng::World& world = ui.world();
  eng::Object& canvas = world.CreateObject(names::kMainMenuCanvas);
  canvas.AddComponent<eng::Canvas>();
  canvas.AddComponent<eng::RectTransform>();
  eng::AudioSource& music = canvas.AddComponent<eng::AudioSource>();
  music.clip = GameSounds::Clip(GameSound::MenuMusic);
  music.loop = true;
  MenuManager& menu = canvas.AddComponent<MenuManager>();
  menu.tipsOfTheWeek = data.content.tips;
  menu.termsOfServiceUrl = data.settings.termsOfServiceUrl;

  eng::Image& background =
      ui.Picture("Background", canvas, art.background, {0, 0}, {eng::kDesignWidth, eng::kDesignHeight});
  // The picture fills the whole design-size box, even where its own proportions differ.
  background.preserveAspect = false;
  return menu;
}

// The entries were made before the shop view; hand them its animators now.
void HandEntriesTheViews(MenuManager& menu) {
  // Without a row there is nothing to hand over; children that carry no CharacterShopEntity are
  // passed over.
  eng::Object* row = menu.characterCarouselContent.get();
  if (!row) return;
  for (int i = 0; i < row->childCount(); ++i) {
    if (auto* entry = row->GetChild(i)->GetComponent<CharacterShopEntity>()) {
      entry->storeC = menu.storeC;
      entry->storeI = menu.storeI;
    }
  }
}

}  // namespace

void BuildMainMenuScene(eng::World& world, const MenuData& data) {
  const MenuArt art;
  eng::UiBuilder ui(world);
  const MenuServiceBuilder services(world);

  eng::Object& cameraObject = world.CreateObject("Main Camera");
  cameraObject.AddComponent<eng::Camera>().background = palette::Sky;

  MenuManager& menu = BuildMenuCanvas(ui, data, art);
  eng::Object& canvas = menu.object();
  BuildCarousel(ui, canvas, menu, data.content, data.skinSets, art);
  // The home view's help button is kept because the help panel takes it, and the settings panel
  // takes the object that holds it.
  eng::Button& help = BuildHomeView(ui, canvas, menu, art);
  BuildShopView(ui, canvas, menu, art);
  // Has to follow both BuildCarousel and BuildShopView: the first makes the entries, the second
  // the animators they are given.
  HandEntriesTheViews(menu);
  BuildTopBar(ui, canvas, menu, art);
  BuildPracticePopUp(ui, canvas, menu, data.content, art);
  BuildHelpPanel(ui, canvas, menu, art, help);
  BuildSettingsPanel(ui, canvas, menu, art, *help.object().parent());
  BuildProfilePanel(ui, canvas, menu, art);
  BuildHeadlineCheck(ui, canvas, menu, art);
  BuildClassPanel(ui, canvas, menu, art);

  // MenuManager::PressMainPlayBtn starts a run through this reference; while it is empty, Play
  // only logs a warning.
  menu.globalManager = &services.BuildRunController();
  BuildFeedbackPanels(ui, canvas, menu, data.settings);
  ExplainRewardedAdButtons(ui, canvas, menu);

  services.BuildAudioPlayer();
  services.BuildWalletService(data.skinSets);
  services.BuildGameService();
  services.BuildAdsService(data);
  services.BuildToast();
}

void BuildMainMenuScene(eng::World& world, const MenuContent& content, const Settings& settings) {
  // The skin pictures are read from their files here, on each call of this overload.
  BuildMainMenuScene(world, MenuData{content, settings, SkinManager::LoadSkinSets()});
}

void BuildMainMenuScene(eng::World& world) { BuildMainMenuScene(world, MenuData::Load(Settings::Load())); }
