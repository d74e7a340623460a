#include "platform/app/ContentFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/app/Content.h"

namespace eng::content {

namespace {

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates), so every painter can draw it.
bool ValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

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
  std::string text = value.get<std::string>();
  if (text.empty()) {
    error = "is empty";
  } else if (text.size() > maxBytes) {
    error = "is longer than " + std::to_string(maxBytes) + " bytes";
  } else if (!ValidUtf8(text)) {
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
