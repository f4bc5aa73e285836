#pragma once
#include <cstdint>
#include <string_view>

// What kind of session the launcher asked for, told by the name of the file it named.
enum class SessionKind : uint8_t {
    None = 0,  // before StartSession
    Story = 1,
    Level = 2,
    Credits = 3,
    MissionComplete = 4,
};

// ".bml" anywhere (exact case) is a story; the credits and medal-screen levels are
// known by their whole names, with or without "Data\Levels\", in any case; anything
// else is a level.
SessionKind ChooseSessionKind(std::string_view sessionFile);
