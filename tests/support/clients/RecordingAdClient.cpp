/*
 * Stands in for an ad client: the game's calls are only written to calls_, and the test plays the
 * ad network through the Report methods. Those pass one callback each to TellAll, which runs it on
 * the registered listeners before returning. Listeners are held as plain pointers and are not
 * owned.
 */
#include "support/clients/RecordingAdClient.h"

#include <algorithm>

namespace eng {

void RecordingAdClient::AddListener(AdListener& listener) {
  // Adding the same listener twice keeps one entry, so it hears each report once.
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void RecordingAdClient::RemoveListener(AdListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void RecordingAdClient::Initialize(const std::string& gameId, bool testMode) {
  calls_.push_back({"Initialize", gameId, testMode});
}

void RecordingAdClient::Show(const std::string& placementId) { calls_.push_back({"Show", placementId, false}); }

template <class Tell>
void RecordingAdClient::TellAll(Tell tell) {
  // Walks a copy, since a callback may add or remove listeners. If the first of two removes the
  // second, the second is still in the copy but fails the lookup and is skipped, without its
  // pointer being followed. One added during a report waits for the next.
  const std::vector<AdListener*> listeners = listeners_;
  for (AdListener* l : listeners) {
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) tell(*l);
  }
}

void RecordingAdClient::ReportReady(const std::string& placementId) {
  TellAll([&](AdListener& l) { l.OnAdReady(placementId); });
}

void RecordingAdClient::ReportError(const std::string& message) {
  TellAll([&](AdListener& l) { l.OnAdError(message); });
}

void RecordingAdClient::ReportStarted(const std::string& placementId) {
  TellAll([&](AdListener& l) { l.OnAdStarted(placementId); });
}

void RecordingAdClient::ReportFinished(const std::string& placementId, AdResult result) {
  TellAll([&](AdListener& l) { l.OnAdFinished(placementId, result); });
}

int RecordingAdClient::Count(const std::string& operation) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.operation == operation; }));
}

int RecordingAdClient::Count(const std::string& operation, const std::string& text) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [&](const Call& c) { return c.operation == operation && c.text == text; }));
}

}  // namespace eng
