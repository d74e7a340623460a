/*
 * Turns the pages file into the lists of pictures a newspaper is laid out from. Each JSON entry
 * goes through ParseEntry, which checks its fields, loads its art and gives back a picture tagged
 * with its kind, or an error text. LoadPagePictures then sorts the pictures by that tag and fills
 * gaps from a built-in set, so each list reaches its minimum whatever the file holds. Nothing is
 * kept between calls.
 */
#include "minigames/read_beyond/PagePicture.h"

#include <optional>
#include <string_view>

#include "platform/app/ContentFile.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kArtFolder = "sprites/read_beyond/";
// A page has room for this much of each.
constexpr size_t kMaxSectionBytes = 40;
constexpr size_t kMaxHeadlineBytes = 90;
// Also the limit for a false page's clue.
constexpr size_t kMaxStoryBytes = 200;

// Fake is spelled "false" in the file and in the messages.
enum class Kind { Ordinary, Fake, Neutral, Cover };

// The kind travels beside the picture because PagePicture doesn't record it; once sorted, only the
// list a picture sits in tells its kind.
struct Entry {
  Kind kind;
  PagePicture picture;
};

// Art is named by a plain file name, so a content file can only point into the page art folder.
bool PlainSvgName(std::string_view name) {
  constexpr std::string_view kSuffix = ".svg";
  // The <= turns away a bare ".svg", which has no name before the suffix. "page_moon.svg" has 13
  // characters, so the loop checks the first 9, "page_moon"; a dot or slash among them fails.
  if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return false;
  for (char c : name.substr(0, name.size() - kSuffix.size())) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

std::optional<Kind> ParseKind(std::string_view kind) {
  if (kind == "ordinary") return Kind::Ordinary;
  if (kind == "false") return Kind::Fake;
  if (kind == "neutral") return Kind::Neutral;
  if (kind == "cover") return Kind::Cover;
  return std::nullopt;
}

// Stops at the first problem, so an entry yields either a picture or one reason in error.
// TextField gets the same error string, which is why its failures return without setting a message
// here.
std::optional<Entry> ParseEntry(const nlohmann::json& entry, std::string& error) {
  if (!entry.is_object()) {
    error = "must be an object";
    return std::nullopt;
  }
  const auto kindText = eng::content::TextField(entry, "kind", error, 16);
  if (!kindText) return std::nullopt;
  const std::optional<Kind> kind = ParseKind(*kindText);
  if (!kind) {
    error = "\"kind\" must be \"ordinary\", \"false\", \"neutral\" or \"cover\", not \"" + *kindText + "\"";
    return std::nullopt;
  }
  const auto art = eng::content::TextField(entry, "art", error, 64);
  if (!art) return std::nullopt;
  // Must come before the load below, which joins the name to the folder as it stands.
  if (!PlainSvgName(*art)) {
    error = "\"art\" must be a plain .svg file name of lower-case letters, digits, '_' or '-'";
    return std::nullopt;
  }
  auto section = eng::content::TextField(entry, "section", error, kMaxSectionBytes);
  if (!section) return std::nullopt;
  auto headline = eng::content::TextField(entry, "headline", error, kMaxHeadlineBytes);
  if (!headline) return std::nullopt;
  auto story = eng::content::TextField(entry, "story", error, kMaxStoryBytes);
  if (!story) return std::nullopt;
  std::string clue;
  // Only false pages must have a clue; on another kind the field is not read and the clue stays
  // empty.
  if (*kind == Kind::Fake) {
    auto text = eng::content::TextField(entry, "clue", error, kMaxStoryBytes);
    if (!text) return std::nullopt;
    clue = std::move(*text);
  }
  eng::SpriteRef sprite = eng::Sprite::Load(kArtFolder + *art);
  if (!sprite) {
    error = "its art " + *art + " cannot be read";
    return std::nullopt;
  }
  return Entry{*kind, {std::move(sprite), std::move(*section), std::move(*headline), std::move(*story), std::move(clue)}};
}

PagePicture Builtin(const char* art, const char* section, const char* headline, const char* story,
                    const char* clue = "") {
  return {eng::Sprite::Load(std::string(kArtFolder) + art), section, headline, story, clue};
}

// Enough for a whole paper when the file is missing or short of a kind.
PagePictures BuiltinPictures() {
  // Each list here must hold at least its kMin...Pictures count (1, 2 and 2), because TopUp adds
  // it once and doesn't check again. Raising a minimum means adding pages here too.
  PagePictures p;
  p.cover = Builtin("cover.svg", "THE MORNING MUFFIN", "Spring fair opens in the square",
                    "Inside: the weather, puzzles, TV and the week's news.");
  p.ordinary = {Builtin("page_bridge.svg", "CITY", "New bridge opens on Monday",
                        "The council voted for it last year. Work took two years.")};
  p.fake = {Builtin("page_moon.svg", "SCIENCE", "SHOCK! The Moon is a balloon!!!",
                    "Says one post with no name and no proof. No scientist agrees.",
                    "One post with no name and no proof."),
            Builtin("page_chocolate.svg", "HEALTH", "Chocolate cures every cold!",
                    "The only source is a chocolate shop's advert. Doctors say no.",
                    "Its only source sells chocolate.")};
  p.neutral = {Builtin("page_weather.svg", "WEATHER", "Sunny with a light breeze",
                       "Highs of 22 degrees. Rain comes back on Thursday evening."),
               Builtin("page_puzzles.svg", "PUZZLES", "Crossword and sudoku",
                       "Today's answers are in tomorrow's paper. No peeking!")};
  return p;
}

// Adds the whole spare list, not just the shortfall: one false page from the file plus two spares
// makes three. The file's own pages stay in front.
void TopUp(std::vector<PagePicture>& list, const std::vector<PagePicture>& spare, size_t minimum,
           const std::filesystem::path& file, const char* kind) {
  if (list.size() >= minimum) return;
  // Logged before the insert, so the count is what the file supplied.
  eng::Log::Error(eng::content::Resolve(file).string() + ": too few " + kind + " pages (" +
                  std::to_string(list.size()) + ", at least " + std::to_string(minimum) +
                  " needed); built-in pages are added");
  list.insert(list.end(), spare.begin(), spare.end());
}

}  // namespace

PagePictures LoadPagePictures(const std::filesystem::path& file) {
  PagePictures pictures;
  bool haveCover = false;
  for (Entry& entry : eng::content::ReadList<Entry>(file, ParseEntry)) {
    switch (entry.kind) {
      case Kind::Ordinary: pictures.ordinary.push_back(std::move(entry.picture)); break;
      case Kind::Fake: pictures.fake.push_back(std::move(entry.picture)); break;
      case Kind::Neutral: pictures.neutral.push_back(std::move(entry.picture)); break;
      case Kind::Cover:
        // The first cover counts; a paper has one.
        if (!haveCover) pictures.cover = std::move(entry.picture);
        // Set apart from the picture, since a default PagePicture looks no different from a cover
        // not yet found. Later covers are dropped without a message.
        haveCover = true;
        break;
    }
  }
  // Built on every call, even when the file turns out to be complete.
  const PagePictures spare = BuiltinPictures();
  if (!haveCover) {
    eng::Log::Error(eng::content::Resolve(file).string() + ": has no cover page; the built-in cover is used");
    pictures.cover = spare.cover;
  }
  TopUp(pictures.ordinary, spare.ordinary, kMinOrdinaryPictures, file, "ordinary");
  TopUp(pictures.fake, spare.fake, kMinFakePictures, file, "false");
  TopUp(pictures.neutral, spare.neutral, kMinNeutralPictures, file, "neutral");
  return pictures;
}
