/*
 * Goes through the text once, byte by byte, and appends each byte as an entity, as itself or as a
 * decimal character reference.
 */
#include "Launcher/HtmlText.h"

#include "Launcher/Windows1252.h"

std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const uint8_t byte = static_cast<uint8_t>(c);
        switch (c) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '"': out += "&quot;"; continue;
        case '\'': out += "&#39;"; continue;
        default: break;
        }
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(c);
            continue;
        }
        // Tab and newline count as controls: 0x0A gives "&#65533;", while 0xE9 gives "&#233;".
        const char32_t codePoint = byte < 0x20 || byte == 0x7F ? char32_t{0xFFFD} : Windows1252CodePoint(byte);
        out += "&#" + std::to_string(static_cast<uint32_t>(codePoint)) + ";";
    }
    return out;
}
