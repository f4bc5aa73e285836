/*
 * Reads a track list one line at a time and turns each useful line into a path and its expanded
 * frames. Parse skips blanks and comments and hands the rest to ParseLine, which checks the
 * numbers with WholeNumber. The finished list replaces the old one only when the whole input was
 * good.
 */
#include "tools/mkphn/MouthTrackList.h"

#include <charconv>
#include <sstream>
#include <string_view>

namespace {

bool WholeNumber(std::string_view text, long low, long high, long& value)
{
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

bool MouthTrackList::ParseLine(const std::string& line, MouthTrackRecipe& track, std::string& reason)
{
    std::istringstream words(line);
    if (!(words >> track.path)) {
        reason = "no path";
        return false;
    }
    std::string word;
    while (words >> word) {
        const std::string_view frame(word);
        const size_t star = frame.find('*');
        long shape = 0, count = 1;
        // Without a star, `star` is npos and substr takes the whole word. "5*3" gives three frames
        // of shape 5, while "5*" is refused for its empty count.
        if (!WholeNumber(frame.substr(0, star), 0, kMaxShape, shape)) {
            reason = "\"" + word + "\" is not a shape 0-32";
            return false;
        }
        if (star != std::string_view::npos && !WholeNumber(frame.substr(star + 1), 1, kMaxFrames, count)) {
            reason = "\"" + word + "\" repeats a shape 1-600 times at most";
            return false;
        }
        track.frames.insert(track.frames.end(), static_cast<size_t>(count), static_cast<uint8_t>(shape));
    }
    // The limit holds for the sum too: "1*600 2*1" passes word by word but makes 601 frames.
    if (track.frames.empty() || track.frames.size() > kMaxFrames) {
        reason = "a track holds 1-600 frames";
        return false;
    }
    return true;
}

bool MouthTrackList::Parse(std::istream& in, std::string& error)
{
    std::vector<MouthTrackRecipe> tracks;
    std::string line;
    // Skipped lines are counted as well, so the number matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        MouthTrackRecipe track;
        std::string reason;
        if (!ParseLine(line, track, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        tracks.push_back(std::move(track));
    }
    m_tracks = std::move(tracks);
    return true;
}
