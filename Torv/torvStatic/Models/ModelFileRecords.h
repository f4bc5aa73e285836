#pragma once
#include "Base/ByteReader.h"
#include "torvStatic/Models/MeshData.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ModelBase;
class StaticModel;
class Texman;

// What the model file formats have in common: the header, counted records of vertices,
// faces and texture names, the textured tail, and the steps every reader takes to start
// a model, refuse a file and finish. The readers of each format (ModelFiles.h) stand on these.
namespace ModelFileRecords {

constexpr size_t kHeaderBytes = 8;   // 4 bytes nobody reads, then the version
constexpr size_t kVertexBytes = 12;  // float x, y, z

constexpr uint8_t kFlagsAll = 0x0F;
constexpr uint8_t kFlagsLow3 = 0x07;
constexpr uint8_t kTexturedBit = 1;
constexpr uint8_t kNormalsBit = 2;

// One face's texture as the file gives it.
struct FaceTextureIn {
    int8_t number = 0;
    uint8_t flag = 0;
    float uv[6] = {};
};

// The textured tail shared by versions 256 and 4096: texture count, names, then one
// texture number and three (u, v) per face.
struct TexturedTail {
    std::vector<std::string> names;
    std::vector<FaceTextureIn> faces;
};

void Refuse(std::string_view path, const char* why);
void TakeFlags(uint8_t fileFlags, uint8_t keptBits, MeshData& mesh);
bool ReadFloats(ByteReader& in, size_t count, std::vector<float>& out);
bool ReadVertices16(ByteReader& in, MeshData& mesh);
bool ReadFaces16(ByteReader& in, MeshData& mesh);
bool FacesInRange(const std::vector<int32_t>& faces, int32_t vertexCount);
void WidenBoxByVertices(MeshData& mesh);
// The corners' positions, face by face; faces must be in range.
std::vector<float> TrianglePositions(const std::vector<int32_t>& faces, const std::vector<float>& vertices);
// Names are NUL-terminated within their field; one that fills it is refused.
bool ReadTextureNames(ByteReader& in, size_t count, std::vector<std::string>& names);
bool ReadFaceTextures(ByteReader& in, int32_t faceCount, bool withFlag, std::vector<FaceTextureIn>& out);
// Creates and loads each named texture, looked for in the model's folder.
void CreateTextures(MeshData& mesh, const std::vector<std::string>& names, std::string_view modelPath,
                    Texman& textures);
// Layer `layer` of the face records and texture coordinates. Version 512 marks all
// three corners; the others only the first, which is the one drawing reads.
void ApplyFaceTextures(MeshData& mesh, size_t layer, const std::vector<FaceTextureIn>& faces, bool allCorners);
// A new run starts wherever a face's texture differs from the face before.
void BuildRuns(MeshData& mesh);
bool ReadTexturedTail(ByteReader& in, int32_t faceCount, TexturedTail& tail);
void ApplyTexturedTail(MeshData& mesh, const TexturedTail& tail, std::string_view path, Texman& textures);
// The loose file, read whole in one go: models run to megabytes, and growing the
// buffer piece by piece costs more than the reader's own work.
bool ReadLooseFile(std::string_view path, std::vector<uint8_t>& bytes);
// The first step of a load route: the file's bytes (see ReadModelFileBytes; none when
// neither the loose file nor the archive has it) and the model's path and name. False for
// an empty path, which leaves the model alone.
bool StartLoad(ModelBase& model, std::string_view path, std::string_view name, std::vector<uint8_t>& bytes);
// Starts a static reader: path, name and a fresh empty mesh.
MeshData& StartStatic(StaticModel& model, std::string_view path, std::string_view name, int32_t kind);
// Ends a static reader: a refused file leaves the model empty and says why.
bool Finish(StaticModel& model, std::string_view path, bool read, const char* why);
// The version at offset 4; 0 for a file too short to hold one.
int32_t FileVersion(const std::vector<uint8_t>& bytes);

}  // namespace ModelFileRecords
