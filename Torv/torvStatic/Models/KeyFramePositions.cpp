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
    ChooseAxes(floats, distinct);
    m_steps.resize(distinct.size() * floatsPerFrame);
    for (size_t slot = 0; slot < distinct.size(); ++slot) {
        const float* from = floats.data() + distinct[slot] * floatsPerFrame;
        uint16_t* to = m_steps.data() + slot * floatsPerFrame;
        for (size_t index = 0; index < floatsPerFrame; ++index)
            to[index] = StepsOf(from[index], m_axes[index % 3]);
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

uint16_t KeyFramePositions::StepsOf(float value, const Axis& axis) const
{
    if (!std::isfinite(value) || axis.step == 0.0f)
        return 0;
    const double steps = std::round((double{value} - axis.origin) / axis.step);
    return static_cast<uint16_t>(std::clamp(steps, 0.0, 65535.0));
}

KeyFramePositions::FrameView KeyFramePositions::Frame(size_t frame) const
{
    if (frame >= FrameCount())
        return {};
    return FrameView(std::span<const uint16_t>(m_steps).subspan(size_t{m_frameSlots[frame]} * m_floatsPerFrame,
                                                                m_floatsPerFrame),
                     m_axes);
}

const uint16_t* KeyFramePositions::StepsOfFrame(size_t frame) const
{
    return m_steps.data() + size_t{m_frameSlots[frame]} * m_floatsPerFrame;
}

// The loops below run for every pose of every model drawn, in builds without
// optimisation too: they walk raw pointers a vertex at a time rather than a view's
// checked index, with each value computed as FrameView::operator[] computes it.
void KeyFramePositions::Expand(const uint16_t* steps, float* out) const
{
    for (size_t index = 0; index < m_floatsPerFrame; ++index) {
        const Axis& axis = m_axes[index % 3];
        out[index] = axis.origin + static_cast<float>(steps[index]) * axis.step;
    }
}

void KeyFramePositions::Blend(size_t from, size_t to, float weight, std::vector<float>& out) const
{
    if (from >= FrameCount() || to >= FrameCount()) {
        out.clear();
        return;
    }
    out.resize(m_floatsPerFrame);
    const uint16_t* a = StepsOfFrame(from);
    const uint16_t* b = StepsOfFrame(to);
    float* blended = out.data();
    // a + 0 * (b - a) is a, and so is a + w * (a - a).
    if (a == b || weight == 0.0f) {
        Expand(a, blended);
        return;
    }
    const bool fromA = weight >= 0.0f;
    const size_t whole = m_floatsPerFrame - m_floatsPerFrame % 3;
    const auto blendOne = [&](size_t index, const Axis& axis) {
        const float va = axis.origin + static_cast<float>(a[index]) * axis.step;
        const float vb = axis.origin + static_cast<float>(b[index]) * axis.step;
        blended[index] = (fromA ? va : vb) + weight * (vb - va);
    };
    for (size_t index = 0; index < whole; index += 3) {
        blendOne(index, m_axes[0]);
        blendOne(index + 1, m_axes[1]);
        blendOne(index + 2, m_axes[2]);
    }
    for (size_t index = whole; index < m_floatsPerFrame; ++index)
        blendOne(index, m_axes[index % 3]);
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
