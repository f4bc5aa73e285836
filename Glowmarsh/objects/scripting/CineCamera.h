#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/RenderParity.h"
#include "Glowmarsh/objects/scripting/CameraFile.h"
#include "torvStatic/Runtime/Stopwatch.h"

class MovieStage;

// Plays the scripted camera sequences of a level: fly-overs and cut scenes (type 903,
// block 60150-60152). The loader reads its camera file at level load; message 60152
// "name n" starts sequence n (1 for the first). The camera then takes the hero's
// controls away, fades through black into a widescreen view without the head-up
// display, moves the level's active camera through the sequence's shots, lets the
// player skip after two seconds (movement, Jump or Cam), fades back and restores the
// controls and the display; the message bar and the cursor stay hidden.
class CineCamera final : public GameObject {
public:
    enum PlayState : uint8_t {
        kIdle = 1,
        kStartRequested = 2,
        kFadingIn = 3,
        kPlaying = 5,
        kEnding = 6,
        kFadingBack = 7,
    };

    static constexpr int32_t kStartId = 60152;
    static constexpr size_t kFileNameCapacity = 63;
    static constexpr double kSkipAfterMs = 2000.0;
    static constexpr double kFadeBackMs = 1000.0;
    static constexpr std::string_view kErrorCaption = "Error";
    static constexpr std::string_view kFadeInMovie = "ZEP_CINE_FADEIN";
    static constexpr std::string_view kFadeOutMovie = "ZEP_CINE_FADEOUT";
    static constexpr std::string_view kWidescreenMovie = "ZEP_CINE_TOWIDESCREEN";
    static constexpr std::string_view kNormalScreenMovie = "ZEP_CINE_TONORMALSCREEN";

    void SetCameraFileName(std::string_view file);  // cut to 63 characters
    // Reads the whole file from disk. A file that cannot be opened, that is empty or
    // that is damaged leaves the camera without paths, shots and sequences, says so in
    // a box captioned "Error", and gives false. An empty name reads nothing.
    bool ReadCameraFile(std::string_view file);
    // The file's bytes as ReadCameraFile takes them once read; `file` names it in the box.
    bool TakeCameraFile(std::string_view file, std::span<const uint8_t> bytes);
    // The four movies of the fades and the widescreen bars.
    void LoadMovies(const EngineServices& services) const;
    void FadeIn(MovieStage& stage) const;
    void FadeOut(MovieStage& stage) const;
    void ToWidescreen(MovieStage& stage) const;
    void ToNormalScreen(MovieStage& stage) const;
    // Sequence `index` (from 0) starts from its first step at the next update. False,
    // with a line in the log, for a sequence the file does not have or one without
    // steps: nothing starts.
    bool StartSequence(int32_t index);

    void Load(const EngineServices& services) override;
    void Update(const EngineServices& services) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    // Gives back the file's paths, shots and sequences; the movies stay with the stage.
    void Unload(const EngineServices& services) override;
    bool HandleMessage(const GameMessage& message) override;

    uint8_t PlayStateNow() const { return m_state; }
    const std::string& CameraFileName() const { return m_fileName; }
    const CameraFile& File() const { return m_file; }
    int32_t CurrentSequence() const { return m_sequence; }
    int32_t CurrentShot() const { return m_shot; }
    // Where a shot's eye or look-at point stands at the shot clock: on its path, at the
    // object of its name (the origin when there is none), at its fixed point, or at
    // the origin for any other kind and for a path the file does not have.
    Vector3 PointOf(const ShotPoint& point, float clockMs) const;

private:
    // The level's hero, asked of the manager each time: a removed hero is never reached.
    LevelHero* FindHero() const;
    void TogglePause();
    void Begin(const EngineServices& services);
    void Play(const EngineServices& services);
    bool SkipAsked(const EngineServices& services) const;
    void EndStepWhenDue(CineSequence& sequence);
    void FadeBack(const EngineServices& services);
    void Refuse(std::string_view text) const;
    int32_t FindShot(std::string_view name) const;
    bool HandleStart(const GameMessage& message);

    CameraFile m_file;
    std::string m_fileName;
    uint8_t m_state = kIdle;
    Stopwatch m_stepClock;  // frame time of the timeline; the wait before fading back
    Stopwatch m_skipClock;  // since playing began
    int32_t m_shot = -1;
    int32_t m_sequence = 0;
    RenderParity m_parity;
};
