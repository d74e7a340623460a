#pragma once
// What a Canvas needs of the UI's event routing: that the world has it. A header of its own, so the
// canvas does not include EventSystem.h, which walks canvases; the include goes one way.
namespace eng {

class World;

// Creates the world's EventSystem unless it has one; the same as EventSystem::For, which defines it.
void EnsureEventSystem(World& world);

}  // namespace eng
