/*
 * An entry is turned into text by first choosing its pattern, in English or through the catalog,
 * and then letting Format put in the arguments, so a translation may place them in its own order.
 */
#include "platform/i18n/Entry.h"

#include <cctype>

#include "platform/i18n/Catalog.h"

namespace eng::i18n {

std::string Entry::English() const {
  return Format(plural.empty() || count == 1 ? msgid : plural, args);
}

std::string Entry::Shown() const {
  return Format(plural.empty() ? Lookup(msgid) : LookupPlural(msgid, plural, count), args);
}

std::string Format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  size_t next = 0;  // the argument a directive without a position takes
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 >= pattern.size()) {
      out += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t j = i + 1;
    size_t position = 0;
    while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j]))) {
      position = position * 10 + static_cast<size_t>(pattern[j] - '0');
      ++j;
    }
    const bool positional = j < pattern.size() && pattern[j] == '$' && position > 0;
    if (positional) ++j;
    else j = i + 1;
    if (j >= pattern.size() || (pattern[j] != 'd' && pattern[j] != 's')) {
      out += pattern[i];
      continue;
    }
    // Positions count from 1 and leave next alone: "%2$s has %1$d" with "3" and "Ann" gives "Ann
    // has 3".
    const size_t index = positional ? position - 1 : next++;
    if (index < args.size()) out += args[index];
    else out.append(pattern.substr(i, j - i + 1));
    i = j;
  }
  return out;
}

}  // namespace eng::i18n
