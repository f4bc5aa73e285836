#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The registration dialog's country list: 246 entries in the order the list shows
// them, each with the id of its flag picture (22 × 21, in the launcher's bitmap
// table). Texts are UTF-8 and begin with two blanks, as the list shows them; three end
// in a blank.
struct Country {
    std::string_view text;
    uint16_t flagId;
};

std::span<const Country> Countries();

// What the service is told: the entry's text without its leading blanks (a trailing
// blank stays).
std::string CountryValue(std::string_view entryText);
