#pragma once
#include <cstdint>

// What the hero's use key asks of the lever, button or bomb whose prompt is up. The
// hero picks the action from the prompt's kind; the device acts (GameObject::Use).
enum class UseAction : uint8_t {
    PullLever,     // a pull lever: pulled, its message follows
    ToggleLever,   // a toggle lever: one message or the other, then flipped
    PushButton,    // a push button: its message at once
    ToggleButton,  // a toggle button: as the toggle lever
    LightFuse,     // an unlit bomb
    Defuse,        // a burning bomb
};
