#pragma once
// Times as the class API writes them: RFC 3339 ("2027-01-03T10:00:00Z", or with an offset and
// fractions of a second when read).
#include <cstdint>
#include <optional>
#include <string>

namespace server {

// Milliseconds since 1970; nothing for a text that is not such a time (or before 1970).
std::optional<int64_t> ParseTime(const std::string& text);
// In UTC, to the second.
std::string FormatTime(int64_t ms);

}  // namespace server
