#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/minigames/HammerPuzzleGeometry.h"
#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PiecePlacement.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "Glowmarsh/objects/tiles/PathEndCaps.h"
#include "torvStatic/Maths/Vector3.h"
#include "torvStatic/Models/KeyFrameModel.h"

class HammerPuzzleGems;
class HammerPuzzleHammers;
class HeroBlobShadow;
struct EngineServices;

// How the hammer puzzle looks: the path piece with its two static parts and end caps,
// the three hammers where they swing (faded ones in the blended pass), the four buttons
// in their colours, dim until lit, with a glow over each lit one, the bonus gems with
// their shadows, and the hero's shadow on the base. It draws what the game's hammers,
// gems and lit buttons hold; the game keeps the rules, the phases and the sounds, and
// presses a button through PressButton. The models are borrowed from the model manager;
// a missing one draws nothing.
class HammerPuzzleView final {
public:
    // What the view draws from the game at a pass.
    struct Scene {
        const HammerPuzzleHammers& hammers;
        const HammerPuzzleGems& gems;
        const std::array<bool, kHammerColours>& lit;
        bool solved;  // the second static part and the hammers are gone
    };

    // The buttons come to rest up; the end caps load only when `endCaps`.
    void Load(const EngineServices& services, bool endCaps);
    void Release(const EngineServices& services);
    const PieceModel& Base() const { return m_base; }
    const PathEndCaps& Caps() const { return m_caps; }

    // A pressed button goes down; it reads as down once its model reaches the frame the
    // press is judged at, and never without its model.
    void PressButton(HammerColour colour);
    bool ButtonDown(HammerColour colour) const;

    // The parity pass: the base unless the hero's shadow takes it over, the static parts,
    // the end caps, the hammers at full brightness and the buttons.
    void DrawPlain(const EngineServices& services, const PiecePlacement& placement, const Scene& scene,
                   bool shadowOn, bool animate);
    // The blended pass: the hero's shadow over the base when it is on (at the hero's
    // height `heroY`), the gems, the glows of the lit buttons and the fading hammers.
    void DrawBlended(const EngineServices& services, const PiecePlacement& placement, const Scene& scene,
                     const HeroBlobShadow& shadow, float heroY) const;

private:
    struct Rgb {
        float r, g, b;
    };
    // Where each button's model stands (blue and yellow face the other way), and its glow.
    struct ButtonPlace {
        Vector3 model;
        float turn;
        Vector3 glow;
        float glowSize;
    };

    static constexpr float kButtonLoadSpeed = 30.0f;
    static constexpr float kButtonSpeed = 15.0f;
    static constexpr uint32_t kButtonDown = 16;  // the press is judged at this key frame
    static constexpr float kDim = 0.33f;
    static constexpr float kGemAlpha = 0.66f;
    static constexpr float kGemShadowHeight = 0.1f;
    static constexpr float kGemShadowAlpha = 0.5f;
    static constexpr float kGemShadowHalf = 0.35f;
    static constexpr float kGemShadowShrink = 0.5f;
    static constexpr float kGlowHalf = 1.0f;
    static constexpr Rgb kLit[kHammerColours] = {
        {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f}};
    static constexpr float kButtonHeight = 1.016845f;
    static inline const ButtonPlace kButtonPlaces[kHammerColours] = {
        {{-3.413765f, kButtonHeight, -1.55f}, 0.0f, {-3.4f, 4.55f, -1.8f}, 1.0f},
        {{-3.413765f, kButtonHeight, 1.575f}, 0.0f, {-3.35f, 4.55f, 1.45f}, 1.0f},
        {{3.413765f, kButtonHeight, 1.575f}, 180.0f, {3.15f, 4.6f, 1.45f}, 0.9f},
        {{3.413765f, kButtonHeight, -1.55f}, 180.0f, {3.0f, 4.6f, -1.8f}, 1.0f},
    };

    void DrawButtons(const EngineServices& services, const std::array<bool, kHammerColours>& lit, bool animate);
    void DrawHammer(const EngineServices& services, const HammerPuzzleHammers& hammers, int hammer) const;
    void DrawGems(const EngineServices& services, const Vector3& at, const HammerPuzzleGems& gems) const;
    void DrawGlows(const std::array<bool, kHammerColours>& lit) const;

    PieceModel m_base;
    PieceModel m_static1;
    PieceModel m_static2;
    PieceModel m_hammer;
    PathEndCaps m_caps;
    PieceModel m_gem;
    std::array<PieceKeyFrameModel, kHammerColours> m_buttons;  // by colour
    PieceTexture m_gemShadow;
    PieceTexture m_glow;
};
