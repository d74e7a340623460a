/*
 * Sends each message to the stderr logger, to the file logger when one is open, and to the live
 * captures. They all hang off the single LogState that State returns. Write holds its mutex for
 * the whole round, so lines from several threads reach each destination in the same order.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <iostream>
#include <mutex>

namespace eng {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool stderrEnabled = true;
  // Not owned: each Capture enters itself here when built and takes itself out when destroyed.
  std::vector<Log::Capture*> captures;
  // A line may come from a helper thread (the mixer opening aside): one line at a time.
  std::recursive_mutex mutex;
};

std::shared_ptr<spdlog::logger> MakeLogger(const std::string& name, spdlog::sink_ptr sink) {
  auto logger = std::make_shared<spdlog::logger>(name, std::move(sink));
  // The level in brackets, then the text, with no time or logger name: a warning "x" becomes
  // "[warning] x".
  logger->set_pattern("[%l] %v");
  logger->set_level(spdlog::level::info);
  logger->flush_on(spdlog::level::info);  // a killed game keeps every line it wrote
  return logger;
}

LogState& State() {
  // Built on first use, so logging also works while other static objects are being set up. Only
  // the console logger is given; the other members take their defaults.
  static LogState state{MakeLogger("newsproof-stderr", std::make_shared<spdlog::sinks::stderr_sink_mt>())};
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  // Reached only by a value outside the enumeration, which is logged as info.
  return spdlog::level::info;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Passed as a plain string view so braces in game texts are never read as a format.
  const spdlog::string_view_t view(text.data(), text.size());
  if (s.stderrEnabled) s.console->log(ToSpd(level), view);
  if (s.file) s.file->log(ToSpd(level), view);
  // The text is copied, since the caller's view need not outlive this call.
  for (Capture* c : s.captures) c->lines_.push_back({level, std::string(text)});
}

bool Log::OpenFile(const std::filesystem::path& file) {
  try {
    // The sink opens the file in its constructor and throws on failure, before the assignment, so
    // a file opened earlier stays in use. An existing file is appended to.
    State().file = MakeLogger("newsproof-file",
                              std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string()));
    return true;
  } catch (const std::exception& e) {
    // Written straight to stderr, so the reason appears even when SetStderrEnabled has turned the
    // console logger off.
    std::cerr << "[error] Cannot open log file " << file.string() << ": " << e.what() << "\n";
    return false;
  }
}

void Log::CloseFile() { State().file.reset(); }

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

Log::Capture::Capture() {
  // Another thread may be walking the list in Write, so joining it takes the same lock.
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

Log::Capture::~Capture() {
  std::lock_guard lock(State().mutex);
  auto& c = State().captures;
  // Removed by address, so captures may end in any order. An entry left behind would have Write
  // append to a destroyed object.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool Log::Capture::Contains(std::string_view text) const {
  std::lock_guard lock(State().mutex);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int Log::Capture::Count(std::string_view text) const {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace eng
