#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

// The on-screen keyboard's keys: where each lies in the picker (dialog units), what it
// shows and the key name it gives, which is always a name of the game's key-name table.
// Six keys ("-", "=", both Windows keys, keypad "-" and "+") are never offered.
struct PickerKey {
    const char* caption;
    const char* name;
    int x, y, width, height;  // dialog units
    bool neverOffered;
};

class KeyPickerKeys {
public:
    KeyPickerKeys() = delete;

    static constexpr int kWidthDlu = 413;
    static constexpr int kHeightDlu = 93;

    // The 88 keys, row by row from the top left, the keypad last.
    static std::span<const PickerKey> All();

    // Which keys are greyed when the other actions hold `bound` (one text per action,
    // the picking action's own slot empty): a key whose name one of them holds, in any
    // letter case (the game binds "Space" as the space bar), and the six never offered.
    static std::vector<bool> Greyed(const std::array<std::string, 9>& bound);
};
