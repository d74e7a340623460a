#pragma once
// An ad client for tests: it records every call in order, shows nothing, and tells its listeners
// only when the test says so (ReportReady, ReportFinished, ...), which is never inside a call of the
// game's, as a real client behaves.
#include <string>
#include <vector>

#include "platform/clients/AdClient.h"

namespace eng {

class RecordingAdClient : public AdClient {
 public:
  struct Call {
    std::string operation;  // "Initialize" or "Show"
    std::string text;       // the game id or the placement
    bool testMode = false;  // Initialize only
  };

  void AddListener(AdListener& listener) override;
  void RemoveListener(AdListener& listener) override;
  void Initialize(const std::string& gameId, bool testMode) override;
  void Show(const std::string& placementId) override;

  // Tells every listener, at once.
  void ReportReady(const std::string& placementId);
  void ReportError(const std::string& message);
  void ReportStarted(const std::string& placementId);
  void ReportFinished(const std::string& placementId, AdResult result);

  const std::vector<Call>& calls() const { return calls_; }
  int Count(const std::string& operation) const;
  int Count(const std::string& operation, const std::string& text) const;
  size_t listenerCount() const { return listeners_.size(); }

 private:
  template <class Tell>
  void TellAll(Tell tell);

  std::vector<AdListener*> listeners_;
  std::vector<Call> calls_;
};

}  // namespace eng
