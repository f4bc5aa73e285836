/*
 * Reads a line-based script into a camera scene. Parse splits each line at white space and hands
 * the words to ParseLine, which picks the record by the first word. Keys join the latest path and
 * steps the latest sequence, so the order of lines matters. Each record is built locally and
 * stored once its whole line has parsed; the first bad line ends the reading with its number and a
 * reason.
 */
#include "tools/mkcam/CameraScript.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace {

// The whole word must be used up, so "1.5x" fails, and the finite test turns away "inf" and "nan",
// which from_chars accepts.
bool Number(const std::string& word, float& value)
{
    const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
    return status == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

// As from_chars stops at the dot, "1.5" leaves letters over and is refused; a negative number
// passes.
bool Whole(const std::string& word, int32_t& value)
{
    const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
    return status == std::errc() && end == word.data() + word.size();
}

// Three numbers from words[at] on.
bool Point(const std::vector<std::string>& words, size_t at, float& x, float& y, float& z)
{
    // The length is tested first so that no index runs past the words. A bad third number leaves x
    // and y already set, which does no harm while callers drop the record on failure.
    return at + 3 <= words.size() && Number(words[at], x) && Number(words[at + 1], y) && Number(words[at + 2], z);
}

// Lets a key's four points be read straight into their structs; the tag keeps its default of 0.
bool Point(const std::vector<std::string>& words, size_t at, CamPoint& point)
{
    return Point(words, at, point.x, point.y, point.z);
}

// An aim from words[at] on; `at` moves past it.
bool Aim(const std::vector<std::string>& words, size_t& at, CamAim& aim, std::string& reason)
{
    // A missing word becomes an empty one, which matches no kind and so ends in the reason below.
    const std::string kind = at < words.size() ? words[at] : "";
    if (kind == "path" && at + 1 < words.size() && Whole(words[at + 1], aim.pathIndex)) {
        aim.kind = CamAim::kPath;
        at += 2;
    } else if (kind == "object" && at + 1 < words.size()) {
        aim.kind = CamAim::kObject;
        aim.objectName = words[at + 1];
        at += 2;
    } else if (kind == "fixed" && Point(words, at + 1, aim.x, aim.y, aim.z)) {
        aim.kind = CamAim::kFixed;
        // The kind and three numbers make four words; a wrong step here would make ParseShot look
        // for "target" in the wrong place.
        at += 4;
    } else if (kind == "none") {
        aim.kind = 0;
        at += 1;
    } else {
        reason = "an aim is path <index>, object <name>, fixed <x> <y> <z> or none";
        return false;
    }
    return true;
}

}  // namespace

bool CameraScript::ParseKey(const std::vector<std::string>& words, std::string& reason)
{
    if (m_scene.paths.empty()) {
        reason = "a key before any path";
        return false;
    }
    CamKey key;
    // Fourteen words are "key", the time and four points of three, which start at words 2, 5, 8
    // and 11.
    if (words.size() != 14 || !Number(words[1], key.segmentMs) || !Point(words, 2, key.start)
        || !Point(words, 5, key.control1) || !Point(words, 8, key.control2) || !Point(words, 11, key.end)) {
        reason = "a key is: key <segment ms> and four points of three numbers";
        return false;
    }
    CamPath& path = m_scene.paths.back();
    // Taken before the push, so ids count from 0 within each path.
    key.id = static_cast<int32_t>(path.keys.size());
    path.keys.push_back(key);
    return true;
}

bool CameraScript::ParseShot(const std::vector<std::string>& words, std::string& reason)
{
    CamShot shot;
    // Empty shots take up a place in the list too: after one "empty" line at the start, the next
    // shot gets id 1.
    shot.id = static_cast<int32_t>(m_scene.shots.size());
    // In "shot wide eye fixed 0 1 2 target none", `at` goes from 2 to 3, past the aim to 7, then
    // to 8 and ends at 9, the number of words.
    size_t at = 2;
    if (words.size() < 2 || at >= words.size() || words[at] != "eye") {
        reason = "a shot is: shot <name> eye <aim> target <aim>";
        return false;
    }
    shot.name = words[1];
    ++at;
    if (!Aim(words, at, shot.eye, reason))
        return false;
    if (at >= words.size() || words[at] != "target") {
        reason = "a shot's target comes after its eye";
        return false;
    }
    ++at;
    if (!Aim(words, at, shot.target, reason))
        return false;
    if (at != words.size()) {
        reason = "words after the shot's target";
        return false;
    }
    m_scene.shots.push_back(shot);
    return true;
}

bool CameraScript::ParseStep(const std::vector<std::string>& words, std::string& reason)
{
    if (m_scene.sequences.empty()) {
        reason = "a step before any sequence";
        return false;
    }
    CamStep step;
    if (words.size() != 4 || !Number(words[2], step.startS) || !Number(words[3], step.durationS)) {
        reason = "a step is: step <shot name> <start s> <duration s>";
        return false;
    }
    // The name is stored without looking for such a shot, so a step may stand before the shot it
    // names. The flag, byte and value keep their zeros, as the script has no words for them.
    step.shotName = words[1];
    CamSequence& sequence = m_scene.sequences.back();
    // Tested before the push, so a full sequence refuses the next step and keeps those it has.
    if (sequence.steps.size() == kMaxSteps) {
        reason = "a sequence holds 64 steps at most";
        return false;
    }
    sequence.steps.push_back(step);
    return true;
}

// Needs at least one word, which Parse ensures by skipping blank lines.
bool CameraScript::ParseLine(const std::vector<std::string>& words, std::string& reason)
{
    const std::string& what = words.front();
    if (what == "path") {
        CamPath path;
        path.id = static_cast<int32_t>(m_scene.paths.size());
        if (words.size() != 3 || !Number(words[2], path.totalMs)) {
            reason = "a path is: path <name> <total ms>";
            return false;
        }
        path.name = words[1];
        m_scene.paths.push_back(path);
        return true;
    }
    if (what == "key")
        return ParseKey(words, reason);
    if (what == "shot")
        return ParseShot(words, reason);
    if (what == "empty" && words.size() == 1) {
        CamShot empty;
        empty.id = -1;
        m_scene.shots.push_back(empty);
        return true;
    }
    if (what == "sequence" && words.size() == 2) {
        CamSequence sequence;
        sequence.id = static_cast<int32_t>(m_scene.sequences.size());
        sequence.name = words[1];
        m_scene.sequences.push_back(sequence);
        return true;
    }
    if (what == "step")
        return ParseStep(words, reason);
    reason = "\"" + what + "\" starts no record (path, key, shot, empty, sequence, step)";
    return false;
}

bool CameraScript::Parse(std::istream& in, std::string& error)
{
    // Starts afresh, so a second call does not add to the first scene. After a failure the scene
    // still holds the records read before the bad line.
    m_scene = CameraScene{};
    std::string line;
    // The number rises on skipped lines as well, so the error names the line as an editor counts
    // it.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;)
            words.push_back(word);
        // A comment must start its line: a "#" further on is read as an ordinary word.
        if (words.empty() || words.front()[0] == '#')
            continue;
        std::string reason;
        if (!ParseLine(words, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    return true;
}
