#pragma once
// Saves what the world looks like now as a 1920x1080 PNG, whatever the window's size: the frame is
// drawn again into a design-sized target and read back. Off screen, frame is the surface the
// renderer draws into: a design-sized one is drawn again there and saved as it is, a smaller one
// stays as it is while the shot is drawn into a design-sized frame of its own.
#include "platform/core/Expected.h"
#include <filesystem>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class SdlRenderer;
class World;

eng::Expected<void, std::string> SaveScreenshot(SDL_Renderer* renderer, SdlRenderer& drawer, World& world,
                                                const std::filesystem::path& file, SDL_Surface* frame = nullptr);

}  // namespace eng
