#pragma once
// The addresses of Compare URLs (content/compare_urls/addresses.json): a list of rows, one per news
// outlet, each a list of five addresses. Column 0 is the outlet's genuine address, columns 1 to 4
// look-alikes of it. Every address is the same secure scheme and host prefix, a host name and its
// top-level domain, and nothing else, so the only thing that tells them apart is the name itself.
//
//   [["https://www.example.com", "https://www.exanple.com", ...], ...]
#include <array>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace compare_urls {

inline constexpr size_t kColumns = 5;
using AddressRow = std::array<std::string, kColumns>;

inline constexpr std::string_view kAddressPrefix = "https://www.";
// The plates are laid out to show this many characters whole.
inline constexpr size_t kMaxAddressLength = 28;
inline constexpr const char* kAddressFile = "compare_urls/addresses.json";

// The host name and top-level domain of a well-formed address ("example.com"), else nothing with
// the reason in error.
std::optional<std::string> HostOf(std::string_view address, std::string& error);

// One row of the file: five distinct well-formed addresses.
std::optional<AddressRow> ParseRow(const nlohmann::json& entry, std::string& error);

// Every usable row of the file; a bad row is reported and skipped, and without any usable row the
// built-in row is used, so a round can always be played.
std::vector<AddressRow> LoadAddressTable(const std::filesystem::path& file = kAddressFile);

// The row used when the file gives none.
const AddressRow& BuiltInRow();

}  // namespace compare_urls
