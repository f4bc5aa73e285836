#pragma once
#include <cstddef>
#include <cstdint>

class MeshData;

// A run of face corners in a model's first face list that a puzzle points at pictures
// of its own (a brick's top, a picture piece's face), and back at the model's own
// picture when the puzzle is unloaded.
struct PuzzleFaceRun {
    size_t first = 0;
    size_t count = 0;

    // Points every corner of the run at the texture; nothing without a mesh long enough.
    void Point(MeshData* mesh, uint32_t glName) const;
    // The texture the run's first corner shows; 0 without a mesh long enough.
    uint32_t Texture(const MeshData* mesh) const;
};
