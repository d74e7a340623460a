#pragma once
// The gallery (newsproof --gallery): one scene that shows every control and effect of the engine in
// the game's look, for trying the stack by hand and for the end-to-end screenshot test.
//
// Objects a script can reach: "/GalleryCanvas/Controls/PlayButton" (logs "Gallery: Play tapped N"
// and cheers), "/GalleryCanvas/Controls/SoundButton" (plays the win sound, logs "Gallery: sound
// played"), "/GalleryCanvas/Controls/Volume" (the slider; logs "Gallery: volume N%" when let go),
// "/GalleryCanvas/Controls/Shelf" (the scroll view).
#include <vector>

#include "platform/core/World.h"

std::vector<eng::SceneDef> GalleryScenes();
