#pragma once
#include <cstdint>

#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PiecePlacement.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "Glowmarsh/objects/devices/CountdownDigits.h"
#include "Glowmarsh/objects/piece/KeyFramePart.h"
#include "Glowmarsh/objects/devices/MapIcon.h"
#include "Glowmarsh/objects/devices/PrisonKind.h"
#include "Glowmarsh/objects/devices/PrisonPrisoners.h"
#include "Glowmarsh/objects/devices/PrisonView.h"
#include "torvStatic/Runtime/Stopwatch.h"

// The cage the level's Wumpets wait in; freeing them is the level's objective. It is
// started, freed and timed out by messages from switches, puzzles and triggers (and by
// its record's state), never by the hero's use key. Counting, it shows its time left
// above the cage; freed, its gate opens, a fanfare plays, the prisoners walk out and
// the hero's freed tally grows; timed out, its trap kills them and the hero's lost
// tally grows, which may lose the level. Both ends are final.
//
// Messages steer it only through requests that its next Update applies, in a fixed
// order, so that a free and a time-out arriving together always end the same way. The
// cage's models and their drawing are PrisonView's.
class Prison final : public LevelPiece {
public:
    static constexpr int32_t kIdle = 1391;
    static constexpr int32_t kIdleToo = 1390;
    static constexpr int32_t kCounting = 1393;
    static constexpr int32_t kTimedOut = 1394;
    static constexpr int32_t kFreed = 1395;
    // The class's own ids, as offsets from its block's base: start counting, time out, free.
    static constexpr int32_t kStartOffset = 14;
    static constexpr int32_t kTimeOutOffset = 15;
    static constexpr int32_t kFreeOffset = 16;
    static constexpr float kRecordCountdownExtraMs = 4000.0f;
    static constexpr float kDefaultCountdownMs = 300000.0f;

    Prison();

    // Record setters, in the loader's order.
    void SetSpareFlag(bool spare) { m_spare = spare; }
    void SetLayoutFlag(bool alternative) { m_alternativeOutline = alternative; }
    void SetKind(uint8_t kind);
    void SetCountdown(float ms) { m_countdownMs = ms; }
    void Load(const EngineServices& services) override;
    // 1390 and 1391 change nothing; 1393 starts counting, 1394 times out, 1395 frees;
    // other codes are ignored.
    void SetPrisonState(int32_t code, SoundManager& sounds);

    // Bonus time while counting.
    void AddSeconds(int32_t seconds) override;

    void Update(const EngineServices& services) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;
    // Start, free and time-out act only on a cage whose end has not begun.
    bool WouldAct(int32_t messageId) const override;

    uint8_t Kind() const { return m_kindNumber; }
    const PrisonKind* KindRow() const { return m_kind; }
    bool AlternativeOutline() const { return m_alternativeOutline; }
    float CountdownMs() const { return m_countdownMs; }
    int32_t PrisonState() const { return m_prisonState; }
    bool IsCounting() const { return m_counting; }
    bool IsKilled() const { return m_killed; }
    bool IsFreed() const { return m_freed; }
    int32_t RemainingMs() const { return m_remainingMs; }
    const CountdownDigits::Digits& Digits() const { return m_digits; }
    CountdownDigits::Colour DigitColour() const;
    float BladeHeight() const { return m_bladeHeight; }
    float BladeSpeed() const { return m_bladeSpeed; }
    float LeftLeafAngle() const { return m_leftLeaf; }
    float RightLeafAngle() const { return m_rightLeaf; }
    float GateAlpha() const { return m_gateAlpha; }
    bool IsLockedShown() const { return m_lockedShown; }
    const KeyFramePart& Trap() const { return m_view.Trap(); }
    const KeyFramePart& Gate() const { return m_view.Gate(); }
    PrisonPrisoners& Prisoners() { return m_prisoners; }
    const PrisonPrisoners& Prisoners() const { return m_prisoners; }

private:
    void HandleReset() override;
    void HandleOn() override;
    void HandleOff() override;
    bool HandleClassMessage(const GameMessage& message) override;
    void UpdatePiece(const EngineServices& services) override;
    void AfterHeroLookup(const EngineServices& services) override;
    void PauseClocks(bool paused) override;
    // The cage draws its prisoners, which need the view: Render calls these instead.
    void RenderPlain(const EngineServices&) override {}
    void RenderBlended(const EngineServices&) override {}
    void DrawPlain(const EngineServices& services, const Frustum& frustum);
    void DrawBlended(const EngineServices& services, const Frustum& frustum);
    void ReleaseResources(const EngineServices& services) override;

    void StartCountdown();
    void TimeOut(SoundManager& sounds);
    void Free(SoundManager& sounds);
    void ApplyRequests(SoundManager& sounds);
    void RunTrap(const EngineServices& services);
    void MoveBlades(float fps);
    void KillPrisoners(const EngineServices& services);
    void RunGate(const EngineServices& services);
    void FormDigits();
    void PushOutPlain(Vector3& hero, float& forward) const;
    void PushOutRounded(Vector3& hero) const;
    void ShowLocked(bool show);
    PiecePlacement ViewPlacement() const;
    PrisonView::Cage ViewCage() const;

    uint8_t m_kindNumber = 1;
    const PrisonKind* m_kind = nullptr;
    bool m_killed = false;
    bool m_freed = false;
    bool m_freeStarted = false;  // the gate has been set opening
    bool m_trapStarted = false;  // the trap has been set going
    bool m_alternativeOutline = false;
    bool m_spare = false;
    float m_countdownMs = kDefaultCountdownMs;
    Stopwatch m_countdownClock;
    bool m_countdownStarted = false;  // an idle cage shows its whole countdown
    float m_bladeHeight = 6.175f;
    float m_bladeSpeed = 0.0f;
    float m_leftLeaf = 0.0f;
    float m_rightLeaf = 0.0f;
    bool m_gateOpening = false;
    bool m_counting = false;
    bool m_lockedShown = false;
    bool m_requestIdle = false, m_requestIdleToo = false, m_requestCounting = false, m_requestFreed = false,
         m_requestTimedOut = false;
    int32_t m_prisonState = kIdle;
    float m_gateAlpha = 1.0f;
    bool m_gateFading = false;
    int32_t m_remainingMs = 0;
    CountdownDigits::Digits m_digits{};
    Vector3 m_boxMin{-6.25f, -2.0f, -6.25f};
    Vector3 m_boxMax{6.25f, 2.5f, 6.25f};

    PrisonView m_view;
    PieceSound m_gateSound;
    PieceSound m_trapSound;
    PieceSound m_fanfare;
    MapIcon m_mapIcon;
    PrisonPrisoners m_prisoners;
};
