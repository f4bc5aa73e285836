#include "CreatureFiles.h"

#include "support/InstallationFolder.h"
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkphn/PhnWriter.h"

namespace {

struct ModelFile {
    const char* path;
    int frames;
    int faces;
};

// Faces: past each rig's mouth patch (General 1922, Yaaman 1196, Green 1242, hero 1628
// triangles before it); the Lackey shows no mouth.
constexpr ModelFile kModels[] = {
    {"Data/Models/Common/GEN_Wave.c3d", 31, 1930},
    {"Data/Models/Common/LAC_Wave.c3d", 31, 2},
    {"Data/Models/Common/YAM_Wave.c3d", 31, 1204},
    {"Data/Models/Common/YAM_Wave_Glasses.c3d", 31, 2},
    {"Data/Models/Common/HER_Wave.c3d", 31, 1636},
    {"Data/Models/Common/GRN_Wave.c3d", 31, 1250},
    {"Data/Models/Common/GRN_Sleep.c3d", 17, 1250},
    {"Data/Models/Common/GRN_WakeUpSurprised.c3d", 17, 1250},
    {"Data/Models/Common/GRN_RunOnSpot.c3d", 28, 1250},
    {"Data/Models/Common/GRN_JumpingJacks.c3d", 32, 1250},
    {"Data/Models/Common/GRN_Breathe.c3d", 16, 1250},
    {"Data/Models/Common/GRN_Breathe_Blink.c3d", 15, 1250},
    {"Data/Models/Common/Wumpet_Walk.c3d", 113, 1250},
};

}  // namespace

std::vector<uint8_t> CreatureFiles::KeyFrameModel(int frames, int faces)
{
    C3dFile model;
    model.version = 4096;
    model.flags = 2;
    model.textureNames = {"Skin.png"};
    for (int f = 0; f < frames; ++f) {
        const float x = static_cast<float>(f) * 0.01f;
        model.frames.push_back({{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
    }
    model.faces.assign(static_cast<size_t>(faces), C3dFace{0, 1, 2});
    C3dFaceTexture texture;
    texture.texture = 0;
    texture.uv = {0.3f, 0.6f, 0.3f, 0.6f, 0.3f, 0.6f};  // inside a cell, on no cell corner
    model.layers.assign(1, std::vector<C3dFaceTexture>(static_cast<size_t>(faces), texture));
    return WriteC3d(model);
}

void CreatureFiles::WriteModels(const InstallationFolder& folder)
{
    for (const ModelFile& file : kModels)
        folder.Write(file.path, KeyFrameModel(file.frames, file.faces));
}

void CreatureFiles::WriteTrack(const InstallationFolder& folder, std::string_view name,
                               const std::vector<uint8_t>& shapes)
{
    folder.Write("Data/Models/Common/MouthShapes/" + std::string(name) + ".phn", PhnWriter::Write(shapes));
}
