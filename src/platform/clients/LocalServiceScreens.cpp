/*
 * Builds the pop-up screens from code on a shared shell: a full-screen root that closes on a tap,
 * and a card that carries header and content. Each builder settles its card size, then calls
 * BuildShell first, because rows and tiles become children of the card it returns. The builders
 * only read the rows or views handed to them and fetch no scores or progress themselves.
 * ServiceScreen on the root then runs the screen's life: it holds the keys while enabled, plays
 * the entrance and destroys the root on closing. Positions on a card count from its centre with y
 * upwards, except for side labels.
 */
#include "platform/clients/LocalServiceScreens.h"

#include <algorithm>

#include "platform/gfx/AnimClip.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/i18n/Marks.h"

namespace eng {

namespace {

// Above every canvas of the game: a screen of the service covers whatever is on.
constexpr int kScreenSortingOrder = 1000;
// Badge colours for ranks 1 to 3, picked by RankColor; lower ranks get white.
constexpr Color kSilver = Color::Hex(0xC9D2DE);
constexpr Color kBronze = Color::Hex(0xD9B382);
constexpr Color kGold = Color::Hex(0xFFD166);
constexpr Color kUnlockedTile = Color::Hex(0xFFF1C7);
constexpr Color kLockedTile = Color::Hex(0xE3E8EF);
constexpr Color kTrack = Color::Hex(0xD5DCE6);
// The screens' inks: dark on paper and white, teal for titles and progress.
constexpr Color kInk = Color::Hex(0x2B2D42);
constexpr Color kPaper = Color::Hex(0xF8F4E3);
constexpr Color kTeal = Color::Hex(0x219EBC);
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kUnlockedText = Color::Hex(0x2A9D8F);
constexpr Color kLockedText = Color::Hex(0x8D99AE);

// An unset path gives a null sprite without trying a load, so a caller that needs something
// visible draws its own fallback, as BuildShell does for the card.
SpriteRef Art(const std::string& path) { return path.empty() ? nullptr : Sprite::Load(path); }

// A label placed by a side: its anchor and pivot are that side's middle, so position is measured
// from the parent's same side.
Text& SideLabel(UiBuilder& ui, const std::string& name, Object& parent, std::string text, int fontSize, Color color,
                Vec2 position, Vec2 size, bool bold, Vec2 side, TextAlign align) {
  Text& label = ui.Label(name, parent, std::move(text), fontSize, color, position, size, bold, align);
  // Set again after Label so that anchor, pivot and position agree. With kLeft, x 210 starts the
  // box 210 units inside the parent's left edge; with kRight, x -44 ends it 44 units inside the
  // right edge.
  label.object().GetComponent<RectTransform>()->Set(side, side, side, position, size);
  return label;
}

// The dimmed backdrop (a tap on it closes the screen), the paper card, its title and close button.
struct Shell {
  Object* root = nullptr;
  Object* card = nullptr;
};

// Half of cardSize gives the card's edges: a height of 1040 puts the top at 520 and the header
// line at 425. The returned objects belong to the world, so the pointers must not be kept past the
// screen's closing.
Shell BuildShell(UiBuilder& ui, const LocalGameServiceConfig::Look& look, const std::string& title,
                 const std::string& icon, const std::string& subtitle, Vec2 cardSize) {
  World& world = ui.world();
  Object& root = world.CreateObject(local_service::kScreenName);
  root.AddComponent<Canvas>().sortingOrder = kScreenSortingOrder;
  root.AddComponent<RectTransform>();
  root.AddComponent<CanvasGroup>();
  root.AddComponent<Animator>();
  Image& backdrop = root.AddComponent<Image>();
  backdrop.color = kInk.WithAlpha(0.72f);
  // The whole screen is the close control: the card and its contents let touches through to it.
  Button& anywhere = root.AddComponent<Button>();
  anywhere.disabledTint = {1, 1, 1, 1};
  ServiceScreen& screen = root.AddComponent<ServiceScreen>();
  // The listeners hold a Ref and test it on each call, so a tap that comes after the screen is
  // gone does nothing.
  Ref<ServiceScreen> owner(&screen);
  anywhere.AddListener([owner] {
    if (ServiceScreen* s = owner.get()) s->Close();
  });

  Image& paper = ui.Picture("Card", root, Art(look.panel), {0, 0}, cardSize);
  paper.preserveAspect = false;
  // Without panel art the card is drawn as a plain light sheet, which keeps the dark ink readable
  // over the dimmed backdrop.
  if (!paper.sprite) {
    paper.color = kPaper;
    paper.cornerRadius = 48;
    paper.outlineWidth = 6;
  }
  Object& card = paper.object();
  screen.card = &card;

  // The header reads from the left: the screen's picture, its title, and a line under the title.
  const float top = cardSize.y / 2;
  const float left = -cardSize.x / 2;
  const float headerY = top - 95;
  ui.Picture("Icon", card, Art(icon), {left + 130, headerY - 20}, {130, 130});
  // The icon spans 65 to 195 units from the card's left edge, so the title starts at 210. Taking
  // 420 off the width ends it 210 short of the right edge, clear of the close button.
  SideLabel(ui, "Title", card, title, 72, kTeal, {210, headerY + 10}, {cardSize.x - 420, 96}, true,
            anchor::kLeft, TextAlign::Left);
  SideLabel(ui, "Subtitle", card, subtitle, 36, kInk, {214, headerY - 64}, {cardSize.x - 420, 52}, false,
            anchor::kLeft, TextAlign::Left);

  Button& close = ui.Button("CloseButton", card, Art(look.close), nullptr, {cardSize.x / 2 - 80, top - 80}, {120, 120});
  UiBuilder::SinkWhilePressed(close.object());
  // The cross speaks for itself; the word is for scripts and screen readers.
  ui.Label("Label", close.object(), "Close", 36, kInk.WithAlpha(0), {0, 0}, {110, 56}, false);
  close.AddListener([owner] {
    if (ServiceScreen* s = owner.get()) s->Close();
  });
  ui.Label("Hint", card, N_("Tap anywhere to close"), 36, kInk.WithAlpha(0.6f), {0, -top + 60},
           {cardSize.x - 200, 56}, false);
  return {&root, &card};
}

// A rounded bar filled left to right.
void ProgressBar(UiBuilder& ui, Object& parent, Vec2 position, Vec2 size, float fraction) {
  Image& track = ui.Card("Bar", parent, kTrack, position, size, anchor::kLeft);
  track.outlineWidth = 4;
  const float inset = 6;
  const float inner = size.x - 2 * inset;
  const float width = std::clamp(fraction, 0.0f, 1.0f) * inner;
  // Returns before the minimum width below, or an empty bar would show some fill.
  if (width <= 0) return;
  // A small share is widened to the fill's own height so that it stays visible. On a 230 by 34 bar
  // the inside is 218 by 22: 3 of 10 steps gives 65.4, while 1 of 100 would give 2.18 and is drawn
  // 22 wide.
  Image& fill = ui.Card("Fill", track.object(), kTeal, {inset, 0}, {std::max(width, size.y - 2 * inset), size.y - 2 * inset},
                        anchor::kLeft);
  fill.outlineWidth = 0;
}

Color RankColor(int rank) {
  switch (rank) {
    case 1:
      return kGold;
    case 2:
      return kSilver;
    case 3:
      return kBronze;
    default:
      return kWhite;
  }
}

// Laid out at one fixed size, with y as the row's centre. A caller that wants a smaller row scales
// the returned object, as the server board does, so badge, name and score shrink together.
Object& LeaderboardRow(UiBuilder& ui, Object& card, const std::string& name, const LocalServiceStore::RankedScore& row,
                       bool mine, float y) {
  const Vec2 size{1300, 96};
  Image& box = ui.Card(name, card, mine ? Color::Hex(0xFFE8A3) : kWhite, {0, y}, size);
  box.cornerRadius = 30;
  Object& o = box.object();
  Image& badge = ui.Card("Badge", o, RankColor(row.rank), {-size.x / 2 + 66, 0}, {78, 78});
  badge.outlineWidth = 5;
  ui.Label("Rank", badge.object(), std::to_string(row.rank), 38, kInk, {0, 2}, {78, 56}, true);
  Text& who = SideLabel(ui, "Name", o, row.name + (mine ? "  (you)" : ""), 44, kInk, {140, 2}, {800, 70}, mine,
                        anchor::kLeft, TextAlign::Left);
  who.wrap = false;
  SideLabel(ui, "Score", o, std::to_string(row.score), 48, kInk, {-44, 2}, {320, 70}, true, anchor::kRight,
            TextAlign::Right);
  return o;
}

// Unlocked wins over everything; next, a step-based achievement with at least one step counts as
// started; the rest look locked. With totalSteps 10, no steps gives the lock picture but still a
// "0 / 10" bar, and 3 steps gives the white tile. view.config must not be null.
void AchievementTile(UiBuilder& ui, Object& card, const LocalGameServiceConfig::Look& look,
                     const local_service::AchievementView& view, int index, Vec2 position, Vec2 size) {
  const LocalGameServiceConfig::Achievement& a = *view.config;
  const bool unlocked = view.progress.unlocked;
  const bool incremental = a.totalSteps > 0;
  const bool started = incremental && view.progress.steps > 0;
  Image& tile = ui.Card("Tile" + std::to_string(index), card, unlocked ? kUnlockedTile : (started ? kWhite : kLockedTile),
                        position, size);
  tile.cornerRadius = 34;
  Object& o = tile.object();

  const float left = -size.x / 2;
  const std::string& iconPath = unlocked ? look.medal : (started ? look.medalLocked : look.lock);
  Image& icon = ui.Picture("Icon", o, Art(iconPath), {left + 85, 10}, {120, 120});
  if (!unlocked) icon.color = Color{1, 1, 1, started ? 0.9f : 0.8f};

  // The icon ends 145 units in, so text starts at 165 and stops 25 short of the right edge: 390
  // wide on a 580 tile.
  const float textX = 165;
  const float textWidth = size.x - 190;
  Text& title = SideLabel(ui, "Title", o, a.title, 38, kInk, {textX, size.y / 2 - 42}, {textWidth, 52}, true,
                          anchor::kLeft, TextAlign::Left);
  title.wrap = false;
  SideLabel(ui, "Description", o, local_service::Describe(a), 36, kInk.WithAlpha(0.85f), {textX, 0}, {textWidth, 92}, false,
            anchor::kLeft, TextAlign::TopLeft);

  Object& status = ui.Box("Status", o, {textX, -size.y / 2 + 42}, {textWidth, 50}, anchor::kLeft);
  if (unlocked) {
    ui.Picture("Tick", status, Art(look.tick), {0, 0}, {50, 50}, anchor::kLeft);
    SideLabel(ui, "State", status, "Unlocked", 36, kUnlockedText, {64, 0}, {300, 50}, true, anchor::kLeft,
              TextAlign::Left);
  } else if (incremental) {
    // totalSteps is above 0 in this branch, so the division is defined. The casts come first
    // because whole-number division would give 0 until the last step.
    const float fraction = static_cast<float>(view.progress.steps) / static_cast<float>(a.totalSteps);
    ProgressBar(ui, status, {0, 0}, {230, 34}, fraction);
    SideLabel(ui, "State", status, local_service::StepsText(view.progress.steps, a.totalSteps), 36, kInk, {250, 0},
              {textWidth - 250, 50}, true, anchor::kLeft, TextAlign::Left);
  } else {
    SideLabel(ui, "State", status, "Locked", 36, kLockedText, {0, 0}, {300, 50}, true, anchor::kLeft,
              TextAlign::Left);
  }
}

}  // namespace

// ---- the screen's own behaviour ---------------------------------------------------------------------

void ServiceScreen::OnEnable() {
  // Given back in OnDisable and not in Close, so the hold also ends when the screen is merely
  // disabled. It comes before the Animator check because the back key matters even without an
  // entrance.
  world().input().HoldKeys(this);
  Animator* animator = object().GetComponent<Animator>();
  if (!animator) return;
  AnimClip entrance{{AnimTrack::Fade(nullptr, 0, 1, 0.2f, Ease::OutQuad)}};
  if (Object* c = card.get()) {
    // OutBack runs a little past full size before it settles at 1. Without a card only the fade
    // plays.
    entrance.tracks.push_back(AnimTrack::Scale(c, {0.85f, 0.85f, 1}, {1, 1, 1}, kEntranceSeconds, Ease::OutBack));
  }
  animator->Play(entrance);
}

void ServiceScreen::Update() {
  if (world().input().GetKeyDown(kBackKey)) Close();
}

void ServiceScreen::OnDisable() { world().input().LetKeysGo(this); }

// The backdrop, the close button and the back key all end here, and two of them can fire in one
// frame; the check keeps the second from asking for destruction again.
void ServiceScreen::Close() {
  if (!object().destroyRequested()) world().Destroy(&object());
}

// ---- words --------------------------------------------------------------------------------------

namespace local_service {

std::string StepsText(int64_t steps, int64_t total) { return std::to_string(steps) + " / " + std::to_string(total); }

// Works on a copy, so the config keeps its mark for the next call. With totalSteps 25, "Finish
// {total} runs" becomes "Finish 25 runs".
std::string Describe(const LocalGameServiceConfig::Achievement& achievement) {
  std::string text = achievement.description;
  const std::string mark = "{total}";
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    const std::string total = std::to_string(achievement.totalSteps);
    text.replace(at, mark.size(), total);
    at += total.size();
  }
  return text;
}

// ---- the leaderboard ------------------------------------------------------------------------------

Object& BuildLeaderboardScreen(World& world, const LocalGameServiceConfig& config,
                               const LocalServiceStore::Board& board, const std::string& userId) {
  // Rows must come best first: the index of the player's row decides whether it lies below the
  // top, and ranking[0] is taken as the lead.
  const std::vector<LocalServiceStore::RankedScore>& ranking = board.rows;
  const auto mine = std::find_if(ranking.begin(), ranking.end(),
                                 [&](const LocalServiceStore::RankedScore& r) { return r.userId == userId; });
  // The player ranked below the top rows takes the last of them, so the card stays on screen.
  const bool mineBelow = mine != ranking.end() && static_cast<size_t>(mine - ranking.begin()) >= kTopRows;
  // If kTopRows were 10 and the player ranked 42, ranks 1 to 9 would be drawn, then the gap, then
  // 42. Other rows past the top are left out.
  const size_t shown = std::min(ranking.size(), mineBelow ? kTopRows - 1 : kTopRows);
  const size_t rows = std::max<size_t>(1, shown + (mineBelow ? 1 : 0));

  // The card grows with its rows: a header, the rows, a line about the player, the closing hint.
  constexpr float kHeader = 240, kPitch = 108, kSummary = 100, kFooter = 100;
  // Five rows need 240 + 540 + 100 + 100 = 980, while one row needs 548 and is raised to 620. The
  // extra 40 is the step y takes for the gap mark below, so the two must change together.
  const Vec2 size{1500, std::max(620.0f, kHeader + static_cast<float>(rows) * kPitch + (mineBelow ? 40 : 0) + kSummary +
                                             kFooter)};
  // Set inside the callback and dereferenced after it, so the return relies on Build having run
  // the callback by then.
  Object* made = nullptr;
  world.Build([&] {
    UiBuilder ui(world);
    Shell shell = BuildShell(ui, config.look, config.leaderboardTitle, config.look.trophy,
                             N_("The best run of each player on this device"), size);
    made = shell.root;
    Object& card = *shell.card;

    // Centre of the first row. On a 980 high card this is 490 - 240 - 54 + 20 = 216.
    float y = size.y / 2 - kHeader - kPitch / 2 + 20;
    for (size_t i = 0; i < shown; ++i) {
      const LocalServiceStore::RankedScore& row = ranking[i];
      LeaderboardRow(ui, card, "Row" + std::to_string(row.rank), row, row.userId == userId, y);
      y -= kPitch;
    }
    if (mineBelow) {
      ui.Label("Gap", card, "\u2026", 44, kInk, {0, y + 30}, {200, 50}, true);
      y -= 40;
      LeaderboardRow(ui, card, "Row" + std::to_string(mine->rank), *mine, true, y);
      y -= kPitch;
    }
    // The text for no score is the default; ranking[0] is read only after the player's row is
    // found, which proves the list is not empty.
    eng::i18n::Entry summary = eng::i18n::Tr(N_("No score of yours yet: finish a run to get on the board!"));
    if (mine != ranking.end()) {
      summary = mine->rank == 1 ? eng::i18n::Tr(N_("You lead the board. Can you beat your own best?"))
                                : eng::i18n::Tr(N_("You are #%1$d of %2$d: %3$d points behind the lead."), mine->rank,
                                                board.players, ranking[0].score - mine->score);
    }
    // After the rows y lies one pitch below the last, so half a pitch is added back first. With
    // five rows y ends at -324 and the summary sits at -330, above the hint at -430. On an empty
    // board the summary takes the first row's place.
    const float summaryY = shown == 0 ? y + 20 : y + kPitch / 2 - kSummary / 2 - 10;
    ui.Label("Summary", card, "", 40, kInk, {0, summaryY}, {size.x - 200, 60}, false).SetText(summary);
  });
  return *made;
}

Object& BuildServerLeaderboardScreen(World& world, const LocalGameServiceConfig& config,
                                     const std::vector<LocalServiceStore::RankedScore>& top,
                                     const std::vector<LocalServiceStore::RankedScore>& around,
                                     const std::string& userId) {
  // Two columns of rows at two thirds of the local board's size: the top in one, the player's
  // neighbours in the other, so both fit the screen.
  const Vec2 size{1840, 1040};
  // At this scale a 1300 by 96 row becomes 832 by about 61, which fits the 860 wide holder and the
  // pitch of 68. Centres at -450 and 450 leave 40 units between the holders.
  constexpr float kScale = 0.64f, kPitch = 68, kColumnX = 450, kFirstY = 240;
  Object* made = nullptr;
  world.Build([&] {
    UiBuilder ui(world);
    Shell shell = BuildShell(ui, config.look, config.leaderboardTitle, config.look.trophy,
                             N_("The best run of each player on the game server"), size);
    made = shell.root;
    Object& card = *shell.card;
    const auto column = [&](const char* name, const char* heading, const std::vector<LocalServiceStore::RankedScore>& rows,
                            float x) {
      Object& holder = ui.Box(name, card, {x, 0}, {860, size.y});
      ui.Label("Heading", holder, heading, 40, kTeal, {0, kFirstY + 64}, {800, 56}, true);
      float y = kFirstY;
      for (const LocalServiceStore::RankedScore& row : rows) {
        Object& line = LeaderboardRow(ui, holder, "Row" + std::to_string(row.rank), row, row.userId == userId, y);
        line.localScale = {kScale, kScale, 1};
        y -= kPitch;
      }
      // The place of the next row, from which the summary is hung under the player's neighbours
      // however many there are.
      return y;
    };
    column("Top", N_("Top 10"), top, -kColumnX);
    const float below = column("Around", N_("Around you"), around, kColumnX);
    // Only around is searched, so it has to hold the player's own row even when top holds it too.
    const auto mine = std::find_if(around.begin(), around.end(),
                                   [&](const LocalServiceStore::RankedScore& r) { return r.userId == userId; });
    eng::i18n::Entry summary = eng::i18n::Tr(N_("No score of yours yet: finish a run to get on the board!"));
    if (mine != around.end()) {
      summary = mine->rank == 1 || top.empty()
                    ? eng::i18n::Tr(N_("You lead the board. Can you beat your own best?"))
                    : eng::i18n::Tr(N_("You are #%1$d: %2$d points behind the lead."), mine->rank,
                                    top[0].score - mine->score);
    }
    ui.Label("Summary", card, "", 36, kInk, {kColumnX, below - 40}, {800, 120}, false).SetText(summary);
  });
  return *made;
}

// ---- the achievements -----------------------------------------------------------------------------

Object& BuildAchievementsScreen(World& world, const LocalGameServiceConfig& config,
                                const std::vector<AchievementView>& achievements) {
  Object* made = nullptr;
  world.Build([&] {
    UiBuilder ui(world);
    const Vec2 size{1840, 1040};
    const int unlocked = static_cast<int>(std::count_if(achievements.begin(), achievements.end(),
                                                        [](const auto& a) { return a.progress.unlocked; }));
    Shell shell = BuildShell(ui, config.look, "Achievements", config.look.medal,
                             std::to_string(unlocked) + " of " + std::to_string(achievements.size()) + " unlocked",
                             size);
    made = shell.root;
    Object& card = *shell.card;

    constexpr int kColumns = 3;
    // Three tiles and two gaps make 1784 of the card's 1840. Lines are centred at 198, -50 and
    // -298, so the third ends at -414, above the hint at -460: the fixed card has room for nine
    // tiles.
    const Vec2 tile{580, 232};
    const float gapX = 22, gapY = 16;
    const float firstY = size.y / 2 - 322;
    for (size_t i = 0; i < achievements.size(); ++i) {
      const int column = static_cast<int>(i) % kColumns, line = static_cast<int>(i) / kColumns;
      // Columns 0, 1 and 2 land at -602, 0 and 602. The 1 taken off is the middle column's index
      // and has to change with kColumns.
      const float x = (static_cast<float>(column) - 1) * (tile.x + gapX);
      const float y = firstY - static_cast<float>(line) * (tile.y + gapY);
      AchievementTile(ui, card, config.look, achievements[i], static_cast<int>(i), {x, y}, tile);
    }
  });
  return *made;
}

}  // namespace local_service
}  // namespace eng
