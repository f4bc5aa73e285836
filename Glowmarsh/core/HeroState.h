#pragma once
#include <cstdint>

// The hero's state codes. The values are the codes level scripts and messages lead to,
// so they stay as they are. SetState stores any code from Scripted to Dying, those
// between the named ones too, which change nothing by themselves.
enum class HeroState : int32_t {
    Scripted = 20000,       // a script drives the hero; no behaviour of its own
    Normal = 20001,         // normal play: entering it puts the body back to idle
    LifeLost = 20010,       // passes at once into Dying, or with the last life into the lost level
    PushedBack = 20014,     // starts a push against the facing
    PushedForward = 20015,  // starts a push along the facing
    Dying = 20016,          // the death scene runs
};
