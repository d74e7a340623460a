#pragma once
// One picture a newspaper page can show, with the words printed on it. SVG draws no text, so a
// picture is the page's art plus the section, headline and story that the page's labels draw over
// it. The pictures of the paper come from content/read_beyond/pages.json:
//
//   [ { "kind": "false", "art": "page_moon.svg", "section": "SCIENCE",
//       "headline": "SHOCK! The Moon is a balloon!!!", "story": "Says one post with no name...",
//       "clue": "No name, no proof: just one post." }, ... ]
//
// "kind" is "ordinary", "false", "neutral" or "cover"; "art" names a file in sprites/read_beyond/.
// A false page also names the clue that gives it away, shown when a round is lost over it.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/Sprite.h"

struct PagePicture {
  eng::SpriteRef sprite;
  std::string section;
  std::string headline;
  std::string story;
  std::string clue;  // false pages only
};

struct PagePictures {
  std::vector<PagePicture> ordinary;
  std::vector<PagePicture> fake;
  std::vector<PagePicture> neutral;
  PagePicture cover;
};

// At least this many of each kind make a paper that can always be laid out.
inline constexpr size_t kMinOrdinaryPictures = 1;
inline constexpr size_t kMinFakePictures = 2;
inline constexpr size_t kMinNeutralPictures = 2;

inline constexpr const char* kPagesFile = "read_beyond/pages.json";

// Reads the pages file. Bad entries are reported and skipped; a kind left with too few pictures
// (or a missing cover) is topped up from a few built-in pages, with an error naming the file.
PagePictures LoadPagePictures(const std::filesystem::path& file = kPagesFile);
