#pragma once
#include <cstdint>
#include <string_view>

// The unit of all object messaging: an id, the game-clock time at or after which it
// is handled, and a short text (a target name, a number, or tokens). Always passed
// and stored by value; every queue slot holds one.
//
// The text holds at most kTextCapacity characters; longer texts are cut, never run
// past the end. The record keeps the 68-byte layout of the design: the otherwise
// unused padding after the in-use byte counts how often the router has handed the
// message to an addressee, so a message that only bounces between the router and an
// object that forwards it can be told apart from a fresh one.
struct GameMessage {
    static constexpr int kTextSize = 56;
    static constexpr int kTextCapacity = kTextSize - 1;

    uint8_t inUse = 0;       // slot occupied; ignored in a message being posted
    uint8_t deliveries = 0;  // times the router delivered it; 0 for a freshly built one
    int32_t id = 0;
    float dueMs = 0.0f;      // game-clock milliseconds
    char text[kTextSize] = {};

    static GameMessage Make(int32_t id, float dueMs, std::string_view text);
    std::string_view Text() const;
    // Copies at most kTextCapacity characters (up to a NUL); false when it had to cut.
    bool SetText(std::string_view newText);
};

static_assert(sizeof(GameMessage) == 68, "GameMessage keeps its 68-byte record");
