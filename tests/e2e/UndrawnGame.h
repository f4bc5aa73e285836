#pragma once
// A game judged only by how it ends (its markers, its score file, what the launcher
// records) need not draw at all. This variable in its environment has Mesa's software
// driver wrapped in its no-op driver: the game makes every call it would make, OpenGL
// checks each as ever, and the driver drops the drawing, so the window and the
// pictures stay blank. A replayed level then plays in a third to a half of its time: the
// software vertex stage was most of it even with every frame discarded before it
// became pixels (see the game's pictures-only frames).
namespace undrawn_game {
inline constexpr const char* kVariable = "GALLIUM_NOOP";
inline constexpr const char* kValue = "1";
}  // namespace undrawn_game
