/*
 * Lays out the profile panel and hands its widgets to ProfileStats, which fills them in whenever
 * the panel is shown. The two step bars, for time and games, have changing ends and carry their
 * value inside the fill; the skins and achievements bars write a count on the caption line
 * instead. Nothing here reads the player's progress: the code sets positions, colours and
 * listeners, and leaves the reward buttons disabled. The picture and name join the menu's own
 * lists, through which the menu keeps them current.
 */
#include "menu/ProfilePanel.h"

#include <string>

#include "menu/CheckMarks.h"
#include "menu/MenuArt.h"
#include "menu/MenuManager.h"
#include "menu/MenuWidgets.h"
#include "menu/ProfileStats.h"
#include "names/GameNames.h"
#include "names/Palette.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::Color;
using eng::Vec2;
using Ui = eng::UiBuilder;

constexpr Vec2 kCardSize{1560, 960};
// The rows of the bars, from the top; each has a caption line, the bar, and its ends under it.
constexpr float kFirstRowY = 190;
// Rows lie at y 190, 20, -150 and -320, counted from the card's middle.
constexpr float kRowPitch = 170;
// Measured from the row's middle: the bar runs from -590 to 310, and the reward button, 300 wide
// around 560, starts at 410.
constexpr float kBarLeft = -590;
constexpr float kBarWidth = 900;
constexpr float kBarHeight = 60;
constexpr float kButtonX = 560;
constexpr Vec2 kButtonSize{300, 130};

// Takes a path without folder root or extension: "ui/coin" loads sprites/ui/coin.svg.
eng::SpriteRef Art(const std::string& name) { return eng::Sprite::Load("sprites/" + name + ".svg"); }

// A label placed by one side of its box, measured from the parent's same side.
eng::Text& SideLabel(Ui& ui, const std::string& name, eng::Object& parent, std::string text, int size, Color color,
                     Vec2 position, Vec2 box, bool bold, Vec2 side, eng::TextAlign align) {
  eng::Text& label = ui.Label(name, parent, std::move(text), size, color, position, box, bold, align);
  // The same point serves as both anchors and as pivot, so position is the gap between matching
  // sides. With the right side and x -18, the label's right edge stays 18 inside the parent's,
  // however wide the parent is.
  label.object().GetComponent<eng::RectTransform>()->Set(side, side, side, position, box);
  label.wrap = false;
  return label;
}

// The fill is handed out beside the slider because the step bars hang their value label on it.
struct Bar {
  eng::Slider* slider = nullptr;
  eng::Object* fill = nullptr;
};

// A display-only bar: a rounded track with a coloured fill that follows the slider's value.
Bar ProgressBar(Ui& ui, eng::Object& row, Color fillColor) {
  eng::Object& track = ui.Box("Bar", row, {kBarLeft, -10}, {kBarWidth, kBarHeight}, eng::anchor::kCentre);
  // With the pivot at the left middle, kBarLeft is where the track begins rather than where its
  // centre lies.
  track.GetComponent<eng::RectTransform>()->pivot = {0, 0.5f};
  eng::Image& trackImage = track.AddComponent<eng::Image>();
  trackImage.color = Color::Hex(0xE3E8EF);
  trackImage.cornerRadius = kBarHeight / 2;
  trackImage.outlineWidth = 6;
  trackImage.raycastTarget = false;
  eng::Slider& slider = track.AddComponent<eng::Slider>();
  // The slider only displays, so the player cannot drag it.
  slider.interactable = false;
  eng::Object& area = ui.Stretch("FillArea", track);
  // Leaves 7 on every side, which keeps the fill clear of the 6 wide outline.
  area.GetComponent<eng::RectTransform>()->Stretch(7, 7, 7, 7);
  eng::Object& fill = ui.Stretch("Fill", area);
  eng::Image& fillImage = fill.AddComponent<eng::Image>();
  fillImage.color = fillColor;
  // The inset is taken off the radius too, 30 - 7 = 23, so the fill's round ends run parallel to
  // the track's.
  fillImage.cornerRadius = kBarHeight / 2 - 7;
  fillImage.raycastTarget = false;
  // From here on the slider sizes the fill by its value.
  slider.fillRect = &fill;
  return {&slider, &fill};
}

// A reward button: its label on child 0, its coin on child 1, as ProfileStats expects.
eng::Button& RewardButton(Ui& ui, eng::Object& row, ProfileStats& stats) {
  eng::Button& button = ui.Button("RewardButton", row, Art("ui/button_green"), Art("menu/button_green_pressed"),
                                  {kButtonX, 0}, kButtonSize);
  // The label must be made before the coin: ProfileStats finds both by child index when it dims or
  // lights the button.
  ui.Label("Label", button.object(), "+300", 52, palette::White, {-36, 4}, {170, 90}, true);
  ui.Picture("Coin", button.object(), Art("ui/coin"), {84, 2}, {74, 74});
  // Dimmed, the whole button fades to half, like its label and coin.
  button.disabledTint = {1, 1, 1, ProfileStats::kDimmedAlpha};
  // Stays off until ProfileStats finds a reward to offer.
  button.interactable = false;
  eng::Ref<ProfileStats> owner(&stats);
  eng::Ref<eng::Object> self(&button.object());
  button.AddListener([owner, self] {
    ProfileStats* s = owner.get();
    if (!s) return;
    // The button passes its own object, by which ClaimReward tells which bar is being paid. The
    // toast goes out after the claim has been made.
    s->ClaimReward(self.get());
    s->world().SendMessage(s->world().Find(names::kToastPath), names::kToastCoins,
                           eng::i18n::TrPlural(NP_("Reward claimed: +%d coin", "Reward claimed: +%d coins"), ProfileStats::kReward).Shown());
  });
  return button;
}

// A label in the row's space placed by the point pivot names (0, 0.5: its left middle).
eng::Text& Placed(Ui& ui, const std::string& name, eng::Object& row, std::string text, int size, Color color,
                  Vec2 pivot, Vec2 position, Vec2 box, bool bold, eng::TextAlign align) {
  eng::Text& label = ui.Label(name, row, std::move(text), size, color, position, box, bold, align);
  // Both anchors sit at the row's middle and only the pivot varies. A pivot x of 0 makes position
  // the label's left edge, and 1 makes it the right edge, so text can be lined up with either end
  // of the bar.
  label.object().GetComponent<eng::RectTransform>()->Set(eng::anchor::kCentre, eng::anchor::kCentre, pivot, position,
                                                         box);
  label.wrap = false;
  return label;
}

// Heights from the row's middle: the bar is centred at -10 and covers -40 to 20, with the caption
// above it and the end values below.
constexpr float kCaptionY = 46;
constexpr float kEndsY = -66;

eng::Object& Row(Ui& ui, eng::Object& card, const std::string& name, float y, const std::string& icon,
                 const std::string& caption) {
  // The row is 10 shorter than the pitch, which leaves a gap between neighbours.
  eng::Object& row = ui.Box(name, card, {0, y}, {kCardSize.x - 80, kRowPitch - 10});
  ui.Picture("Icon", row, Art(icon), {kBarLeft - 75, -6}, {100, 100});
  Placed(ui, "Caption", row, caption, 40, palette::Ink, {0, 0.5f}, {kBarLeft, kCaptionY}, {600, 56}, true,
         eng::TextAlign::Left);
  return row;
}

// The bar's two ends, written under them: {upper, lower}.
std::pair<eng::Text*, eng::Text*> Ends(Ui& ui, eng::Object& row) {
  const Color grey = palette::Ink.WithAlpha(0.7f);
  eng::Text& min = Placed(ui, "Min", row, "0", 36, grey, {0, 0.5f}, {kBarLeft + 8, kEndsY}, {200, 46}, false,
                          eng::TextAlign::Left);
  eng::Text& max = Placed(ui, "Max", row, "0", 36, grey, {1, 0.5f}, {kBarLeft + kBarWidth - 8, kEndsY}, {200, 46},
                          false, eng::TextAlign::Right);
  // Upper end first, although the lower one is built first; callers unpack the pair in this order.
  return {&max, &min};
}

// The value written inside the fill, at its right end.
eng::Text& FillValue(Ui& ui, eng::Object& fill) {
  // As a child of the fill, the label moves with the fill's right end as the slider changes. A
  // very short fill has no room for it, which is why ProfileStats blanks the text near the lower
  // end.
  return SideLabel(ui, "Value", fill, "", 36, palette::White, {-18, 0}, {160, 46}, true, eng::anchor::kRight,
                   eng::TextAlign::Right);
}

// The count written at the right end of the caption line.
eng::Text& CountValue(Ui& ui, eng::Object& row) {
  // Its right edge is at -590 + 900 = 310, level with the end of the bar.
  return Placed(ui, "Value", row, "", 40, palette::Ink, {1, 0.5f}, {kBarLeft + kBarWidth, kCaptionY}, {240, 56}, true,
                eng::TextAlign::Right);
}

// The player: the equipped skin's picture and the signed-in name, both kept up by the menu.
void PlayerHeader(Ui& ui, eng::Object& card, MenuManager& menu) {
  // Positions count from the card's middle, so its top left corner is (-780, 480) and the
  // picture's centre lands at (-650, 360).
  const float left = -kCardSize.x / 2;
  const float top = kCardSize.y / 2;
  eng::Button& picture = ui.Button("ProfilePicture", card, nullptr, nullptr, {left + 130, top - 120}, {170, 170});
  picture.interactable = false;  // a picture here, not a control
  // A white tint keeps the picture in full colour although the button is disabled.
  picture.disabledTint = {1, 1, 1, 1};
  menu.profileButtons.push_back(&picture);
  // The default name stands here until the menu sets another.
  eng::Text& name = ui.Label("PlayerName", card, std::string(keys::DefaultPlayerName), 64, palette::Teal,
                             {left + 240, top - 100}, {900, 90}, true, eng::TextAlign::Left);
  // Moved to the left middle so that the name starts at left + 240 and grows to the right,
  // whatever its length.
  name.object().GetComponent<eng::RectTransform>()->pivot = {0, 0.5f};
  name.wrap = false;
  menu.profileNameTexts.push_back(&name);
  eng::Text& subtitle = ui.Label("Subtitle", card, N_("Play on to earn 300 coins at every milestone"), 36,
                                 palette::Ink, {left + 240, top - 168}, {1000, 50}, false, eng::TextAlign::Left);
  subtitle.object().GetComponent<eng::RectTransform>()->pivot = {0, 0.5f};
}

// The four bars, in the order a player reads them.
void StatBars(Ui& ui, eng::Object& card, ProfileStats& stats) {
  eng::Object& timeRow = Row(ui, card, "TimeRow", kFirstRowY, "ui/clock", N_("Minutes played"));
  Bar time = ProgressBar(ui, timeRow, palette::Teal);
  auto [timeMax, timeMin] = Ends(ui, timeRow);
  stats.timeSlider = time.slider;
  stats.timeValue = &FillValue(ui, *time.fill);
  stats.timeMax = timeMax;
  stats.timeMin = timeMin;
  stats.timeBtn = &RewardButton(ui, timeRow, stats);

  eng::Object& gamesRow = Row(ui, card, "GamesRow", kFirstRowY - kRowPitch, "ui/play", N_("Runs finished"));
  Bar games = ProgressBar(ui, gamesRow, palette::Orange);
  auto [gamesMax, gamesMin] = Ends(ui, gamesRow);
  stats.gamesSlider = games.slider;
  stats.gamesValue = &FillValue(ui, *games.fill);
  stats.GamesMax = gamesMax;
  stats.GamesMin = gamesMin;
  stats.gamesBtn = &RewardButton(ui, gamesRow, stats);

  eng::Object& skinsRow = Row(ui, card, "SkinsRow", kFirstRowY - 2 * kRowPitch, "ui/shop", N_("Skins owned"));
  // Only the slider is kept, since the count is written in the row and not on the fill.
  stats.skinsSlider = ProgressBar(ui, skinsRow, palette::Right).slider;
  stats.skinsValue = &CountValue(ui, skinsRow);
  stats.skinsBtn = &RewardButton(ui, skinsRow, stats);

  eng::Object& achievementsRow =
      Row(ui, card, "AchievementsRow", kFirstRowY - 3 * kRowPitch, "ui/medal", N_("Achievements"));
  stats.achiementsSlider = ProgressBar(ui, achievementsRow, palette::Sun).slider;
  stats.achiementsValue = &CountValue(ui, achievementsRow);
  stats.achiementsBtn = &RewardButton(ui, achievementsRow, stats);
}

}  // namespace

eng::Object& BuildProfilePanel(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art) {
  eng::Object* card = nullptr;
  eng::Object& panel = PopUp(ui, canvas, "ProfilePanel", kCardSize, art.panel, card);
  ProfileStats& stats = panel.AddComponent<ProfileStats>();

  // Every profile button of the menu opens it; the panel's own picture joins that list only afterwards.
  eng::Ref<eng::Object> target(&panel);
  // Runs before PlayerHeader adds the panel's picture to the same list; a button added to the list
  // later does not open the panel.
  for (const auto& button : menu.profileButtons) {
    if (eng::Button* b = button.get()) {
      b->AddListener([target] {
        if (eng::Object* p = target.get()) p->SetActive(true);
      });
    }
  }

  PlayerHeader(ui, *card, menu);
  CloseButton(ui, *card, kCardSize, panel, art, eng::Ref<MenuManager>(&menu));
  // Centred 47 above the card's bottom edge at -480, below the last row, which ends at -400.
  eng::Text& checks = ui.Label("CheckHistory", *card, "", 30, palette::Ink, {0, -433}, {kCardSize.x - 160, 50}, false);
  checks.object().AddComponent<CheckHistoryLine>().text = &checks;
  StatBars(ui, *card, stats);

  // UpdateSkins counts the children of this object. The panel is still hidden, so the field is set
  // before the first showing triggers a refresh.
  stats.characterEntityParent = menu.characterCarouselContent;
  menu.panels.push_back(&panel);
  return panel;
}
