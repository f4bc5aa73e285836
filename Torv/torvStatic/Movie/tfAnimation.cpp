/*
 * Plays key frames by drawing the elements of one blended towards their namesakes in a later one.
 * Render chooses the pair, moves each element to its in-between place, draws it, moves it back,
 * and only then advances the clock. HitTest blends in the same way, so the pointer is tested
 * against moved elements. Both share the current pair and its cached partner list, which
 * ReleaseResources must drop before the key frames go.
 */
#include "torvStatic/Movie/tfAnimation.h"

#include "Base/AsciiCase.h"
#include "torvStatic/Runtime/FrameRateController.h"

#include <GL/gl.h>

namespace {

constexpr std::string_view kCursorName = "CURSOR";

}  // namespace

// Changes the pair only when the whole frame equals a key frame's number, and otherwise keeps the
// last one. With key frames 1, 10 and 20, frame 1 gives 1 to 10, which holds until frame 10 gives
// 10 to 20. At 20 nothing later exists, so m_to stays and both ends are key frame 20. The partner
// is the first higher number in list order, so the list should ascend.
void tfAnimation::ChoosePair()
{
    for (size_t i = 0; i < m_keyFrames.size(); ++i) {
        if (m_keyFrames[i]->Frame() != static_cast<int>(m_wholeFrame))
            continue;
        m_from = m_keyFrames[i].get();
        for (const auto& later : m_keyFrames) {
            if (later->Frame() > m_from->Frame()) {
                m_to = later.get();
                return;
            }
        }
    }
}

// Needs both m_from and m_to set, which the two callers check. Names repeated within a key frame
// give one entry for every match, so two and two make four.
const std::vector<tfAnimation::Partners>& tfAnimation::PartnersOfPair()
{
    if (m_partnersFrom == m_from && m_partnersTo == m_to && m_from->Revision() == m_partnersFromRevision &&
        m_to->Revision() == m_partnersToRevision)
        return m_partners;
    m_partners.clear();
    for (const auto& e : m_from->Elements())
        for (const auto& f : m_to->Elements())
            if (f->Name() == e->Name())
                m_partners.push_back({e.get(), f.get(), EqualsIgnoreCase(e->Name(), kCursorName)});
    m_partnersFrom = m_from;
    m_partnersTo = m_to;
    m_partnersFromRevision = m_from->Revision();
    m_partnersToRevision = m_to->Revision();
    return m_partners;
}

// Between key frames 10 and 20, frame 12.5 gives 2.5 / 10 = 0.25.
float tfAnimation::BlendFactor(float frame) const
{
    const float span = static_cast<float>(m_to->Frame() - m_from->Frame());
    return span == 0 ? 0.0f : (frame - static_cast<float>(m_from->Frame())) / span;
}

// Changes the element in place and notes each amount added in steps. Unblend must follow with the
// same count and steps, or the element drifts a little on every drawing.
void tfAnimation::Blend(tfShape& element, tfShape& target, float t, int count, float* steps)
{
    const std::array<float*, tfShape::kBlendedCount> places = element.BlendedPlaces();
    const std::array<float*, tfShape::kBlendedCount> goals = target.BlendedPlaces();
    for (size_t p = 0; p < static_cast<size_t>(count); ++p) {
        steps[p] = LerpStep(*places[p], *goals[p], t);
        *places[p] += steps[p];
    }
}

void tfAnimation::Unblend(tfShape& element, int count, const float* steps)
{
    const std::array<float*, tfShape::kBlendedCount> places = element.BlendedPlaces();
    for (size_t p = 0; p < static_cast<size_t>(count); ++p)
        *places[p] -= steps[p];
}

void tfAnimation::Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                         Texman& textures, SoundManager& sounds)
{
    if (m_playState == kPlaying)
        ChoosePair();
    if (m_from && m_to) {
        const float t = BlendFactor(m_currentFrame);
        float steps[kBlendedCount];
        for (const Partners& partners : PartnersOfPair()) {
            tfShape* drawn = partners.from;
            if (partners.isCursor) {
                // The pointer stays where game code put it: the first element of the
                // first key frame is drawn in every segment.
                const auto& firstFrame = m_keyFrames.front()->Elements();
                if (firstFrame.empty())
                    continue;
                drawn = firstFrame.front().get();
                // The partner's goal is set to the pointer's own position, so blending does not
                // pull it away. The partner keeps these values afterwards.
                partners.to->Blended(0) = drawn->X();
                partners.to->Blended(1) = drawn->Y();
            }
            Blend(*drawn, *partners.to, t, kBlendedCount, steps);
            glPushMatrix();
            drawn->Render(paused, screenWidth, screenHeight, frameRate, textures, sounds);
            glPopMatrix();
            Unblend(*drawn, kBlendedCount, steps);
        }
        // A FindNextElement after a drawing finds nothing inside the key frames until
        // ResetFindMarks is called.
        for (const auto& keyFrame : m_keyFrames)
            keyFrame->MoveCursorToEnd();
        m_cursor = m_keyFrames.size();
    }
    Advance(paused, frameRate);
}

void tfAnimation::Advance(uint8_t paused, const FrameRateController& frameRate)
{
    if (m_playState != kPlaying || (paused != 0 && m_runWhilePaused == 0))
        return;
    // A negative rate steps one whole frame per drawing, and a rate from 0 to 1 leaves the clock
    // still. At 60 frames per second each drawing adds 20 / 60, a third of a frame.
    const float fps = frameRate.GetFPS();
    if (fps < 0)
        m_currentFrame += 1.0f;
    else if (fps > 1)
        m_currentFrame += kFramesPerSecond / fps;
    m_wholeFrame = static_cast<unsigned>(m_currentFrame);
    // A loop goes back to exactly 1 on reaching the count, dropping any fraction. A single play
    // stops on the count itself, so with key frames 1 and 10 and a count of 10 the factor rests at
    // 9 / 9 = 1.
    if (m_currentFrame >= static_cast<float>(m_frameCount)) {
        if (m_playMode == ANIM_PLAY_LOOP) {
            m_wholeFrame = 1;
            m_currentFrame = 1.0f;
        } else if (m_playMode == ANIM_PLAY_ONCE) {
            m_currentFrame = static_cast<float>(m_frameCount);
            m_wholeFrame = m_frameCount;
            m_playState = kFinished;
        }
    }
}

void tfAnimation::HitTest(int x, int y, std::string& out, InputDevice& input)
{
    if (m_hitTest == 0) {
        out = kNoHit;
        return;
    }
    // A hit test may come before the first drawing, so the pair is chosen here too. m_currentFrame
    // is untouched, and the next step of Advance works m_wholeFrame out from it again.
    if (m_wholeFrame == 1) {
        ChoosePair();
        m_wholeFrame = 2;
    }
    std::string result(kNoHit);
    if (m_from && m_to) {
        const float t = BlendFactor(static_cast<float>(m_wholeFrame));
        float steps[kBlendedCount];
        for (const Partners& partners : PartnersOfPair()) {
            tfShape& e = *partners.from;
            Blend(e, *partners.to, t, kHitBlendedCount, steps);
            std::string scratch(kNoHit);
            e.HitTest(x, y, scratch, input);
            Unblend(e, kHitBlendedCount, steps);
            if (scratch != kNoHit) {
                // The first partner in drawing order to answer wins. Unblend has already run, so
                // leaving early does not leave the element displaced.
                out = scratch;
                return;
            }
        }
    }
    out = result;
}

tfShape* tfAnimation::FindElement(std::string_view name)
{
    if (m_name == name)
        return this;
    for (const auto& keyFrame : m_keyFrames)
        if (tfShape* found = keyFrame->FindElement(name))
            return found;
    return nullptr;
}

tfShape* tfAnimation::FindNextElement(std::string_view name)
{
    if (m_name == name)
        return this;
    for (; m_cursor < m_keyFrames.size(); ++m_cursor)
        if (tfShape* found = m_keyFrames[m_cursor]->FindNextElement(name))
            return found;
    return nullptr;
}

void tfAnimation::ReleaseResources(Texman& textures, SoundManager& sounds)
{
    // These point into the key frames deleted below; while they are null, Render and HitTest skip
    // the pair.
    m_from = m_to = nullptr;
    // Key frames made later may be given the addresses of these.
    m_partners.clear();
    m_partnersFrom = m_partnersTo = nullptr;
    for (const auto& keyFrame : m_keyFrames)
        keyFrame->ReleaseResources(textures, sounds);
    m_keyFrames.clear();
    m_cursor = 0;
}

void tfAnimation::Restart()
{
    // Only the clock is reset. The old pair stays until ChoosePair next runs.
    m_wholeFrame = 1;
    m_currentFrame = 1.0f;
    m_playState = kPlaying;
}

void tfAnimation::ResetFindMarks()
{
    for (const auto& keyFrame : m_keyFrames)
        keyFrame->ResetFindMarks();
    m_cursor = 0;
}

void tfAnimation::AddKeyFrame(std::unique_ptr<tfAnimKeyFrame> keyFrame)
{
    if (keyFrame)
        m_keyFrames.push_back(std::move(keyFrame));
}
