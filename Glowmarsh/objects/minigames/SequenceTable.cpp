/*
 * Fills a table of icon codes from the text of a .seq file or from rand(), and hands them out one
 * at a time through a play cursor. ReadFile passes the head to Read, which empties the table, and
 * then appends the steps chunk by chunk through StoreSymbols. Generate overwrites as many entries
 * as the count says, so a file read earlier sets how many it draws. Reading, and a Generate that
 * draws, put the cursor back to the first step.
 */
#include "Glowmarsh/objects/minigames/SequenceTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/GameFile.h"

namespace {

constexpr int kDrawRange = 13;  // one code above the icons, which is never enabled
constexpr int kRunRange = 4;    // run lengths 0-3, where 0 counts as 1
constexpr size_t kChunkBytes = 4096;

std::optional<float> Field(std::span<const uint8_t> bytes, size_t index)
{
    // Field 2, for example, starts at byte 8 and needs 12 bytes in all.
    const size_t from = index * SequenceTable::kFieldWidth;
    if (bytes.size() < from + SequenceTable::kFieldWidth)
        return std::nullopt;
    // The copy ends the text after four characters; atof on the raw bytes would run on into the
    // next field.
    const std::string text(reinterpret_cast<const char*>(bytes.data() + from), SequenceTable::kFieldWidth);
    const float value = static_cast<float>(std::atof(text.c_str()));
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

bool ArrowsEnabled(const EnabledIcons& enabled)
{
    return enabled[0] && enabled[1] && enabled[2] && enabled[3];
}

}  // namespace

std::optional<SequenceIcon> SequenceTable::IconOfSymbol(uint8_t symbol)
{
    switch (symbol) {
    case 'U': return SequenceIcon::Up;
    case 'D': return SequenceIcon::Down;
    case 'R': return SequenceIcon::Right;
    case 'L': return SequenceIcon::Left;
    case '1': return SequenceIcon::Smiley;
    case '2': return SequenceIcon::Unhappy;
    case 'K': return SequenceIcon::Doom;
    case ' ': return SequenceIcon::Blank;
    default: return std::nullopt;  // a byte, not one of our enums
    }
}

SequenceTable::Head SequenceTable::Read(std::span<const uint8_t> bytes)
{
    Head head;
    head.speed = Field(bytes, 0);
    // Seconds that are finite may still be too many milliseconds for a float.
    if (const std::optional<float> seconds = Field(bytes, 1); seconds && std::isfinite(*seconds * 1000.0f))
        head.timeLimitMs = *seconds * 1000.0f;
    head.spacing = Field(bytes, 2);
    // StoreSymbols appends at the count, so the count must be 0 before the steps go in.
    m_count = 0;
    m_cursor = 0;
    if (bytes.size() > kHeadBytes)
        StoreSymbols(bytes.subspan(kHeadBytes));
    return head;
}

bool SequenceTable::StoreSymbols(std::span<const uint8_t> symbols)
{
    for (const uint8_t symbol : symbols) {
        if (m_count == kCapacity)
            return false;
        if (const std::optional<SequenceIcon> icon = IconOfSymbol(symbol))
            m_steps[m_count++] = static_cast<uint8_t>(*icon);
    }
    // Also false when the last symbol has just filled the table, which spares ReadFile another
    // chunk.
    return m_count < kCapacity;
}

SequenceTable::Head SequenceTable::ReadFile(std::string_view gamePath)
{
    FILE* file = OpenGameFile(gamePath, "rb");
    if (!file) {
        m_count = 0;
        m_cursor = 0;
        return {};
    }
    // The head first, then the steps a chunk at a time until the table is full: what
    // lies beyond its 2048th step is not read.
    std::vector<uint8_t> chunk(kChunkBytes);
    chunk.resize(std::fread(chunk.data(), 1, kHeadBytes, file));
    const Head head = Read(chunk);
    // A short head means the file has ended, so there are no steps to look for.
    bool room = chunk.size() == kHeadBytes;
    while (room) {
        // Back to full size first, since the resize after each read shrinks the chunk to the bytes
        // that came.
        chunk.resize(kChunkBytes);
        chunk.resize(std::fread(chunk.data(), 1, chunk.size(), file));
        room = !chunk.empty() && StoreSymbols(chunk);
    }
    std::fclose(file);
    return head;
}

void SequenceTable::Generate(const EnabledIcons& enabled)
{
    if (m_count == 0 || !ArrowsEnabled(enabled))
        return;
    size_t at = 0;
    while (at < m_count) {
        int code = std::rand() % kDrawRange;
        // Code 12 must be ruled out before the lookup, as `enabled` has only 12 entries. Drawing
        // again keeps the enabled icons about equally likely.
        while (code >= static_cast<int>(kSequenceIconCount) || !enabled[static_cast<size_t>(code)])
            code = std::rand() % kDrawRange;
        int run = std::rand() % kRunRange;
        if (run == 0)
            run = 1;
        // Cuts the last run at the count: a run of 3 starting at 2047 of 2048 fills one entry.
        const size_t end = std::min(m_count, at + static_cast<size_t>(run));
        std::fill(m_steps.begin() + static_cast<std::ptrdiff_t>(at), m_steps.begin() + static_cast<std::ptrdiff_t>(end),
                  static_cast<uint8_t>(code));
        at = end;
    }
    m_cursor = 0;
}

SequenceIcon SequenceTable::Next()
{
    // The wrap goes by the capacity, not the count, so entries behind a short file's steps are
    // played too.
    if (m_cursor >= kCapacity)
        m_cursor = 0;
    return static_cast<SequenceIcon>(m_steps[m_cursor++]);
}
