#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// One track to make: "<path> <frame>..." in the track list, where a frame is a shape
// 0-32 and "<shape>*<count>" repeats it.
struct MouthTrackRecipe {
    std::string path;  // under the output folder, '/' separated
    std::vector<uint8_t> frames;
};

// The mouth track maker's list: one track a line; blank lines and lines starting with
// '#' are skipped. The whole list is checked before anything is made.
class MouthTrackList final {
public:
    static constexpr int kMaxShape = 32;
    static constexpr size_t kMaxFrames = 600;  // what the game keeps of a track

    // False with "line N: reason" in `error` at the first bad line.
    bool Parse(std::istream& in, std::string& error);
    const std::vector<MouthTrackRecipe>& Tracks() const { return m_tracks; }

private:
    static bool ParseLine(const std::string& line, MouthTrackRecipe& track, std::string& reason);

    std::vector<MouthTrackRecipe> m_tracks;
};
