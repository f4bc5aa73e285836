/*
 * Turns a replay script into keyboard states and looks up the one for a frame. Parse gathers
 * single key changes line by line, sorts them by frame and plays them onto one running keyboard
 * state, keeping a snapshot for each frame on which a change falls. KeysAt then needs only a
 * binary search, since a snapshot holds until the next. The first line that cannot be read ends
 * the parse, and Load puts the path and line number before its reason.
 */
#include "torvStatic/Input/InputScript.h"

#include "Base/KeyNameTable.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// Far beyond any walk (some 46 hours at 60 frames a second), and far from the wrap.
constexpr uint32_t kMaxFrame = 10'000'000;

struct KeyChange {
    uint32_t frame;
    int scanCode;
    bool down;
};

// The words are views into `line`, so they are valid only while the script's text is.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos)
            return words;
        // The last word has no blank after it; the npos found then is cut to the line's size.
        const size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

// The whole word must be digits: a sign, an empty word or trailing text as in "12x" gives nullopt,
// and so does a frame above kMaxFrame.
std::optional<uint32_t> FrameOf(std::string_view word)
{
    uint32_t frame = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), frame);
    if (error != std::errc() || end != word.data() + word.size() || frame > kMaxFrame)
        return std::nullopt;
    return frame;
}

// One line's changes into `changes`; the reason when the line cannot be read.
std::optional<std::string> ReadLine(std::string_view line, std::vector<KeyChange>& changes, uint32_t& lastNamed)
{
    const auto words = Words(line.substr(0, line.find('#')));
    if (words.empty())
        return std::nullopt;
    if (words.size() < 2 || words.size() > 3)
        return "expected '<frame> <key> down|up' or '<from>-<to> <key>'";
    const auto scanCode = KeyNameTable::ScanCodeOf(words[1]);
    if (!scanCode)
        return "unknown key name '" + std::string(words[1]) + "'";

    if (words.size() == 2) {
        const size_t dash = words[0].find('-');
        if (dash == std::string_view::npos)
            return "a frame range '<from>-<to>' or a state after the key (down or up) is missing";
        const auto from = FrameOf(words[0].substr(0, dash));
        const auto to = FrameOf(words[0].substr(dash + 1));
        if (!from || !to)
            return "bad frame range '" + std::string(words[0]) + "'";
        if (*to < *from)
            return "the frame range '" + std::string(words[0]) + "' ends before it starts";
        changes.push_back({*from, *scanCode, true});
        // The range includes its last frame, so "40-45 J" goes down at 40 and up at 46. kMaxFrame
        // keeps the + 1 from wrapping.
        changes.push_back({*to + 1, *scanCode, false});
        // Takes 45 and not 46 in that example: the release is not a frame the script names.
        lastNamed = std::max(lastNamed, *to);
        return std::nullopt;
    }
    const auto frame = FrameOf(words[0]);
    if (!frame)
        return "bad frame number '" + std::string(words[0]) + "'";
    if (words[2] != "down" && words[2] != "up")
        return "the key's state must be down or up, not '" + std::string(words[2]) + "'";
    changes.push_back({*frame, *scanCode, words[2] == "down"});
    lastNamed = std::max(lastNamed, *frame);
    return std::nullopt;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, Error& error)
{
    std::vector<KeyChange> changes;
    uint32_t lastNamed = 0;
    int lineNumber = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        ++lineNumber;
        if (auto reason = ReadLine(text.substr(at, end - at), changes, lastNamed)) {
            error = {lineNumber, std::move(*reason)};
            return std::nullopt;
        }
        // Steps over the newline; after a last line without one this passes the text's size and
        // ends the loop.
        at = end + 1;
    }
    if (changes.empty()) {
        error = {0, "the script names no key"};
        return std::nullopt;
    }

    // Stable, so changes on one frame keep their written order: "10 W down" followed by "10 W up"
    // leaves W up.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const KeyChange& a, const KeyChange& b) { return a.frame < b.frame; });
    InputScript script;
    KeyboardScanCodes::State keys{};
    for (const KeyChange& change : changes) {
        keys[static_cast<size_t>(change.scanCode)] = change.down ? KeyboardScanCodes::kDown : 0;
        // Changes on one frame share a snapshot, so the frames in m_changes strictly increase, as
        // the search in KeysAt needs.
        if (script.m_changes.empty() || script.m_changes.back().first != change.frame)
            script.m_changes.emplace_back(change.frame, keys);
        else
            script.m_changes.back().second = keys;
    }
    script.m_lastFrame = lastNamed;
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": the input script cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    Error parseError;
    auto script = Parse(text.str(), parseError);
    if (!script)
        error = path + ":" + std::to_string(parseError.line) + ": " + parseError.message;
    return script;
}

void InputScript::KeysAt(uint32_t frame, KeyboardScanCodes::State& out) const
{
    out.fill(0);
    if (frame > m_lastFrame)
        return;
    // Finds the first snapshot later than `frame`; the one before it is in force. With snapshots
    // at 40 and 46, frame 43 finds 46 and takes the state of 40. Before the first snapshot every
    // key stays up.
    const auto after = std::upper_bound(m_changes.begin(), m_changes.end(), frame,
                                        [](uint32_t f, const auto& change) { return f < change.first; });
    if (after != m_changes.begin())
        out = std::prev(after)->second;
}
