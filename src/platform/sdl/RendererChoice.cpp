/*
 * Decides whether to draw in software or on the GPU, and gives the reason in words.
 * ReadGraphicsFacts does the probing of the environment and device files; ChooseRenderer works
 * only from the preference and facts it is handed, so the same input gives the same decision.
 * Software OpenGL drivers are recognised by name.
 */
#include "platform/sdl/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/app/PlatformCaps.h"

namespace eng {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char matters: std::tolower is undefined for negative values other than EOF, and a
  // plain char can be negative.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool AnyGpuDeviceNode() {
  std::error_code error;
  // With the error code passed, a missing /dev/dri gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", error) || std::filesystem::exists("/dev/nvidiactl", error);
}

// Mesa's switches that make every OpenGL context a software one.
std::string SoftwareGlSetting() {
  const std::string always = Env("LIBGL_ALWAYS_SOFTWARE");
  if (!always.empty() && always != "0" && Lower(always) != "false") return "LIBGL_ALWAYS_SOFTWARE=" + always;
  const std::string gallium = Env("GALLIUM_DRIVER");
  // An unset variable arrives as an empty string and matches nothing. "swr" has to be the whole
  // value, while the listed driver names may appear anywhere in it.
  if (IsSoftwareGlDriver(gallium) || Lower(gallium) == "swr") return "GALLIUM_DRIVER=" + gallium;
  return {};
}

}  // namespace

std::optional<RendererPreference> ParseRendererPreference(std::string_view text) {
  if (text == "auto") return RendererPreference::Auto;
  if (text == "gpu") return RendererPreference::Gpu;
  if (text == "software") return RendererPreference::Software;
  return std::nullopt;
}

GraphicsFacts ReadGraphicsFacts() {
  GraphicsFacts facts;
#if NEWSPROOF_BROWSER
  facts.browser = true;
  facts.gpuDevice = true;
#else
  facts.gpuDevice = AnyGpuDeviceNode();
  facts.softwareGlSetting = SoftwareGlSetting();
  facts.renderDriverSetting = Env("SDL_RENDER_DRIVER");
#endif
  return facts;
}

// The first rule that applies wins. SDL_RENDER_DRIVER comes ahead of Mesa's switches, and those
// ahead of the device check, so GALLIUM_DRIVER=llvmpipe alone gives software even with a GPU
// present.
RendererDecision ChooseRenderer(RendererPreference preference, const GraphicsFacts& facts) {
  switch (preference) {
    case RendererPreference::Software: return {true, false, "asked for with --renderer software"};
    case RendererPreference::Gpu: return {false, false, "asked for with --renderer gpu"};
    case RendererPreference::Auto: break;
  }
  if (facts.browser) return {false, false, "the browser draws with WebGL"};
  if (!facts.renderDriverSetting.empty()) {
    const bool software = Lower(facts.renderDriverSetting) == "software";
    return {software, false, "SDL_RENDER_DRIVER=" + facts.renderDriverSetting};
  }
  if (!facts.softwareGlSetting.empty())
    return {true, false, facts.softwareGlSetting + " makes OpenGL a software driver"};
  if (!facts.gpuDevice)
    return {true, false, "no GPU device (nothing in /dev/dri), so OpenGL could only draw in software"};
  // The one outcome with the second flag set: nothing was asked for explicitly, and the choice
  // rests on a device node alone.
  return {false, true, "a GPU device is present"};
}

bool IsSoftwareGlDriver(std::string_view glRenderer) {
  const std::string name = Lower(glRenderer);
  // Entries must be lower case, since the name is lowered before the search: "Mesa LLVMpipe"
  // becomes "mesa llvmpipe" and matches the first.
  static constexpr std::array<std::string_view, 6> kSoftware{
      "llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast", "lavapipe"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

}  // namespace eng
