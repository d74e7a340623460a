#pragma once
// Which renderer draws the window. A real GPU draws far cheaper than the CPU; but where OpenGL is
// only a software driver (llvmpipe, softpipe, SwiftShader) SDL's accelerated renderer runs on the CPU
// anyway, through a library of more than 100 MB that costs tens of milliseconds to load, tens of
// megabytes to hold and many times the CPU per frame of SDL's own software renderer, which draws
// straight into the window's pixels. So the game draws in software unless a GPU may be there, and
// where one may be, it asks the OpenGL driver its name once the accelerated renderer is up.
//
// The decision is made from facts read before anything is loaded (the environment, the device
// nodes), so it can be tested without a window.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class RendererPreference { Auto, Gpu, Software };

// "auto", "gpu" or "software"; nullopt for anything else.
std::optional<RendererPreference> ParseRendererPreference(std::string_view text);

struct GraphicsFacts {
  bool gpuDevice = false;  // a GPU device node: /dev/dri/renderD*, /dev/dri/card*, /dev/nvidia*
  std::string
      softwareGlSetting;  // what in the environment forces software OpenGL ("LIBGL_ALWAYS_SOFTWARE=1"), or empty
  std::string renderDriverSetting;  // SDL_RENDER_DRIVER when the user set it, or empty
  bool browser = false;             // the web build: the browser's WebGL is the only way to draw
};

// The facts of this machine and environment.
GraphicsFacts ReadGraphicsFacts();

struct RendererDecision {
  bool software = false;
  // Accelerated, but the OpenGL driver's name decides once the renderer is up (IsSoftwareGlDriver).
  bool checkDriver = false;
  std::string reason;
};

RendererDecision ChooseRenderer(RendererPreference preference, const GraphicsFacts& facts);

// Whether an OpenGL renderer string (GL_RENDERER) names a driver that draws on the CPU.
bool IsSoftwareGlDriver(std::string_view glRenderer);

}  // namespace eng
