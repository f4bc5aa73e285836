/*
 * Holds the picker's keyboard as one constant table and works out which of its keys are greyed.
 * RowKey places the keys that follow each other evenly and whose caption is also their name; the
 * others are written out in full. Greyed answers with one flag per key in the table's order, so
 * its result and the span from All are read by the same index.
 */
#include "Launcher/KeyPickerKeys.h"

#include "Base/AsciiCase.h"

#include <iterator>

namespace {

constexpr int kKey = 21;   // a key's usual width
constexpr int kHigh = 14;  // and height
// The key's 21 units and a gap of 1.
constexpr int kStep = 22;  // from one key to the next in a row

// The `index`th of the keys of a row that follow each other at kStep from `x`, its
// caption its name.
constexpr PickerKey RowKey(const char* caption, int index, int x, int y)
{
    // "R" has index 3 in a row that starts at 31, so it lies at 31 + 3 * 22 = 97 and ends at 118.
    return {caption, caption, x + index * kStep, y, kKey, kHigh, false};
}

// The rows below the function row all end at 317 in the main block, and the keypad's last column
// ends at 392 + 21 = 413, which is kWidthDlu; the lowest row ends at 79 + 14 = 93, kHeightDlu. A
// key moved or widened past these needs the constants changed too.
constexpr PickerKey kKeys[] = {
    // function row
    RowKey("F1", 0, 0, 0), RowKey("F2", 1, 0, 0), RowKey("F3", 2, 0, 0), RowKey("F4", 3, 0, 0),
    RowKey("F5", 4, 0, 0), RowKey("F6", 5, 0, 0), RowKey("F7", 6, 0, 0), RowKey("F8", 7, 0, 0),
    RowKey("F9", 8, 0, 0), RowKey("F10", 9, 0, 0), RowKey("F11", 10, 0, 0), RowKey("F12", 11, 0, 0),
    // digits
    RowKey("`", 0, 0, 20), RowKey("1", 1, 0, 20), RowKey("2", 2, 0, 20), RowKey("3", 3, 0, 20),
    RowKey("4", 4, 0, 20), RowKey("5", 5, 0, 20), RowKey("6", 6, 0, 20), RowKey("7", 7, 0, 20),
    RowKey("8", 8, 0, 20), RowKey("9", 9, 0, 20), RowKey("0", 10, 0, 20),
    {"-", "-", 242, 20, kKey, kHigh, true}, {"=", "=", 264, 20, kKey, kHigh, true},
    {"Bk SPC", "BKSP", 286, 20, 31, kHigh, false},
    // top letters
    {"TAB", "TAB", 0, 35, 30, kHigh, false},
    RowKey("Q", 0, 31, 35), RowKey("W", 1, 31, 35), RowKey("E", 2, 31, 35), RowKey("R", 3, 31, 35),
    RowKey("T", 4, 31, 35), RowKey("Y", 5, 31, 35), RowKey("U", 6, 31, 35), RowKey("I", 7, 31, 35),
    RowKey("O", 8, 31, 35), RowKey("P", 9, 31, 35), RowKey("[", 10, 31, 35), RowKey("]", 11, 31, 35),
    {"\\", "\\", 295, 35, 22, kHigh, false},
    // home letters
    {"Caps", "CAPSLK", 0, 50, 36, kHigh, false},
    RowKey("A", 0, 36, 50), RowKey("S", 1, 36, 50), RowKey("D", 2, 36, 50), RowKey("F", 3, 36, 50),
    RowKey("G", 4, 36, 50), RowKey("H", 5, 36, 50), RowKey("J", 6, 36, 50), RowKey("K", 7, 36, 50),
    RowKey("L", 8, 36, 50), RowKey(";", 9, 36, 50),
    {"'", "'", 255, 50, kKey, kHigh, false}, {"Enter", "ENT", 277, 50, 40, kHigh, false},
    // bottom letters
    {"L Shift", "LSHIFT", 0, 64, 46, kHigh, false},
    RowKey("Z", 0, 46, 64), RowKey("X", 1, 46, 64), RowKey("C", 2, 46, 64), RowKey("V", 3, 46, 64),
    RowKey("B", 4, 46, 64), RowKey("N", 5, 46, 64), RowKey("M", 6, 46, 64),
    {"<", ",", 46 + 7 * kStep, 64, kKey, kHigh, false}, {">", ".", 46 + 8 * kStep, 64, kKey, kHigh, false},
    RowKey("/", 9, 46, 64),
    {"R Shift", "RSHIFT", 266, 64, 51, kHigh, false},
    // the space row
    {"L Ctrl", "LCTRL", 0, 79, 28, kHigh, false}, {"L Win", "LWIN", 28, 79, 28, kHigh, true},
    {"L Alt", "LALT", 56, 79, 28, kHigh, false}, {"Space", "SPACE", 84, 79, 137, kHigh, false},
    {"R Alt", "RALT", 221, 79, 28, kHigh, false}, {"R Win", "RWIN", 249, 79, 28, kHigh, true},
    {"R Ctrl", "RCTRL", 277, 79, 40, kHigh, false},
    // the keypad
    {"/", "NUMPSLASH", 348, 20, kKey, kHigh, false}, {"*", "NUMPMULT", 370, 20, kKey, kHigh, false},
    {"-", "NUMPSUB", 392, 20, kKey, kHigh, true},
    {"7", "NUMP7", 326, 35, kKey, kHigh, false}, {"8", "NUMP8", 348, 35, kKey, kHigh, false},
    {"9", "NUMP9", 370, 35, kKey, kHigh, false}, {"+", "NUMPADD", 392, 35, kKey, 28, true},
    {"4", "NUMP4", 326, 50, kKey, kHigh, false}, {"5", "NUMP5", 348, 50, kKey, kHigh, false},
    {"6", "NUMP6", 370, 50, kKey, kHigh, false},
    {"1", "NUMP1", 326, 64, kKey, kHigh, false}, {"2", "NUMP2", 348, 64, kKey, kHigh, false},
    {"3", "NUMP3", 370, 64, kKey, kHigh, false}, {"ENT", "NUMPENT", 392, 64, kKey, 28, false},
    {"0", "NUMP0", 326, 79, 43, kHigh, false}, {".", "NUMPDECIMAL", 370, 79, kKey, kHigh, false},
};
// Stops the build when a key is added or dropped by mistake.
static_assert(std::size(kKeys) == 88);

}  // namespace

std::span<const PickerKey> KeyPickerKeys::All()
{
    return kKeys;
}

std::vector<bool> KeyPickerKeys::Greyed(const std::array<std::string, 9>& bound)
{
    std::vector<bool> greyed(std::size(kKeys), false);
    for (size_t i = 0; i < greyed.size(); ++i) {
        // Set first, and the bindings below can only add to it, so a key never offered stays grey
        // whatever is bound.
        greyed[i] = kKeys[i].neverOffered;
        // The name is compared and not the caption: "/" greys the main key alone, for the keypad's
        // "/" is named "NUMPSLASH". An empty text greys nothing.
        for (const std::string& text : bound)
            if (!text.empty() && EqualsIgnoreCase(text, kKeys[i].name))
                greyed[i] = true;
    }
    return greyed;
}
