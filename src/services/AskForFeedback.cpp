/*
 * Decides at menu start whether the feedback panel shows, opens the form in the browser, starts
 * another run and wipes the preference store. Start and PlayAgain work together through the stored
 * FeedbackGiven flag: the first sets it when it invites, the second clears it so that a later menu
 * start can invite again. The panel and the run controller may both be absent, so each use checks
 * them first.
 */
#include "services/AskForFeedback.h"

#include "names/GameNames.h"
#include "platform/app/AppHost.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"
#include "services/OpenInBrowser.h"

namespace {

// The ASCII ranges are spelled out, so the answer does not depend on the locale and every byte
// from 0x80 up gets escaped.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string AskForFeedback::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The bytes must be unsigned: a negative char would make c >> 4 index before kHex. A space
  // (0x20) becomes %20, and the two UTF-8 bytes 0xC3 0xA9 become %C3%A9.
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

// Nothing is put between the two parts, so formUrl must already end where the id belongs, for
// example with "?id=".
std::string AskForFeedback::FeedbackAddress(std::string_view formUrl, std::string_view playerId) {
  return std::string(formUrl) + PercentEncode(playerId);
}

void AskForFeedback::Start() {
  eng::PrefStore& prefs = world().prefs();
  const int feedbackGiven = prefs.GetInt(keys::FeedbackGiven, 0);
  const int gameNumber = prefs.GetInt(keys::GameNumber, 0);
  eng::Object* panel = feedbackPanel.get();
  // Missing keys read as 0, so a new store fails the second test and the panel is hidden without
  // using up the invitation; a flag of 0 with gameNumber 1 passes both.
  if (feedbackGiven == 0 && gameNumber >= 1) {
    prefs.SetInt(keys::FeedbackGiven, 1);
    if (panel) panel->SetActive(true);
  } else if (panel) {
    panel->SetActive(false);
  }
}

void AskForFeedback::OpenBrowser() {
  const std::string playerId = world().prefs().GetString(keys::PlayerId, keys::UnknownPlayerId);
  if (feedbackFormUrl.empty()) {
    eng::Log::Warning("No feedback form address is set: nothing opened");
  } else {
    OpenInBrowser(world(), FeedbackAddress(feedbackFormUrl, playerId));
  }
  if (eng::Object* panel = feedbackPanel.get()) panel->SetActive(false);
}

void AskForFeedback::PlayAgain() {
  eng::Object* manager = globalManager.get();
  // The controller is hidden in the menu, so it is activated before NewGame is sent to it.
  if (manager) manager->SetActive(true);
  if (eng::Object* panel = feedbackPanel.get()) panel->SetActive(false);
  if (!manager) {
    // Cleared on this path too, so the invitation stays armed although no run starts.
    world().prefs().SetInt(keys::FeedbackGiven, 0);
    eng::Log::Warning("No run controller in the menu: play again starts nothing");
    return;
  }
  // Asking again after this run and the run's start are one change.
  world().prefs().Transaction([&] {
    world().prefs().SetInt(keys::FeedbackGiven, 0);
    world().SendMessage(manager, names::kNewGame);
  });
}

std::string AskForFeedback::ClearData() {
  // An empty string means success. Any other text returns before Invoke, so a failed reset never
  // schedules the quit.
  const std::string problem = world().prefs().DeleteAll();
  if (!problem.empty()) {
    eng::Log::Warning("The data reset erased nothing (" + problem + "); the game goes on");
    return problem;
  }
  eng::Log::Info("Every preference erased; the game closes");
  // The panel says so before the window goes. The menu runs on meanwhile (its play-time counter
  // ticks), so the store is emptied once more on the way out.
  Invoke(
      [this] {
        // What the menu wrote in those seconds; the reset itself is already done and said.
        if (const std::string again = world().prefs().DeleteAll(); !again.empty())
          eng::Log::Warning("The keys written since the data reset stay (" + again + ")");
        // Reached whether or not the second wipe worked.
        world().host().Quit();
      },
      kCloseAfterSeconds);
  return {};
}
