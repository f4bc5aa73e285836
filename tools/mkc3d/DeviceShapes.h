#pragma once
#include <optional>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The devices' demo models, textured from one atlas of bands ("CavernDevices.png",
// two bands per material, lit then shaded; data/devices.cmake gives the colours): the
// prisons' cages with their bars, their traps and gates (key-framed: the spikes fall,
// the crusher comes down, the gate rises), the blade spinner and the main cage's gate
// leaf; the button's post and cap (pressed down and back over its frames, in white for
// the game to light) and the lever's base and arm (swinging over from frame 1 to 12);
// the jump platforms and the teleporter's pad, each with its walkable top at y = 0.
//
// Cages face +z: the front (gate) side is where the prisoners walk out.
namespace DeviceShapes {

constexpr std::string_view kAtlas = "CavernDevices.png";
constexpr int kBands = 16;

// A model by its file's name without the extension ("Prison_1Man_01_S_Base",
// "Switch_01_A", ...; see Base/Content/DeviceContent.h), or nothing for a name that is
// none of the devices'.
std::optional<C3dFile> Named(std::string_view name);

}  // namespace DeviceShapes
