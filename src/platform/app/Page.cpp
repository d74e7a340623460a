#include "platform/app/Page.h"

#include "platform/app/PlatformCaps.h"

#if NEWSPROOF_BROWSER
#include <emscripten.h>

// Hands the data folder's path to the page's script (web/pre.js).
EM_JS(void, newsproof_keep_data_folder, (const char* path), {
  if (Module.newsproofKeepFolder) Module.newsproofKeepFolder(UTF8ToString(path));
})
#endif

namespace eng::page {

#if NEWSPROOF_BROWSER

void KeepDataFolder(const std::filesystem::path& folder) { newsproof_keep_data_folder(folder.string().c_str()); }

void FirstFrameShown() {
  EM_ASM({ if (Module.newsproofFirstFrame) Module.newsproofFirstFrame(); });
}

void RunFrames(std::function<bool()> frame) {
  // Kept past this call: the browser's loop calls it after main has returned. No simulated endless
  // loop: its unwinding would run the destructors of everything on main's way here under native
  // wasm exceptions, so this returns and the caller keeps what the frames use alive.
  static std::function<bool()> frames;
  frames = std::move(frame);
  emscripten_set_main_loop_arg(
      [](void* arg) {
        if ((*static_cast<std::function<bool()>*>(arg))()) return;
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.newsproofQuit) Module.newsproofQuit(); });
      },
      &frames, 0, 0);
}

#else

void KeepDataFolder(const std::filesystem::path&) {}

void FirstFrameShown() {}

void RunFrames(std::function<bool()> frame) {
  while (frame()) {
  }
}

#endif

}  // namespace eng::page
