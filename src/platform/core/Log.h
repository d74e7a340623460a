#pragma once
// The game's log: one line per message, to stderr and to game.log in the data folder. The game's fixed
// texts are part of its behaviour, so a line is the level and then the text exactly as given.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Adds the file sink; returns false (and says why on stderr) when the file cannot be opened.
  static bool OpenFile(const std::filesystem::path& file);
  static void CloseFile();
  // Tests and the headless driver keep stderr quiet; the file and captures still receive lines.
  static void SetStderrEnabled(bool enabled);

  // Collects every line written while it lives; captures nest.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;  // some line contains text
    int Count(std::string_view text) const;      // lines equal to text
    void Clear() { lines_.clear(); }

   private:
    friend class Log;
    std::vector<LogLine> lines_;
  };
};

}  // namespace eng
