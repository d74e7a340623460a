/*
 * Lets the player join a class by code, pick a suggested nickname, see the class board and leave
 * again. The pop-up moves through code, nickname and board pages, and page_ decides which input is
 * accepted. Requests go to the class client and their answers arrive in callbacks, which hold a
 * reference to the panel and check it first because the panel may be gone by then. busy_ keeps
 * joining and leaving from overlapping. The stored membership is what the home caption and the
 * board start from, so callbacks update it before refreshing the view.
 */
#include "menu/ClassPanel.h"

#include <cctype>
#include <utility>

#include "menu/MenuManager.h"
#include "names/GameNames.h"
#include "names/Palette.h"
#include "platform/app/ContentFile.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/i18n/Marks.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/ClassMembership.h"

namespace {

constexpr const char* kWordsFile = "class_nicknames.json";
constexpr size_t kMaxWordBytes = 16;  // two words and a space fit the nickname line at 72 px

// A static inside a function exists from its first use, so the code can be stored before any panel
// has been created.
std::string& JoinCodeAtStart() {
  static std::string code;
  return code;
}

// A missing list, or one of the wrong type, gives an empty result, and a bad word is reported by
// its position and skipped. One mistake thus does not cost the rest of the list.
std::vector<std::string> ReadWords(const nlohmann::json& data, const char* list) {
  std::vector<std::string> words;
  if (!data.contains(list) || !data[list].is_array()) {
    eng::Log::Error(eng::content::Resolve(kWordsFile).string() + ": " + list + " must be a list");
    return words;
  }
  for (size_t i = 0; i < data[list].size(); ++i) {
    std::string error;
    if (auto word = eng::content::Text(data[list][i], error, kMaxWordBytes)) {
      words.push_back(*word);
    } else {
      eng::content::ReportBadEntry(kWordsFile, i, std::string(list) + ": " + error);
    }
  }
  return words;
}

void Show(const eng::Ref<eng::Object>& object, bool shown) {
  if (eng::Object* o = object.get()) o->SetActive(shown);
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& words) {
  if (eng::Text* t = label.get()) t->SetText(words);
}

}  // namespace

NicknameWords NicknameWords::Load() {
  NicknameWords words;
  if (std::optional<nlohmann::json> data = eng::content::ReadJson(kWordsFile); data && data->is_object()) {
    words.adjectives = ReadWords(*data, "adjectives");
    words.animals = ReadWords(*data, "animals");
  } else if (data) {
    eng::Log::Error(eng::content::Resolve(kWordsFile).string() + ": must hold one JSON object");
  }
  // Each list has its own fallback, so a file with usable animals but no adjectives keeps its
  // animals. Suggest relies on both lists having at least one word.
  if (words.adjectives.empty()) words.adjectives = {"Quick", "Calm", "Brave"};
  if (words.animals.empty()) words.animals = {"Otter", "Owl", "Fox"};
  return words;
}

std::string NicknameWords::Suggest(eng::Random& random) const {
  const auto pick = [&](const std::vector<std::string>& list) {
    // The list's size is passed as the end of the range and the result is used directly as an
    // index, so Range must stay below that end.
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
  };
  return pick(adjectives) + " " + pick(animals);
}

// Returns the English text marked for translation, which also serves the log. Ok has no words, as
// success is shown by a change of page.
std::string ClassPanel::AnswerWords(eng::ClassAnswer answer) {
  switch (answer) {
    case eng::ClassAnswer::Ok: return "";
    case eng::ClassAnswer::UnknownCode: return N_("No class has this code. Check it with your teacher.");
    case eng::ClassAnswer::TooManyTries: return N_("Too many tries. Wait a minute, then try again.");
    case eng::ClassAnswer::BadNickname: return N_("That nickname cannot be used. Press Another.");
    case eng::ClassAnswer::NotInClass: return N_("You are not in this class any more.");
    case eng::ClassAnswer::NoConnection:
      return N_("No connection to the game server. Joining needs it: try again when you are online.");
    case eng::ClassAnswer::Refused: return N_("The game server could not do that. Try again later.");
  }
  return "";
}

void ClassPanel::JoinAtStart(std::string code) { JoinCodeAtStart() = std::move(code); }

// Without a class client the feature is hidden altogether. Otherwise a code from the command line
// is tried first, and a stored membership is brought up to date only if there was no such code.
void ClassPanel::Start() {
  eng::ClassClient* client = class_membership::Client(world());
  Show(homeButton, client != nullptr);
  Show(popUp, false);
  if (!client) return;
  UpdateHomeCaption();
  // Taking the code also empties the store, so a panel started later does not join a second time.
  if (std::string code = std::exchange(JoinCodeAtStart(), std::string()); !code.empty()) {
    code_ = code;
    nickname_ = words.Suggest(world().random());
    eng::Log::Info("Class: joining by code from the command line");
    fromCommandLine_ = true;
    Join();
    return;
  }
  // The class as the teacher has it now: new settings, a challenge begun, or the class ended.
  if (!class_membership::Joined(world().prefs())) return;
  eng::Ref<ClassPanel> self(this);
  client->Mine([self](eng::ClassAnswer answer, const eng::ClassInfo* info) {
    ClassPanel* panel = self.get();
    if (!panel) return;
    if (info) {
      class_membership::Keep(panel->world().prefs(), *info);
    } else if (answer == eng::ClassAnswer::NotInClass) {
      // Only a clear answer that the player is not in the class removes the membership. A failed
      // connection or other trouble leaves the stored class as it was.
      eng::Log::Info("Class: the class has ended; it is forgotten here");
      class_membership::Forget(panel->world().prefs());
    }
    panel->UpdateHomeCaption();
  });
}

void ClassPanel::Update() {
  // Back (Escape, the phone's back key) hides the pop-up as it hides every panel.
  if (page_ != Page::kClosed && (!popUp || !popUp->activeSelf())) {
    // Brings page_ back in line with the hidden pop-up. Otherwise letter keys would still be typed
    // into a code page that nobody sees.
    page_ = Page::kClosed;
    CancelLeave();
  }
  if (confirmingLeave_ && world().time() >= confirmUntil_) CancelLeave();
  ReadKeys();
}

void ClassPanel::ReadKeys() {
  // Keys are ignored on the other pages and while a request is running, so the code cannot change
  // under a join.
  if (page_ != Page::kCode || busy_) return;
  const eng::Input& input = world().input();
  for (char c : eng::kClassCodeLetters) {
    // Key names are in lower case while Type gets the letter as the code alphabet has it. The cast
    // is needed because tolower is undefined for negative char values.
    const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (input.GetKeyDown(std::string(1, key))) Type(c);
  }
  if (input.GetKeyDown("backspace")) Erase();
}

void ClassPanel::UpdateHomeCaption() {
  const auto joined = class_membership::Joined(world().prefs());
  SetText(homeCaption, joined ? N_("My class") : N_("Join a class"));
}

// The one place that sets page_ together with the visible parts. kClosed hides the pop-up and its
// three pages.
void ClassPanel::ShowPage(Page page) {
  page_ = page;
  Show(popUp, page != Page::kClosed);
  Show(codePage, page == Page::kCode);
  Show(nicknamePage, page == Page::kNickname);
  Show(boardPage, page == Page::kBoard);
}

void ClassPanel::SetMessage(eng::Text* label, const std::string& text, bool trouble) {
  if (!label) return;
  label->SetText(text);
  label->color = trouble ? palette::Wrong : palette::Ink;
}

void ClassPanel::Open() {
  if (MenuManager* m = menu.get()) m->ButtonClickSound();
  // Leaves no old question behind, so the board opens with the plain label on its Leave button.
  CancelLeave();
  if (class_membership::Joined(world().prefs())) {
    ShowPage(Page::kBoard);
    LoadBoard();
    return;
  }
  // Starts from an empty code, but nickname_ is kept, so a player who closed the panel before
  // joining finds the same suggestion again.
  code_.clear();
  ShowCode();
  SetMessage(codeMessage.get(), N_("Type the code your teacher gives you."), false);
}

void ClassPanel::Close() {
  if (MenuManager* m = menu.get()) m->ButtonClickSound();
  CancelLeave();
  ShowPage(Page::kClosed);
}

// Redraws the page from code_: slots beyond its length are blanked, and Next is enabled only at
// full length. Type and Erase change code_ and then call this.
void ClassPanel::ShowCode() {
  ShowPage(Page::kCode);
  for (size_t i = 0; i < slots.size(); ++i) SetText(slots[i], i < code_.size() ? std::string(1, code_[i]) : "");
  if (eng::Button* b = nextButton.get()) b->interactable = code_.size() == eng::kClassCodeLength;
}

void ClassPanel::Type(char letter) {
  if (page_ != Page::kCode || busy_ || code_.size() >= eng::kClassCodeLength) return;
  // The on-screen keys and the keyboard both end here, so letters outside the code alphabet are
  // turned away in one place.
  if (eng::kClassCodeLetters.find(letter) == std::string_view::npos) return;
  if (MenuManager* m = menu.get()) m->ButtonClickSound();
  code_ += letter;
  ShowCode();
}

void ClassPanel::Erase() {
  if (page_ != Page::kCode || busy_ || code_.empty()) return;
  if (MenuManager* m = menu.get()) m->ButtonClickSound();
  code_.pop_back();
  ShowCode();
}

void ClassPanel::Next() {
  // Length alone enabled the button; NormalClassCode must also accept the code before the nickname
  // page opens.
  if (page_ != Page::kCode || busy_ || !eng::NormalClassCode(code_)) return;
  if (MenuManager* m = menu.get()) m->ButtonClickSound();
  if (nickname_.empty()) nickname_ = words.Suggest(world().random());
  ShowPage(Page::kNickname);
  SetText(nicknameText, nickname_);
  SetMessage(nicknameMessage.get(), N_("Your class sees only this name."), false);
}

void ClassPanel::AnotherNickname() {
  if (page_ != Page::kNickname || busy_) return;
  if (MenuManager* m = menu.get()) m->ButtonClickSound();
  const std::string before = nickname_;
  // A different one each press (a list of one word each would loop for ever: a few draws, then stop).
  for (int i = 0; i < 8 && nickname_ == before; ++i) nickname_ = words.Suggest(world().random());
  SetText(nicknameText, nickname_);
}

// Sends the code and nickname to the server. It runs from the nickname page or straight from
// Start, so it checks the client, the code and busy_ itself instead of relying on the page.
void ClassPanel::Join() {
  eng::ClassClient* client = class_membership::Client(world());
  const auto code = eng::NormalClassCode(code_);
  if (!client || !code || busy_) return;
  busy_ = true;
  if (eng::Button* b = okButton.get()) b->interactable = false;
  SetMessage(nicknameMessage.get(), N_("Joining..."), false);
  eng::Ref<ClassPanel> self(this);
  client->Join(*code, nickname_, [self](eng::ClassAnswer answer, const eng::ClassInfo* info) {
    ClassPanel* panel = self.get();
    if (!panel) return;
    // Cleared before the answer is looked at, so success and failure alike leave the panel usable.
    panel->busy_ = false;
    if (eng::Button* b = panel->okButton.get()) b->interactable = true;
    if (info) {
      panel->Joined(*info);
      return;
    }
    eng::Log::Info("Class: joining failed: " + AnswerWords(answer));
    // Taking the flag ends the command-line attempt: the failure is logged, no page opens, and a
    // later join by hand behaves normally.
    if (std::exchange(panel->fromCommandLine_, false)) return;
    // A refused nickname is mended on the page where it was chosen, so the code is kept.
    if (answer == eng::ClassAnswer::BadNickname && panel->page_ == Page::kNickname) {
      panel->SetMessage(panel->nicknameMessage.get(), AnswerWords(answer), true);
      return;
    }
    // Back to the code, which the player may have mistyped; the message says what went wrong.
    if (answer == eng::ClassAnswer::UnknownCode) panel->code_.clear();
    panel->ShowCode();
    panel->SetMessage(panel->codeMessage.get(), AnswerWords(answer), true);
  });
}

void ClassPanel::Joined(const eng::ClassInfo& info) {
  // Stored first, because UpdateHomeCaption and LoadBoard both read the membership back from the
  // preferences.
  class_membership::Keep(world().prefs(), info);
  eng::Log::Info("Class: joined " + info.name + " as " + info.nickname);
  nickname_.clear();
  code_.clear();
  UpdateHomeCaption();
  // Joined from the command line, the menu stays as it is for the script that drives it.
  if (std::exchange(fromCommandLine_, false)) return;
  ShowPage(Page::kBoard);
  LoadBoard();
}

// Shows the class name and nickname from the stored membership at once, then asks the server for
// the scores. Old rows are hidden meanwhile, so they are not taken for the new board.
void ClassPanel::LoadBoard() {
  const auto joined = class_membership::Joined(world().prefs());
  eng::ClassClient* client = class_membership::Client(world());
  if (!joined || !client) return;
  SetText(boardTitle, joined->name);
  // A challenge running now changes both the line under the title and the board that is requested,
  // so the two agree.
  const bool challenge =
      class_membership::RunningChallenge(world().prefs(), static_cast<int64_t>(std::time(nullptr))).has_value();
  if (eng::Text* t = boardNickname.get()) {
    t->SetText(challenge ? eng::i18n::Tr(N_("You play as %s \u00B7 Challenge: the same rounds for all"), joined->nickname)
                         : eng::i18n::Tr(N_("You play as %s"), joined->nickname));
  }
  SetMessage(boardMessage.get(), N_("Loading the board..."), false);
  for (const BoardRow& r : boardRows) Show(r.row, false);
  eng::Ref<ClassPanel> self(this);
  client->Board(challenge, [self](eng::ClassAnswer answer, const std::vector<eng::ClassBoardRow>* rows) {
    ClassPanel* panel = self.get();
    // The player may have closed the board or moved on while the answer was under way; it is then
    // dropped.
    if (!panel || panel->page_ != Page::kBoard) return;
    if (!rows) {
      panel->SetMessage(panel->boardMessage.get(), AnswerWords(answer), true);
      return;
    }
    panel->ShowBoard(*rows);
  });
}

void ClassPanel::ShowBoard(const std::vector<eng::ClassBoardRow>& rows) {
  SetMessage(boardMessage.get(), rows.empty() ? N_("No scores yet. Play a run!") : "", false);
  for (size_t i = 0; i < boardRows.size(); ++i) {
    const BoardRow& r = boardRows[i];
    // The scene has a fixed number of row slots. With ten slots and three scores, slots 0 to 2 are
    // filled and the rest hidden; scores beyond the last slot are not shown.
    Show(r.row, i < rows.size());
    if (i >= rows.size()) continue;
    const eng::ClassBoardRow& e = rows[i];
    SetText(r.rank, std::to_string(e.rank) + ".");
    // The own row is told by a word and a marker, not by its colour alone.
    if (eng::Text* t = r.nickname.get()) {
      if (e.me) {
        t->SetText(eng::i18n::Tr(N_("%s (you)"), e.nickname));
      } else {
        t->SetText(e.nickname);
      }
    }
    SetText(r.score, std::to_string(e.score));
    if (eng::Image* mark = r.mark.get()) mark->object().SetActive(e.me);
  }
  eng::Log::Info("Class board shown: " + std::to_string(rows.size()) + " rows");
}

// The first press asks and the second, within kConfirmSeconds, leaves. Update withdraws the
// question when the time is up.
void ClassPanel::LeavePressed() {
  if (page_ != Page::kBoard || busy_) return;
  if (MenuManager* m = menu.get()) m->ButtonClickSound();
  if (!confirmingLeave_) {
    confirmingLeave_ = true;
    confirmUntil_ = world().time() + kConfirmSeconds;
    // The label carries the question itself, so CancelLeave has to restore the text as well as the
    // flag.
    SetText(leaveLabel, N_("Sure? Tap again"));
    return;
  }
  CancelLeave();
  eng::ClassClient* client = class_membership::Client(world());
  if (!client) return;
  busy_ = true;
  SetMessage(boardMessage.get(), N_("Leaving..."), false);
  eng::Ref<ClassPanel> self(this);
  client->Leave([self](eng::ClassAnswer answer) {
    ClassPanel* panel = self.get();
    if (!panel) return;
    panel->busy_ = false;
    // The membership stays stored unless the server confirms the leaving, so the game and the
    // server do not disagree about it.
    if (answer != eng::ClassAnswer::Ok) {
      panel->SetMessage(panel->boardMessage.get(), AnswerWords(answer), true);
      return;
    }
    class_membership::Forget(panel->world().prefs());
    eng::Log::Info("Class: left; the class data is removed");
    panel->world().SendMessage(panel->world().Find(names::kToastPath), names::kToastNotice,
                               std::string(N_("You left the class. What it kept of you is removed.")));
    // Comes after Forget, so the home button offers joining again.
    panel->UpdateHomeCaption();
    panel->ShowPage(Page::kClosed);
  });
}

void ClassPanel::CancelLeave() {
  // Called on opening, closing and time-out, mostly with no question open; the label is then left
  // alone.
  if (!confirmingLeave_) return;
  confirmingLeave_ = false;
  SetText(leaveLabel, N_("Leave the class"));
}
