#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The hero's models: the body in the hero's look of the creature rig (mouth and eyes on
// the triangles the game rewrites) moving through the clips the game's animation table
// plays on each model, and the rock it throws.
enum class HeroModel { Idle, Walk, Run, Jump, SuperJump, Throw };

namespace HeroRig {

// "idle", "walk", "run", "jump", "superjump" or "throw".
std::optional<HeroModel> ModelNamed(std::string_view name);
// Frames in the model's file, frame 0 (the rest pose, never shown) included: one past
// the last frame any clip plays on it.
int FrameCount(HeroModel model);
// The last frame a clip plays on the model.
int LastClipFrame(HeroModel model);
C3dFile Body(HeroModel model);
// The rock the hero throws: key-framed along its flight (31 frames), and lying still.
C3dFile ThrownRock(const std::string& texture);
C3dFile StillRock(const std::string& texture);

}  // namespace HeroRig
