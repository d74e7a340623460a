#pragma once
// The one reader of the game's data files under content/. Every list (headlines, tips, skins,
// questions, addresses, pages, phrases, the teaching words) goes through here, so each bad file or
// entry gets one clear error line naming the file and the entry, and the caller keeps a safe
// fallback instead of a blank screen.
//
//   auto phrases = eng::content::ReadTextList("satire/phrases.json", {"Spare phrase"});
//   auto rows = eng::content::ReadList<Row>("biases/questions.json", ParseRow);
#include <cstddef>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Expected.h"
#include "platform/core/Log.h"

namespace eng::content {

// No text of the game fits more on one screen; longer entries are refused, not drawn.
inline constexpr size_t kMaxTextBytes = 600;
// Larger files are not content of ours; they are refused before they are read.
inline constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

// Why a file was not read. Each reader keeps its own words for a file it cannot open (missing, no
// permission); the other reasons are said in text, which follows the file's name in a message.
struct ReadFailure {
  enum class Kind { CannotOpen, NotAFile, TooLarge };
  Kind kind = Kind::CannotOpen;
  std::string text;  // "is not a regular file (a pipe, a socket or a device); not read", ...

  // What follows the file's name: the reader's own words for a file it cannot open, else text.
  std::string Said(std::string_view cannotOpen) const {
    return kind == Kind::CannotOpen ? std::string(cannotOpen) : text;
  }
};

// The whole of a regular file of at most maxBytes: every file the game reads at start comes through
// here. A pipe, a device or a folder is refused without reading a byte (a pipe would hold the start,
// /dev/zero never ends), and so is a larger file; the checks are made on the opened file, so what
// is read is what was checked.
Expected<std::string, ReadFailure> ReadWholeFile(const std::filesystem::path& path,
                                                 std::uintmax_t maxBytes = kMaxFileBytes);

// A path below content/, or an absolute path (tests).
std::filesystem::path Resolve(const std::filesystem::path& file);

// The parsed file, or nothing after one error line naming it (missing, too large, not JSON).
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file);

// A non-empty text of at most maxBytes of valid UTF-8, else nothing with the reason in error.
std::optional<std::string> Text(const nlohmann::json& value, std::string& error, size_t maxBytes = kMaxTextBytes);
// A member that must be such a text.
std::optional<std::string> TextField(const nlohmann::json& entry, std::string_view field, std::string& error,
                                     size_t maxBytes = kMaxTextBytes);

// The error line every loader writes for a bad entry: "<file>: entry <i>: <error>; skipped".
void ReportBadEntry(const std::filesystem::path& file, size_t index, const std::string& error);

// A list of entries, each turned into a T by parse (nothing and an error text for a bad entry). Bad
// entries are reported and skipped; when no entry is usable the fallback is returned, with an error.
template <class T>
using EntryParser = std::function<std::optional<T>(const nlohmann::json& entry, std::string& error)>;

template <class T>
std::vector<T> ReadList(const std::filesystem::path& file, const EntryParser<T>& parse, std::vector<T> fallback = {}) {
  std::vector<T> list;
  if (std::optional<nlohmann::json> data = ReadJson(file)) {
    if (!data->is_array()) {
      Log::Error(Resolve(file).string() + ": must be a list");
    } else {
      for (size_t i = 0; i < data->size(); ++i) {
        std::string error;
        if (std::optional<T> entry = parse((*data)[i], error)) {
          list.push_back(std::move(*entry));
        } else {
          ReportBadEntry(file, i, error);
        }
      }
      if (list.empty()) Log::Error(Resolve(file).string() + ": holds no usable entry");
    }
  }
  return list.empty() ? fallback : list;
}

// A list of texts.
std::vector<std::string> ReadTextList(const std::filesystem::path& file, std::vector<std::string> fallback = {},
                                      size_t maxBytes = kMaxTextBytes);

}  // namespace eng::content
