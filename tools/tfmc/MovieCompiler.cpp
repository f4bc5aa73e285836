/*
 * Compiles markup a line at a time, with no tree and no check that tags nest: the output simply
 * follows the order of the lines. CompileMovie cuts a line into a tag name and a value, CodeOf
 * finds the name in kCodes, and the entry's payload kind decides what Property writes after the op
 * code. KeywordByte turns word values into numbers. What can't be written adds a warning and no
 * bytes, and compiling goes on with the next line.
 */
#include "tools/tfmc/MovieCompiler.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// What follows the op code in the output. Text kinds are named by their field's size in bytes, and
// a Keyword is a word in the markup that KeywordByte turns into a number.
enum class Payload { None, Byte, Int, Float, Text32, Text64, Text128, Keyword };

struct TagCode {
    const char* name;
    int32_t code;
    Payload payload;
};

// Element and structural tags push a kind; EOO links. None of them has a payload.
constexpr TagCode kCodes[] = {
    {"TORVFLASH", 100, Payload::None},     {"MOVIE", 101, Payload::None},
    {"ANIMATION", 109, Payload::None},     {"ANIMKEYFRAME", 112, Payload::None},
    {"LINE2D", 114, Payload::None},        {"RECTANGLE2D", 126, Payload::None},
    {"ELLIPSE2D", 144, Payload::None},     {"TEXT2D", 145, Payload::None},
    {"RASTEXT2D", 148, Payload::None},     {"SOUNDEVENT", 153, Payload::None},
    {"BUTTON", 157, Payload::None},        {"STATEUP", 159, Payload::None},
    {"STATEHOVER", 160, Payload::None},    {"STATEDOWN", 161, Payload::None},
    {"CHECKBOX", 162, Payload::None},      {"SPIN", 163, Payload::None},
    {"INCBUTTON", 168, Payload::None},     {"DECBUTTON", 169, Payload::None},
    {"PROGRESS", 171, Payload::None},      {"SCROLLBAR", 175, Payload::None},
    {"SCROLLBUTTON", 176, Payload::None},  {"EDITBOX", 177, Payload::None},
    {"MULTILINETEXT", 179, Payload::None}, {"EOO", 125, Payload::None},
    {"NAME", 102, Payload::Text64},        {"HITTEST", 103, Payload::Keyword},
    {"POSX", 104, Payload::Float},         {"POSY", 105, Payload::Float},
    {"POSZ", 106, Payload::Float},         {"WIDTH", 107, Payload::Float},
    {"HEIGHT", 108, Payload::Float},       {"FRAMECOUNT", 110, Payload::Int},
    {"PLAYMODE", 111, Payload::Keyword},   {"FRAME", 113, Payload::Int},
    {"LINESTYLE", 115, Payload::Keyword},  {"LINETHICKNESS", 116, Payload::Float},
    {"LINECOLOURRED", 117, Payload::Float}, {"LINECOLOURGREEN", 118, Payload::Float},
    {"LINECOLOURBLUE", 119, Payload::Float}, {"LINECOLOURALPHA", 120, Payload::Float},
    {"X1", 121, Payload::Float},           {"Y1", 122, Payload::Float},
    {"X2", 123, Payload::Float},           {"Y2", 124, Payload::Float},
    {"FILLSTYLE", 127, Payload::Keyword},  {"FILLCOLOURRED", 128, Payload::Float},
    {"FILLCOLOURGREEN", 129, Payload::Float}, {"FILLCOLOURBLUE", 130, Payload::Float},
    {"FILLCOLOURALPHA", 131, Payload::Float}, {"ALIGNMENT", 132, Payload::Keyword},
    {"TEXTURENAME", 133, Payload::Text64}, {"UVCOORD1X", 134, Payload::Float},
    {"UVCOORD1Y", 135, Payload::Float},    {"UVCOORD2X", 136, Payload::Float},
    {"UVCOORD2Y", 137, Payload::Float},    {"UVCOORD3X", 138, Payload::Float},
    {"UVCOORD3Y", 139, Payload::Float},    {"UVCOORD4X", 140, Payload::Float},
    {"UVCOORD4Y", 141, Payload::Float},    {"UVOFFSETX", 142, Payload::Float},
    {"UVOFFSETY", 143, Payload::Float},    {"FONT", 146, Payload::Text64},
    {"TEXT", 147, Payload::Text128},       {"FONTSIZE", 149, Payload::Float},
    {"FONTWEIGHT", 150, Payload::Int},     {"FONTITALIC", 151, Payload::Keyword},
    {"FONTUNDERLINE", 152, Payload::Keyword}, {"SOUNDFILE", 154, Payload::Text64},
    {"SOUNDTYPE", 155, Payload::Keyword},  {"STATE", 158, Payload::Keyword},
    {"INITIAL", 164, Payload::Float},      {"MINIMUM", 165, Payload::Float},
    {"MAXIMUM", 166, Payload::Float},      {"STEP", 167, Payload::Float},
    {"PERCENT", 172, Payload::Float},      {"ORIENTATION", 173, Payload::Keyword},
    {"SCALEDUVS", 174, Payload::Keyword},  {"TEXTLENGTH", 178, Payload::Int},
    {"FILE", 180, Payload::Text64},        {"PITCH", 181, Payload::Float},
    {"ROLL", 182, Payload::Float},         {"YAW", 183, Payload::Float},
    {"PROMPT", 184, Payload::Text32},      {"ROLLOVER", 185, Payload::Keyword},
};

// Compares without regard to case, so tags and keywords may be written either way. The casts are
// needed because toupper is undefined for a negative char.
bool Same(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The entry for a tag name, or null when the table has none. The whole name must match, so
// anything extra before the '>' makes the tag unknown.
const TagCode* CodeOf(std::string_view name)
{
    for (const TagCode& entry : kCodes)
        if (Same(name, entry.name))
            return &entry;
    return nullptr;
}

// The number paired with a word, or -1 for no match; the tables must therefore hold no negative
// numbers.
int Lookup(std::string_view value, std::initializer_list<std::pair<const char*, int>> table)
{
    for (const auto& [word, code] : table)
        if (Same(value, word))
            return code;
    return -1;
}

// The byte a keyword-valued property takes, or -1 when the value names none.
int KeywordByte(int32_t code, std::string_view value)
{
    // The cases below are codes from kCodes, and a new Keyword entry there needs a case here or
    // its every value is refused. The yes-or-no properties and ORIENTATION (173) never refuse: any
    // word but TRUE counts as false, and any but VERTICAL gives 1.
    const bool isTrue = Same(value, "TRUE");
    switch (code) {
    case 103: case 174: case 185: return isTrue ? 1 : 0;
    case 151: case 152: return isTrue ? 0 : 1;  // the compiled form's 0 turns them on
    case 111:
        // Animations and sound events share the PLAYMODE tag, so both sets of words are taken here
        // and lead to the same numbers.
        return Lookup(value, {{"ANIM_PLAY_ONCE", 1}, {"ANIM_PLAY_LOOP", 2}, {"SOUND_EVENT_PLAY_ONCE", 1},
                              {"SOUND_EVENT_PLAY_LOOP", 2}});
    case 115: return Lookup(value, {{"LINE_NONE", 0}, {"LINE_SOLID", 1}});
    case 127:
        return Lookup(value, {{"FILL_NONE", 0}, {"FILL_SOLID", 1}, {"FILL_TEXTURE", 2}, {"FILL_GRADIENT", 3},
                              {"FILL_MULTITEXTURE", 4}});
    case 132:
        return Lookup(value, {{"AL_TOPLEFT", 0}, {"AL_TOPCENTER", 1}, {"AL_TOPRIGHT", 2}, {"AL_MIDDLELEFT", 3},
                              {"AL_MIDDLECENTER", 4}, {"AL_MIDDLERIGHT", 5}, {"AL_BOTTOMLEFT", 6},
                              {"AL_BOTTOMCENTER", 7}, {"AL_BOTTOMRIGHT", 8}});
    case 155:
        return Lookup(value, {{"SOUND_SAMPLE2D", 1}, {"SOUND_SAMPLE3D", 2}, {"SOUND_STREAM", 3},
                              {"SOUND_MUSIC", 4}, {"SOUND_CD", 5}});
    case 158: return Lookup(value, {{"STATE_UP", 1}, {"STATE_HOVER", 2}, {"STATE_DOWN", 3}});
    case 173: return Same(value, "VERTICAL") ? 2 : 1;
    default: return -1;
    }
}

// Shifting puts the low byte first whatever the machine's own byte order: 125 becomes 7D 00 00 00.
void Int32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Fills exactly `field` bytes and always ends in at least one zero. "Arial" in a field of 64 is 5
// letters and 59 zeros; 200 letters in a field of 128 are cut to 127 and one zero, with no
// warning.
void Text(std::vector<uint8_t>& out, std::string_view text, size_t field)
{
    const size_t kept = std::min(text.size(), field - 1);
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(kept));
    out.insert(out.end(), field - kept, 0);
}

// Writes the property's op code and payload; false when the value cannot be expressed.
bool Property(std::vector<uint8_t>& out, const TagCode& tag, const std::string& value)
{
    if (tag.payload == Payload::Keyword) {
        const int byte = KeywordByte(tag.code, value);
        // Refused before the op code is written, so a bad value leaves no code without its payload
        // in the output.
        if (byte < 0)
            return false;
        Int32(out, static_cast<uint32_t>(tag.code));
        // The width matters to whatever reads on from here: VERTICAL is written as AD 00 00 00 02
        // 00 00 00, where other keywords take one byte after the code.
        if (tag.code == 173)
            Int32(out, static_cast<uint32_t>(byte));  // ORIENTATION is an int32
        else
            out.push_back(static_cast<uint8_t>(byte));
        return true;
    }
    Int32(out, static_cast<uint32_t>(tag.code));
    switch (tag.payload) {
    // Text that doesn't start with a number becomes 0 here and for floats, so numeric properties
    // are never refused.
    case Payload::Int: Int32(out, static_cast<uint32_t>(std::atoi(value.c_str()))); break;
    case Payload::Float: {
        const float number = static_cast<float>(std::atof(value.c_str()));
        uint32_t bits = 0;
        // Copies the float's bits unchanged, so Int32 can write them in the fixed byte order: 1.0
        // becomes 00 00 80 3F.
        std::memcpy(&bits, &number, sizeof bits);
        Int32(out, bits);
        break;
    }
    case Payload::Text32: Text(out, value, 32); break;
    case Payload::Text64: Text(out, value, 64); break;
    case Payload::Text128: Text(out, value, 128); break;
    case Payload::None: case Payload::Byte: case Payload::Keyword:
        break;  // nothing more: no property takes a bare byte, and a keyword's is written above
    }
    return true;
}

// Must stay equal to the EOO entry in kCodes, which serves an EOO tag written out in the markup.
constexpr uint32_t kEoo = 125;

bool IsStateList(std::string_view name)
{
    return Same(name, "STATEUP") || Same(name, "STATEHOVER") || Same(name, "STATEDOWN");
}

// Takes the indent off the left and line ends off the right. Lines are split at '\n' only, so a
// file with "\r\n" ends would otherwise leave a '\r' in a value that has no closing tag. Spaces at
// the right stay.
std::string_view TrimLeft(std::string_view line)
{
    while (!line.empty() && (line.front() == '\t' || line.front() == ' '))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

// Only the first tag of a line is read, so each tag needs a line of its own. The indented line
// "<FONTITALIC>TRUE</FONTITALIC>" has code 151 and keyword byte 0, and comes out as 97 00 00 00
// 00.
std::vector<uint8_t> CompileMovie(std::string_view markup, std::string& warnings)
{
    std::vector<uint8_t> out;
    int lineNumber = 0;
    size_t start = 0;
    while (start < markup.size()) {
        size_t end = markup.find('\n', start);
        // The last line may lack a newline; start then moves past the end and stops the loop.
        if (end == std::string_view::npos)
            end = markup.size();
        const std::string_view line = TrimLeft(markup.substr(start, end - start));
        // Moved on before any of the skips below, so that a skipped line can't be read again, and
        // counted so that warnings match the file's own line numbers.
        start = end + 1;
        ++lineNumber;
        // Passes over blank lines, plain text and "<?" headers; the size test comes first because
        // line[1] is read next.
        if (line.size() < 2 || line[0] != '<' || line[1] == '?')
            continue;
        if (line[1] == '/') {
            // A state list has no EOO tag of its own in the markup; its closing tag
            // ends it. Other closing tags have no op code.
            if (IsStateList(line.substr(2, line.find('>') - 2)))
                Int32(out, kEoo);
            continue;
        }
        const size_t close = line.find('>');
        if (close == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(1, close - 1);
        const std::string_view rest = line.substr(close + 1);
        // The value runs to the next '<', or to the line's end without one, and keeps its spaces:
        // " TRUE" is not the keyword TRUE.
        const std::string value(rest.substr(0, rest.find('<')));
        const TagCode* tag = CodeOf(name);
        // Only this tag is dropped. Lines inside an unknown element are still compiled, and land
        // in whatever element came before it.
        if (!tag) {
            warnings += "line " + std::to_string(lineNumber) + ": no op code for " + std::string(name) + "\n";
        } else if (tag->payload == Payload::None) {
            Int32(out, static_cast<uint32_t>(tag->code));
        } else if (!Property(out, *tag, value)) {
            warnings += "line " + std::to_string(lineNumber) + ": " + std::string(name) + " cannot be " + value + "\n";
        }
    }
    return out;
}
