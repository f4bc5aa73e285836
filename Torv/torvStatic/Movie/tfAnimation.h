#pragma once
#include "torvStatic/Movie/tfAnimKeyFrame.h"
#include "torvStatic/Movie/tfElement.h"

#include <cstdint>
#include <memory>
#include <vector>

// ANIMATION: key frames played at 20 frames per second of real time. Between two key
// frames it draws the elements of the earlier one blended towards their same-named
// partners in the later one; an element without a partner is not drawn. Every
// movie draws through one animation, its root.
class tfAnimation final : public tfElement {
public:
    tfAnimation* AsAnimation() override { return this; }
    static constexpr float kFramesPerSecond = 20.0f;
    enum PlayState { kPlaying = 1, kFinished = 4 };
    enum PlayMode { ANIM_PLAY_ONCE = 1, ANIM_PLAY_LOOP = 2 };

    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override;
    tfShape* FindNextElement(std::string_view name) override;
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;
    void Restart() override;
    void ResetFindMarks() override;

    void AddKeyFrame(std::unique_ptr<tfAnimKeyFrame> keyFrame);
    void SetPlayMode(int mode) { m_playMode = mode; }
    void SetFrameCount(unsigned count) { m_frameCount = count; }
    void SetRunWhilePaused() { m_runWhilePaused = 1; }

    int PlayState() const { return m_playState; }
    int PlayMode() const { return m_playMode; }
    unsigned FrameCount() const { return m_frameCount; }
    unsigned WholeFrame() const { return m_wholeFrame; }
    float CurrentFrame() const { return m_currentFrame; }
    const std::vector<std::unique_ptr<tfAnimKeyFrame>>& KeyFrames() const { return m_keyFrames; }

private:
    // An element of the earlier key frame of the pair and a same-named one of the later.
    struct Partners {
        tfShape* from;
        tfShape* to;
        bool isCursor;  // named as the pointer, whose place game code sets
    };

    void ChoosePair();
    // The pair's partners in drawing order (the earlier frame's order, then the later's),
    // worked out again only when the pair or the elements of either change: comparing
    // every name with every other on each drawing cost the radar's 150 elements 11,000
    // comparisons a frame. A movie's element names stay as they were loaded.
    const std::vector<Partners>& PartnersOfPair();
    void Advance(uint8_t paused, const FrameRateController& frameRate);
    // How far between the pair `frame` lies; two key frames with one number count as
    // standing on the earlier one.
    float BlendFactor(float frame) const;
    static void Blend(tfShape& element, tfShape& target, float t, int count, float* steps);
    static void Unblend(tfShape& element, int count, const float* steps);

    int m_playState = kPlaying;
    uint8_t m_runWhilePaused = 0;
    unsigned m_frameCount = 1;
    unsigned m_wholeFrame = 1;
    float m_currentFrame = 1.0f;
    std::vector<std::unique_ptr<tfAnimKeyFrame>> m_keyFrames;
    size_t m_cursor = 0;
    int m_playMode = ANIM_PLAY_LOOP;
    tfAnimKeyFrame* m_from = nullptr;
    tfAnimKeyFrame* m_to = nullptr;
    std::vector<Partners> m_partners;
    const tfAnimKeyFrame* m_partnersFrom = nullptr;  // the pair m_partners is of, at these revisions
    const tfAnimKeyFrame* m_partnersTo = nullptr;
    uint32_t m_partnersFromRevision = 0;
    uint32_t m_partnersToRevision = 0;
};
