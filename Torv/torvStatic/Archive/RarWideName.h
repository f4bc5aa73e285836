#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The real name in a file header's name field when the header carries the Unicode flag.
// A field without a zero byte is the name in UTF-8. Otherwise the bytes before the first
// zero are the plain name (in the code page of the machine that made the archive) and
// those after it the wide name, encoded as a high byte and groups of four two-bit ops
// that each give one UTF-16 unit or copy a run of the plain name's bytes.
class RarWideName final {
public:
    // The real name in UTF-8; nothing when the wide part is damaged: an op that runs
    // past the field, a copy past the plain name, invalid UTF-8, a lone surrogate, a
    // NUL inside the name, or no name at all. Reads nothing outside the field.
    static std::optional<std::string> Decode(std::span<const uint8_t> field);

private:
    RarWideName(std::span<const uint8_t> plain, std::span<const uint8_t> encoded)
        : m_plain(plain), m_encoded(encoded) {}

    bool DecodeUnits();
    bool DecodeOp(unsigned op);
    bool CopyRun(uint8_t count);
    bool Take(uint8_t& byte);
    std::optional<std::string> ToUtf8() const;

    std::span<const uint8_t> m_plain;
    std::span<const uint8_t> m_encoded;
    size_t m_position = 0;  // in m_encoded
    uint8_t m_high = 0;     // the high byte of ops 1 and 3 with a shift
    std::u16string m_units;
};
