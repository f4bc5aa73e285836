#pragma once
#include "Glowmarsh/objects/scripting/Trigger.h"
#include "torvStatic/Maths/CosineEase.h"

// Makes its own position and heading the hero's restart point when the hero walks
// into its box or sphere, and posts its scripted message (type 908, block
// 60400-60426). The restart point lies at the foot of the box: y less half its height.
// Message 60416 "name heading ms" turns it over ms milliseconds and then moves the
// hero's restart point to the new heading, whether or not the hero has been there.
class Checkpoint final : public Trigger {
public:
    static constexpr int32_t kOnState = 15080;
    static constexpr int32_t kDefaultState = 15081;
    static constexpr int32_t kActiveState = 15082;
    static constexpr int32_t kDisabledState = 15083;
    static constexpr int32_t kTurnToOffset = 16;
    static const TriggerTraits kTraits;

    Checkpoint();

    // Starts an eased turn from the present heading; 0 ms or less ends at the next update.
    void TurnTo(float heading, float ms);
    bool IsTurning() const { return m_turn.IsMoving(); }
    // Where the hero restarts after passing the checkpoint.
    Vector3 RestartPosition() const;

protected:
    void OnInside(SoundManager& sounds) override;
    void OnUpkeep(const EngineServices& services) override;
    bool HandleClassMessage(const GameMessage& message) override;

private:
    void TellHero();
    bool HandleTurnTo(const GameMessage& message);

    // Its own clock, apart from the move's: a turn and a move-to may run together.
    CosineEase m_turn;
};
