#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class Texman;
class StaticModel;
class KeyFrameModel;
struct KeyFramesInUse;

// Readers of the game's model files: .c3d versions 0, 256, 512 (static) and 4096
// (key-framed), and meshes laid out with the MD2 header. Each reader first gives the
// model its path and name and fresh empty geometry, then reads; a file that is
// missing, of another version, short of what its counts promise, or whose indices or
// names point past their data is refused whole (false) and leaves the model empty.
// Textures are created in the Texman only once the whole file has been read; each is
// looked for in the model's folder.

// The bytes of a model file: the loose file when there is one, else the entry of the
// content archive. False, with bytes empty, when neither has it.
bool ReadModelFileBytes(std::string_view path, std::vector<uint8_t>& bytes);

// The load routes: the file is read whole (see ReadModelFileBytes) and its version
// (at offset 4) picks the reader. Static: 0, 256, 512; key-framed: 4096.
bool LoadStaticModelFile(StaticModel& model, std::string_view path, std::string_view name, Texman& textures);
// With `inUse`, a key-framed model shares its frames' positions with a live copy of the
// same file and its frame-0 mesh with any live model of the same mesh (KeyFramesInUse).
bool LoadKeyFrameModelFile(KeyFrameModel& model, std::string_view path, std::string_view name, Texman& textures,
                           KeyFramesInUse* inUse = nullptr);

// Versions 0 and 512 and the MD2 layout are read from loose files only.
bool ReadC3dV0(std::string_view path, std::string_view name, StaticModel& model);
bool ReadC3dV256(std::span<const uint8_t> file, std::string_view path, std::string_view name, StaticModel& model,
                 Texman& textures);
bool ReadC3dV512(std::string_view path, std::string_view name, StaticModel& model, Texman& textures);
bool ReadC3dKeyFrames(std::span<const uint8_t> file, std::string_view path, std::string_view name,
                      KeyFrameModel& model, Texman& textures, KeyFramesInUse* inUse = nullptr);
bool ReadMd2Model(StaticModel& model, std::string_view path, std::string_view name, Texman& textures);
