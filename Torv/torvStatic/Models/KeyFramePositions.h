#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The vertex positions of every key frame of one model file (x, y, z per vertex). Never
// changed once read, so every copy of a model can draw its poses from one set. A frame
// the file repeats (a held pose, a loop's way back) is kept once: the animations hold
// and repeat poses often, and a frame's positions are the bulk of a model.
class KeyFramePositions {
public:
    // `floats` holds the frames one after another, floatsPerFrame each.
    KeyFramePositions(const std::vector<float>& floats, size_t floatsPerFrame);

    size_t FrameCount() const { return m_frameSlots.size(); }
    // Frame `frame`'s positions; empty past the last frame.
    std::span<const float> Frame(size_t frame) const;
    size_t FloatsPerFrame() const { return m_floatsPerFrame; }
    // The distinct frames kept, each FloatsPerFrame() floats.
    size_t StoredFrameCount() const { return m_floatsPerFrame == 0 ? 0 : m_floats.size() / m_floatsPerFrame; }
    bool operator==(const KeyFramePositions& other) const = default;

private:
    std::vector<float> m_floats;          // the distinct frames, in the order first met
    std::vector<uint32_t> m_frameSlots;   // per frame of the file, its distinct frame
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
