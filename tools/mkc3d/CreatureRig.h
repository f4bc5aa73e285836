#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The demo's creatures as key-framed models: a round body with feet, arms, eyes and a
// mouth, each class in its own textures, moving through the clip its gesture plays.
//
// The game rewrites the texture coordinates of fixed triangles: eight triangles of
// mouth (four vertical strips over one cell of the mouth atlas) from a class's own
// triangle on, and for the Green creature and the hero the eyes' 42 triangles from
// triangle 232 on. The rig puts those triangles exactly there, with the body's
// triangles around them, and starts the mouth on the rest shape (atlas cell 4).
struct CreatureLook {
    std::string skin;    // body (v 0.25-0.75), feet (v 0-0.25) and accent (v 0.75-1) bands
    std::string mouths;  // the 4 x 8 mouth atlas
    std::string eyes;    // a pupil in the middle of white
    uint32_t mouthTriangle = 0;
    bool eyesAtFaceBlock = false;
    bool cap = false;    // the General's cap, in the accent band
    float size = 1.0f;
};

// A clip's motion over a model's frames 1..n (frame 0 is the rest pose, never shown).
enum class CreatureMotion { Still, Wave, Walk, Sleep, WakeUp, RunOnSpot, JumpingJacks, Breathe, BreatheBlink };

namespace CreatureRig {

constexpr uint32_t kFaceBlockTriangle = 232;
constexpr uint32_t kEyeTriangles = 42;
constexpr uint32_t kMouthTriangles = 8;

// "general", "lackey", "yaaman", "green" or "hero".
std::optional<CreatureLook> LookNamed(std::string_view name);
// "still", "wave", "walk", "sleep", "wakeup", "runonspot", "jumpingjacks", "breathe",
// "breatheblink".
std::optional<CreatureMotion> MotionNamed(std::string_view name);

// The model of `frames` frames (2 at least). Empty (no faces) when the body has too few
// triangles to put the mouth at its triangle.
C3dFile Model(const CreatureLook& look, CreatureMotion motion, int frames);
// The Yaaman's glasses, in front of the eyes of a creature of that size.
C3dFile Glasses(const std::string& texture, float size, int frames);

}  // namespace CreatureRig
