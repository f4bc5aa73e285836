#pragma once
#include <cstdint>
#include <vector>

#include "Glowmarsh/objects/face/FaceBlock.h"
#include "Glowmarsh/objects/face/GesturePlayer.h"
#include "Glowmarsh/objects/face/LipSync.h"

class HeroBody;
class KeyFrameModel;
class Texman;
struct EngineServices;

// The hero's mouth and gestures, on the shared lip-sync and gesture playback: the wave
// it plays at a level's end, the deep breathing between gestures, and the mouth shown
// on its body models (never on the gesture model, whose mouth stays as it was built).
// A gesture, unlike a creature's, ends when its clip reaches its last frame, and the
// body takes over again.
class HeroGestures final {
public:
    static constexpr int8_t kBreathing = 2;

    // After the body has loaded: the gesture table, the wave model in its rest pose,
    // the deep breathing track, and the eyes of every model slid as the rig wants.
    void Load(const EngineServices& services, const HeroBody& body);
    void Unload(const EngineServices& services);
    // Plays gesture 1-48 with its mouth track; only the wave has a model.
    bool Play(int32_t gesture) { return m_player.Play(gesture, &m_lips); }
    // The mouth track step, shown on the body model of the body code while no gesture
    // plays.
    void StepMouth(const HeroBody& body);
    void Pause(bool paused);
    // While a gesture plays: animates its model (unless paused), draws it and ends the
    // gesture at its last frame. False when no gesture plays: the body is drawn.
    bool Draw(Texman& textures, float fps, bool paused);

    const GesturePlayer& Player() const { return m_player; }
    const LipSync& Lips() const { return m_lips; }

private:
    GesturePlayer m_player{GestureOwner::Hero};
    LipSync m_lips;
    std::vector<FaceBlock> m_faces;  // the unslid eyes of each body and gesture model
};
