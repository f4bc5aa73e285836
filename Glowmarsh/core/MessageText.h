#pragma once
#include <string_view>
#include <vector>

// Reads the tokens of a message text: runs of blank, comma, tab or newline separate
// them. A move-to text is "name x y z ms"; routed texts start with the addressee.
class MessageText final {
public:
    static constexpr std::string_view kSeparators = " ,\t\n";

    static std::vector<std::string_view> Split(std::string_view text);
    // Empty when the text holds no token.
    static std::string_view FirstToken(std::string_view text);
    // atof of the token: a token that is not a number reads as 0.
    static float ToNumber(std::string_view token);
};
