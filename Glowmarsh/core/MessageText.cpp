/*
 * Cuts message texts into tokens without copying them: the views returned point into the caller's
 * text and are valid only as long as it is. Split and FirstToken use the same separators, so they
 * agree on the first token.
 */
#include "Glowmarsh/core/MessageText.h"

#include <cstdlib>
#include <string>

std::vector<std::string_view> MessageText::Split(std::string_view text)
{
    std::vector<std::string_view> tokens;
    // Skipping a whole run of separators at a time keeps empty tokens out: "a, ,b" gives "a" and
    // "b".
    size_t at = text.find_first_not_of(kSeparators);
    while (at != std::string_view::npos) {
        const size_t end = text.find_first_of(kSeparators, at);
        tokens.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos)
            break;
        at = text.find_first_not_of(kSeparators, end);
    }
    return tokens;
}

std::string_view MessageText::FirstToken(std::string_view text)
{
    const size_t at = text.find_first_not_of(kSeparators);
    if (at == std::string_view::npos)
        return {};
    const size_t end = text.find_first_of(kSeparators, at);
    return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

float MessageText::ToNumber(std::string_view token)
{
    // atof needs a terminated string; tokens are views into a message text.
    const std::string terminated(token);
    return static_cast<float>(std::atof(terminated.c_str()));
}
