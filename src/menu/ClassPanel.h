#pragma once
// The menu's class control and its pop-up, shown only when the game talks to a game server: a code
// pad drawn by the game (six letters of the join code's alphabet, by touch, mouse, Tab and Enter,
// switch play, or typed on a keyboard), then a nickname made of our own word lists with "Another"
// and "OK" (no real name is asked). Once joined the control opens the class's board at once: ranks
// and nicknames, the player's own row marked, and "Leave the class" (pressed twice, like a sale).
#include <string>
#include <vector>

#include "platform/clients/ClassClient.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Button;
class Image;
class Random;
class Text;
}  // namespace eng

class MenuManager;

// Nicknames: an adjective and an animal ("Quick Otter"), from content/class_nicknames.json.
struct NicknameWords {
  std::vector<std::string> adjectives;
  std::vector<std::string> animals;

  // Reads the file; a missing or damaged one is logged and leaves a short list of our own.
  static NicknameWords Load();
  std::string Suggest(eng::Random& random) const;
};

class ClassPanel : public eng::Component {
 public:
  enum class Page { kClosed, kCode, kNickname, kBoard };

  static constexpr double kConfirmSeconds = 4;
  static constexpr int kBoardRows = 11;  // the top ten and the player's own row

  struct BoardRow {
    eng::Ref<eng::Object> row;
    eng::Ref<eng::Image> mark;  // the player's own row
    eng::Ref<eng::Text> rank, nickname, score;
  };

  // Wired by BuildClassPanel.
  eng::Ref<eng::Object> homeButton;
  eng::Ref<eng::Text> homeCaption;
  eng::Ref<eng::Object> popUp, codePage, nicknamePage, boardPage;
  eng::Ref<eng::Text> codeMessage, nicknameMessage, nicknameText;
  std::vector<eng::Ref<eng::Text>> slots;
  eng::Ref<eng::Button> nextButton, okButton, leaveButton;
  eng::Ref<eng::Text> leaveLabel;
  eng::Ref<eng::Text> boardTitle, boardNickname, boardMessage;
  std::vector<BoardRow> boardRows;
  eng::Ref<MenuManager> menu;
  NicknameWords words;

  void Start() override;
  void Update() override;

  // The home control: the code pad, or the board when joined.
  void Open();
  void Close();
  void Type(char letter);
  void Erase();
  // From the code to the nickname.
  void Next();
  void AnotherNickname();
  // Sends the code and the nickname.
  void Join();
  void LeavePressed();

  Page page() const { return page_; }
  const std::string& code() const { return code_; }
  const std::string& nickname() const { return nickname_; }
  bool busy() const { return busy_; }

  // --join-class: joins with a suggested nickname once the menu is up, as the pad would.
  static void JoinAtStart(std::string code);

  // What the player is told for an answer that is not a success.
  static std::string AnswerWords(eng::ClassAnswer answer);

 private:
  void ShowPage(Page page);
  void ShowCode();
  void SetMessage(eng::Text* label, const std::string& text, bool trouble);
  void Joined(const eng::ClassInfo& info);
  void LoadBoard();
  void ShowBoard(const std::vector<eng::ClassBoardRow>& rows);
  void CancelLeave();
  void UpdateHomeCaption();
  void ReadKeys();

  Page page_ = Page::kClosed;
  std::string code_;
  std::string nickname_;
  bool busy_ = false;
  bool fromCommandLine_ = false;
  bool confirmingLeave_ = false;
  double confirmUntil_ = 0;
};
