#pragma once
// The headline check in the menu: an offer card where the quick tip stands while a check is due,
// and a pop-up that shows one post at a time, answered "Real" or "Fake", with no clock. After the
// last post it says how many were right and lists every post answered wrong with why; from the
// second check on it first shows what changed since the first.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "profile/CheckBook.h"
#include "profile/CheckForms.h"

class MenuManager;

class HeadlineCheck : public eng::Component {
 public:
  enum class Page { kClosed, kPost, kLearned, kMissed };

  static constexpr int kMissedPerPage = 4;

  // Wired by BuildHeadlineCheck.
  eng::Ref<eng::Object> offerCard;
  eng::Ref<eng::Object> tipCard;  // hidden while the offer is shown
  eng::Ref<eng::Text> offerBody;
  eng::Ref<eng::Object> popUp;
  eng::Ref<eng::Object> postPage, learnedPage, missedPage;
  eng::Ref<eng::Text> title, progress;
  eng::Ref<eng::Text> source, date, post, headline, story;
  eng::Ref<eng::Text> learnedWords, missedTitle;
  // One row per post answered wrong: what it was with its headline, and why.
  std::vector<eng::Ref<eng::Text>> missedHeadlines, missedWhy;
  eng::Ref<eng::Object> chart;  // the before and after bars are built here when shown
  eng::Ref<eng::Object> moreButton;
  eng::Ref<MenuManager> menu;

  void Start() override;
  void Update() override;

  // The check due now (1-3), or 0.
  int Due();
  void Begin();
  void PutOff();
  void Answer(bool saidReal);
  void ShowMissed(int page);
  void NextMissedPage() { ShowMissed(missedPage_ + 1); }
  void Close();

  Page page() const { return page_; }
  const std::optional<CheckProgress>& current() const { return check_; }
  // Set by "Not now" until the game starts again.
  static void ForgetPutOff();

 private:
  void ShowOffer(bool show);
  void ShowPost();
  void Finished();
  void ShowLearned(const StoredCheck& before, const StoredCheck& after);
  const CheckItem* Item(const std::string& id) const;
  std::vector<const CheckItem*> FormItems() const;

  std::optional<CheckForms> forms_;
  std::optional<CheckProgress> check_;
  Page page_ = Page::kClosed;
  double secondsOnPost_ = 0;
  int missedPage_ = 0;
  std::vector<CheckAnswer> missed_;
};

// What the "What you learned" page says for a later check against the first.
std::string LearnedWords(CheckChange change);
