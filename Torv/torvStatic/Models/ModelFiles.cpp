#include "torvStatic/Models/ModelFiles.h"

#include "Platform/GameFile.h"
#include "Platform/MissingFiles.h"
#include "Platform/PathResolver.h"
#include "torvStatic/Archive/ContentFile.h"
#include "Base/ByteReader.h"
#include "torvStatic/Runtime/DataStream.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/KeyFramesInUse.h"
#include "torvStatic/Models/MeshData.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Textures/Texman.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr size_t kHeaderBytes = 8;      // 4 bytes nobody reads, then the version
constexpr size_t kVertexBytes = 12;     // float x, y, z
constexpr size_t kFace16Bytes = 6;      // uint16 a, b, c
constexpr size_t kNameFieldBytes = 128;
constexpr size_t kUvBytes = 24;         // u, v for three corners
constexpr int8_t kNoTexture = -1;
constexpr int32_t kMd2Version = 8;
constexpr size_t kMd2HeaderFields = 17;
constexpr size_t kMd2TriangleBytes = 12;  // uint16 a, b, c and texture-coordinate numbers a, b, c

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

void Refuse(std::string_view path, const char* why)
{
    std::fprintf(stderr, "ModelFiles: [%.*s] %s\n", static_cast<int>(path.size()), path.data(), why);
}

void TakeFlags(uint8_t fileFlags, uint8_t keptBits, MeshData& mesh)
{
    for (size_t bit = 0; bit < mesh.flags.size(); ++bit)
        mesh.flags[bit] = ((keptBits >> bit) & 1) ? ((fileFlags >> bit) & 1) : 0;
}

bool ReadFloats(ByteReader& in, size_t count, std::vector<float>& out)
{
    out.resize(count);
    for (float& value : out)
        if (!in.F32(value))
            return false;
    return true;
}

// A 16-bit count of records of recordBytes each, refused when the data is shorter.
bool ReadCount16(ByteReader& in, size_t recordBytes, uint16_t& count)
{
    return in.U16(count) && count <= in.Remaining() / recordBytes;
}

bool ReadVertices16(ByteReader& in, MeshData& mesh)
{
    uint16_t count = 0;
    if (!ReadCount16(in, kVertexBytes, count) || !ReadFloats(in, size_t{count} * 3, mesh.vertices))
        return false;
    mesh.vertexCount = count;
    return true;
}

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

bool FacesInRange(const std::vector<int32_t>& faces, int32_t vertexCount)
{
    return std::all_of(faces.begin(), faces.end(),
                       [vertexCount](int32_t corner) { return corner >= 0 && corner < vertexCount; });
}

void WidenBoxByVertices(MeshData& mesh)
{
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
        mesh.WidenBox({mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]});
}

// The corners' positions, face by face; faces must be in range.
std::vector<float> TrianglePositions(const std::vector<int32_t>& faces, const std::vector<float>& vertices)
{
    std::vector<float> positions;
    positions.reserve(faces.size() * 3);
    for (const int32_t corner : faces)
        for (size_t axis = 0; axis < 3; ++axis)
            positions.push_back(vertices[static_cast<size_t>(corner) * 3 + axis]);
    return positions;
}

// Names are NUL-terminated within their field; one that fills it is refused.
bool ReadTextureNames(ByteReader& in, size_t count, std::vector<std::string>& names)
{
    if (count > in.Remaining() / kNameFieldBytes)
        return false;
    names.clear();
    for (size_t i = 0; i < count; ++i) {
        uint8_t field[kNameFieldBytes];
        if (!in.Bytes(field))
            return false;
        const auto end = std::find(std::begin(field), std::end(field), uint8_t{0});
        if (end == std::end(field))
            return false;
        names.emplace_back(std::begin(field), end);
    }
    return true;
}

bool ReadFaceTextures(ByteReader& in, int32_t faceCount, bool withFlag, std::vector<FaceTextureIn>& out)
{
    const size_t recordBytes = 1 + (withFlag ? 1 : 0) + kUvBytes;
    if (static_cast<size_t>(faceCount) > in.Remaining() / recordBytes)
        return false;
    out.assign(static_cast<size_t>(faceCount), FaceTextureIn());
    for (FaceTextureIn& face : out) {
        uint8_t number = 0;
        if (!in.U8(number) || (withFlag && !in.U8(face.flag)))
            return false;
        face.number = static_cast<int8_t>(number);
        for (float& value : face.uv)
            if (!in.F32(value))
                return false;
    }
    return true;
}

// The model's folder: its path up to and including the last separator.
std::string TextureFolder(std::string_view modelPath)
{
    const size_t last = modelPath.find_last_of("\\/");
    return last == std::string_view::npos ? std::string() : std::string(modelPath.substr(0, last + 1));
}

void CreateTextures(MeshData& mesh, const std::vector<std::string>& names, std::string_view modelPath,
                    Texman& textures)
{
    const std::string folder = TextureFolder(modelPath);
    mesh.textureCount = static_cast<uint8_t>(names.size());
    for (const std::string& name : names) {
        MeshData::TextureRecord record;
        record.name = name;
        record.textureId = textures.CreateTexture(name, Texman::kBitmapTexture);
        record.imageHandle = textures.LoadTexture(folder + name, 0);
        // Once OpenGL holds the picture, the decoded image would only wait for the
        // level's end of loading, while every later model and picture is read.
        record.glName = textures.UploadAndFreeImage(true);
        MeshData::SetModelTextureParameters(record.glName);
        record.opaque = MeshData::TextureHasNoAlpha(record.glName);
        if (record.glName != 0)
            record.imageHandle = 0;
        mesh.textures.push_back(std::move(record));
    }
}

uint32_t GlNameOfTexture(const MeshData& mesh, int8_t number)
{
    if (number < 0 || static_cast<size_t>(number) >= mesh.textures.size())
        return 0;  // -1 means untextured; other numbers name no texture of the table
    return mesh.textures[static_cast<size_t>(number)].glName;
}

// Layer `layer` of the face records and texture coordinates. Version 512 marks all
// three corners; the others only the first, which is the one drawing reads.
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
        for (const float value : in.uv)
            uv.push_back(untextured ? 0.0f : value);
        const uint32_t glName = GlNameOfTexture(mesh, in.number);
        for (size_t corner = 0; corner < (allCorners ? 3u : 1u); ++corner) {
            MeshData::FaceTexture& record = records[face * 3 + corner];
            record.glName = glName;
            record.faceFlag = allCorners ? in.flag : 0;
        }
        records[face * 3].textureNumber = in.number;
    }
}

// A new run starts wherever a face's texture differs from the face before.
void BuildRuns(MeshData& mesh)
{
    mesh.runs.clear();
    const std::vector<MeshData::FaceTexture>& records = mesh.faceRecords[0];
    for (size_t face = 0; face * 3 < records.size(); ++face) {
        const bool sameAsBefore = face > 0 && records[face * 3].glName == records[(face - 1) * 3].glName;
        if (sameAsBefore && mesh.runs.back() < 0xFFFF)
            ++mesh.runs.back();
        else
            mesh.runs.push_back(1);
    }
}

// The textured tail shared by versions 256 and 4096: texture count, names, then one
// texture number and three (u, v) per face.
struct TexturedTail {
    std::vector<std::string> names;
    std::vector<FaceTextureIn> faces;
};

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

// The loose file, read whole in one go: models run to megabytes, and growing the
// buffer piece by piece costs more than the reader's own work.
bool ReadLooseFile(std::string_view path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (path.empty())
        return false;
    // A folder opens like a file and reports a nonsense size: only regular files count.
    std::error_code error;
    const std::string hostPath = PathResolver::Resolve(path);
    if (!fs::is_regular_file(hostPath, error))
        return false;
    const uintmax_t size = fs::file_size(hostPath, error);
    FILE* file = error ? nullptr : OpenGameFile(path, "rb");
    if (!file)
        return false;
    bytes.resize(static_cast<size_t>(size));
    const bool ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!ok)
        bytes.clear();
    return ok;
}

bool ReadV0Body(ByteReader& in, MeshData& mesh)
{
    int32_t vertexCount = 0;
    if (!in.Skip(kHeaderBytes + 1) || !in.I32(vertexCount) || vertexCount < 0 ||
        static_cast<size_t>(vertexCount) > in.Remaining() / kVertexBytes ||
        !ReadFloats(in, static_cast<size_t>(vertexCount) * 3, mesh.vertices))
        return false;
    int32_t faceCount = 0;
    if (!in.I32(faceCount) || faceCount < 0 || static_cast<size_t>(faceCount) > in.Remaining() / 12)
        return false;
    mesh.faces.resize(static_cast<size_t>(faceCount) * 3);
    for (int32_t& corner : mesh.faces)
        if (!in.I32(corner))
            return false;
    mesh.vertexCount = vertexCount;
    mesh.faceCount = faceCount;
    return FacesInRange(mesh.faces, vertexCount);
}

struct V512Tail {
    uint8_t layerCount = 0;
    std::vector<std::string> names;
    std::vector<std::vector<FaceTextureIn>> layers;
};

bool ReadV512Tail(ByteReader& in, int32_t faceCount, V512Tail& tail)
{
    uint8_t textureCount = 0;
    if (!in.U8(tail.layerCount) || !in.U8(textureCount) || !ReadTextureNames(in, textureCount, tail.names))
        return false;
    // The format holds at most four layers; only those are read.
    tail.layers.resize(std::min<size_t>(tail.layerCount, MeshData::kMaxLayers));
    for (std::vector<FaceTextureIn>& layer : tail.layers)
        if (!ReadFaceTextures(in, faceCount, true, layer))
            return false;
    return true;
}

bool ReadV512(std::span<const uint8_t> file, std::string_view path, MeshData& mesh, Texman& textures)
{
    ByteReader in(file);
    uint8_t flags = 0;
    if (!in.Skip(kHeaderBytes) || !in.U8(flags))
        return false;
    TakeFlags(flags, kFlagsLow3, mesh);
    if (!ReadVertices16(in, mesh) || !ReadFaces16(in, mesh) || !FacesInRange(mesh.faces, mesh.vertexCount))
        return false;
    WidenBoxByVertices(mesh);
    V512Tail tail;
    if (mesh.flags[kTexturedBit] && !ReadV512Tail(in, mesh.faceCount, tail))
        return false;
    if (mesh.flags[kNormalsBit] &&
        (static_cast<size_t>(mesh.faceCount) > in.Remaining() / kVertexBytes ||
         !ReadFloats(in, static_cast<size_t>(mesh.faceCount) * 3, mesh.faceNormals)))
        return false;
    if (mesh.flags[kTexturedBit]) {
        mesh.layerCount = static_cast<uint8_t>(tail.layers.size());
        CreateTextures(mesh, tail.names, path, textures);
        for (size_t layer = 0; layer < tail.layers.size(); ++layer)
            ApplyFaceTextures(mesh, layer, tail.layers[layer], true);
    }
    return true;
}

bool ReadV256(std::span<const uint8_t> file, std::string_view path, MeshData& mesh, Texman& textures)
{
    ByteReader in(file);
    uint8_t flags = 0;
    if (!in.Skip(kHeaderBytes) || !in.U8(flags))
        return false;
    TakeFlags(flags, kFlagsAll, mesh);
    if (!ReadVertices16(in, mesh) || !ReadFaces16(in, mesh) || !FacesInRange(mesh.faces, mesh.vertexCount))
        return false;
    WidenBoxByVertices(mesh);
    mesh.trianglePositions = TrianglePositions(mesh.faces, mesh.vertices);
    TexturedTail tail;
    if (!mesh.flags[kTexturedBit])
        return true;  // an untextured file ends with its faces
    if (!ReadTexturedTail(in, mesh.faceCount, tail))
        return false;
    ApplyTexturedTail(mesh, tail, path, textures);
    return true;
}

struct KeyFrameBody {
    uint8_t flags = 0;
    MeshData shared;  // face list, counts
    uint16_t frameCount = 0;
    std::vector<float> positions;  // every frame's vertices, frame after frame
    TexturedTail tail;
};

bool ReadKeyFrameBody(ByteReader& in, KeyFrameBody& body)
{
    uint16_t vertexCount = 0;
    if (!in.Skip(kHeaderBytes) || !in.U8(body.flags) || !in.U16(body.frameCount) || !ReadFaces16(in, body.shared) ||
        !in.U16(vertexCount))
        return false;
    if (size_t{body.frameCount} * vertexCount > in.Remaining() / kVertexBytes ||
        !ReadFloats(in, size_t{body.frameCount} * vertexCount * 3, body.positions))
        return false;
    body.shared.vertexCount = vertexCount;
    if (!FacesInRange(body.shared.faces, vertexCount))
        return false;
    return !(body.flags & (1u << kTexturedBit)) || ReadTexturedTail(in, body.shared.faceCount, body.tail);
}

void StartKeyFrames(KeyFrameModel& model, std::string_view path, std::string_view name)
{
    model.SetPathAndName(path, name);
    model.SetKind(ModelBase::kKeyFrameKind);
    model.ResetFrames(0);
}

// The model of a body read whole: its key frames, then frame 0's mesh and textures.
bool MakeKeyFrameModel(KeyFrameBody& body, std::string_view path, KeyFrameModel& model, Texman& textures,
                       KeyFramesInUse* inUse)
{
    std::vector<MeshData>& frames = model.ResetFrames(body.frameCount);
    if (frames.empty())
        return true;
    auto positions = std::make_shared<const KeyFramePositions>(std::move(body.positions),
                                                               static_cast<size_t>(body.shared.vertexCount) * 3);
    body.positions = {};  // every distinct frame is in the set now
    model.SetPositions(inUse ? inUse->positions.Share(path, std::move(positions)) : std::move(positions));
    MeshData& first = frames.front();
    TakeFlags(body.flags, kFlagsLow3, first);
    first.vertexCount = body.shared.vertexCount;
    first.faceCount = body.shared.faceCount;
    first.faces = std::move(body.shared.faces);
    if (first.flags[kTexturedBit])
        ApplyTexturedTail(first, body.tail, path, textures);
    first.FindEmptyFaces();
    if (inUse)
        model.ShareShape(inUse->shapes);
    return true;
}

struct Md2Header {
    int32_t version = 0;
    int32_t skinCount = 0;
    int32_t vertexCount = 0;
    int32_t triangleCount = 0;
    int32_t trianglesOffset = 0;
    int32_t framesOffset = 0;
};

bool ReadMd2Header(ByteReader& in, Md2Header& header)
{
    int32_t fields[kMd2HeaderFields] = {};
    for (int32_t& field : fields)
        if (!in.I32(field))
            return false;
    header.version = fields[1];
    header.skinCount = fields[5];
    header.vertexCount = fields[6];
    header.triangleCount = fields[8];
    header.trianglesOffset = fields[13];
    header.framesOffset = fields[14];
    return true;
}

// count records of recordBytes from offset, all inside the file.
bool BlockFits(size_t fileSize, int32_t offset, int32_t count, size_t recordBytes)
{
    return offset >= 0 && count >= 0 && static_cast<size_t>(offset) <= fileSize &&
           static_cast<size_t>(count) <= (fileSize - static_cast<size_t>(offset)) / recordBytes;
}

bool ReadMd2Body(std::span<const uint8_t> file, MeshData& mesh)
{
    ByteReader headerIn(file);
    Md2Header header;
    if (!ReadMd2Header(headerIn, header) || header.version != kMd2Version ||
        !BlockFits(file.size(), header.framesOffset, header.vertexCount, kVertexBytes) ||
        !BlockFits(file.size(), header.trianglesOffset, header.triangleCount, kMd2TriangleBytes))
        return false;
    ByteReader vertexIn(file.subspan(static_cast<size_t>(header.framesOffset)));
    if (!ReadFloats(vertexIn, static_cast<size_t>(header.vertexCount) * 3, mesh.vertices))
        return false;
    ByteReader triangleIn(file.subspan(static_cast<size_t>(header.trianglesOffset)));
    mesh.faces.clear();
    for (int32_t triangle = 0; triangle < header.triangleCount; ++triangle) {
        uint16_t corners[3] = {};
        if (!triangleIn.U16(corners[0]) || !triangleIn.U16(corners[1]) || !triangleIn.U16(corners[2]) ||
            !triangleIn.Skip(6))
            return false;
        mesh.faces.insert(mesh.faces.end(), std::begin(corners), std::end(corners));
    }
    mesh.vertexCount = header.vertexCount;
    mesh.faceCount = header.triangleCount;
    mesh.textureCount = static_cast<uint8_t>(header.skinCount & 0xFF);
    return FacesInRange(mesh.faces, mesh.vertexCount);
}

// Starts a static reader: path, name and a fresh empty mesh.
MeshData& StartStatic(StaticModel& model, std::string_view path, std::string_view name, int32_t kind)
{
    model.SetPathAndName(path, name);
    model.SetKind(kind);
    return model.ResetMesh();
}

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
    DataStream stream(bytes.data(), static_cast<int32_t>(std::min<size_t>(bytes.size(), INT32_MAX)));
    int32_t version = 0;
    uint8_t raw[4] = {};
    stream.Seek(4, 0);
    if (stream.Read(raw, 4, 1) == 1)
        version = static_cast<int32_t>(raw[0] | (raw[1] << 8) | (raw[2] << 16) | (static_cast<uint32_t>(raw[3]) << 24));
    return version;
}

}  // namespace

bool ReadModelFileBytes(std::string_view path, std::vector<uint8_t>& bytes)
{
    if (ReadLooseFile(path, bytes) || ContentFile::LoadArchived(path, ".\\Data.ccf", bytes))
        return true;
    if (!GameFileExists(path))
        MissingFiles::Note(path);
    return false;
}

bool LoadStaticModelFile(StaticModel& model, std::string_view path, std::string_view name, Texman& textures)
{
    if (path.empty())
        return false;
    std::vector<uint8_t> bytes;
    ReadModelFileBytes(path, bytes);
    model.SetPathAndName(path, name);
    switch (FileVersion(bytes)) {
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

bool LoadKeyFrameModelFile(KeyFrameModel& model, std::string_view path, std::string_view name, Texman& textures,
                           KeyFramesInUse* inUse)
{
    if (path.empty())
        return false;
    std::vector<uint8_t> bytes;
    ReadModelFileBytes(path, bytes);
    model.SetPathAndName(path, name);
    if (FileVersion(bytes) != 4096) {
        Refuse(path, "not a key-framed .c3d file");
        return false;
    }
    StartKeyFrames(model, path, name);
    ByteReader in(bytes);
    KeyFrameBody body;
    const bool read = ReadKeyFrameBody(in, body);
    bytes = {};  // all read: the file's megabytes go before the frames are laid out
    if (!read) {
        Refuse(path, "key-frame data runs past the file or its vertices");
        return false;
    }
    return MakeKeyFrameModel(body, path, model, textures, inUse);
}

bool ReadC3dV0(std::string_view path, std::string_view name, StaticModel& model)
{
    MeshData& mesh = StartStatic(model, path, name, ModelBase::kStaticKind);
    model.SetVersion(0);
    std::vector<uint8_t> bytes;
    if (!ReadLooseFile(path, bytes))
        return Finish(model, path, false, "no such file");
    ByteReader in(bytes);
    return Finish(model, path, ReadV0Body(in, mesh), "version-0 data runs past the file or its vertices");
}

bool ReadC3dV256(std::span<const uint8_t> file, std::string_view path, std::string_view name, StaticModel& model,
                 Texman& textures)
{
    MeshData& mesh = StartStatic(model, path, name, ModelBase::kStaticKind);
    model.SetVersion(256);
    return Finish(model, path, ReadV256(file, path, mesh, textures),
                  "version-256 data runs past the file or its vertices");
}

bool ReadC3dV512(std::string_view path, std::string_view name, StaticModel& model, Texman& textures)
{
    MeshData& mesh = StartStatic(model, path, name, ModelBase::kStaticKind);
    model.SetVersion(512);
    std::vector<uint8_t> bytes;
    if (!ReadLooseFile(path, bytes))
        return Finish(model, path, false, "no such file");
    return Finish(model, path, ReadV512(bytes, path, mesh, textures),
                  "version-512 data runs past the file or its vertices");
}

bool ReadC3dKeyFrames(std::span<const uint8_t> file, std::string_view path, std::string_view name,
                      KeyFrameModel& model, Texman& textures, KeyFramesInUse* inUse)
{
    StartKeyFrames(model, path, name);
    ByteReader in(file);
    KeyFrameBody body;
    if (!ReadKeyFrameBody(in, body)) {
        Refuse(path, "key-frame data runs past the file or its vertices");
        return false;
    }
    return MakeKeyFrameModel(body, path, model, textures, inUse);
}

bool ReadMd2Model(StaticModel& model, std::string_view path, std::string_view name, Texman&)
{
    MeshData& mesh = StartStatic(model, path, name, ModelBase::kMd2Kind);
    std::vector<uint8_t> bytes;
    if (!ReadLooseFile(path, bytes))
        return Finish(model, path, false, "no such file");
    return Finish(model, path, ReadMd2Body(bytes, mesh), "MD2-layout data is not version 8 or runs past the file");
}
