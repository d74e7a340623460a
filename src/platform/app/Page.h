#pragma once
// The game's side of the web page (web/pre.js is the other): the only code that talks to the page.
// On the desktop there is no page; these do nothing, and RunFrames is a plain loop.
#include <filesystem>
#include <functional>

namespace eng::page {

// Where the game keeps its files, told at start before any store opens: the page fills the folder
// with the copy the browser kept and from then on keeps a copy of every change.
void KeepDataFolder(const std::filesystem::path& folder);

// The first frame is on screen: the page takes its loading line away.
void FirstFrameShown();

// Calls frame() until it returns false. In the browser (platform::kPageRunsFrames) the page calls
// it once per displayed frame, and when it returns false the page is told the game quit: a page
// cannot close itself, so it starts afresh once the store is written back. There this never
// returns: main's objects stay alive on its stack for as long as the page is open.
void RunFrames(std::function<bool()> frame);

}  // namespace eng::page
