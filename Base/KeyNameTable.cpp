/*
 * Looks up the DirectInput scan code for a key's stored name, and hands out the whole list to
 * callers that want to show or check it. Both methods read one constant table, so nothing has to
 * be set up first and no state changes between calls.
 */
#include "Base/KeyNameTable.h"

#include "Base/AsciiCase.h"

namespace {

// Codes from 0x80 up are DirectInput's extended keys, often a base key's code plus 0x80: LCTRL is
// 0x1D and RCTRL 0x9D.
constexpr KeyNameTable::Entry kKeyNames[] = {
    {"A", 0x1E}, {"B", 0x30}, {"C", 0x2E}, {"D", 0x20}, {"E", 0x12}, {"F", 0x21}, {"G", 0x22},
    {"H", 0x23}, {"I", 0x17}, {"J", 0x24}, {"K", 0x25}, {"L", 0x26}, {"M", 0x32}, {"N", 0x31},
    {"O", 0x18}, {"P", 0x19}, {"Q", 0x10}, {"R", 0x13}, {"S", 0x1F}, {"T", 0x14}, {"U", 0x16},
    {"V", 0x2F}, {"W", 0x11}, {"X", 0x2D}, {"Y", 0x15}, {"Z", 0x2C},
    {"0", 0x0B}, {"1", 0x02}, {"2", 0x03}, {"3", 0x04}, {"4", 0x05}, {"5", 0x06}, {"6", 0x07},
    {"7", 0x08}, {"8", 0x09}, {"9", 0x0A},
    {"F1", 0x3B}, {"F2", 0x3C}, {"F3", 0x3D}, {"F4", 0x3E}, {"F5", 0x3F}, {"F6", 0x40},
    {"F7", 0x41}, {"F8", 0x42}, {"F9", 0x43}, {"F10", 0x44}, {"F11", 0x57}, {"F12", 0x58},
    {"F13", 0x64}, {"F14", 0x65}, {"F15", 0x66},
    {"ESC", 0x01}, {"`", 0x29}, {"-", 0x0C}, {"=", 0x0D},
    {"BKSP", 0x0E}, {"TAB", 0x0F}, {"[", 0x1A}, {"]", 0x1B},
    {"\\", 0x2B}, {"CAPSLK", 0x3A}, {";", 0x27}, {"'", 0x28},
    {"ENT", 0x1C}, {"LSHIFT", 0x2A}, {",", 0x33}, {".", 0x34},
    {"/", 0x35}, {"RSHIFT", 0x36}, {"LCTRL", 0x1D}, {"LWIN", 0xDB},
    {"LALT", 0x38}, {"SPACE", 0x39}, {"RALT", 0xB8}, {"RWIN", 0xDC},
    {"RCTRL", 0x9D}, {"SYSRQ", 0xB7}, {"SCRLOCK", 0x46}, {"PAUSE", 0xC5},
    {"INS", 0xD2}, {"HOME", 0xC7}, {"PAGEUP", 0xC9}, {"DELETE", 0xD3},
    {"END", 0xCF}, {"PAGEDOWN", 0xD1}, {"UPARROW", 0xC8}, {"DNARROW", 0xD0},
    {"LFARROW", 0xCB}, {"RTARROW", 0xCD}, {"NUMPLOCK", 0x45}, {"NUMPSLASH", 0xB5},
    {"NUMPMULT", 0x37}, {"NUMPSUB", 0x4A}, {"NUMPADD", 0x4E}, {"NUMPDECIMAL", 0x53},
    {"NUMPENT", 0x9C}, {"NUMP0", 0x52}, {"NUMP1", 0x4F}, {"NUMP2", 0x50},
    {"NUMP3", 0x51}, {"NUMP4", 0x4B}, {"NUMP5", 0x4C}, {"NUMP6", 0x4D},
    {"NUMP7", 0x47}, {"NUMP8", 0x48}, {"NUMP9", 0x49},
};
// Stops the build when a row is added or dropped without changing the count here.
static_assert(std::size(kKeyNames) == 106);

}  // namespace

// A linear search ignoring case, so "esc" gives 0x01; an unknown or empty name gives nullopt, not
// a code.
std::optional<int> KeyNameTable::ScanCodeOf(std::string_view name)
{
    for (const Entry& entry : kKeyNames)
        if (EqualsIgnoreCase(entry.name, name))
            return entry.scanCode;
    return std::nullopt;
}

// The span views the static table itself, so it stays valid for the program's life.
std::span<const KeyNameTable::Entry> KeyNameTable::All()
{
    return kKeyNames;
}
