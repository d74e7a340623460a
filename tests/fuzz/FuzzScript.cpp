// The --script parser: any text gives a script or an error with a line number, never a crash, a hang
// or a command out of its ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sdl/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto script = eng::ParseScript(text);
  if (!script) {
    if (script.error().line < 1 || script.error().message.empty()) std::abort();
    return 0;
  }
  for (const eng::ScriptCommand& command : *script) {
    // What the parser promises: no command waits longer than a day, none points far off any screen.
    if (command.frames < 0 || command.frames > eng::kMaxScriptFrames + 2) std::abort();
    if (std::abs(command.target.point.x) > eng::kMaxScriptCoordinate ||
        std::abs(command.target.point.y) > eng::kMaxScriptCoordinate) {
      std::abort();
    }
  }
  return 0;
}
