/*
 * Finds a model's bytes, loose file first and archive second, and picks the static reader by
 * version. Only the version-256 reader is handed the bytes already fetched; the other two take the
 * path and open the loose file again.
 */
#include "torvStatic/Models/ModelFiles.h"

#include "Platform/GameFile.h"
#include "Platform/MissingFiles.h"
#include "torvStatic/Archive/ContentFile.h"
#include "torvStatic/Models/ModelFileRecords.h"
#include "torvStatic/Models/StaticModel.h"

#include <vector>

// Where a model file's bytes come from, and which static reader its version picks.

bool ReadModelFileBytes(std::string_view path, std::vector<uint8_t>& bytes)
{
    using namespace ModelFileRecords;
    if (ReadLooseFile(path, bytes) || ContentFile::LoadArchived(path, ".\\Data.ccf", bytes))
        return true;
    if (!GameFileExists(path))
        MissingFiles::Note(path);
    return false;
}

bool LoadStaticModelFile(StaticModel& model, std::string_view path, std::string_view name, Texman& textures)
{
    using namespace ModelFileRecords;
    std::vector<uint8_t> bytes;
    if (!StartLoad(model, path, name, bytes))
        return false;
    switch (FileVersion(bytes)) {
    // FileVersion also gives 0 for data too short to hold a version; ReadV0Body then fails on it
    // at the header.
    case 0:
        return ReadC3dV0(path, name, model);
    case 256:
        return ReadC3dV256(bytes, path, name, model, textures);
    case 512:
        return ReadC3dV512(path, name, model, textures);
    default:
        Refuse(path, "not a static .c3d version");
        return false;
    }
}
