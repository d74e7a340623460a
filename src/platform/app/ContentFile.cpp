/*
 * Loads data files in two stages: ReadWholeFile turns a path into bytes under a size limit, and
 * ReadJson resolves the path, parses those bytes and logs one line on failure. Text and TextField
 * then check single values, handing the reason back through error instead of logging it, so that
 * ReadList can add the file and the entry's index through ReportBadEntry. No state is kept between
 * calls.
 */
#include "platform/app/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/app/Content.h"
#include "platform/core/Utf8.h"

namespace eng::content {

namespace {

// Rounds down to whole units: 4194304 bytes give "4 MB", 1536 give "1 KB", and anything under 1024
// gives "0 KB".
std::string SizeText(std::uintmax_t bytes) {
  return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes >> 10) + " KB";
}

Unexpected<ReadFailure> Failure(ReadFailure::Kind kind, std::string text) {
  return Unexpected(ReadFailure{kind, std::move(text)});
}

// Owns one descriptor, so each early return in ReadWholeFile closes it; copying is deleted because
// two owners would close the same number twice. A negative fd marks a failed open.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Expected<std::string, ReadFailure> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  using Kind = ReadFailure::Kind;
  // Without waiting: opening a pipe that nobody writes would otherwise block until someone does.
  const FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  // The short circuit keeps errno that of the call that failed, open or fstat.
  if (file.fd() < 0 || ::fstat(file.fd(), &info) != 0) {
    return Failure(Kind::CannotOpen, std::string("cannot be read (") + std::strerror(errno) + ")");
  }
  if (S_ISDIR(info.st_mode)) return Failure(Kind::NotAFile, "is a folder, not a file; not read");
  if (!S_ISREG(info.st_mode)) {
    return Failure(Kind::NotAFile, "is not a regular file (a pipe, a socket or a device); not read");
  }
  const std::string tooLarge = "is larger than " + SizeText(maxBytes) + "; not read";
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return Failure(Kind::TooLarge, tooLarge);
  std::string text;
  // One byte more than allowed tells a file that grew since it was checked.
  text.resize(static_cast<size_t>(info.st_size) + 1);
  size_t have = 0;
  while (true) {
    // A full buffer must grow before the next read: asking for zero bytes returns 0, which would
    // pass for the end of the file. With a reported size of 0 the buffer goes from 1 to 4098
    // bytes, capped at maxBytes + 1.
    if (have == text.size()) {
      if (have > maxBytes) return Failure(Kind::TooLarge, tooLarge);
      text.resize(std::min<std::uintmax_t>(have * 2 + 4096, maxBytes + 1));
    }
    const ssize_t got = ::read(file.fd(), text.data() + have, text.size() - have);
    // A signal arrived before any data did; nothing was consumed, so the same read is repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Failure(Kind::CannotOpen, std::string("cannot be read (") + std::strerror(errno) + ")");
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  if (have > maxBytes) return Failure(Kind::TooLarge, tooLarge);
  // Drops the spare byte and any growth that was not filled.
  text.resize(have);
  return text;
}

std::filesystem::path Resolve(const std::filesystem::path& file) {
  return file.is_absolute() ? file : ContentDir() / file;
}

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
  const std::filesystem::path path = Resolve(file);
  auto text = ReadWholeFile(path);
  if (!text) {
    Log::Error(path.string() + ": " + text.error().Said("cannot be read (missing or not a file)"));
    return std::nullopt;
  }
  // With exceptions off, bad syntax comes back as a discarded value, tested next.
  nlohmann::json data = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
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
  // Text's reason starts with a verb, so the quoted name goes before it, as in "title" is empty.
  if (!text) error = "\"" + name + "\" " + error;
  return text;
}

// Index counts from 0, as ReadList passes it.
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
