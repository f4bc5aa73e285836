#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Glowmarsh/core/BlockMover.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/MessageBlock.h"
#include "Glowmarsh/core/RenderParity.h"
#include "Glowmarsh/objects/creatures/GesturePlayer.h"
#include "Glowmarsh/objects/creatures/LipSync.h"

class KeyFrameModel;

// What sets one creature class apart from the others: one row each, in
// GeneralWumpet.cpp, LackeyWumpet.cpp, YaamanWumpet.cpp and GreenWumpet.cpp.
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
// creature the hero rescues. This is what all four share: the state and spare flag
// that messages set, the nudges and eased moves of the common message block, mouth
// and gestures, a blob shadow under the feet, and the push that keeps the hero out of
// them.
//
// The manager runs Update and Render twice a frame; the parity lets the logic run
// once, the model draw on one pass and the shadow on the other. Action 304 (pause)
// stops a creature, its clocks and its animation, and a second press resumes it.
class Creature : public GameObject {
public:
    static constexpr float kPushDistance = 1.68925f;
    static constexpr std::string_view kShadowImage = "Data\\Images\\WumpetShadow.png";
    static constexpr float kShadowHalfSize = 0.85f;

    // Stores the code when it is the class's on or off state; returns the argument.
    int32_t SetState(int32_t code);
    int32_t State() const { return m_state; }
    bool Flag() const { return m_flag; }
    void SetFlag() { m_flag = true; }
    void ClearFlag() { m_flag = false; }

    // Starts an eased move from the present position, over ms of frame time.
    void MoveTo(float x, float y, float z, float ms);
    void SetHorizontalStep(float step) { m_mover.SetHorizontalStep(step); }
    void SetVerticalStep(float step) { m_mover.SetVerticalStep(step); }
    float HorizontalStep() const { return m_mover.HorizontalStep(); }
    float VerticalStep() const { return m_mover.VerticalStep(); }
    bool IsMoving() const { return m_mover.IsMoving(); }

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
    void Update(const EngineServices& services) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    void Unload(const EngineServices& services) override;
    bool HandleMessage(const GameMessage& message) override;

    const CreatureTraits& Traits() const { return m_traits; }
    const LipSync& Lips() const { return m_lips; }
    const GesturePlayer& Gestures() const { return m_gestures; }
    // The model drawn now: the gesture's, the Green's base model, or none.
    KeyFrameModel* CurrentModel() const { return m_gestures.CurrentModel(); }
    float ShadowLift() const { return m_shadowLift; }
    uint32_t ShadowGlName() const { return m_shadowGlName; }
    bool ParitySet() const { return m_parity.IsSet(); }

protected:
    explicit Creature(const CreatureTraits& traits);

    // Plays gesture `id` of the table, with the mouth track the class gives it.
    bool PlayGestureId(int32_t id) { return m_gestures.Play(id, &m_lips); }
    void LoadShadow(const EngineServices& services);
    void UnloadShadow(const EngineServices& services);
    // Flips the pause on action 304, pausing or resuming the creature's clocks. True
    // while paused.
    bool FollowPauseKey(const EngineServices& services);
    // The mouth track step, shown in the mouth patch.
    void StepMouth();
    // Animates (unless paused) and draws a model where the creature stands, in `colour`.
    void DrawModel(KeyFrameModel& model, const EngineServices& services, const Colour& colour);
    void DrawShadow() const;
    Colour ModelColour() const;

    // The Green creature's walking model; none for the others.
    virtual KeyFrameModel* BaseModel() const { return nullptr; }
    // Pauses (true) or resumes the creature's clocks.
    virtual void PauseClocks(bool paused);
    // Render's visibility test failed (true) or passed.
    virtual void NoteInView(bool /*outOfView*/) {}
    // After the model pass drew an active gesture.
    virtual void AfterGestureDrawn() {}

    const CreatureTraits m_traits;
    const MessageBlock m_block;
    RenderParity m_parity;
    BlockMover m_mover;
    LipSync m_lips;
    GesturePlayer m_gestures;
    float m_shadowLift = 0.01f;

private:
    void DrawModelPass(const EngineServices& services);
    void DrawShadowPass(const EngineServices& services);
    void SetOff();

    int32_t m_state = 0;
    bool m_flag = false;
    int32_t m_shadowTextureId = 0;
    uint32_t m_shadowImage = 0;
    uint32_t m_shadowGlName = 0;
};
