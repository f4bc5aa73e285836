#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class ByteReader;
class ByteWriter;

// Fixed-width text fields of the two programs' files: the text, one NUL and zeros to
// the end of the field. Files made elsewhere may fill a field without a terminator,
// so reading stops at the field's end as well as at the first NUL.

// The text of `field`, up to its first NUL or its end.
std::string FixedTextOf(std::span<const uint8_t> field);
// Reads a field of `width` bytes as text. False on a short read.
bool ReadFixedText(ByteReader& in, size_t width, std::string& out);
// Writes `text` cut to width - 1 bytes (and at its first NUL), then zeros to `width`.
void WriteFixedText(ByteWriter& out, std::string_view text, size_t width);
// True when `text` is kept whole by WriteFixedText: no NUL and shorter than the field.
bool FitsFixedText(std::string_view text, size_t width);
