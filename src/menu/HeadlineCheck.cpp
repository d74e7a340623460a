/*
 * Takes a headline check from its offer to its results. Start and Close choose between the offer
 * card and the tip card; Begin fetches a check from CheckBook and opens the pop-up. ShowPost and
 * Answer then take turns until every post has an answer, and Finished stores the check and moves
 * to ShowLearned or ShowMissed. The number of answers in check_ is the position in the check, so
 * no separate index is kept. page_ decides which presses count and whether time is being measured.
 */
#include "menu/HeadlineCheck.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "menu/MenuManager.h"
#include "names/Palette.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "profile/ClassMembership.h"
#include "profile/PrefKeys.h"
#include "platform/i18n/Marks.h"

namespace {

// "Not now" puts the offer off until the game starts again, whichever menu visit it was pressed in.
bool putOff = false;

// Calendar time, not the world's frame time, because CheckDue weighs it against the time of the
// last check kept in the preferences.
int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace

// kNoClearChange breaks out to the last return, which also catches a value outside the enum, so
// there is a sentence for every input.
std::string LearnedWords(CheckChange change) {
  switch (change) {
    case CheckChange::kBetter:
      return N_("You got better at telling real from fake.");
    case CheckChange::kSharperButMoreSuspicious:
      return N_("You spotted fakes better, but you also grew more suspicious of real news.");
    case CheckChange::kMoreSuspicious:
      return N_("You grew more suspicious of real news too: doubting everything is not the same as telling real "
             "from fake.");
    case CheckChange::kNoClearChange:
      break;
  }
  return N_("No clear change yet in telling real from fake. The games below can help.");
}

// putOff belongs to the file and not to the component, so building a new menu leaves it set; this
// is what clears it.
void HeadlineCheck::ForgetPutOff() { putOff = false; }

void HeadlineCheck::Start() { ShowOffer(Due() != 0); }

void HeadlineCheck::Update() {
  // Time adds up only while a post is on show, so the result pages and a closed pop-up cost the
  // player nothing.
  if (page_ == Page::kPost) secondsOnPost_ += world().deltaTime();
}

// The order of the tests matters: the class switch beats even a half-done check, and a half-done
// check beats the schedule. With one check taken and another begun, the result is 1 + 1 = 2.
int HeadlineCheck::Due() {
  eng::PrefStore& prefs = world().prefs();
  if (!class_membership::CheckOffered(prefs)) return 0;  // the class's teacher has switched it off
  CheckBook book(prefs);
  // The values go in by position, so their order has to follow CheckHistory.
  CheckHistory history{book.ChecksTaken(), prefs.GetInt(keys::PlayedGamesTotal, 0), book.LastCheckAt(), putOff};
  // A check begun and left is offered again as it is, whatever the runs since.
  if (!putOff && book.Unfinished()) return history.checksTaken + 1;
  return CheckDue(history, Now());
}

// Exactly one of the two cards is asked to show. The forms are loaded at the first offer and kept;
// if they can't be loaded, the tip stays and nothing is offered.
void HeadlineCheck::ShowOffer(bool show) {
  if (show && !forms_) forms_ = LoadCheckForms();
  show = show && forms_;
  if (eng::Object* o = offerCard.get()) o->SetActive(show);
  if (eng::Object* o = tipCard.get()) o->SetActive(!show);
  if (!show) return;
  const std::optional<CheckProgress> unfinished = CheckBook(world().prefs()).Unfinished();
  if (eng::Text* t = offerBody.get()) {
    // A check begun without a stored answer reads like a new one. The 16 is part of both
    // sentences, while ShowPost counts the posts of the form itself.
    t->SetText(unfinished && !unfinished->answers.empty()
                   ? eng::i18n::Tr(N_("Go on with your check: %d of 16 answered."), unfinished->answers.size())
                   : eng::i18n::Tr(N_("16 posts, no clock: real or fake? About a minute.")));
  }
}

void HeadlineCheck::PutOff() {
  if (MenuManager* m = menu.get()) m->ButtonClickSound();
  // Due reads this flag: it then skips the half-done check and passes the flag on to CheckDue.
  putOff = true;
  ShowOffer(false);
}

// The pointers lead into forms_, so they hold only as long as forms_ is not replaced. The list is
// empty without forms, without a check, or when the check names an unknown form.
std::vector<const CheckItem*> HeadlineCheck::FormItems() const {
  std::vector<const CheckItem*> items;
  if (!forms_ || !check_) return items;
  const auto form = forms_->forms.find(check_->form);
  if (form == forms_->forms.end()) return items;
  // In the check's own order; a stored order that no longer names the form's posts is not used.
  std::map<std::string, const CheckItem*> byId;
  for (const CheckItem& item : form->second) byId[item.id] = &item;
  for (const std::string& id : check_->order) {
    if (const auto found = byId.find(id); found != byId.end()) items.push_back(found->second);
  }
  // If 15 of a form's 16 posts were found through the stored order, 15 != 16 and the form's own
  // order is used, so the list has the form's length either way.
  if (items.size() != form->second.size()) {
    items.clear();
    for (const CheckItem& item : form->second) items.push_back(&item);
  }
  return items;
}

// A stored answer carries a post's id but not its form, so all forms are searched. The result is
// null for an id that no form has.
const CheckItem* HeadlineCheck::Item(const std::string& id) const {
  if (!forms_) return nullptr;
  for (const auto& [name, items] : forms_->forms) {
    for (const CheckItem& item : items) {
      if (item.id == id) return &item;
    }
  }
  return nullptr;
}

void HeadlineCheck::Begin() {
  if (!forms_) forms_ = LoadCheckForms();
  if (!forms_) return;
  if (MenuManager* m = menu.get()) m->ButtonClickSound();
  // When the check returned here already holds answers, ShowPost goes on after them: with 5
  // answers it opens items[5], the sixth post.
  check_ = CheckBook(world().prefs()).Next(*forms_, world().random(), Now());
  if (eng::Object* o = popUp.get()) o->SetActive(true);
  ShowPost();
}

void HeadlineCheck::ShowPost() {
  const std::vector<const CheckItem*> items = FormItems();
  // Besides ending the check, this keeps the index used below inside the list.
  if (!check_ || check_->answers.size() >= items.size()) {
    Finished();
    return;
  }
  page_ = Page::kPost;
  // Each post is timed from zero, and so is a post shown again after the check was left.
  secondsOnPost_ = 0;
  if (eng::Object* o = postPage.get()) o->SetActive(true);
  if (eng::Object* o = learnedPage.get()) o->SetActive(false);
  if (eng::Object* o = missedPage.get()) o->SetActive(false);
  // The count of answers is the zero-based index of the next post: after 3 answers this is
  // items[3], shown as "Post 4".
  const CheckItem& item = *items[check_->answers.size()];
  if (eng::Text* t = title.get()) t->SetText(N_("Real or fake?"));
  if (eng::Text* t = progress.get())
    t->SetText(eng::i18n::Tr(N_("Post %1$d of %2$d"), check_->answers.size() + 1, items.size()));
  if (eng::Text* t = source.get()) t->SetText(item.source);
  if (eng::Text* t = date.get()) t->SetText(item.date);
  if (eng::Text* t = post.get()) t->SetText(item.post);
  if (eng::Text* t = headline.get()) t->SetText(item.headline);
  if (eng::Text* t = story.get()) t->SetText(item.story);
}

void HeadlineCheck::Answer(bool saidReal) {
  if (page_ != Page::kPost || !check_) return;  // a second press of the last post's answer
  const std::vector<const CheckItem*> items = FormItems();
  if (check_->answers.size() >= items.size()) return;
  if (MenuManager* m = menu.get()) m->ButtonClickSound();
  const CheckItem& item = *items[check_->answers.size()];
  // The technique and the truth are stored with the answer, so ScoreCheck can work from the
  // answers alone, without the forms.
  check_->answers.push_back({item.id, item.technique, item.real, saidReal, secondsOnPost_});
  if (check_->answers.size() < items.size()) {
    // Saving after each post but the last means that leaving half-way loses only the post on show.
    // The last answer goes to the book through Finish.
    CheckBook(world().prefs()).SaveAnswers(*check_);
    ShowPost();
  } else {
    Finished();
  }
}

void HeadlineCheck::Finished() {
  if (!check_) return;
  CheckBook book(world().prefs());
  // The check must be stored before the finished list is read below, because the last entry of
  // that list is taken for this check.
  book.Finish(*check_, Now());
  const CheckScore score = ScoreCheck(check_->answers);
  eng::Log::Info("Headline check " + std::to_string(check_->number) + " (form " + check_->form + "): " +
                 std::to_string(score.correct) + " of " + std::to_string(score.answered) + " right");
  // Built once here; the pages of ShowMissed then only step through it.
  missed_.clear();
  for (const CheckAnswer& a : check_->answers) {
    if (!a.Right()) missed_.push_back(a);
  }
  ShowOffer(false);
  const std::vector<StoredCheck> finished = book.Finished();
  if (!finished.empty()) class_membership::ReportCheck(world(), finished.back());
  // The comparison is with the very first check, not the one before: a third check is set against
  // check 1. A single finished check has nothing to compare with and goes straight to the missed
  // posts.
  if (finished.size() >= 2) {
    ShowLearned(finished.front(), finished.back());
  } else {
    ShowMissed(0);
  }
}

void HeadlineCheck::ShowLearned(const StoredCheck& before, const StoredCheck& after) {
  page_ = Page::kLearned;
  if (eng::Object* o = postPage.get()) o->SetActive(false);
  if (eng::Object* o = missedPage.get()) o->SetActive(false);
  if (eng::Object* o = learnedPage.get()) o->SetActive(true);
  const CheckScore a = ScoreCheck(before.answers), b = ScoreCheck(after.answers);
  if (eng::Text* t = title.get()) t->SetText(N_("What you learned"));
  if (eng::Text* t = progress.get()) t->SetText("");
  if (eng::Text* t = learnedWords.get()) t->SetText(LearnedWords(CompareChecks(a, b)));
  eng::Object* holder = chart.get();
  if (!holder) return;
  // The old bars are collected first, so the loop over the children doesn't depend on what Destroy
  // does to the child list.
  std::vector<eng::Object*> old;
  for (int i = 0; i < holder->childCount(); ++i) old.push_back(holder->GetChild(i));
  for (eng::Object* child : old) world().Destroy(child);
  eng::UiBuilder ui(world());
  // Two groups of two bars: real news spotted and fakes spotted, the first check grey, this one teal.
  constexpr float kBarHeight = 300, kBarWidth = 110;
  // For a chart 600 high this is 600 / 2 - 150 = 150 above the bottom edge, the same line as -150
  // from the centre, which the value labels count from.
  const float kBase = holder->GetComponent<eng::RectTransform>()->sizeDelta.y / 2 - 150;
  const struct {
    const char* name;
    int first, now, of;
    float x;
  } groups[] = {{N_("Real news spotted"), a.realDetected, b.realDetected, a.realPosts, -300},
                {N_("Fakes spotted"), a.fakeDetected, b.fakeDetected, a.fakePosts, 300}};
  for (const auto& g : groups) {
    const auto bar = [&](const std::string& name, int value, float dx, eng::Color color, const std::string& when) {
      // 6 of 8 gives 300 * 6 / 8 = 225. A group without posts gets height 0 instead of a division
      // by zero.
      const float h = g.of > 0 ? kBarHeight * static_cast<float>(value) / static_cast<float>(g.of) : 0;
      // Bars stand on a base line kBase above the chart's bottom edge, which is their anchor.
      ui.Card(name + "Track", *holder, palette::White, {g.x + dx, kBase}, {kBarWidth, kBarHeight}, eng::anchor::kBottom)
          .cornerRadius = 16;
      // At zero only the white track is drawn.
      if (h > 0) ui.Card(name, *holder, color, {g.x + dx, kBase}, {kBarWidth, h}, eng::anchor::kBottom).cornerRadius = 16;
      // Placed at -150 + 300 + 30 = 180, above the full track, so the numbers line up whatever the
      // bars' heights.
      ui.Label(name + "Value", *holder, "", 34, palette::Ink, {g.x + dx, -150 + kBarHeight + 30}, {200, 50}, true)
          .SetText(eng::i18n::Tr(N_("%1$d of %2$d"), value, g.of));
      ui.Label(name + "When", *holder, when, 30, palette::Ink, {g.x + dx, -185}, {160, 50}, false);
    };
    bar(std::string(g.name) + "First", g.first, -80, palette::Grey, N_("Before"));
    bar(std::string(g.name) + "Now", g.now, 80, palette::Teal, N_("Now"));
    ui.Label(std::string(g.name) + "Title", *holder, g.name, 38, palette::Teal, {g.x, -240}, {520, 60}, true);
  }
}

void HeadlineCheck::ShowMissed(int page) {
  page_ = Page::kMissed;
  if (eng::Object* o = postPage.get()) o->SetActive(false);
  if (eng::Object* o = learnedPage.get()) o->SetActive(false);
  if (eng::Object* o = missedPage.get()) o->SetActive(true);
  // Rounds up: 9 missed posts give (9 + 3) / 4 = 3 pages. With none missed the division gives 0,
  // and max keeps one page for the praise.
  const int pages = std::max(1, static_cast<int>((missed_.size() + kMissedPerPage - 1) / kMissedPerPage));
  // Asking for a page past the end shows the last one, so NextMissedPage needs no check of its
  // own.
  missedPage_ = std::clamp(page, 0, pages - 1);
  const int right = check_ ? static_cast<int>(check_->answers.size() - missed_.size()) : 0;
  const int asked = check_ ? static_cast<int>(check_->answers.size()) : 0;
  if (eng::Text* t = title.get()) t->SetText(eng::i18n::Tr(N_("%1$d of %2$d right"), right, asked));
  if (eng::Text* t = progress.get())
    t->SetText(pages > 1 ? eng::i18n::Tr(N_("Page %1$d of %2$d"), missedPage_ + 1, pages) : eng::i18n::Entry{});
  if (eng::Text* t = missedTitle.get()) {
    t->SetText(missed_.empty() ? N_("Every post right. Well spotted!") : N_("What you missed:"));
  }
  for (size_t row = 0; row < missedHeadlines.size() && row < missedWhy.size(); ++row) {
    // Row 0 of the second page is 1 * 4 + 0 = missed_[4]. Rows past the end are set to empty text,
    // because the same labels serve every page.
    const size_t i = static_cast<size_t>(missedPage_) * kMissedPerPage + row;
    const CheckItem* item = i < missed_.size() ? Item(missed_[i].item) : nullptr;
    if (eng::Text* t = missedHeadlines[row].get())
      t->SetText(item ? eng::i18n::Tr(item->real ? N_("Real: %s") : N_("Fake: %s"), eng::i18n::Lookup(item->headline))
                      : eng::i18n::Entry{});
    if (eng::Text* t = missedWhy[row].get()) t->SetText(item ? item->explain : "");
  }
  if (eng::Object* o = moreButton.get()) o->SetActive(missedPage_ + 1 < pages);
}

void HeadlineCheck::Close() {
  if (MenuManager* m = menu.get()) m->ButtonClickSound();
  if (eng::Object* o = popUp.get()) o->SetActive(false);
  // Must be read before page_ is set to kClosed on the next line.
  const bool finished = page_ == Page::kLearned || page_ == Page::kMissed;
  page_ = Page::kClosed;
  // Answers given so far were saved by Answer, so dropping the check here doesn't lose them.
  check_.reset();
  // A check left half-way stays offered; a finished one is not offered again until it is due.
  ShowOffer(!finished && Due() != 0);
}
