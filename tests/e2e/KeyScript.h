#pragma once
#include <algorithm>
#include <string>

// Writes an input script (see InputScript) move by move, the way a player's hands go:
// keys held for some frames, waits, and F12 presses whose pictures the test reads back
// by their number. Frames count from the game's first.
class KeyScript {
public:
    // `keys` held together (names as bindings store them, space-separated) for `frames`.
    KeyScript& Hold(const std::string& keys, int frames)
    {
        for (size_t at = 0; at < keys.size();) {
            const size_t end = std::min(keys.find(' ', at), keys.size());
            if (end > at)
                m_text += Range(m_frame, m_frame + frames - 1) + " " + keys.substr(at, end - at) + "\n";
            at = end + 1;
        }
        m_frame += frames;
        return *this;
    }
    KeyScript& Wait(int frames)
    {
        m_frame += frames;
        return *this;
    }
    // A picture of the next frame, with `held` down on it as well (a walk pictured
    // on its way goes on at its pace); its number, for PlayedLevel::Screenshot.
    int Shot(const std::string& held = "")
    {
        Hold(held.empty() ? "F12" : held + " F12", 1);
        return m_shots++;
    }
    int Frame() const { return m_frame; }
    int Shots() const { return m_shots; }
    const std::string& Text() const { return m_text; }

private:
    static std::string Range(int from, int to) { return std::to_string(from) + "-" + std::to_string(to); }

    std::string m_text;
    int m_frame = 0;
    int m_shots = 0;
};
