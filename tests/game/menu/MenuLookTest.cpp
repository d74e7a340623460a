// What a player sees: readable sizes on every screen of the menu, and a visible clip for every
// animation parameter the menu and the shop set.
#include <gtest/gtest.h>

#include <functional>

#include "game/menu/MenuHarness.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using menu_test::MenuHarness;

// Both limits apply to the size after screen scaling: a font of 18 at scale 2 just passes.
constexpr float kSmallestText = 36;
constexpr float kSmallestButton = 120;

// Being active is not enough: an object in a faded-out canvas group, such as the shop view on the
// home screen, has a group alpha near 0 and is left out.
bool Seen(eng::Object& o) { return o.activeInHierarchy() && eng::CanvasGroup::GroupAlpha(o) > 0.01f; }

// Every label and button the player can see now, measured on screen.
void ExpectReadable(MenuHarness& menu, const std::string& screen) {
  // The counts keep the check from passing on a screen that shows nothing.
  int labels = 0, buttons = 0;
  eng::WalkObjects(menu.world(), [&](eng::Object& o) {
    if (!Seen(o)) return;
    auto* box = o.GetComponent<eng::RectTransform>();
    if (!box) return;
    // Empty or fully transparent labels have nothing to read and do not count.
    if (auto* text = o.GetComponent<eng::Text>(); text && text->color.a > 0 && !text->text.empty()) {
      ++labels;
      EXPECT_GE(static_cast<float>(text->fontSize) * box->ScreenScale().y, kSmallestText - 0.01f)
          << screen << ": " << o.Path() << " \"" << text->text << "\"";
    }
    if (o.GetComponent<eng::Button>()) {
      ++buttons;
      EXPECT_GE(box->ScreenRect().height, kSmallestButton - 0.01f) << screen << ": " << o.Path();
    }
  });
  // At least four labels and two buttons must have been measured.
  EXPECT_GT(labels, 3) << screen;
  EXPECT_GT(buttons, 1) << screen;
}

TEST(MenuLookTest, EveryScreenOfTheMenuReadsAtArmsLength) {
  MenuHarness menu;
  menu.Start();
  // Half a second lets the running clips finish, so that sizes and alphas are measured at rest.
  menu.game.StepSeconds(0.5);
  ExpectReadable(menu, "home");
  menu.Press("Play");
  menu.game.StepSeconds(0.5);
  ExpectReadable(menu, "practice pop-up");
  // Back closes the pop-up, so that the next screen is measured without it.
  menu.menu().Back();
  menu.Press("How to play");
  menu.game.StepSeconds(0.5);
  ExpectReadable(menu, "help");
  menu.menu().Back();
  menu.Press("Shop");
  menu.game.StepSeconds(0.5);
  ExpectReadable(menu, "shop");
  menu.Press("Next");
  menu.game.StepSeconds(0.5);
  ExpectReadable(menu, "shop, a skin to buy");
}

struct ClipCase {
  const char* name;
  // Sets the parameter on the menu and returns the value the player sees change.
  std::function<void(MenuHarness&)> act;
  std::function<float(MenuHarness&)> seen;
  // The values at rest: before act, and once the clip has run out.
  float before, after;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

float Alpha(MenuHarness& menu, const std::string& path) {
  return eng::CanvasGroup::GroupAlpha(*menu.world().Find(path));
}
float EntryAlpha(MenuHarness& menu, int skin) { return eng::CanvasGroup::GroupAlpha(menu.entry(skin).object()); }
// The figure's vertical position relative to its anchor, which the action clip moves.
float FigureHeight(MenuHarness& menu, int skin) {
  return menu.entry(skin).object().FindChild("Character")->GetComponent<eng::RectTransform>()->anchoredPosition.y;
}

class MenuClipTest : public testing::TestWithParam<ClipCase> {};

// Reads the value three times: at rest, two frames after the parameter is set, and 0.6 s later.
// The middle reading proves that something moves soon, the last one where it comes to rest.
TEST_P(MenuClipTest, SettingTheParameterPlaysAClipThePlayerCanSee) {
  const ClipCase& c = GetParam();
  MenuHarness menu;
  menu.Start();
  menu.game.StepSeconds(0.5);
  EXPECT_NEAR(c.seen(menu), c.before, 0.01f);
  c.act(menu);
  menu.game.StepFrames(2);
  const float moving = c.seen(menu);
  EXPECT_GT(std::abs(moving - c.before), 0.01f) << "nothing changed at once";
  menu.game.StepSeconds(0.6);
  EXPECT_NEAR(c.seen(menu), c.after, 0.01f);
}

// EntryAction starts and ends at 0, so only the middle reading shows its movement. Its value is
// the height of figure 0 minus that of figure 1, which cancels a resting height the two share.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuClipTest,
    testing::Values(ClipCase{"HomeViewHide", [](MenuHarness& m) { m.menu().storeI->SetTrigger("hide"); },
                             [](MenuHarness& m) { return Alpha(m, "/MainMenuCanvas/HomeView"); }, 1, 0},
                    ClipCase{"ShopViewShow", [](MenuHarness& m) { m.menu().storeC->SetTrigger("show"); },
                             [](MenuHarness& m) { return Alpha(m, "/MainMenuCanvas/ShopView"); }, 0, 1},
                    ClipCase{"EntryVisible", [](MenuHarness& m) { m.entry(4).animator->SetBool("visible", true); },
                             [](MenuHarness& m) { return EntryAlpha(m, 4); }, 0, 1},
                    ClipCase{"EntryHidden", [](MenuHarness& m) { m.entry(0).animator->SetBool("visible", false); },
                             [](MenuHarness& m) { return EntryAlpha(m, 0); }, 1, 0},
                    ClipCase{"EntryAction", [](MenuHarness& m) { m.entry(0).animator->SetTrigger("action"); },
                             [](MenuHarness& m) { return FigureHeight(m, 0) - FigureHeight(m, 1); }, 0, 0}),
    [](const testing::TestParamInfo<ClipCase>& test) { return std::string(test.param.name); });

TEST(MenuLookTest, PopUpsGrowInWhenTheyOpen) {
  MenuHarness menu;
  menu.Start();
  menu.Press("Play");
  eng::Object& card = *menu.menu().practicePopUp->FindChild("Card");
  menu.game.StepFrames(1);
  // One frame in, the card is still below 95% of its size; half a second later it has reached full
  // scale and the pop-up full alpha.
  EXPECT_LT(card.localScale.x, 0.95f);
  menu.game.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(card.localScale.x, 1);
  EXPECT_FLOAT_EQ(eng::CanvasGroup::GroupAlpha(*menu.menu().practicePopUp), 1);
}

}  // namespace
