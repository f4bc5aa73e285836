#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The icons of the sequence game, by the code its tables and textures use.
enum class SequenceIcon : uint8_t {
    Up, Down, Right, Left, UpRight, DownRight, DownLeft, UpLeft, Smiley, Unhappy, Doom, Blank,
};
constexpr size_t kSequenceIconCount = 12;
// Per icon code: whether the current difficulty plays it.
using EnabledIcons = std::array<bool, kSequenceIconCount>;

// The order in which a sequence game launches its icons: up to 2048 icon codes, filled
// once at load from a .seq file or drawn at random, then played front to back. A
// restarted attempt rewinds to the first step.
//
// A .seq file is text: three numbers of exactly four characters each (speed, time
// limit in seconds, spacing; no separators, each read as the C library's atof reads
// those four characters alone), then one symbol per step: U D R L for the arrows, the
// digits 1 and 2 for the smiley and the unhappy face, K for doom and the blank for a
// gap. Every other byte (line ends, lower case, other digits) is skipped.
class SequenceTable final {
public:
    static constexpr size_t kCapacity = 2048;
    static constexpr size_t kFieldWidth = 4;
    static constexpr size_t kHeadBytes = 3 * kFieldWidth;

    // The head of a file; a field the file does not hold whole, or that is not a finite
    // number (the time limit in milliseconds), is absent and leaves the game's own value.
    struct Head {
        std::optional<float> speed;
        std::optional<float> timeLimitMs;
        std::optional<float> spacing;
    };

    // The icon code of a step symbol, or none for a byte that is skipped.
    static std::optional<SequenceIcon> IconOfSymbol(uint8_t symbol);

    // Takes the bytes of a .seq file: its steps replace the table's first entries (the
    // rest keep what they held; at load that is 0, the up arrow), symbols beyond the
    // 2048th are read past, and the count becomes the number stored.
    Head Read(std::span<const uint8_t> bytes);
    // The same from a file of the installation, read until the table is full; a file that cannot be opened stores no
    // step (count 0) and gives an empty head.
    Head ReadFile(std::string_view gamePath);
    // Fills the whole table with runs of 1 to 3 (half of them 1) of icons drawn with
    // rand() among the enabled ones. Codes 0 to 3 must be enabled, as every difficulty
    // has them, or the draw could not end; a table of no enabled arrow is left alone.
    void Generate(const EnabledIcons& enabled);

    // The icon at the play cursor; the cursor moves on, and wraps to the first step
    // after the table's last entry.
    SequenceIcon Next();
    void Rewind() { m_cursor = 0; }

    size_t Count() const { return m_count; }
    size_t Cursor() const { return m_cursor; }
    SequenceIcon At(size_t index) const { return static_cast<SequenceIcon>(m_steps.at(index)); }

private:
    // Stores the step symbols among the bytes after those already stored; false once
    // the table is full.
    bool StoreSymbols(std::span<const uint8_t> symbols);

    std::array<uint8_t, kCapacity> m_steps{};
    size_t m_count = kCapacity;  // the generator fills this many
    size_t m_cursor = 0;
};
