#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Level files for the level tests, written through the levelmap tool's own writer (not
// the game's reader). The all-types level gives every field of every record a value
// of its own, derived from the type id and the field's name, so a test can tell
// exactly which field landed where.
namespace LevelTestFiles {

// The value the all-types level gives a numeric field (type 0: the header).
double Number(int32_t typeId, std::string_view field, char kind);
inline uint8_t Byte(int32_t typeId, std::string_view field) { return static_cast<uint8_t>(Number(typeId, field, 'b')); }
inline int32_t Int(int32_t typeId, std::string_view field) { return static_cast<int32_t>(Number(typeId, field, 'i')); }
inline uint32_t Unsigned(int32_t typeId, std::string_view field)
{
    return static_cast<uint32_t>(Number(typeId, field, 'u'));
}
inline float Float(int32_t typeId, std::string_view field) { return static_cast<float>(Number(typeId, field, 'f')); }
// The text it gives a text field.
std::string Text(int32_t typeId, std::string_view field);

// A header and one record of every type id, in the tool's table order; message tails
// on (flag 1 with target, id and text) or off (flag 0). The broadcaster holds two entries.
std::string AllTypesText(bool messagesOn);
// Compiles a level text; fails the test on a compile error.
std::vector<uint8_t> Compile(const std::string& text);
// A header block with the given object count (negative: left to the compiler) and
// difficulty, followed by the given record blocks.
std::string Level(const std::string& records, int32_t objectCount = -1, int difficulty = 1);

}  // namespace LevelTestFiles
