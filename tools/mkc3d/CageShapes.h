#pragma once
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/DeviceMesh.h"

// The prisons' models: each cage's base (a stone plinth, iron bars and a roof frame) and
// its front gate, rising out of the way; the traps that kill the prisoners (falling
// spikes, a crusher, the blade spinner's blades and hub); and the main cage's gate leaf.
// The cage sizes are the prisons' own; which prison has which is the device table's.
namespace CageShapes {

// The cages: a stone plinth with a porch in front, iron bars on the back and sides
// and a roof frame. `half` is the cage's half-width, `height` its bars' height; the
// front (gate) side stands at z = half and is left open for the gate model.
struct Cage {
    float half;
    float height;
    float porch;  // how far the plinth reaches out in front
};

inline constexpr Cage kSmall{1.9f, 2.7f, 3.0f};
inline constexpr Cage kLarge{3.4f, 3.3f, 6.0f};
inline constexpr Cage kMain{4.55f, 3.6f, 9.0f};

// `frontDoor`: the main cage's front wall beside its doorway.
DeviceShapes::DeviceMesh CageBase(const Cage& c, bool frontDoor);
// The front gate: bars in a frame that rise out of the way over `open` frames.
C3dFile Gate(const Cage& c, int frames, int open);
// Spikes hanging under the roof that drop onto the floor by the kill frame.
C3dFile FallingSpikes(const Cage& c, int frames, int kill);
// A heavy block that comes down by the kill frame.
C3dFile Crusher(const Cage& c, int frames, int kill);
// One blade of the spinner, reaching out along +x, its edge twisting a little.
C3dFile Blade(int frames);
// The spinner's hub on its shaft, hanging from the roof.
C3dFile Spinner();
// One leaf of the main cage's gate, from its hinge along +x.
C3dFile MainGateLeaf();

}  // namespace CageShapes
