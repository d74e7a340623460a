/*
 * Reads and checks the rows of web addresses a round is drawn from. LoadAddressTable hands
 * ParseRow to the list reader as the check for one entry, and ParseRow passes each address through
 * HostOf. A refusal returns nothing and leaves its reason in the caller's error string.
 */
#include "minigames/compare_urls/AddressTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/app/ContentFile.h"

namespace compare_urls {

namespace {

bool NameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }
bool Letter(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

std::optional<std::string> HostOf(std::string_view address, std::string& error) {
  if (!address.starts_with(kAddressPrefix)) {
    error = "\"" + std::string(address) + "\" does not start with " + std::string(kAddressPrefix);
    return std::nullopt;
  }
  // The limit counts the 12-character prefix too, which leaves 16 for the host.
  if (address.size() > kMaxAddressLength) {
    error = "\"" + std::string(address) + "\" is longer than " + std::to_string(kMaxAddressLength) +
            " characters and would not fit its plate";
    return std::nullopt;
  }
  const std::string_view host = address.substr(kAddressPrefix.size());
  const size_t dot = host.find('.');
  const std::string_view name = host.substr(0, dot);
  // Without a dot the domain is empty and fails the length test below. With a second dot, as in
  // "bbc.co.uk", the domain is "co.uk" and its dot fails the letter test.
  const std::string_view domain = dot == std::string_view::npos ? std::string_view{} : host.substr(dot + 1);
  // One name and one top-level domain: anything after them (a path, a port, a query) is refused.
  const bool nameOk = !name.empty() && std::ranges::all_of(name, NameCharacter) && name.front() != '-' &&
                      name.back() != '-';
  const bool domainOk = domain.size() >= 2 && std::ranges::all_of(domain, Letter);
  if (!nameOk || !domainOk) {
    error = "\"" + std::string(address) + "\" is not a lower-case host name and top-level domain alone";
    return std::nullopt;
  }
  return std::string(host);
}

std::optional<AddressRow> ParseRow(const nlohmann::json& entry, std::string& error) {
  if (!entry.is_array() || entry.size() != kColumns) {
    error = "must be a list of " + std::to_string(kColumns) + " addresses, the genuine one first";
    return std::nullopt;
  }
  AddressRow row;
  std::set<std::string> seen;
  for (size_t i = 0; i < kColumns; ++i) {
    std::optional<std::string> text = eng::content::Text(entry[i], error);
    if (!text || !HostOf(*text, error)) return std::nullopt;
    // Doors are judged by comparing address text, so a look-alike equal to column 0 would count as
    // genuine. The set takes its own copy, so this must come before the move below.
    if (!seen.insert(*text).second) {
      error = "\"" + *text + "\" is in the row twice";
      return std::nullopt;
    }
    row[i] = std::move(*text);
  }
  return row;
}

std::vector<AddressRow> LoadAddressTable(const std::filesystem::path& file) {
  return eng::content::ReadList<AddressRow>(file, ParseRow, {BuiltInRow()});
}

const AddressRow& BuiltInRow() {
  // Nothing here runs this row through ParseRow, so an edit must keep its rules by hand: genuine
  // address first, five distinct entries.
  static const AddressRow row{"https://www.c-span.org", "https://www.b-span.com", "https://www.c-spam.org",
                              "https://www.cspan.org", "https://www.c-naps.org"};
  return row;
}

}  // namespace compare_urls
