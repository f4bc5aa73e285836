#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The vertex positions of every key frame of one model file (x, y, z per vertex). Never
// changed once read, so every copy of a model can draw its poses from one set. A frame
// the file repeats (a held pose, a loop's way back) is kept once: the animations hold
// and repeat poses often, and a frame's positions are the bulk of a model.
//
// The positions are kept in 16 bits each, as steps along each axis from the smallest
// value the file gives on it, and expanded where a pose is built: half the room of
// floats. A step is a power of two no smaller than the axis's span / 65534, so a
// position lies within half a step of the file's (1/131,068 of the span), and values on
// a binary grid no finer than the step (whole and half units, say) read back as they
// were.
// A value that is not finite has no place on the axis and reads as its smallest value.
//
// A value whose steps are the same in every frame is kept once, not once a frame: a
// gesture moves an arm and leaves the body be, and a third of the hero's values and most
// of a waving creature's stand still through their animation.
class KeyFramePositions {
public:
    // Where one axis's steps start and how long each is.
    struct Axis {
        float origin = 0.0f;
        float step = 0.0f;
        bool operator==(const Axis& other) const = default;
    };
    using Axes = std::array<Axis, 3>;

    // One frame's positions, expanded to floats.
    class FrameView {
    public:
        FrameView() = default;
        explicit FrameView(std::vector<float> floats) : m_floats(std::move(floats)) {}
        size_t size() const { return m_floats.size(); }
        bool empty() const { return m_floats.empty(); }
        float operator[](size_t index) const { return m_floats[index]; }

    private:
        std::vector<float> m_floats;
    };

    // `floats` holds the frames one after another, floatsPerFrame each.
    KeyFramePositions(const std::vector<float>& floats, size_t floatsPerFrame);

    size_t FrameCount() const { return m_frameSlots.size(); }
    // Frame `frame`'s positions; empty past the last frame.
    FrameView Frame(size_t frame) const;
    // Frame `from` blended toward frame `to` by `weight` (a negative weight measures from
    // `to` instead) into `out`, FloatsPerFrame() floats; none when either frame is past
    // the last. A held frame (the same two, or no weight) is only expanded. For a finite
    // weight each value is exactly what blending the two FrameViews' values gives.
    void Blend(size_t from, size_t to, float weight, std::vector<float>& out) const;
    size_t FloatsPerFrame() const { return m_floatsPerFrame; }
    // The distinct frames kept.
    size_t StoredFrameCount() const { return m_storedFrames; }
    // The values that differ between the distinct frames, kept once a frame.
    size_t MovingFloatCount() const { return m_movingPerFrame; }
    // The bytes the positions take: each distinct frame's moving values, the still
    // values once, and the runs that say where they lie in a frame.
    size_t StoredBytes() const;
    size_t RunCount() const;
    bool operator==(const KeyFramePositions& other) const = default;

private:
    // Values of one axis next to one another in a frame: `count` of them, the first at
    // float index `first`, the others each a vertex (three floats) further.
    struct Run {
        uint32_t first = 0;
        uint32_t count = 0;
        bool operator==(const Run& other) const = default;
    };
    // Where the values of one axis lie in a frame, those that move and those that stand
    // still, in rising order: a body part's vertices lie together, so runs of them.
    struct AxisIndices {
        std::vector<Run> moving;
        std::vector<Run> still;
        bool operator==(const AxisIndices& other) const = default;
    };

    void ChooseAxes(const std::vector<float>& floats, const std::vector<size_t>& distinct);
    void SortIndices(const std::vector<float>& floats, const std::vector<size_t>& distinct);
    uint16_t StepsOf(float value, const Axis& axis) const;
    const uint16_t* StepsOfFrame(size_t frame) const;
    void ExpandStill(float* out) const;
    void Expand(const uint16_t* steps, float* out) const;

    std::vector<uint16_t> m_steps;       // per distinct frame, in the order first met, its moving values by axis
    std::vector<uint16_t> m_stillSteps;  // the still values by axis
    std::vector<uint32_t> m_frameSlots;  // per frame of the file, its distinct frame
    std::array<AxisIndices, 3> m_indices{};
    size_t m_floatsPerFrame = 0;
    size_t m_movingPerFrame = 0;
    size_t m_storedFrames = 0;
    Axes m_axes{};
};

// The key-frame positions in use, by the model file they were read from: a model read
// again while a copy of it lives takes the copy's set instead of keeping its own. Sets
// are compared whole before one is shared, so a file changed on disk is never drawn
// with the old positions. Holds no set alive itself.
class KeyFramePositionsCache {
public:
    // The set in use for `path` when it equals `fresh`; otherwise `fresh`, now the
    // one in use for `path`.
    std::shared_ptr<const KeyFramePositions> Share(std::string_view path,
                                                   std::shared_ptr<const KeyFramePositions> fresh);
    size_t LiveCount() const;

private:
    std::map<std::string, std::weak_ptr<const KeyFramePositions>, std::less<>> m_byPath;
};
