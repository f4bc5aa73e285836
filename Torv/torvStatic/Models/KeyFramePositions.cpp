#include "torvStatic/Models/KeyFramePositions.h"

#include <algorithm>

KeyFramePositions::KeyFramePositions(std::vector<float> floats, size_t floatsPerFrame)
    : m_floats(std::move(floats)), m_floatsPerFrame(floatsPerFrame)
{
}

std::span<const float> KeyFramePositions::Frame(size_t frame) const
{
    if (frame >= FrameCount())
        return {};
    return std::span<const float>(m_floats).subspan(frame * m_floatsPerFrame, m_floatsPerFrame);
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
