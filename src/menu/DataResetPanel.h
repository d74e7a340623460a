#pragma once
// The panel that erases the player's data, in two presses: the first asks, the second (on the same
// panel) erases, because nothing can bring the data back. Each opening starts at the question. An
// erase the store refuses is said on the panel, which goes back to its first press.
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/i18n/Marks.h"

namespace eng {
class Text;
}

class AskForFeedback;

class DataResetPanel : public eng::Component {
 public:
  static constexpr const char* kExplanation =
      N_("Newsproof keeps your coins, skins, scores, statistics, sound setting and player number on this "
         "device. Erasing them cannot be undone, and the game closes afterwards.");
  static constexpr const char* kQuestion =
      N_("Really erase everything? Your coins, skins and scores will be gone for good.");
  // Shown until the game closes.
  static constexpr const char* kErased = N_("Your data is erased");
  // %s is the store's reason, such as "another program is using the file".
  // TRANSLATORS: the data panel's body after a failed erase; %s is a reason in English from the
  // system; three lines of about 40 characters.
  static constexpr const char* kNotErased = N_("Your data could not be erased: %s. Nothing was changed.");

  eng::Ref<eng::Text> body;
  eng::Ref<eng::Object> eraseControls;    // the first press
  eng::Ref<eng::Object> confirmControls;  // the second press, and a way back
  eng::Ref<AskForFeedback> feedback;      // does the erasing

  bool confirming() const { return confirming_; }
  // The first press: asks for the second.
  void AskToConfirm();
  // The second press: erases, or says why it could not.
  void Confirm();
  // Back to the first step (the panel opening again, or "Keep my data").
  void Reset();

  void OnEnable() override;

 private:
  void NotErased(const std::string& reason);
  void Erased();

  bool confirming_ = false;
};
