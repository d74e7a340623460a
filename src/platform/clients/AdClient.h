#pragma once
// The ad service client: the game registers a listener, initialises the client with its game id and
// test-mode flag, and asks it to show a placement. Everything else comes back as the four
// notifications below, always on the game thread and never inside the call that caused them, so a
// listener may safely show another advert or change the scene from one.
#include <string>

namespace eng {

// How a shown advert ended.
enum class AdResult { Failed, Skipped, Finished };

const char* AdResultName(AdResult result);

class AdListener {
 public:
  virtual ~AdListener() = default;
  // The placement can be shown now; reported again whenever it becomes ready after an advert.
  virtual void OnAdReady(const std::string& placementId) = 0;
  virtual void OnAdError(const std::string& message) = 0;
  virtual void OnAdStarted(const std::string& placementId) = 0;
  virtual void OnAdFinished(const std::string& placementId, AdResult result) = 0;
};

class AdClient {
 public:
  virtual ~AdClient() = default;

  // A listener stays registered until removed; it must be removed before it goes.
  virtual void AddListener(AdListener& listener) = 0;
  virtual void RemoveListener(AdListener& listener) = 0;
  // Readiness is reported later, through OnAdReady.
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // Plays the placement over the game; its end comes through OnAdFinished. A placement that is not
  // configured or not ready is reported through OnAdError.
  virtual void Show(const std::string& placementId) = 0;
};

}  // namespace eng
