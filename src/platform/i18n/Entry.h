#pragma once
// A catalog entry with its arguments: what a label holds, so that it can be shown in whichever
// language is current when it is drawn. Patterns use C's style: %d and %s take the arguments in
// order, %1$d / %2$s name one where a language needs another order, %% is a percent sign.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng::i18n {

struct Entry {
  std::string msgid;
  std::string plural;  // empty for an entry without plural forms
  long count = 0;      // picks the plural form
  std::vector<std::string> args;

  std::string English() const;
  std::string Shown() const;  // in the current language; English where the catalog has no entry
  bool operator==(const Entry&) const = default;
};

// pattern with its %-directives replaced by args; a directive with no argument stays as written.
std::string Format(std::string_view pattern, const std::vector<std::string>& args);

namespace detail {
inline std::string Arg(std::string_view s) { return std::string(s); }
inline std::string Arg(const char* s) { return s; }
inline std::string Arg(const std::string& s) { return s; }
template <typename N>
  requires std::is_arithmetic_v<N>
std::string Arg(N n) { return std::to_string(n); }
}  // namespace detail

template <typename... A>
Entry Tr(const char* msgid, const A&... args) {
  return Entry{msgid, {}, 0, {detail::Arg(args)...}};
}

// With plural forms; count is also the first argument.
template <typename... A>
Entry TrPlural(const char* one, const char* other, long count, const A&... args) {
  return Entry{one, other, count, {std::to_string(count), detail::Arg(args)...}};
}

}  // namespace eng::i18n
