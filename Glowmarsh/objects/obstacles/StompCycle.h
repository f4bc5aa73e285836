#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"
#include "torvStatic/Models/KeyFrameModel.h"

struct EngineServices;

// The rhythm of a stomping rock: a rock and its winch, both key-framed, run one loop
// side by side (the rock's frames carry the drop and the haul-up, the winch's the
// turning drum). At rest both hold the rest frame (51 on a hover pad, 35 on the
// rock-stomp path). Started, they loop over their frames; stopped, they play on to the
// rest frame and hold, so a drop is never cut short. They move on only while drawn: out
// of view the cycle stands still.
//
// The stomp lands when a drawn frame of the rock is its last but two or its last but
// one; a latch makes each landing count once (a speed that skips both frames in one
// drawn frame lands silently).
class StompCycle final {
public:
    static constexpr float kLoadSpeed = 30.0f;     // key frames a second after Load
    static constexpr float kFramesPerCycle = 80.0f;  // a cycle time covers this many
    static constexpr float kLongestCycle = 5.0f;   // seconds
    static constexpr int32_t kLoopMode = KeyFrameModel::kAnimLoopAll;
    static constexpr int32_t kRunToStopMode = KeyFrameModel::kAnimStop;

    explicit StompCycle(int32_t restFrame = ObstacleContent::kStompRestFrame) : m_restFrame(restFrame) {}

    // Takes both models, rests them on the rest frame at `loadSpeed` key frames a second
    // and poses them once; a cycle time set before takes effect at once.
    void Load(const EngineServices& services, std::string_view rockPath, std::string_view rockName,
              std::string_view winchPath, std::string_view winchName, float loadSpeed = kLoadSpeed);
    void Release(const EngineServices& services);

    // Seconds per 80 key frames, taken only in (0, 5]: any other value leaves the speed.
    void SetCycleTime(float seconds);
    void Start();
    void Stop();

    // In the plain render pass: for the rock, then the winch, remembers its frame, moves
    // it on (unless paused) and draws it; the two halves apart for a piece that draws
    // its winches elsewhere.
    void AdvanceAndDraw(const EngineServices& services, bool paused);
    void AdvanceAndDrawRock(const EngineServices& services, bool paused);
    void AdvanceAndDrawWinch(const EngineServices& services, bool paused);
    // True once for each landing the drawn frames show (see the class comment).
    bool TakeStomp();

    // The height of the rock's reference vertex in its present pose, in its own axes;
    // nothing without a rock or a pose with that vertex.
    std::optional<float> RockHeight() const;
    bool HasRock() const { return m_rock.IsLoaded(); }
    float CycleTime() const { return m_cycleTime; }
    int32_t RockFrame() const { return m_rockFrame; }
    int32_t RockFrameCount() const { return m_rockFrames; }
    KeyFrameModel* Rock() const { return m_rock.Model(); }
    KeyFrameModel* Winch() const { return m_winch.Model(); }

private:
    void Rest(KeyFrameModel* model, float fps, float speed) const;
    void ApplySpeed() const;
    void SetMode(int32_t mode) const;

    int32_t m_restFrame;
    PieceKeyFrameModel m_rock;
    PieceKeyFrameModel m_winch;
    int32_t m_rockFrames = 0;
    int32_t m_winchFrames = 0;
    int32_t m_rockFrame = 0;   // as last read before drawing
    int32_t m_winchFrame = 0;
    float m_cycleTime = 0.0f;  // 0 until a valid one is set
    bool m_latch = false;
};
