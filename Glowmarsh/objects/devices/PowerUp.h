#pragma once
#include <cstdint>
#include <string_view>

#include "Base/Content/DeviceContent.h"
#include "Glowmarsh/objects/devices/MapIcon.h"
#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PieceSound.h"

// What a power-up gives the hero that collects it.
enum class PowerUpReward : uint8_t {
    Health,  // one item in the hero's power-up slot 1
    Points,  // its value in points, popped up at the next frame
    Time,    // its value in bonus seconds, also to the level's running countdowns
};

// One class of the power-up family, by its level type id.
struct PowerUpKind {
    int32_t typeId = 0;
    int32_t onState = 0;  // off is one above, collected three above
    PowerUpReward reward = PowerUpReward::Health;
    int32_t startValue = 0;           // the reward's size until the record gives one
    DeviceContent::Model cores[2];    // the core (the time power-up's: the hand, then the minutes face)
    DeviceContent::Model casing;
    std::string_view mapIconPath;
    std::string_view soundName, soundPath;
};

// The floating pickups (level types 1097 health, 1101 points, 1100 time): a core
// spinning inside a tumbling casing, collected when the hero comes within 1.5 of the
// point one unit below it; the reward, a sound and the power-up is gone until a reset
// (10000 or its off id) brings it back. Within 120 of the hero and 10 of its height it
// shows on the hero's radar, and on the level map as a dot. One class for the three;
// their rows (PowerUp::KindOf) differ in models, reward and colours.
class PowerUp final : public LevelPiece {
public:
    static constexpr float kCollectDistance = 1.5f;
    static constexpr float kVisibilityRadius = 1.5f;
    static constexpr float kRadarReach = 120.0f;
    static constexpr float kRadarHeight = 10.0f;
    static constexpr float kSoundVolume = 100.0f;

    // The row of a power-up type id; null for any other id.
    static const PowerUpKind* KindOf(int32_t typeId);

    explicit PowerUp(const PowerUpKind& kind);

    // Only a value above 0 is taken; 0 and below keep the one before.
    void SetValue(int32_t value);
    // A record's state: the class's on, off, the code between and collected; any other
    // code is ignored. (The blocks' ids set only on and off.)
    void SetPowerUpState(int32_t code);

    void Load(const EngineServices& services) override;
    // Collection and the radar blip; never holds the hero up.
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    const PowerUpKind& Kind() const { return m_kind; }
    int32_t Value() const { return m_value; }
    bool IsCollected() const { return State() == CollectedState(); }
    int32_t CollectedState() const { return m_kind.onState + 3; }
    float SpinAngle() const { return m_spin; }
    bool IsAwardPending() const { return m_awardPending; }

private:
    void UpdatePiece(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices&) override {}
    void ReleaseResources(const EngineServices& services) override;

    void GiveReward();
    void DrawCore(const EngineServices& services) const;
    bool ModelsLoaded() const;

    const PowerUpKind& m_kind;
    int32_t m_value;
    float m_spin = 0.0f;
    bool m_awardPending = false;  // points: paid at the next Update
    int32_t m_pendingAmount = 0;
    PieceModel m_cores[2];
    PieceModel m_casing;
    MapIcon m_mapIcon;
    PieceSound m_sound;
};
