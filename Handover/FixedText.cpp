#include "Handover/FixedText.h"

#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"

#include <algorithm>
#include <array>
#include <vector>

std::string FixedTextOf(std::span<const uint8_t> field)
{
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return std::string(field.begin(), end);
}

bool ReadFixedText(ByteReader& in, size_t width, std::string& out)
{
    // Fields are short (a name, a path) and a large player file holds hundreds of
    // thousands of them: the field is read on the stack, not into a buffer of its own.
    std::array<uint8_t, 256> small;  // filled by the read before any of it is used
    std::vector<uint8_t> large;
    if (width > small.size())
        large.resize(width);
    const std::span<uint8_t> field = large.empty() ? std::span(small).first(width) : std::span(large);
    if (!in.Bytes(field))
        return false;
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    out.assign(field.begin(), end);
    return true;
}

void WriteFixedText(ByteWriter& out, std::string_view text, size_t width)
{
    if (width == 0)
        return;
    text = text.substr(0, std::min(text.find('\0'), width - 1));
    out.Bytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    out.Zeros(width - text.size());
}

bool FitsFixedText(std::string_view text, size_t width)
{
    return text.size() < width && text.find('\0') == std::string_view::npos;
}
