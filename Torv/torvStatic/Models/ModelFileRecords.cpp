/*
 * Reads the records model files are made of and builds a MeshData from them. The readers take
 * fields from a ByteReader, hold record counts against the bytes left before sizing anything, and
 * return false when the data runs short. Textures follow a fixed order: CreateTextures fills the
 * mesh's table, ApplyFaceTextures looks the faces' numbers up in it, and BuildRuns compares the
 * names found. Finish ends a static model's load by emptying the mesh on failure or finding its
 * empty faces on success.
 */
#include "torvStatic/Models/ModelFileRecords.h"

#include "Platform/GameFile.h"
#include "Platform/PathResolver.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Runtime/DataStream.h"
#include "torvStatic/Models/ModelBase.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Textures/Texman.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <utility>

namespace ModelFileRecords {

namespace {

constexpr size_t kFace16Bytes = 6;  // uint16 a, b, c
constexpr size_t kNameFieldBytes = 128;
constexpr size_t kUvBytes = 24;  // u, v for three corners
constexpr int8_t kNoTexture = -1;

// A 16-bit count of records of recordBytes each, refused when the data is shorter.
bool ReadCount16(ByteReader& in, size_t recordBytes, uint16_t& count)
{
    // The count is read first, so Remaining covers only the records. Dividing avoids an
    // overflowing product: 20 bytes left hold three records of 6, and a count of 4 is refused.
    return in.U16(count) && count <= in.Remaining() / recordBytes;
}

// The model's folder: its path up to and including the last separator.
std::string TextureFolder(std::string_view modelPath)
{
    // Takes either kind of slash: art/cat.c3d gives art/. A path without one gives an empty
    // folder, and the texture's name is then used alone.
    const size_t last = modelPath.find_last_of("\\/");
    return last == std::string_view::npos ? std::string() : std::string(modelPath.substr(0, last + 1));
}

uint32_t GlNameOfTexture(const MeshData& mesh, int8_t number)
{
    if (number < 0 || static_cast<size_t>(number) >= mesh.textures.size())
        return 0;  // -1 means untextured; other numbers name no texture of the table
    return mesh.textures[static_cast<size_t>(number)].glName;
}

}  // namespace

void Refuse(std::string_view path, const char* why)
{
    // A string_view need not end in a zero byte, so its length goes along as the precision.
    std::fprintf(stderr, "ModelFiles: [%.*s] %s\n", static_cast<int>(path.size()), path.data(), why);
}

// Each flag becomes 0 or 1, and a bit outside keptBits is cleared whatever the file says. File
// flags 6 with kept bits 2 give 0, 1, 0, 0.
void TakeFlags(uint8_t fileFlags, uint8_t keptBits, MeshData& mesh)
{
    for (size_t bit = 0; bit < mesh.flags.size(); ++bit)
        mesh.flags[bit] = ((keptBits >> bit) & 1) ? ((fileFlags >> bit) & 1) : 0;
}

// Sizes the output before reading, so the caller must have checked the count against the data.
// After false the output is only partly read.
bool ReadFloats(ByteReader& in, size_t count, std::vector<float>& out)
{
    out.resize(count);
    for (float& value : out)
        if (!in.F32(value))
            return false;
    return true;
}

bool ReadVertices16(ByteReader& in, MeshData& mesh)
{
    uint16_t count = 0;
    if (!ReadCount16(in, kVertexBytes, count) || !ReadFloats(in, size_t{count} * 3, mesh.vertices))
        return false;
    // Set only once all the floats are in, so a failed read does not change the count.
    mesh.vertexCount = count;
    return true;
}

// The 16-bit corners widen to non-negative numbers. Whether they name existing vertices is for
// FacesInRange to tell.
bool ReadFaces16(ByteReader& in, MeshData& mesh)
{
    uint16_t count = 0;
    if (!ReadCount16(in, kFace16Bytes, count))
        return false;
    mesh.faces.resize(size_t{count} * 3);
    for (int32_t& corner : mesh.faces) {
        uint16_t vertex = 0;
        if (!in.U16(vertex))
            return false;
        corner = vertex;
    }
    mesh.faceCount = count;
    return true;
}

// Has to hold before TrianglePositions, which indexes the vertices without a check. With 4
// vertices the corners may be 0 to 3; an empty list passes.
bool FacesInRange(const std::vector<int32_t>& faces, int32_t vertexCount)
{
    return std::all_of(faces.begin(), faces.end(),
                       [vertexCount](int32_t corner) { return corner >= 0 && corner < vertexCount; });
}

void WidenBoxByVertices(MeshData& mesh)
{
    // Written with i + 2 on the left so that an empty list cannot wrap below zero; leftover floats
    // short of a whole vertex are ignored.
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
        mesh.WidenBox({mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]});
}

// Copies every corner's vertex out in face order, the nine floats a face that
// MeshData::DrawTriangles reads. Corner number 5 takes floats 15 to 17, and two faces give 18
// floats.
std::vector<float> TrianglePositions(const std::vector<int32_t>& faces, const std::vector<float>& vertices)
{
    std::vector<float> positions;
    positions.reserve(faces.size() * 3);
    for (const int32_t corner : faces)
        for (size_t axis = 0; axis < 3; ++axis)
            positions.push_back(vertices[static_cast<size_t>(corner) * 3 + axis]);
    return positions;
}

bool ReadTextureNames(ByteReader& in, size_t count, std::vector<std::string>& names)
{
    if (count > in.Remaining() / kNameFieldBytes)
        return false;
    names.clear();
    for (size_t i = 0; i < count; ++i) {
        uint8_t field[kNameFieldBytes];
        if (!in.Bytes(field))
            return false;
        // The name ends at the first zero byte and the rest of the field is ignored. A field
        // without one is refused, so a name has at most 127 characters.
        const auto end = std::find(std::begin(field), std::end(field), uint8_t{0});
        if (end == std::end(field))
            return false;
        names.emplace_back(std::begin(field), end);
    }
    return true;
}

bool ReadFaceTextures(ByteReader& in, int32_t faceCount, bool withFlag, std::vector<FaceTextureIn>& out)
{
    // 25 bytes a face, or 26 with the flag. A negative faceCount turns into a huge size_t in the
    // check below and is refused there.
    const size_t recordBytes = 1 + (withFlag ? 1 : 0) + kUvBytes;
    if (static_cast<size_t>(faceCount) > in.Remaining() / recordBytes)
        return false;
    out.assign(static_cast<size_t>(faceCount), FaceTextureIn());
    for (FaceTextureIn& face : out) {
        uint8_t number = 0;
        if (!in.U8(number) || (withFlag && !in.U8(face.flag)))
            return false;
        // The byte is signed: 255 becomes -1, no texture, and numbers from 128 up turn negative
        // too, so only 0 to 127 can name a texture.
        face.number = static_cast<int8_t>(number);
        for (float& value : face.uv)
            if (!in.F32(value))
                return false;
    }
    return true;
}

// Adds one record for each name, in the names' order, because faces refer to textures by their
// place in the table. Records are appended, so the table must be empty beforehand.
void CreateTextures(MeshData& mesh, const std::vector<std::string>& names, std::string_view modelPath,
                    Texman& textures)
{
    const std::string folder = TextureFolder(modelPath);
    mesh.textureCount = static_cast<uint8_t>(names.size());
    for (const std::string& name : names) {
        MeshData::TextureRecord record;
        record.name = name;
        record.textureId = textures.CreateTexture(name, Texman::kBitmapTexture);
        // UploadAndFreeImage is told no picture, so it has to come straight after the load it
        // belongs to.
        record.imageHandle = textures.LoadTexture(folder + name, 0);
        // Once OpenGL holds the picture, the decoded image would only wait for the
        // level's end of loading, while every later model and picture is read.
        record.glName = textures.UploadAndFreeImage(true);
        MeshData::SetModelTextureParameters(record.glName);
        record.opaque = MeshData::TextureHasNoAlpha(record.glName);
        // The upload freed the decoded image, so its handle is dropped; without an OpenGL name the
        // handle is kept.
        if (record.glName != 0)
            record.imageHandle = 0;
        mesh.textures.push_back(std::move(record));
    }
}

void ApplyFaceTextures(MeshData& mesh, size_t layer, const std::vector<FaceTextureIn>& faces, bool allCorners)
{
    std::vector<float>& uv = mesh.texCoords[layer];
    std::vector<MeshData::FaceTexture>& records = mesh.faceRecords[layer];
    uv.clear();
    uv.reserve(faces.size() * 6);
    records.assign(faces.size() * 3, MeshData::FaceTexture());
    for (size_t face = 0; face < faces.size(); ++face) {
        const FaceTextureIn& in = faces[face];
        const bool untextured = in.number == kNoTexture;
        // Untextured faces still get six zeros, so that the coordinates of face n begin at float n
        // * 6.
        for (const float value : in.uv)
            uv.push_back(untextured ? 0.0f : value);
        const uint32_t glName = GlNameOfTexture(mesh, in.number);
        // Without allCorners only a face's first corner gets the texture name. That is the corner
        // BuildRuns and MeshData's draws read; the other two keep 0.
        for (size_t corner = 0; corner < (allCorners ? 3u : 1u); ++corner) {
            MeshData::FaceTexture& record = records[face * 3 + corner];
            record.glName = glName;
            record.faceFlag = allCorners ? in.flag : 0;
        }
        records[face * 3].textureNumber = in.number;
    }
}

// Counts neighbouring faces whose first corners share a texture name: names 5, 5, 7, 5 give the
// runs 2, 1, 1. Only layer 0 is looked at, the one the draws use.
void BuildRuns(MeshData& mesh)
{
    mesh.runs.clear();
    const std::vector<MeshData::FaceTexture>& records = mesh.faceRecords[0];
    for (size_t face = 0; face * 3 < records.size(); ++face) {
        const bool sameAsBefore = face > 0 && records[face * 3].glName == records[(face - 1) * 3].glName;
        // A run is a 16-bit count, so a longer one is split: 70000 faces of one texture give 65535
        // and 4465. Without the limit the count would wrap to 0.
        if (sameAsBefore && mesh.runs.back() < 0xFFFF)
            ++mesh.runs.back();
        else
            mesh.runs.push_back(1);
    }
}

// Reads everything into `tail` and touches neither mesh nor Texman, so a file cut short here
// creates no textures.
bool ReadTexturedTail(ByteReader& in, int32_t faceCount, TexturedTail& tail)
{
    uint8_t count = 0;
    return in.U8(count) && ReadTextureNames(in, count, tail.names) &&
           ReadFaceTextures(in, faceCount, false, tail.faces);
}

void ApplyTexturedTail(MeshData& mesh, const TexturedTail& tail, std::string_view path, Texman& textures)
{
    CreateTextures(mesh, tail.names, path, textures);
    ApplyFaceTextures(mesh, 0, tail.faces, false);
    BuildRuns(mesh);
}

bool ReadLooseFile(std::string_view path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (path.empty())
        return false;
    // A folder opens like a file and reports a nonsense size: only regular files count.
    std::error_code error;
    const std::string hostPath = PathResolver::Resolve(path);
    if (!std::filesystem::is_regular_file(hostPath, error))
        return false;
    const uintmax_t size = std::filesystem::file_size(hostPath, error);
    // When the size cannot be had, file_size returns a huge number and sets the error, so the file
    // is not opened and nothing is sized from it.
    FILE* file = error ? nullptr : OpenGameFile(path, "rb");
    if (!file)
        return false;
    bytes.resize(static_cast<size_t>(size));
    // An empty file reads zero of zero bytes and counts as read.
    const bool ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!ok)
        bytes.clear();
    return ok;
}

// True says only that the path was not empty, nothing about what came into `bytes`. On false the
// model is unchanged.
bool StartLoad(ModelBase& model, std::string_view path, std::string_view name, std::vector<uint8_t>& bytes)
{
    if (path.empty())
        return false;
    ReadModelFileBytes(path, bytes);
    model.SetPathAndName(path, name);
    return true;
}

MeshData& StartStatic(StaticModel& model, std::string_view path, std::string_view name, int32_t kind)
{
    model.SetPathAndName(path, name);
    model.SetKind(kind);
    return model.ResetMesh();
}

// Passes `read` back, so a reader can return this call's result. A failed read empties the mesh,
// so no half-filled geometry stays in the model.
bool Finish(StaticModel& model, std::string_view path, bool read, const char* why)
{
    if (!read) {
        model.ResetMesh();
        Refuse(path, why);
    } else if (MeshData* mesh = model.GetMesh()) {
        mesh->FindEmptyFaces();
    }
    return read;
}

int32_t FileVersion(const std::vector<uint8_t>& bytes)
{
    // The stream takes a 32-bit signed length, so a larger size is capped rather than turned
    // negative.
    DataStream stream(bytes.data(), static_cast<int32_t>(std::min<size_t>(bytes.size(), INT32_MAX)));
    int32_t version = 0;
    uint8_t raw[4] = {};
    stream.Seek(4, 0);
    if (stream.Read(raw, 4, 1) == 1)
        version = static_cast<int32_t>(raw[0] | (raw[1] << 8) | (raw[2] << 16) | (static_cast<uint32_t>(raw[3]) << 24));
    return version;
}

}  // namespace ModelFileRecords
