#pragma once
// The address of a shared game server as the game takes it, from --server or the settings'
// gameService.server: http:// or https://, a host name or IPv4 address, an optional port, nothing
// after it. Header-only: the command line checks it in every build, the page included.
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

inline constexpr size_t kMaxServerUrlBytes = 200;

// Why url cannot name a game server, in words for the player; nothing when it can.
inline std::optional<std::string> ServerUrlProblem(std::string_view url) {
  const std::string_view shape = "give it as http://HOST[:PORT] or https://HOST[:PORT]";
  if (url.size() > kMaxServerUrlBytes) return "the address is longer than " + std::to_string(kMaxServerUrlBytes) + " bytes";
  size_t at = 0;
  for (std::string_view scheme : {"http://", "https://"}) {
    if (url.substr(0, scheme.size()) == scheme) at = scheme.size();
  }
  if (at == 0) return "the address must begin with http:// or https://; " + std::string(shape);
  std::string_view rest = url.substr(at);
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  const size_t colon = rest.find(':');
  const std::string_view host = rest.substr(0, colon);
  if (host.empty()) return "the address names no host; " + std::string(shape);
  for (unsigned char c : host) {
    if (!std::isalnum(c) && c != '.' && c != '-') return "the host holds a character it may not; " + std::string(shape);
  }
  if (colon != std::string_view::npos) {
    const std::string_view port = rest.substr(colon + 1);
    int number = 0;
    for (unsigned char c : port) {
      if (!std::isdigit(c) || number > 65535) return "the port must be a number from 1 to 65535";
      number = number * 10 + (c - '0');
    }
    if (port.empty() || number < 1 || number > 65535) return "the port must be a number from 1 to 65535";
  }
  return std::nullopt;
}

}  // namespace eng
