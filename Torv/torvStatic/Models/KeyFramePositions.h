#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The vertex positions of every key frame of one model file (x, y, z per vertex, frame
// after frame), in one block. Never changed once read, so every copy of a model can
// draw its poses from one set.
class KeyFramePositions {
public:
    KeyFramePositions(std::vector<float> floats, size_t floatsPerFrame);

    size_t FrameCount() const { return m_floatsPerFrame == 0 ? 0 : m_floats.size() / m_floatsPerFrame; }
    // Frame `frame`'s positions; empty past the last frame.
    std::span<const float> Frame(size_t frame) const;
    size_t FloatsPerFrame() const { return m_floatsPerFrame; }
    bool operator==(const KeyFramePositions& other) const = default;

private:
    std::vector<float> m_floats;
    size_t m_floatsPerFrame = 0;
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
