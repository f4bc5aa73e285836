/*
 * Converts elapsed clock time into a frame of the loaded mouth track and returns that frame's
 * shape. Playing once and looping share one track and one clock, and Step lets the single play
 * finish before it looks at the loop kind. Loading a track doesn't restart the clock, so a start
 * call has to follow it.
 */
#include "Glowmarsh/objects/face/LipSync.h"

#include <cmath>

namespace {

constexpr std::string_view kBreathingTracks[] = {"Breathe_Shallow", "Breathe_Deep", "Breathe_Fear", "Breathe_Sad"};

}  // namespace

std::string LipSync::GestureTrackPath(std::string_view stem)
{
    std::string path(kTrackFolder);
    path += "Gest_";
    path += stem;
    path += ".phn";
    return path;
}

std::string LipSync::BreathingTrackPath(int8_t kind)
{
    // Guards the table index below; an empty path tells callers to keep the track they have.
    if (kind < 1 || kind > 4)
        return {};
    std::string path(kTrackFolder);
    path += kBreathingTracks[kind - 1];
    path += ".phn";
    return path;
}

void LipSync::LoadPhnTrack(std::string_view path, bool shifted)
{
    m_track.LoadFile(path, shifted);
    m_currentFrame = 0;
}

void LipSync::LoadPhnBytes(std::span<const uint8_t> file, bool shifted)
{
    m_track.Load(file, shifted);
    m_currentFrame = 0;
}

void LipSync::StartPhnPlayback()
{
    // The loop kind is left alone, so looping resumes once this play ends.
    m_oneShot = true;
    m_clock.Start();
}

void LipSync::StartBreathing(int8_t kind)
{
    m_loopKind = kind;
    const std::string path = BreathingTrackPath(kind);
    if (!path.empty())
        LoadPhnTrack(path);
    m_currentFrame = 0;
    m_clock.Start();
}

int32_t LipSync::FrameNow() const
{
    // A clock started while paused reads below zero for a while: still frame 0.
    const double ms = m_clock.ElapsedMs();
    if (!(ms > 0.0))
        return 0;
    const double frame = std::floor(ms / MouthShapeTrack::kFrameMs);
    // The limit is checked as a double, because casting a value too large for int32_t would be
    // undefined.
    return frame < static_cast<double>(MouthShapeTrack::kCapacity) ? static_cast<int32_t>(frame)
                                                                  : static_cast<int32_t>(MouthShapeTrack::kCapacity);
}

int LipSync::Step()
{
    if (m_oneShot) {
        m_currentFrame = FrameNow();
        // An empty track ends here on its first step.
        if (m_currentFrame >= m_track.Length()) {
            m_currentFrame = 0;
            m_oneShot = false;
            return kRestShape;
        }
        return m_track.At(static_cast<size_t>(m_currentFrame));
    }
    if (m_loopKind > 0) {
        m_currentFrame = FrameNow();
        // After a single play the clock is still past the end, so the first loop step comes
        // through here and restarts it. With 40 frames, frame 40 gives the rest shape, and the
        // next step starts again at frame 0.
        if (m_currentFrame >= m_track.Length()) {
            m_currentFrame = 0;
            m_clock.Start();
            return m_track.At(0);
        }
        return m_track.At(static_cast<size_t>(m_currentFrame));
    }
    return kNoShape;
}
