#pragma once
// What a screen reader says in the browser: the page keeps two visually hidden live regions (web/
// index.html), a polite one for the round's instruction, its result, the panels' titles and the
// control the keys have reached, and an assertive one for what must interrupt ("Time is up").
// On the desktop nothing is said; a test may listen instead.
#include <functional>
#include <string>
#include <string_view>

namespace eng::announcer {

enum class Urgency { Polite, Assertive };

// Said in the order called; several in one frame are read together.
void Say(std::string_view text, Urgency urgency = Urgency::Polite);

// The page's language (a BCP 47 tag such as "en" or "pt-BR"; anything else, or empty, is "en"), so a
// screen reader picks the voice that reads the game's words.
void SetLanguage(std::string_view code);

// The tag SetLanguage gives the page for code.
std::string PageLanguage(std::string_view code);

// A test hears what would be said (nullptr stops); only one listens at a time.
using Listener = std::function<void(std::string_view text, Urgency urgency)>;
void Listen(Listener listener);

}  // namespace eng::announcer
