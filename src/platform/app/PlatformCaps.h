#pragma once
// What this build of the game can do. The desktop build and the browser build (WebAssembly) come
// from the same sources; where they differ, the code asks one of these questions instead of naming
// the compiler. Talking to the page itself (first frame, quit, the data folder, the frame loop) is
// platform/app/Page.h.

// For the few places where the builds include different system headers (fontconfig, the password
// database): 1 in the browser build, 0 on the desktop. Code asks the constants below instead.
#if defined(__EMSCRIPTEN__)
#define NEWSPROOF_BROWSER 1
#else
#define NEWSPROOF_BROWSER 0
#endif

namespace eng::platform {

// The game runs as a web page.
inline constexpr bool kBrowser = NEWSPROOF_BROWSER == 1;

// Helper threads. The browser build has one thread: work that would go to a helper is done on the
// game's thread, at once or when it is first needed.
inline constexpr bool kThreads = !kBrowser;

// Blocking waits (waiting on another thread, sleeping until the next step is due). The page's loop
// must never be kept waiting: a browser shows nothing while a frame runs.
inline constexpr bool kBlockingWaits = !kBrowser;

// The page, not the game, runs the frame loop: it calls one frame per displayed frame, and the
// game's own loop (with its short sleeps between steps) never runs.
inline constexpr bool kPageRunsFrames = kBrowser;

// The data folder lives in memory and the page copies its files to the browser's storage between
// frames, so each store file must be whole on its own: no write-ahead log beside it.
inline constexpr bool kDataFolderCopiedByPage = kBrowser;

// The system tells the process to stop by signals (SIGTERM, SIGINT, SIGHUP). A page has none: the
// browser closes the tab, and the store is already written back by then.
inline constexpr bool kStopSignals = !kBrowser;

}  // namespace eng::platform
