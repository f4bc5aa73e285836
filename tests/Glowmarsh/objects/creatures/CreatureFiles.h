#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class InstallationFolder;

// The files the creatures load, written into an installation folder by the tools'
// writers: every gesture model and the Green creature's walking model, key-framed with
// enough frames for each clip and enough textured faces for the rig's mouth patch (and
// the Green's face block), and mouth tracks on request. The models' faces all lie on
// three vertices: what the tests look at are frames and texture coordinates.
namespace CreatureFiles {

// A key-framed model of `frames` frames (frame 0 included) and `faces` textured faces,
// every texture coordinate (0.3, 0.6), which is no mouth cell's corner.
std::vector<uint8_t> KeyFrameModel(int frames, int faces);
// Every creature model, at its game path.
void WriteModels(const InstallationFolder& folder);
// "Data/Models/Common/MouthShapes/<name>.phn" holding the shapes.
void WriteTrack(const InstallationFolder& folder, std::string_view name, const std::vector<uint8_t>& shapes);

}  // namespace CreatureFiles
