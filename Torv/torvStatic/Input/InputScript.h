#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/KeyboardScanCodes.h"

// Keys to press frame by frame, read in place of the keyboard so a run of the game can
// be replayed exactly. Frames count from 0, the first frame the game runs. A script is
// text, one instruction a line:
//
//     # from '#' to the end of the line is a comment; blank lines are skipped
//     120 W down        W goes down on frame 120 and stays down
//     300 W up          ... until frame 300, where it is up again
//     40-45 J           J is down on frames 40 to 45, both included
//
// Keys go by the names bindings are stored under (W, J, LCTRL, SPACE, UPARROW, F12...),
// in any case. Lines may come in any order; on one frame they act in the order written.
// The script ends with the last frame it names: from there on every key is up, whatever
// was left down. A script naming no key at all is refused, as is any line it cannot
// read, with that line's number.
class InputScript {
public:
    struct Error {
        int line = 0;  // 0: not about one line
        std::string message;
    };

    static std::optional<InputScript> Parse(std::string_view text, Error& error);
    // Parse of a file; an error message starts "<path>:<line>:".
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // The keyboard's state on `frame`, as KeyboardScanCodes reads it.
    void KeysAt(uint32_t frame, KeyboardScanCodes::State& out) const;
    uint32_t LastFrame() const { return m_lastFrame; }

private:
    // The state from a frame on, until the next one listed.
    std::vector<std::pair<uint32_t, KeyboardScanCodes::State>> m_changes;
    uint32_t m_lastFrame = 0;
};
