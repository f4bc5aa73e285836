#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Glowmarsh/core/PieceCore.h"
#include "Glowmarsh/objects/face/GesturePlayer.h"
#include "Glowmarsh/objects/face/LipSync.h"

class KeyFrameModel;

// What sets one creature apart from the others: the story characters' rows in
// StoryWumpet.cpp, the Green creature's in GreenWumpet.cpp.
struct CreatureTraits {
    int32_t typeId = 0;
    std::string_view fixedName;       // empty: the creature keeps its record's name
    int32_t onState = 0;
    int32_t offState = 0;
    std::string_view shadowName;      // the shadow's texture name
    float viewRadius = 2.0f;          // the sphere Render asks the frustum about
    bool whiteModel = true;           // drawn white; else in the object's colour
    bool clearsFlag = true;           // off, 10000 and B+13 clear the spare flag
    GestureOwner gestures = GestureOwner::General;
    size_t mouthFirstCorner = 0;      // 0: no mouth is written (the Lackey)
    int8_t loopKind = 0;              // the loop kind at construction
    int8_t loopKindAtLoad = 0;        // set at Load when above 0 (the Lackey's 1)
    int8_t breathingAtLoad = 0;       // breathing started at Load when above 0 (the Yaaman's 2)
};

// The creatures standing in the levels besides the hero: the General, the Lackey and
// the Yaaman, scripted story characters who wave where they stand, and the Green
// creature the hero rescues. This is what all four share beyond the common core (the
// state and spare flag that messages set, the nudges and eased moves, the parity and
// the pause): mouth and gestures, a blob shadow under the feet, and the push that
// keeps the hero out of them.
//
// The model draws on the plain pass and the shadow on the blended one. The pause
// (action 304) also stops the creature's clocks and its animation.
class Creature : public PieceCore {
public:
    static constexpr float kPushDistance = 1.68925f;
    static constexpr std::string_view kShadowImage = "Data\\Images\\WumpetShadow.png";
    static constexpr float kShadowHalfSize = 0.85f;

    // Lip-sync, as every speaking character has it.
    void LoadPhnTrack(std::string_view path, bool shifted = false) { m_lips.LoadPhnTrack(path, shifted); }
    void StartPhnPlayback() { m_lips.StartPhnPlayback(); }
    // Shows mouth shape 1-32 on the current model when it is one of the creature's
    // own; anything else leaves the mouth as it is.
    void SetMouthShape(int8_t shape);

    // Pushes a hero nearer than 1.68925 to the creature's centre out to exactly that
    // distance, in three dimensions. The hero never stands on a creature: false.
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;

    const CreatureTraits& Traits() const { return m_traits; }
    const LipSync& Lips() const { return m_lips; }
    const GesturePlayer& Gestures() const { return m_gestures; }
    // The model drawn now: the gesture's, the Green's base model, or none.
    KeyFrameModel* CurrentModel() const { return m_gestures.CurrentModel(); }
    float ShadowLift() const { return m_shadowLift; }
    uint32_t ShadowGlName() const { return m_shadowGlName; }

protected:
    explicit Creature(const CreatureTraits& traits);

    // Plays gesture `id` of the table, with the mouth track the class gives it.
    bool PlayGestureId(int32_t id) { return m_gestures.Play(id, &m_lips); }
    void LoadShadow(const EngineServices& services);
    void UnloadShadow(const EngineServices& services);
    // The mouth track step, shown in the mouth patch.
    void StepMouth();
    // Animates (unless paused) and draws a model where the creature stands, in `colour`.
    void DrawModel(KeyFrameModel& model, const EngineServices& services, const Colour& colour);
    void DrawShadow() const;
    Colour ModelColour() const;

    // The Green creature's walking model; none for the others.
    virtual KeyFrameModel* BaseModel() const { return nullptr; }
    // The mouth track, then the move.
    void UpdatePiece(const EngineServices& services) override;
    // Pauses (true) or resumes the creature's clocks.
    void PauseClocks(bool paused) override;
    // The sphere of the class's view radius.
    bool InView(const Frustum& frustum) const override;
    // The model, then the glasses and the shadow.
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    // After the model pass drew an active gesture.
    virtual void AfterGestureDrawn() {}

    const CreatureTraits m_traits;
    LipSync m_lips;
    GesturePlayer m_gestures;
    float m_shadowLift = 0.01f;

private:
    int32_t m_shadowTextureId = 0;
    uint32_t m_shadowImage = 0;
    uint32_t m_shadowGlName = 0;
};
