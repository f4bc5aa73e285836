#include "torvStatic/Models/KeyFramePositions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

namespace {

constexpr double kMostSteps = 65534.0;  // one short of 16 bits: the origin is snapped down

// The smallest power of two at least `span / kMostSteps`: the step of an axis that long.
double StepFor(double span)
{
    int exponent = 0;
    const double mantissa = std::frexp(span / kMostSteps, &exponent);
    return std::ldexp(1.0, mantissa == 0.5 ? exponent - 1 : exponent);
}

}  // namespace

// Frames are the same when their bytes are: a repeat is found by a hash of the bytes,
// then compared whole. The distinct frames are found in `floats` first and stored once,
// into room of their exact size: the largest models' frames run to megabytes.
KeyFramePositions::KeyFramePositions(const std::vector<float>& floats, size_t floatsPerFrame)
    : m_floatsPerFrame(floatsPerFrame)
{
    if (floatsPerFrame == 0)
        return;
    const size_t frameBytes = floatsPerFrame * sizeof(float);
    const auto bytesOf = [&](size_t frame) {
        return std::string_view(reinterpret_cast<const char*>(floats.data() + frame * floatsPerFrame), frameBytes);
    };
    std::unordered_multimap<size_t, uint32_t> byHash;  // hash of a frame's bytes -> distinct frame
    std::vector<size_t> distinct;                       // per distinct frame, the frame of `floats` it is
    const size_t frames = floats.size() / floatsPerFrame;
    m_frameSlots.reserve(frames);
    for (size_t frame = 0; frame < frames; ++frame) {
        const size_t hash = std::hash<std::string_view>{}(bytesOf(frame));
        std::optional<uint32_t> slot;
        const auto [first, last] = byHash.equal_range(hash);
        for (auto it = first; it != last && !slot; ++it)
            if (bytesOf(distinct[it->second]) == bytesOf(frame))
                slot = it->second;
        if (!slot) {
            slot = static_cast<uint32_t>(distinct.size());
            byHash.emplace(hash, *slot);
            distinct.push_back(frame);
        }
        m_frameSlots.push_back(*slot);
    }
    m_storedFrames = distinct.size();
    if (distinct.empty())
        return;
    ChooseAxes(floats, distinct);
    SortIndices(floats, distinct);
    m_steps.resize(distinct.size() * m_movingPerFrame);
    uint16_t* to = m_steps.data();
    for (const size_t frame : distinct) {
        const float* from = floats.data() + frame * floatsPerFrame;
        for (size_t axis = 0; axis < m_axes.size(); ++axis)
            for (const Run& run : m_indices[axis].moving)
                for (uint32_t k = 0; k < run.count; ++k)
                    *to++ = StepsOf(from[run.first + 3 * k], m_axes[axis]);
    }
}

// Each axis spans the distinct frames' finite values on it; an axis of one value has
// no steps and reads as that value.
void KeyFramePositions::ChooseAxes(const std::vector<float>& floats, const std::vector<size_t>& distinct)
{
    for (size_t axis = 0; axis < m_axes.size(); ++axis) {
        double lowest = std::numeric_limits<double>::infinity();
        double highest = -lowest;
        for (const size_t frame : distinct)
            for (size_t index = axis; index < m_floatsPerFrame; index += 3) {
                const float value = floats[frame * m_floatsPerFrame + index];
                if (std::isfinite(value)) {
                    lowest = std::min(lowest, double{value});
                    highest = std::max(highest, double{value});
                }
            }
        if (!(lowest <= highest) || lowest == highest) {
            m_axes[axis] = Axis{std::isfinite(lowest) ? static_cast<float>(lowest) : 0.0f, 0.0f};
            continue;
        }
        const double step = StepFor(highest - lowest);
        m_axes[axis] = Axis{static_cast<float>(std::floor(lowest / step) * step), static_cast<float>(step)};
    }
}

// A value stands still when its steps are the same in every distinct frame: it is read
// the same from every frame whichever floats the file gave it.
void KeyFramePositions::SortIndices(const std::vector<float>& floats, const std::vector<size_t>& distinct)
{
    for (size_t index = 0; index < m_floatsPerFrame; ++index) {
        const size_t axis = index % 3;
        const uint16_t first = StepsOf(floats[distinct.front() * m_floatsPerFrame + index], m_axes[axis]);
        const bool moves = std::any_of(distinct.begin() + 1, distinct.end(), [&](size_t frame) {
            return StepsOf(floats[frame * m_floatsPerFrame + index], m_axes[axis]) != first;
        });
        std::vector<Run>& runs = moves ? m_indices[axis].moving : m_indices[axis].still;
        if (!runs.empty() && runs.back().first + 3 * runs.back().count == index)
            ++runs.back().count;
        else
            runs.push_back(Run{static_cast<uint32_t>(index), 1});
    }
    for (size_t axis = 0; axis < m_axes.size(); ++axis) {
        for (const Run& run : m_indices[axis].moving)
            m_movingPerFrame += run.count;
        for (const Run& run : m_indices[axis].still)
            for (uint32_t k = 0; k < run.count; ++k)
                m_stillSteps.push_back(
                    StepsOf(floats[distinct.front() * m_floatsPerFrame + run.first + 3 * k], m_axes[axis]));
    }
}

uint16_t KeyFramePositions::StepsOf(float value, const Axis& axis) const
{
    if (!std::isfinite(value) || axis.step == 0.0f)
        return 0;
    const double steps = std::round((double{value} - axis.origin) / axis.step);
    return static_cast<uint16_t>(std::clamp(steps, 0.0, 65535.0));
}

size_t KeyFramePositions::RunCount() const
{
    size_t runs = 0;
    for (const AxisIndices& axis : m_indices)
        runs += axis.moving.size() + axis.still.size();
    return runs;
}

size_t KeyFramePositions::StoredBytes() const
{
    return (m_steps.size() + m_stillSteps.size()) * sizeof(uint16_t) + RunCount() * sizeof(Run);
}

KeyFramePositions::FrameView KeyFramePositions::Frame(size_t frame) const
{
    if (frame >= FrameCount())
        return {};
    std::vector<float> floats(m_floatsPerFrame);
    ExpandStill(floats.data());
    Expand(StepsOfFrame(frame), floats.data());
    return FrameView(std::move(floats));
}

const uint16_t* KeyFramePositions::StepsOfFrame(size_t frame) const
{
    return m_steps.data() + size_t{m_frameSlots[frame]} * m_movingPerFrame;
}

// The loops below run for every pose of every model drawn, in builds without
// optimisation too: they walk raw pointers a run at a time rather than a view's
// checked index, with each value computed as Frame computes it.
void KeyFramePositions::ExpandStill(float* out) const
{
    const uint16_t* steps = m_stillSteps.data();
    for (size_t axis = 0; axis < m_axes.size(); ++axis) {
        const Axis& along = m_axes[axis];
        for (const Run& run : m_indices[axis].still) {
            float* to = out + run.first;
            for (uint32_t k = 0; k < run.count; ++k, to += 3)
                *to = along.origin + static_cast<float>(*steps++) * along.step;
        }
    }
}

void KeyFramePositions::Expand(const uint16_t* steps, float* out) const
{
    for (size_t axis = 0; axis < m_axes.size(); ++axis) {
        const Axis& along = m_axes[axis];
        for (const Run& run : m_indices[axis].moving) {
            float* to = out + run.first;
            for (uint32_t k = 0; k < run.count; ++k, to += 3)
                *to = along.origin + static_cast<float>(*steps++) * along.step;
        }
    }
}

// A still value blends to itself: a + w * (a - a) is a.
void KeyFramePositions::Blend(size_t from, size_t to, float weight, std::vector<float>& out) const
{
    if (from >= FrameCount() || to >= FrameCount()) {
        out.clear();
        return;
    }
    out.resize(m_floatsPerFrame);
    float* blended = out.data();
    ExpandStill(blended);
    const uint16_t* a = StepsOfFrame(from);
    const uint16_t* b = StepsOfFrame(to);
    // a + 0 * (b - a) is a, and so is a + w * (a - a).
    if (a == b || weight == 0.0f) {
        Expand(a, blended);
        return;
    }
    const bool fromA = weight >= 0.0f;
    for (size_t axis = 0; axis < m_axes.size(); ++axis) {
        const Axis& along = m_axes[axis];
        for (const Run& run : m_indices[axis].moving) {
            float* to = blended + run.first;
            for (uint32_t k = 0; k < run.count; ++k, to += 3) {
                const float va = along.origin + static_cast<float>(*a++) * along.step;
                const float vb = along.origin + static_cast<float>(*b++) * along.step;
                *to = (fromA ? va : vb) + weight * (vb - va);
            }
        }
    }
}

std::shared_ptr<const KeyFramePositions> KeyFramePositionsCache::Share(std::string_view path,
                                                                      std::shared_ptr<const KeyFramePositions> fresh)
{
    std::erase_if(m_byPath, [](const auto& entry) { return entry.second.expired(); });
    const auto found = m_byPath.find(path);
    if (found != m_byPath.end()) {
        std::shared_ptr<const KeyFramePositions> inUse = found->second.lock();
        if (fresh && *inUse == *fresh)
            return inUse;
        found->second = fresh;
        return fresh;
    }
    m_byPath.emplace(std::string(path), fresh);
    return fresh;
}

size_t KeyFramePositionsCache::LiveCount() const
{
    return static_cast<size_t>(
        std::count_if(m_byPath.begin(), m_byPath.end(), [](const auto& entry) { return !entry.second.expired(); }));
}
