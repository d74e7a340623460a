#pragma once
// The one toast of the game: a short paper card that slides down from the top edge, says what just
// happened (coins paid out, a skin bought, an achievement unlocked, the browser opening) and slides
// away. It lives on the kept-alive root /Toast, so a toast sent during a round or as a scene loads
// still shows. Toasts that arrive while one shows wait in turn; none is dropped.
//
// Anyone reaches it by message with one string: ToastCoins, ToastAchievement or ToastNotice (the
// picture beside the words differs). A card stays about two seconds, longer when it has more to
// read (an address to type, say).
#include <deque>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/gfx/Sprite.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class Toast : public eng::Component {
 public:
  enum class Kind { Coins, Achievement, Notice };

  static constexpr float kInSeconds = 0.35f;
  static constexpr float kOutSeconds = 0.25f;
  static constexpr float kStaySeconds = 2.0f;
  // Reading pace for longer words: a card stays at least this many characters' worth.
  static constexpr float kCharactersPerSecond = 15;

  // Set by the builder.
  eng::Ref<eng::Object> card;
  eng::Ref<eng::Text> label;
  eng::Ref<eng::Image> icon;
  eng::SpriteRef coinsIcon;
  eng::SpriteRef achievementIcon;
  eng::SpriteRef noticeIcon;

  Toast();

  void Show(std::string text, Kind kind);
  // The words on the card now; empty while no card is out.
  const std::string& showing() const { return showing_; }
  // The words on the card now, then those waiting, in the order they will show.
  std::vector<std::string> Pending() const;
  // How long a card with these words stays after sliding in.
  static float StaySeconds(const std::string& text);

  void Start() override;
  void Update() override;

 private:
  struct Entry {
    std::string text;
    Kind kind;
  };
  void Next();
  void Place(float shown);

  std::deque<Entry> queue_;
  std::string showing_;
  float elapsed_ = 0;
  float stay_ = 0;
};

// Builds /Toast, its card hidden. Only the first one built stays: later menu visits remove theirs.
eng::Object& BuildToast(eng::World& world);
