#pragma once
// Text that came from outside (the store, the locale, a script, the command line) may hold any bytes.
// These make it safe to write out: valid UTF-8 for the log's JSON and the painters, and printable
// for a message that echoes what the user typed.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// The length of the well-formed sequence that starts at text[at], or 0 when none starts there.
size_t Utf8SequenceLength(std::string_view text, size_t at);
// Whether text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);
// The text with each byte that does not belong to a well-formed sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);
// One code point as UTF-8; a surrogate or a value past U+10FFFF comes out as U+FFFD.
std::string EncodeUtf8(char32_t codePoint);
// For echoing user input in a message: control bytes and bad UTF-8 as \xNN, cut to about maxBytes
// with "..." so a megabyte of junk does not become a megabyte of message.
std::string Printable(std::string_view text, size_t maxBytes = 80);

}  // namespace eng
