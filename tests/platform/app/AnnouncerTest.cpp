// What the browser's screen reader is told: the page's language tag, the words without rich-text
// marks, and the name of each control the keys reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Announcer.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "../ui/UiFixture.h"

namespace eng::test {
namespace {

struct Heard {
  std::string text;
  announcer::Urgency urgency;
};

// Listens for as long as it lives.
class Listening {
 public:
  Listening() {
    // The text arrives as a view that may not outlast the call, so it is copied into a string. The
    // callback holds this object's address, so a Listening has to stay where it was made.
    announcer::Listen([this](std::string_view text, announcer::Urgency urgency) { heard.push_back({std::string(text), urgency}); });
  }
  // Takes the callback away before the list goes; otherwise a later Say would write into a
  // destroyed object.
  ~Listening() { announcer::Listen(nullptr); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Heard& h : heard) out.push_back(h.text);
    return out;
  }
  std::vector<Heard> heard;
};

struct LanguageCase {
  const char* code;
  const char* tag;
};

TEST(AnnouncerTest, ThePageLanguageIsTheGamesOrEnglishWhenItIsNoTag) {
  // An underscore becomes a hyphen, so pt_BR gives pt-BR. One letter, seven letters, digits alone
  // or an empty part after a hyphen give en, and a code with markup in it is refused whole, not
  // cut down to its leading de.
  for (const LanguageCase& c : {LanguageCase{"", "en"}, LanguageCase{"en", "en"}, LanguageCase{"de", "de"},
                                LanguageCase{"pt_BR", "pt-BR"}, LanguageCase{"zh-Hant-TW", "zh-Hant-TW"},
                                LanguageCase{"x", "en"}, LanguageCase{"english", "en"}, LanguageCase{"de\"><b", "en"},
                                LanguageCase{"de-", "en"}, LanguageCase{"de--x", "en"}, LanguageCase{"12", "en"}}) {
    EXPECT_EQ(announcer::PageLanguage(c.code), c.tag) << c.code;
  }
}

TEST(AnnouncerTest, SaysTheWordsWithoutTheirMarksAndNothingForNoWords) {
  Listening ears;
  announcer::Say("Tap the <b>joke</b> in <color=#ff0000>red</color>, not I <3 news");
  announcer::Say("<b></b>");
  announcer::Say("Time is up", announcer::Urgency::Assertive);
  // Three calls but two entries: the empty bold pair leaves no words, so the listener is not
  // called. The "<3" stays because it opens no mark.
  ASSERT_EQ(ears.heard.size(), 2u);
  EXPECT_EQ(ears.heard[0].text, "Tap the joke in red, not I <3 news");
  EXPECT_EQ(ears.heard[0].urgency, announcer::Urgency::Polite);
  EXPECT_EQ(ears.heard[1].urgency, announcer::Urgency::Assertive);
}

class AnnouncedFocusTest : public UiTest {};

TEST_F(AnnouncedFocusTest, EachControlTheKeysReachIsNamedOnceByItsWordsElseItsName) {
  Object& canvas = MakeCanvas("Menu");
  Button& play = MakeButton(canvas, "PlayButton", {200, 800, 300, 120});
  Object& label = world().CreateObject("Label", &play.object());
  label.AddComponent<Text>().text = "Play";
  MakeButton(canvas, "ShopButton", {800, 800, 300, 120});
  Slider& volume = MakeBox(canvas, "Volume", {200, 300, 600, 80}).AddComponent<Slider>();
  volume.maxValue = 100;
  volume.SetValue(40);

  // Starts listening only once the controls exist, so the list holds just what the key presses
  // cause.
  Listening ears;
  game.PressKey("tab");
  game.StepFrames(3);  // no key: focus stays, nothing more is said
  game.PressKey("tab");
  game.PressKey("tab");
  // The fourth tab goes past the last of the three controls and comes round to Play, which is
  // named again because focus really moved. The slider's name is followed by its value, 40.
  game.PressKey("tab");
  EXPECT_EQ(ears.Texts(), (std::vector<std::string>{"Play", "ShopButton", "Volume, 40", "Play"}));
}

}  // namespace
}  // namespace eng::test
