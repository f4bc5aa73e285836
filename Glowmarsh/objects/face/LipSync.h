#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Glowmarsh/objects/face/MouthShapeTrack.h"
#include "torvStatic/Runtime/Stopwatch.h"

// The mouth of a speaking character: which track plays, whether once (a gesture's
// words) or in a loop (breathing), and the clock it plays by. The hero and every
// creature hold one; the owner runs Step once per update and shows the shape it
// returns in its mouth patch (MouthPatch).
//
// A gesture's track plays once and ends on the rest mouth, shape 4; a loop kind above
// 0 then loops whatever track was loaded last, until StartBreathing loads a breathing
// track again.
class LipSync final {
public:
    static constexpr std::string_view kTrackFolder = "Data\\Models\\Common\\MouthShapes\\";
    static constexpr int kRestShape = 4;
    static constexpr int kNoShape = 0;  // leaves the mouth as it is

    explicit LipSync(int8_t loopKind = 0) : m_loopKind(loopKind) {}

    // "Data\Models\Common\MouthShapes\Gest_<stem>.phn".
    static std::string GestureTrackPath(std::string_view stem);
    // The breathing track of a loop kind 1-4 (shallow, deep, fear, sad); empty for
    // any other kind.
    static std::string BreathingTrackPath(int8_t kind);

    // Replaces the track with the file's; the frame goes back to 0.
    void LoadPhnTrack(std::string_view path, bool shifted = false);
    void LoadPhnBytes(std::span<const uint8_t> file, bool shifted = false);
    // Plays the loaded track once from now.
    void StartPhnPlayback();
    // Loops kind 1-4's breathing track from now (another kind keeps the loaded track
    // and loops it when above 0). A track playing once finishes first.
    void StartBreathing(int8_t kind);
    void SetLoopKind(int8_t kind) { m_loopKind = kind; }

    // The mouth track step: the shape the mouth shows now, or a value outside 1-32
    // for none. A track played once ends on the rest shape; a loop starts again at its
    // end.
    int Step();

    void PauseClock() { m_clock.Pause(); }
    void ResumeClock() { m_clock.Resume(); }

    const MouthShapeTrack& Track() const { return m_track; }
    int32_t CurrentFrame() const { return m_currentFrame; }
    bool IsPlayingOnce() const { return m_oneShot; }
    int8_t LoopKind() const { return m_loopKind; }
    const Stopwatch& Clock() const { return m_clock; }

private:
    int32_t FrameNow() const;

    MouthShapeTrack m_track;
    int32_t m_currentFrame = 0;
    bool m_oneShot = false;
    int8_t m_loopKind = 0;
    Stopwatch m_clock;
};
