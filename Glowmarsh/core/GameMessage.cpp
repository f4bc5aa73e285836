/*
 * Builds messages and keeps their text within its fixed array: SetText cuts what it writes, and
 * Text bounds what it reads.
 */
#include "Glowmarsh/core/GameMessage.h"

#include <cstring>

GameMessage GameMessage::Make(int32_t id, float dueMs, std::string_view text)
{
    GameMessage message;
    message.id = id;
    message.dueMs = dueMs;
    message.SetText(text);
    return message;
}

std::string_view GameMessage::Text() const
{
    return std::string_view(text, strnlen(text, kTextSize));
}

bool GameMessage::SetText(std::string_view newText)
{
    // A text handed over from C code may carry its NUL inside the view.
    const size_t nul = newText.find('\0');
    if (nul != std::string_view::npos)
        newText = newText.substr(0, nul);
    const bool fits = newText.size() <= static_cast<size_t>(kTextCapacity);
    const size_t length = fits ? newText.size() : static_cast<size_t>(kTextCapacity);
    // Clearing all 56 bytes first leaves a NUL after the copy at any length: 60 characters become
    // 55 plus the terminator, and the result is false.
    std::memset(text, 0, sizeof text);
    std::memcpy(text, newText.data(), length);
    return fits;
}
