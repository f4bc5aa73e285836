/*
 * Rewrites or reads the texture name held in a stretch of a mesh's face records; a run of 6 from
 * record 6 needs at least 12.
 */
#include "Glowmarsh/objects/minigames/PuzzleFaceRun.h"

#include "torvStatic/Models/MeshData.h"

void PuzzleFaceRun::Point(MeshData* mesh, uint32_t glName) const
{
    if (!mesh || mesh->faceRecords[0].size() < first + count)
        return;
    for (size_t k = 0; k < count; ++k)
        mesh->faceRecords[0][first + k].glName = glName;
}

uint32_t PuzzleFaceRun::Texture(const MeshData* mesh) const
{
    if (!mesh || mesh->faceRecords[0].size() < first + count)
        return 0;
    return mesh->faceRecords[0][first].glName;
}
