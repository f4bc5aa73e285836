#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/minigames/MiniGame.h"
#include "Glowmarsh/objects/minigames/PuzzleBox.h"
#include "Glowmarsh/objects/minigames/PuzzleShadow.h"
#include "Glowmarsh/objects/minigames/RotatingWalkwayView.h"
#include "Glowmarsh/objects/minigames/WalkwayOverlay.h"
#include "Glowmarsh/objects/minigames/WalkwayWaves.h"
#include "Glowmarsh/objects/piece/PiecePlacement.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "torvStatic/Runtime/Stopwatch.h"

// The rotating walkway (level type 1051): a reaction game built into a stretch of path,
// a start platform and seven blocks lying across it. A hero stepping onto the platform
// is taken over; the blocks turn away, then back one by one, and the hero is walked
// across them. On blocks 1 to 6 the screen blacks out and the hero stands in an empty
// arena high above the level for an arrow wave (WalkwayWaves): arrows show on screen
// and the player answers each with its direction in time until the wave's hits are
// won. After block 7 every block turns back into path, the hero and the screen are
// given back and the completion message goes out. Nothing can be lost. The models and
// their drawing are RotatingWalkwayView's.
class RotatingWalkway final : public MiniGame {
public:
    static constexpr int32_t kOnState = 2000;
    static constexpr int32_t kConstructionState = 13651;  // stored, read by nothing
    static constexpr float kVisibilityRadius = 13.0f;
    static constexpr int kBlocks = RotatingWalkwayView::kBlocks;

    // The stage machine's codes for the moments the tests and the level look at.
    static constexpr int32_t kIdle = 1;
    static constexpr int32_t kTakeOver = 2;
    static constexpr int32_t kArrowWave = 78;
    static constexpr int32_t kBackToBlock = 79;
    static constexpr int32_t kClosing = 60;
    static constexpr int32_t kFlash = 81;
    static constexpr int32_t kFinished = 82;

    RotatingWalkway();

    // Record setters, in the loader's order.
    // The waves' timing row: 1-3; any other value keeps what is there (2 until set).
    void SetWaveDifficulty(int difficulty) { m_waves.SetDifficulty(difficulty); }

    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;
    bool Collide(Vector3& hero, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    // The stage requests of the messages (and of Collide).
    void RequestStart() { m_stage = kTakeOver; }
    void RequestFinish() { m_stage = kClosing; }
    void ArriveAtBlock(int block);  // 1-7

    int32_t Stage() const { return m_stage; }
    const WalkwayWaves& Waves() const { return m_waves; }
    bool OverlayOn() const { return m_overlayOn; }
    const WalkwayOverlay& Overlay() const { return m_view.Overlay(); }

    // A box in the level's axes about the walkway's position (turned with it).
    using Box = PuzzleBox;
    const Box& BlockBox(int block) const { return m_blockBoxes[static_cast<size_t>(block - 1)]; }
    const Box& StartBox() const { return m_start; }
    const Box& OverallBox() const { return m_overall; }
    // Where the hero is walked onto a block (1-7) from where it stands; false at a
    // heading off the four quarters.
    bool WalkTarget(int block, const Vector3& hero, Vector3& target) const;

protected:
    void TurnParts(float degrees) override;
    void PauseClocks(bool paused) override;
    void AfterMoveStep() override;
    bool IsFinished() const override { return m_stage == kFinished; }
    bool HoldsScreen() const override { return m_stage >= kTakeOver && m_stage < kFinished; }
    void PlayFrame(const EngineServices& services) override;
    bool InView(const Frustum& frustum) const override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    bool HandleClassMessage(const GameMessage& message) override;

private:
    void PlayRotation(const EngineServices& services) const;
    void PlaceCamera(const EngineServices& services, const Vector3& around) const;

    // The stage machine's steps, in the order an update tests them.
    void Open(const EngineServices& services);
    void Cascade(const EngineServices& services);
    void Cross(const EngineServices& services);
    void Arena(const EngineServices& services);
    void PlayWave(const EngineServices& services);
    void ScoreAnswer(WalkwayWaves::Verdict verdict, const EngineServices& services);
    void ReturnToBlock(const EngineServices& services);
    void WalkOnto(int block);
    void Close(const EngineServices& services);
    WalkwayWaves::Presses ReadPresses(const InputDevice& input) const;
    PiecePlacement ViewPlacement() const;

    WalkwayWaves m_waves;
    int32_t m_stage = kIdle;
    int32_t m_launchingStage = 0;
    bool m_walkStarted = false;
    bool m_overlayOn = false;
    Stopwatch m_stageClock;

    Box m_overall;
    Box m_start;
    std::array<Box, kBlocks> m_blockBoxes{};
    Vector3 m_lastHero;
    Vector3 m_walkDestination;
    PuzzleShadow m_shadow;

    RotatingWalkwayView m_view;
    PieceSound m_goodHit;
    PieceSound m_badHit;
    PieceSound m_rotating;
};
