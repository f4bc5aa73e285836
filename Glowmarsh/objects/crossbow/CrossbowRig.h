#pragma once
#include <cstdint>

#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"
#include "Glowmarsh/objects/piece/PieceModel.h"

class CameraList;
class CrossbowAim;
struct EngineServices;

// A mounted crossbow's models and how they move, borrowed from the model manager: the
// base, the frame that turns with the aim's yaw, the bow that tilts with its pitch and
// draws over key frames 1 to 35 (35 is drawn), the spear resting on it that leaves at
// its key frame 6, the holder, and the spear in flight. Also the camera behind the bow.
// The bat attack and the cavern crossbow each stand one; a missing model draws nothing
// and holds no step of the firing up.
class CrossbowRig final {
public:
    static constexpr float kDrawSpeed = 45.0f;  // key frames a second while drawn
    static constexpr uint32_t kBowDrawn = 35;
    static constexpr uint32_t kSpearLeaves = 6;
    static constexpr float kPivotY = 1.15f;
    static constexpr float kPivotZ = 1.6425f;
    static constexpr float kCameraBack = 2.5f;
    static constexpr float kCameraUp = 2.55f;
    static constexpr float kLookAhead = 100.0f;
    static constexpr float kLookDown = 2.0f;
    static constexpr float kRotateVolume = 33.0f;  // the frame's turning sound
    // An aim point no camera sees: where the aim is parked while nobody aims.
    static constexpr float kFarAway = -1000000.0f;

    // The bow held drawn and the spear at rest on it, their key frames at `loadSpeed`
    // until the first draw.
    void Load(const EngineServices& services, float loadSpeed);
    void Release(const EngineServices& services);

    // A shot: the bow plays from 1 to drawn, the spear from 1 to its release.
    void Loose() const;
    bool SpearLeft() const;   // the spear model reached its release frame
    bool BowDrawn() const;    // the bow reached its drawn frame
    void RestSpear() const;   // the spear back at rest on the bow

    // The crossbow at `at` facing `heading`, its frame turned by the aim's yaw and its
    // bow tilted by the pitch, in the colour already set; the resting spear only when
    // `spearShown`. Key frames step at 45 a second when `animate`.
    void Draw(const EngineServices& services, const Vector3& at, float heading, const CrossbowAim& aim,
              bool spearShown, bool animate) const;
    // The loosed spear where the aim flies it, turned as it was shot on a crossbow
    // facing `heading`, with fog off.
    void DrawFlyingSpear(const EngineServices& services, const CrossbowAim& aim, float heading) const;
    // The current camera 2.5 behind the bow and 1 to its left, looking along the aim;
    // nothing without a camera.
    static void PlaceCamera(CameraList& cameras, const Vector3& at, const CrossbowAim& aim);

private:
    PieceModel m_base;
    PieceModel m_frame;
    PieceModel m_spear;
    PieceModel m_holder;
    PieceKeyFrameModel m_bow;
    PieceKeyFrameModel m_bowSpear;
};
