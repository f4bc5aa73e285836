#include "torvStatic/Archive/RarWideName.h"

#include "Base/Utf8.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr unsigned kOpsPerFlagsByte = 4;
constexpr uint8_t kRunShifted = 0x80;  // a run's count byte: a shift byte follows
constexpr uint8_t kRunCount = 0x7F;
constexpr size_t kShortestRun = 2;

}  // namespace

std::optional<std::string> RarWideName::Decode(std::span<const uint8_t> field)
{
    const auto zero = std::find(field.begin(), field.end(), uint8_t{0});
    if (zero == field.end()) {
        const std::string_view text(reinterpret_cast<const char*>(field.data()), field.size());
        if (!Utf8::IsValid(text))
            return std::nullopt;
        return std::string(text);
    }
    const auto plainSize = static_cast<size_t>(zero - field.begin());
    RarWideName name(field.first(plainSize), field.subspan(plainSize + 1));
    if (!name.DecodeUnits())
        return std::nullopt;
    return name.ToUtf8();
}

// The ops come four to a flags byte, the most significant pair first; those left
// when the bytes run out are not used.
bool RarWideName::DecodeUnits()
{
    if (!Take(m_high))
        return false;
    uint8_t flags = 0;
    unsigned pending = 0;
    while (m_position < m_encoded.size()) {
        if (pending == 0) {
            Take(flags);  // there is a byte: the loop's test
            pending = kOpsPerFlagsByte;
        }
        --pending;
        if (!DecodeOp((flags >> (2 * pending)) & 3u))
            return false;
    }
    return true;
}

bool RarWideName::DecodeOp(unsigned op)
{
    uint8_t low = 0, high = 0;
    switch (op) {
    case 0:
        if (!Take(low))
            return false;
        m_units += static_cast<char16_t>(low);
        return true;
    case 1:
        if (!Take(low))
            return false;
        m_units += static_cast<char16_t>(low | (m_high << 8));
        return true;
    case 2:
        if (!Take(low) || !Take(high))
            return false;
        m_units += static_cast<char16_t>(low | (high << 8));
        return true;
    default: {
        uint8_t count = 0;
        return Take(count) && CopyRun(count);
    }
    }
}

// A run of units from the plain name's bytes at the same places, as they stand or
// shifted by a byte and put on the high byte.
bool RarWideName::CopyRun(uint8_t count)
{
    uint8_t shift = 0;
    const bool shifted = (count & kRunShifted) != 0;
    if (shifted && !Take(shift))
        return false;
    const size_t length = (count & kRunCount) + kShortestRun;
    if (m_units.size() > m_plain.size() || length > m_plain.size() - m_units.size())
        return false;
    for (size_t k = 0; k < length; ++k) {
        const uint8_t plain = m_plain[m_units.size()];
        m_units += shifted ? static_cast<char16_t>(static_cast<uint8_t>(plain + shift) | (m_high << 8))
                           : static_cast<char16_t>(plain);
    }
    return true;
}

bool RarWideName::Take(uint8_t& byte)
{
    if (m_position >= m_encoded.size())
        return false;
    byte = m_encoded[m_position++];
    return true;
}

std::optional<std::string> RarWideName::ToUtf8() const
{
    std::string name;
    const bool hasNul = m_units.find(u'\0') != std::u16string::npos;
    if (m_units.empty() || hasNul || !Utf8::AppendUtf16(m_units, name))
        return std::nullopt;
    return name;
}
