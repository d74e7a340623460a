#pragma once
// The one-time invitation to the feedback web form, and the data reset. A component of the menu
// scene.
//
// The prompt shows when the menu starts after the first run (feedbackGiven 0, gameNumber at least
// 1) and is marked as done at that moment, whatever the player then does; play-again re-arms it.
// The form opens with the player id appended to the form address. The id is normally six digits,
// which pass unchanged, but the store can be edited from outside, so it is percent-encoded: no id
// can end the query, add a parameter or a fragment, or leave the address the form owner chose.
//
// ClearData erases every key of the store and quits kCloseAfterSeconds later, so the player reads
// that it is done; the menu asks for a confirming press first.
// When the store cannot erase (another program holds the file, say), nothing is erased, the game
// goes on and the reason comes back for the player to read.
#include <string>
#include <string_view>

#include "platform/core/World.h"

class AskForFeedback : public eng::Component {
 public:
  static constexpr double kCloseAfterSeconds = 2;

  // Set in the scene.
  eng::Ref<eng::Object> feedbackPanel;
  // The menu's hidden run controller object at /GlobalManager; it answers the message NewGame.
  eng::Ref<eng::Object> globalManager;
  // A setting (http or https); empty when content/settings.json has no acceptable address.
  std::string feedbackFormUrl;

  void OpenBrowser();
  void PlayAgain();
  // Why nothing was erased, in words a player can read; empty when everything was and the game closes.
  std::string ClearData();

  // The address the form opens at: formUrl followed by the percent-encoded id.
  static std::string FeedbackAddress(std::string_view formUrl, std::string_view playerId);
  // Letters, digits and - . _ ~ stay; every other byte becomes %XX.
  static std::string PercentEncode(std::string_view text);

  void Start() override;
};
