#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// A character's mouth track: one mouth shape per 115 ms frame, read from a .phn file.
//
// A .phn file is a 32-byte header nobody reads, then one byte per frame, then one last
// byte that belongs to no frame: a file of S bytes holds S - 33 frames, none at 33
// bytes or fewer. Shapes 1-32 name cells of the mouth atlas; any other value leaves the
// mouth as it is. At most 600 frames are kept; a longer file is cut there.
class MouthShapeTrack final {
public:
    static constexpr size_t kCapacity = 600;
    static constexpr size_t kHeaderBytes = 32;
    static constexpr uint32_t kFrameMs = 115;
    // Enough of a file to tell every track apart: the header, 600 frames, the last
    // byte and one more, which shows the file runs on past 600 frames.
    static constexpr size_t kMostBytesRead = kHeaderBytes + kCapacity + 2;
    // What a shifted load adds to every stored value.
    static constexpr uint8_t kShift = 23;

    // Replaces the track with the frames of a file's bytes. Entries past the new length
    // keep what older tracks left there, as they always did.
    void Load(std::span<const uint8_t> file, bool shifted);
    // The loose file (never the content archive), read as far as the track needs. A
    // file that cannot be opened gives an empty track; false then.
    bool LoadFile(std::string_view gamePath, bool shifted);

    int32_t Length() const { return m_length; }
    // Entry `frame` (0-599), whatever track put it there; 0 past the capacity.
    uint8_t At(size_t frame) const { return frame < kCapacity ? m_entries[frame] : 0; }

private:
    std::array<uint8_t, kCapacity> m_entries{};
    int32_t m_length = 0;
};
