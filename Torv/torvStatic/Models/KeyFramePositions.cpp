#include "torvStatic/Models/KeyFramePositions.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

// Frames are the same when their bytes are: a repeat is found by a hash of the bytes,
// then compared whole. The distinct frames are found in `floats` first and copied once,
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
    m_floats.resize(distinct.size() * floatsPerFrame);
    for (size_t slot = 0; slot < distinct.size(); ++slot)
        std::copy_n(floats.data() + distinct[slot] * floatsPerFrame, floatsPerFrame,
                    m_floats.data() + slot * floatsPerFrame);
}

std::span<const float> KeyFramePositions::Frame(size_t frame) const
{
    if (frame >= FrameCount())
        return {};
    return std::span<const float>(m_floats).subspan(size_t{m_frameSlots[frame]} * m_floatsPerFrame, m_floatsPerFrame);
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
