#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/ShapeBuilder.h"

// The mini-games' demo models, textured from one atlas of bands ("MiniGames.png", two
// bands per material, lit then shaded; data/minigames.cmake gives the colours, and lays
// the atlas beside the models of both folders): the sequence machine's body (a path
// piece with walls and the seat's pedestal in the middle) and its door (a panel that
// sinks into the floor by key frame 7 and stays down to 13), the bat's body, head and
// legs, its flapping wings (key frames 1 to 22 a loop) and its attacking legs, the
// help kiosk's post and its pulsing button; the pairing game's path tile, its frame and
// entry arch, the wall rising behind the tiles and the tiles of each column (rising,
// turning open and shut by their key frames, the picture face first); the crossbow's
// pedestal, turning frame, stock, bow, resting and flying spear; the hammer puzzle's
// gantry with the buttons' stands, the beam its hammers hang from and its button (sunk
// in and out again over key frames 1 to 16); the brick breakdown's and the move
// puzzle's (BrickBreakdownShapes, MovePuzzleShapes). The names are those of
// Base/Content/MiniGameContent.h.
namespace MiniGameShapes {

constexpr std::string_view kAtlas = "MiniGames.png";
constexpr int kBands = 16;

// The atlas's materials, in the order of its bands.
namespace Materials {
enum Material : int { Stone, Walkway, Metal, Door, Seat, Fur, Wing, Kiosk };
}

// A shape on the mini-games' atlas.
Shape NewShape();
// A key-framed model of `frames` key frames, each pose built by `pose`.
C3dFile KeyFramed(unsigned frames, const std::function<void(Shape&, unsigned frame)>& pose);

// A model by its file's name without the extension, or nothing for another name.
std::optional<C3dFile> Named(std::string_view name);

}  // namespace MiniGameShapes
