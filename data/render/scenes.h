// The eight scenes of the 3D board.
#pragma once

#include "world.h"

// Scene 1 "Classique" to 8 "Volga River".
Style make_style(int scene);
// Image set of a scene: 1 for scenes 1 and 2, otherwise the scene number.
inline int image_set(int scene) {
  return scene == 2 ? 1 : scene;
}
