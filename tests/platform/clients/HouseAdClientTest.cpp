// The embedded house-ad client: readiness a moment after start, the full-screen advert with its
// countdown and close control, the notifications (never inside the call that caused them), and the
// requests it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clients/HouseAdClient.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

// Every notification as one line: "ready video", "finished rewardedVideo skipped", "error ...".
struct Recorder : AdListener {
  // Kept in the order heard, and often compared as a whole list, so an extra, missing or reordered
  // notification fails the test.
  std::vector<std::string> heard;
  void OnAdReady(const std::string& p) override { heard.push_back("ready " + p); }
  void OnAdError(const std::string& m) override { heard.push_back("error " + m); }
  void OnAdStarted(const std::string& p) override { heard.push_back("started " + p); }
  void OnAdFinished(const std::string& p, AdResult r) override {
    heard.push_back("finished " + p + " " + AdResultName(r));
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    // A match counts only at position 0, so "ready" counts every placement's line and "error "
    // counts errors whatever their message says.
    for (const auto& line : heard) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
};

// The cast drops any part of a frame, so the tests step at least one frame more before they rely
// on readiness.
constexpr int kFramesToReady = static_cast<int>(HouseAdClient::kReadySeconds * World::kStepsPerSecond);
constexpr int kFramesOfAdvert = static_cast<int>(HouseAdClient::kAdvertSeconds * World::kStepsPerSecond);

class HouseAdClientTest : public ::testing::Test {
 protected:
  HouseAdClientTest() : game({{"Ads", [](World&) {}}}) {
    game.Start();
    Object& o = game.world().CreateObject("Ads");
    client = &o.AddComponent<HouseAdClient>();
    // The flag marks a rewarded placement: its caption counts down to the reward, the other's to
    // the return to the game.
    client->placements = {{"video", false}, {"rewardedVideo", true}};
    client->adverts = {{"Newsproof tip", "Check the date", "Old news comes back.", {}},
                       {"New in the shop", "Astronaut", "500 coins.", {}}};
    client->AddListener(recorder);
  }

  // Steps past the ready notifications and drops them, so a test that begins here sees only what
  // its own calls cause. Placements and adverts must be set before this is called.
  void InitializeAndWaitUntilReady() {
    client->Initialize("1234567", false);
    game.StepFrames(kFramesToReady + 1);
    recorder.heard.clear();
  }

  // Looks the label up afresh on each call, because the overlay exists only while an advert is
  // showing. Gives null when the object or its text is not there.
  Text* Label(const std::string& path) {
    Object* o = game.Find("/Ads/HouseAdCanvas/" + path);
    return o ? o->GetComponent<Text>() : nullptr;
  }

  HeadlessGame game;
  Recorder recorder;
  HouseAdClient* client = nullptr;
};

TEST_F(HouseAdClientTest, ReportsEveryPlacementReadyAMomentAfterStartNeverInTheCall) {
  client->Initialize("1234567", true);
  EXPECT_TRUE(recorder.heard.empty());
  // Stops one frame short of the ready time, and the next step goes one frame past it, so the
  // moment is bracketed without depending on the exact frame.
  game.StepFrames(kFramesToReady - 1);
  EXPECT_TRUE(recorder.heard.empty());
  game.StepFrames(2);
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"ready video", "ready rewardedVideo"}));
}

TEST_F(HouseAdClientTest, AGameIdThatIsNotDigitsIsAnErrorAndNothingEverGetsReady) {
  client->Initialize("", false);
  // Three times the normal wait, so a placement that merely got ready late would be caught too.
  game.StepFrames(kFramesToReady * 3);
  ASSERT_EQ(recorder.heard.size(), 1u);
  EXPECT_EQ(recorder.Count("error "), 1);
  client->Show("video");
  game.StepFrames(2);
  EXPECT_EQ(recorder.Count("started"), 0);
}

TEST_F(HouseAdClientTest, AnAdvertWatchedToTheEndCountsDownAndFinishesThenIsReadyAgain) {
  InitializeAndWaitUntilReady();
  client->Show("rewardedVideo");
  EXPECT_TRUE(recorder.heard.empty()) << "told inside Show";
  // The advert is up as soon as Show returns; only the notification waits for the next frame.
  ASSERT_TRUE(client->isShowing());
  Object* overlay = game.Find("/Ads/HouseAdCanvas");
  ASSERT_NE(overlay, nullptr);
  EXPECT_GT(overlay->GetComponent<Canvas>()->sortingOrder, 100) << "must draw above the run's screens";
  ASSERT_NE(Label("Card/Headline"), nullptr);
  EXPECT_EQ(Label("Card/Headline")->text, "Check the date");

  game.StepFrames(1);
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"started rewardedVideo"}));
  // The countdown shows the whole seconds still to watch.
  for (int second = 5; second >= 1; --second) {
    // One frame has already passed when 5 is expected, so the remaining time is rounded up: just
    // under 5 s still reads 5, and 0 is not shown.
    EXPECT_EQ(Label("Countdown/Seconds")->text, std::to_string(second));
    EXPECT_EQ(Label("Caption")->text, "Reward in " + std::to_string(second) + " s");
    game.StepFrames(World::kStepsPerSecond);
  }
  game.StepFrames(1);
  EXPECT_FALSE(client->isShowing());
  EXPECT_EQ(game.Find("/Ads/HouseAdCanvas"), nullptr) << "the overlay stays up after the advert";
  EXPECT_EQ(recorder.Count("finished rewardedVideo finished"), 1);
  // Readiness does not return with the finish: it takes the full ready time again, after which
  // both placements report.
  EXPECT_EQ(recorder.Count("ready"), 0);

  game.StepFrames(kFramesToReady + 1);
  EXPECT_EQ(recorder.Count("ready"), 2);
}

TEST_F(HouseAdClientTest, TheCloseControlEndsTheAdvertEarlyAsSkippedAndNothingUnderItIsPressed) {
  // A control of the game right where the close control is.
  Object& canvas = game.world().CreateObject("GameCanvas");
  canvas.AddComponent<Canvas>().sortingOrder = 100;
  InitializeAndWaitUntilReady();
  client->Show("video");
  game.StepFrames(2 * World::kStepsPerSecond);
  Object* close = game.Find("/Ads/HouseAdCanvas/CloseButton");
  ASSERT_NE(close, nullptr);
  const Rect where = close->GetComponent<RectTransform>()->ScreenRect();
  Object& under = game.world().CreateObject("Under", &canvas);
  // Puts the game's button on the measured rectangle of the close control, so one tap hits both
  // and only the drawing order decides who gets it.
  under.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {where.x, where.y}, {where.width, where.height});
  under.AddComponent<Image>();
  // Shared by both buttons, so a single zero at the end clears them both.
  int underPresses = 0;
  under.AddComponent<Button>().AddListener([&] { ++underPresses; });
  // And one elsewhere, under the backdrop.
  Object& elsewhere = game.world().CreateObject("Elsewhere", &canvas);
  elsewhere.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
  elsewhere.AddComponent<Image>();
  elsewhere.AddComponent<Button>().AddListener([&] { ++underPresses; });

  // Inside the other button, which spans 100 to 300 both ways, but away from the close control:
  // the backdrop must take the tap and the advert stay up.
  game.Tap({200, 200});
  EXPECT_TRUE(client->isShowing());
  game.Tap(where.center());
  game.StepFrames(1);
  EXPECT_FALSE(client->isShowing());
  EXPECT_EQ(underPresses, 0);
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"started video", "finished video skipped"}));
}

// What the menu does with the back key: it acts only when no screen over it holds the keys.
struct BackProbe : Component {
  int heard = 0;
  void Update() override {
    if (world().input().GetKeyDown("escape") && !world().input().keysHeldAbove()) ++heard;
  }
};

TEST_F(HouseAdClientTest, TheBackKeyNeitherSkipsAnAdvertNorReachesTheGameUnderIt) {
  BackProbe& probe = game.world().CreateObject("Menu").AddComponent<BackProbe>();
  InitializeAndWaitUntilReady();
  client->Show("rewardedVideo");
  game.StepFrames(World::kStepsPerSecond);
  game.PressKey("escape");
  game.StepFrames(1);
  EXPECT_TRUE(client->isShowing());
  EXPECT_EQ(probe.heard, 0);

  client->Close();
  game.StepFrames(1);
  // The same key now gets through, which shows that the probe works and that its earlier zero came
  // from the advert holding the keys.
  game.PressKey("escape");
  EXPECT_EQ(probe.heard, 1);
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"started rewardedVideo", "finished rewardedVideo skipped"}));
}

TEST_F(HouseAdClientTest, AdvertsTakeTurnsAndTheTestModeIsMarked) {
  // Initialises by hand, because the fixture's helper always turns the test mode off.
  client->Initialize("1234567", true);
  game.StepFrames(kFramesToReady + 1);
  client->Show("video");
  EXPECT_EQ(Label("Card/Headline")->text, "Check the date");
  EXPECT_EQ(Label("Tag/Label")->text, "Test advert");
  EXPECT_EQ(Label("Caption")->text, "Back to the game in 5 s");
  client->Close();
  // Waits until the placements are ready again, since a Show before that is refused and would not
  // move on to the next advert.
  game.StepFrames(kFramesToReady + 2);
  client->Show("video");
  EXPECT_EQ(Label("Card/Headline")->text, "Astronaut");
  client->Close();
  game.StepFrames(kFramesToReady + 2);
  // There are two adverts, so the third showing comes round to the first.
  client->Show("video");
  EXPECT_EQ(Label("Card/Headline")->text, "Check the date");
}

struct RefusedCase {
  const char* name;
  bool initialize;
  int framesBefore;         // after Initialize
  bool showFirst;           // an advert already playing
  const char* placement;
};

// Joins the fixture with a test parameter, so every refused request runs against a freshly built
// client.
class HouseAdClientRefusalTest : public HouseAdClientTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(HouseAdClientRefusalTest, IsReportedAsAnErrorAndShowsNothing) {
  const RefusedCase& c = GetParam();
  if (c.initialize) client->Initialize("1234567", false);
  game.StepFrames(c.framesBefore);
  if (c.showFirst) client->Show("video");
  // Lets the first advert's start notification out before the list is cleared; otherwise it would
  // be counted against the refused request.
  game.StepFrames(1);
  recorder.heard.clear();
  // True only where another advert is playing, and the refusal must not close that one.
  const bool wasShowing = client->isShowing();

  client->Show(c.placement);
  EXPECT_TRUE(recorder.heard.empty());
  game.StepFrames(1);
  EXPECT_EQ(recorder.Count("error "), 1);
  EXPECT_EQ(recorder.Count("started"), 0);
  EXPECT_EQ(client->isShowing(), wasShowing);
}

// The client without Initialize waits as long as a ready one needs, so its refusal cannot be put
// down to lack of time.
INSTANTIATE_TEST_SUITE_P(
    Requests, HouseAdClientRefusalTest,
    ::testing::Values(RefusedCase{"UnknownPlacement", true, kFramesToReady + 1, false, "banner"},
                      RefusedCase{"NotReadyYet", true, 5, false, "rewardedVideo"},
                      RefusedCase{"NotInitialised", false, kFramesToReady + 1, false, "video"},
                      RefusedCase{"AnotherIsPlaying", true, kFramesToReady + 1, true, "rewardedVideo"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(HouseAdClientTest, AnUnknownPlacementLeavesTheOthersReadyAndSaysSoAgain) {
  InitializeAndWaitUntilReady();
  client->Show("banner");
  game.StepFrames(1);
  // The refused request makes both placements announce themselves again, so a listener that gave
  // up on them learns they can still be shown.
  EXPECT_EQ(recorder.Count("ready"), 2);
  client->Show("video");
  game.StepFrames(1);
  EXPECT_EQ(recorder.Count("started video"), 1);
}

TEST_F(HouseAdClientTest, WithNoAdvertToShowTheShowFailsAndTheListenerIsToldSo) {
  client->adverts.clear();
  InitializeAndWaitUntilReady();
  client->Show("rewardedVideo");
  game.StepFrames(1);
  EXPECT_EQ(recorder.Count("error "), 1);
  // The error alone is not enough: a game that paused for the advert waits for the finish, so that
  // must come as well.
  EXPECT_EQ(recorder.Count("finished rewardedVideo failed"), 1);
  EXPECT_FALSE(client->isShowing());
}

TEST_F(HouseAdClientTest, ARemovedListenerHearsNothingMore) {
  client->Initialize("1234567", false);
  // Removed while the ready notifications are still pending, so removal must also cover what was
  // set going earlier.
  client->RemoveListener(recorder);
  game.StepFrames(kFramesToReady * 2);
  EXPECT_TRUE(recorder.heard.empty());
}

}  // namespace
}  // namespace eng
