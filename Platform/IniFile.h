#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The profile-string calls both programs make on Settings.ini, with the behaviour they
// rely on. `path` is a game path, found through PathResolver.
//
// A line "[Name]" opens a section; "Key = Value" inside it holds a value; lines whose
// first non-blank is ';' are comments. Section and key names match without regard to
// ASCII case, with blanks around names and values dropped; the first matching key of
// the first matching section counts. CR/LF, LF and lone CR line ends are all read. Nothing is
// cached: every call reads the file again, so each reader sees the other program's
// latest write.
class IniFile {
public:
    IniFile() = delete;

    // The value, without one pair of enclosing double quotes, cut to bufferSize - 1
    // characters (the default as well). A missing file, section or key gives the
    // default; a key present with nothing after '=' gives "".
    static std::string ReadString(std::string_view path, std::string_view section, std::string_view key,
                                  std::string_view defaultValue, size_t bufferSize = 256);
    // The value's leading decimal number with an optional sign, clamped to int; text
    // without one reads as 0. The default only when the file, section or key is missing.
    static int ReadInt(std::string_view path, std::string_view section, std::string_view key, int defaultValue);
    // Sets the key, creating the file (not its folder), the section (at the end of the
    // file) or the key (after the last entry of its section) when missing. Every other
    // byte of the file stays as it was; new lines take the file's line end. The file is
    // replaced whole through a temporary file, so a crash leaves the old or the new
    // version, never a mix. False when it cannot be written, and for names or values
    // that could not be read back (line breaks, ']' in a section, '=' in a key).
    static bool WriteString(std::string_view path, std::string_view section, std::string_view key,
                            std::string_view value);
};
