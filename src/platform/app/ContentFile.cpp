/*
 * Turns content files into checked values. ReadJson loads and parses a whole file, Text and
 * TextField check single values, and ReadTextList runs Text over a list through ReadList. Failures
 * come back as nullopt: ReadJson logs its own, while the text checks only fill in a reason for the
 * caller to report.
 */
#include "platform/app/ContentFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/app/Content.h"
#include "platform/core/Utf8.h"

namespace eng::content {

std::filesystem::path Resolve(const std::filesystem::path& file) {
  return file.is_absolute() ? file : ContentDir() / file;
}

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
  const std::filesystem::path path = Resolve(file);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::Error(path.string() + ": cannot be read (missing or not a file)");
    return std::nullopt;
  }
  // With an error code, file_size returns the largest uintmax_t value on failure, so a file whose
  // size cannot be read is refused here too.
  if (std::filesystem::file_size(path, error) > kMaxFileBytes) {
    Log::Error(path.string() + ": is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB; not read");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error(path.string() + ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions off, bad input gives a discarded value instead of a throw, which the check
  // below turns into nullopt.
  nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (data.is_discarded()) {
    Log::Error(path.string() + ": is not valid JSON");
    return std::nullopt;
  }
  return data;
}

std::optional<std::string> Text(const nlohmann::json& value, std::string& error, size_t maxBytes) {
  if (!value.is_string()) {
    error = "is not a text";
    return std::nullopt;
  }
  // The limit counts bytes, not characters: 600 bytes hold only 200 characters of three bytes
  // each.
  std::string text = value.get<std::string>();
  if (text.empty()) {
    error = "is empty";
  } else if (text.size() > maxBytes) {
    error = "is longer than " + std::to_string(maxBytes) + " bytes";
  } else if (!IsValidUtf8(text)) {
    error = "is not valid UTF-8";
  } else {
    return text;
  }
  return std::nullopt;
}

std::optional<std::string> TextField(const nlohmann::json& entry, std::string_view field, std::string& error,
                                     size_t maxBytes) {
  const std::string name(field);
  if (!entry.is_object() || !entry.contains(name)) {
    error = "has no \"" + name + "\"";
    return std::nullopt;
  }
  std::optional<std::string> text = Text(entry[name], error, maxBytes);
  // Puts the field name before the reason from Text, so a number under "title" gives: "title" is
  // not a text.
  if (!text) error = "\"" + name + "\" " + error;
  return text;
}

void ReportBadEntry(const std::filesystem::path& file, size_t index, const std::string& error) {
  Log::Error(Resolve(file).string() + ": entry " + std::to_string(index) + ": " + error + "; skipped");
}

std::vector<std::string> ReadTextList(const std::filesystem::path& file, std::vector<std::string> fallback,
                                      size_t maxBytes) {
  return ReadList<std::string>(
      file, [maxBytes](const nlohmann::json& entry, std::string& error) { return Text(entry, error, maxBytes); },
      std::move(fallback));
}

}  // namespace eng::content
