// The settings loader: any content/settings.json gives settings whose addresses are http(s) or
// empty, with every problem named, never a crash.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "services/Settings.h"

namespace {

// An address the game may open: http or https (the scheme in any case), a host, no spaces or
// control characters that could end it or smuggle another command line in.
bool HttpOrEmpty(const std::string& address) {
  if (address.empty()) return true;
  std::string scheme = address.substr(0, address.find("://") + 3);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http://" && scheme != "https://") return false;
  if (address.size() <= scheme.size() || address[scheme.size()] == '/') return false;
  return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F || c == ' '; });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Settings settings = Settings::Parse(text, "fuzz/settings.json");
  if (!HttpOrEmpty(settings.termsOfServiceUrl) || !HttpOrEmpty(settings.feedbackFormUrl)) std::abort();
  for (const auto& [name, steps] : settings.achievementSteps) {
    if (steps < 1 || steps > 1000000) std::abort();
  }
  for (const char c : settings.adGameId) {
    if (c < '0' || c > '9') std::abort();
  }
  return 0;
}
