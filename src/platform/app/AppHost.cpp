/*
 * Lets only http and https addresses with a host through to Launch, logging each refusal and each
 * failed launch.
 */
#include "platform/app/AppHost.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace eng {

bool IsWebAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool scheme = lower.starts_with("https://") || lower.starts_with("http://");
  const size_t hostStart = url.find("//") + 2;
  const bool host = scheme && hostStart < url.size() && url[hostStart] != '/';
  const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F || c == ' '; });
  return scheme && host && clean;
}

bool AppHost::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("Refused to open an address that is not http or https: " + url);
    return false;
  }
  // Recorded before Launch, so an address whose launch fails stays listed too.
  opened_.push_back(url);
  if (!Launch(url)) {
    Log::Error("Could not open " + url);
    return false;
  }
  return true;
}

}  // namespace eng
