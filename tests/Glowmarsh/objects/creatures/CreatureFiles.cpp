/*
 * Lays out small model files and mouth tracks for the creature tests. A table joins the entries of
 * the content list with face counts, KeyFrameModel turns a frame count and a face count into file
 * bytes, and WriteModels keeps those bytes for the life of the program and writes them into
 * whichever folder it is given. Tracks are not kept: WriteTrack encodes its shapes anew on each
 * call.
 */
#include "CreatureFiles.h"

#include "Base/Content/CreatureContent.h"
#include "support/InstallationFolder.h"
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkphn/PhnWriter.h"

namespace {

// File name and frame count stay in the content list; the face count is all that is added here.
struct ModelFile {
    const CreatureContent::Model& model;
    int faces;
};

// Faces: past each rig's mouth patch (General 1922, Yaaman 1196, Green 1242, hero 1628
// triangles before it); the Lackey shows no mouth.
namespace C = CreatureContent;
constexpr ModelFile kModels[] = {
    {C::kGeneralWave, 1930},    {C::kLackeyWave, 2},         {C::kYaamanWave, 1204},
    {C::kYaamanGlasses, 2},     {C::kHeroWave, 1636},        {C::kGreenWave, 1250},
    {C::kGreenSleep, 1250},     {C::kGreenWakeUp, 1250},     {C::kGreenRunOnSpot, 1250},
    {C::kGreenJumpingJacks, 1250}, {C::kGreenBreathe, 1250}, {C::kGreenBreatheBlink, 1250},
    {C::kGreenWalk, 1250},
};
// Compares counts, so a model added to the content list stops the build until it gets a face count
// above.
static_assert(std::size(kModels) == std::size(C::kModels), "every creature model of the content list");

}  // namespace

std::vector<uint8_t> CreatureFiles::KeyFrameModel(int frames, int faces)
{
    C3dFile model;
    model.version = 4096;
    model.flags = 2;
    model.textureNames = {"Skin.png"};
    for (int f = 0; f < frames; ++f) {
        const float x = static_cast<float>(f) * 0.01f;
        // Frame f lies f * 0.01 along x, so the frames differ: frame 30 starts at 0.3.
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
    // Made once for the program: every test of a creature suite lays them out again.
    static const std::vector<std::vector<uint8_t>> made = [] {
        std::vector<std::vector<uint8_t>> files;
        for (const ModelFile& file : kModels)
            files.push_back(KeyFrameModel(file.model.frames, file.faces));
        return files;
    }();
    // made[i] belongs to kModels[i] because the lambda fills it in table order.
    for (size_t i = 0; i < std::size(kModels); ++i)
        folder.Write("Data/Models/Common/" + std::string(kModels[i].model.file) + ".c3d", made[i]);
}

void CreatureFiles::WriteTrack(const InstallationFolder& folder, std::string_view name,
                               const std::vector<uint8_t>& shapes)
{
    folder.Write("Data/Models/Common/MouthShapes/" + std::string(name) + ".phn", PhnWriter::Write(shapes));
}
