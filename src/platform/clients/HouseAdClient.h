#pragma once
// The embedded ad client: no network and no tracking, only adverts of our own. After Initialize
// every configured placement is reported ready kReadySeconds later; Show plays a full-screen advert
// on an overlay canvas above every other canvas for kAdvertSeconds, with the seconds counting down,
// and a close control that ends it early (reported as skipped). After each advert the placements
// are reported ready again a moment later, as a real service does once it has loaded the next one.
//
// Notifications are queued and delivered from Update, on the game thread, never inside the call
// that caused them. The adverts take turns in list order; the game supplies them and the look.
#include <functional>
#include <string>
#include <vector>

#include "platform/clients/AdClient.h"
#include "platform/core/World.h"
#include "platform/gfx/Sprite.h"
#include "platform/i18n/Marks.h"

namespace eng {

class Image;
class Text;

class HouseAdClient : public Component, public AdClient {
 public:
  static constexpr double kReadySeconds = 1.0;
  static constexpr double kAdvertSeconds = 5.0;
  // Above the scenes' canvases and the run's screens (100).
  static constexpr int kCanvasOrder = 1000;
  static constexpr const char* kCloseLabel = N_("Close advert");

  struct Placement {
    std::string id;
    bool rewarded = false;  // changes only the words under the countdown
  };
  // One picture of an advert: a sprite at an offset from the picture's centre.
  struct Layer {
    SpriteRef sprite;
    Vec2 offset;
    Vec2 size;
  };
  struct Advert {
    std::string kicker;    // small line above the headline ("New in the shop")
    std::string headline;
    std::string body;
    std::vector<Layer> picture;
  };
  struct Look {
    SpriteRef backdrop;  // the whole screen
    SpriteRef card;      // the paper card the advert sits on
    SpriteRef close;
    SpriteRef countdownDisc;
    SpriteRef countdownRing;  // drawn as a radial fill that empties with the seconds
    SpriteRef barTrack;
    SpriteRef barFill;
  };

  // Set by whoever builds the client, before Initialize.
  std::vector<Placement> placements;
  std::vector<Advert> adverts;
  Look look;

  void AddListener(AdListener& listener) override;
  void RemoveListener(AdListener& listener) override;
  void Initialize(const std::string& gameId, bool testMode) override;
  void Show(const std::string& placementId) override;

  bool isShowing() const { return showing_; }
  // Whole seconds still to watch, as the countdown shows them; 0 when nothing plays.
  int SecondsLeft() const;
  // The close control: ends the advert as skipped.
  void Close();

  void Update() override;
  void OnDestroy() override;

 private:
  const Placement* FindPlacement(const std::string& id) const;
  void Queue(std::function<void(AdListener&)> notification);
  void QueueError(const std::string& message);
  void QueueReady();
  void Deliver();
  void Finish(AdResult result);
  void BuildOverlay();
  void Dress(const Advert& advert, const Placement& placement);
  void Tick();

  std::vector<AdListener*> listeners_;
  std::vector<std::function<void(AdListener&)>> pending_;
  bool initialized_ = false;
  bool testMode_ = false;
  bool ready_ = false;
  double readyAt_ = 0;
  bool showing_ = false;
  std::string showingPlacement_;
  bool showingRewarded_ = false;
  double startedAt_ = 0;
  size_t nextAdvert_ = 0;

  Ref<Object> overlay_;
  Ref<Object> card_;
  Ref<Object> picture_;
  Ref<Text> tag_, kicker_, headline_, body_, seconds_, caption_;
  Ref<Image> ring_, barFill_;
};

}  // namespace eng
