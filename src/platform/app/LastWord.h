#pragma once
// The game's last word on an error nothing else handled: one line in the log and on stderr saying
// what it was, and exit code 1, never an abort. main catches what reaches it; an error escaping a
// helper thread (or a function that may not throw) ends the game here too.
#include <exception>

namespace eng {

inline constexpr int kUnhandledErrorExit = 1;

// Writes the line for error (out of memory, or the error's own text). Works with memory short: if
// the log cannot take the line, it goes to stderr as it is.
void SayLastWord(const std::exception_ptr& error);

// From now on an error that would end the process with an abort is said as above, and the process
// exits with kUnhandledErrorExit at once (what is committed to the store stays committed).
void EndOnUnhandledErrors();

// Helper threads get stacks of a size they need instead of the main thread's (often 8 MB each),
// so twenty of them fit in a few hundred megabytes of address space. Call before any thread starts.
void SizeHelperThreadStacks();

}  // namespace eng
