#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The demo's creatures as key-framed models: a round body with feet, arms, eyes and a
// mouth, each class in its own textures, moving through the clip its gesture plays.
//
// The game rewrites the texture coordinates of fixed triangles: eight triangles of
// mouth (four vertical strips over one cell of the mouth atlas) from a class's own
// triangle on (the Lackey's it leaves alone: its mouth is the first), and for the Green
// creature and the hero the eyes' 42 triangles from triangle 232 on. The rig puts those
// triangles exactly there, with the feet, arms, headgear and body around them and empty
// triangles in the places before them that the shape does not fill, and starts the mouth
// on the rest shape (atlas cell 4).
struct CreatureLook {
    std::string skin;    // body (v 0.25-0.75), feet (v 0-0.25) and accent (v 0.75-1) bands
    std::string mouths;  // the 4 x 8 mouth atlas
    std::string eyes;    // a pupil in the middle of white
    uint32_t mouthTriangle = 0;
    bool eyesAtFaceBlock = false;
    bool cap = false;    // the General's cap, in the accent band
    float size = 1.0f;
    bool crest = false;  // the hero's crest of three spikes, in the accent band
};

// Where the moving parts are in one frame: the body (and with it the face and the
// arms) lifted, leant forward about the feet and stretched in height; each arm raised
// out to its side and swung forward about its shoulder; each foot moved. Index 0 is
// the right side (on -x), 1 the left. The front of a creature faces +z.
struct CreaturePose {
    float bodyLift = 0;      // up
    float bodyLean = 0;      // degrees forward, about the feet
    float bodyStretch = 1;   // height scale, about the feet
    float armRaise[2] = {};  // degrees out to the side and up
    float armSwing[2] = {};  // degrees forward
    C3dVertex foot[2];       // offsets
};
// The pose of frame 1..n of a clip.
using CreaturePoseAt = std::function<CreaturePose(int frame)>;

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

// The model of `frames` frames (2 at least). Empty (no faces) when the mouth would land
// on the eyes or past the rig's most triangles (4,096).
C3dFile Model(const CreatureLook& look, CreatureMotion motion, int frames);
// The same with the poses given frame by frame (the hero's clips).
C3dFile Model(const CreatureLook& look, const CreaturePoseAt& poseAt, int frames);
// A stride at `phase` (radians; one step of each foot per turn) scaled by `amplitude`
// (0 standing, 1 full): the feet lift by `lift` and reach `reach` forward and back, the
// arms swing `swing` degrees against them, the body bobs.
void Stride(CreaturePose& pose, float phase, float amplitude, float lift, float reach, float swing);
// The Yaaman's glasses, in front of the eyes of a creature of that size.
C3dFile Glasses(const std::string& texture, float size, int frames);
// A model of the creatures' content list (Base/Content/CreatureContent.h) by its file's
// name, with the look, the clip and the frames the list gives it; nothing for another name.
std::optional<C3dFile> Named(std::string_view file);

}  // namespace CreatureRig
