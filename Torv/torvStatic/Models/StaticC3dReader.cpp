/*
 * Parses the static .c3d layouts into a StaticModel's mesh. Each public reader resets the model
 * through StartStatic, sets its version, parses in strict file order with a ByteReader and passes
 * the outcome to Finish. The first read that fails gives up the whole file. Textures are created
 * after the last read, so a file refused half way has made none.
 */
#include "torvStatic/Models/ModelFiles.h"

#include "torvStatic/Models/ModelFileRecords.h"
#include "torvStatic/Models/StaticModel.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

// The static .c3d versions: 0 (plain vertices and faces), 256 (textured, one layer)
// and 512 (up to four layers and face normals).
namespace ModelFileRecords {
namespace {

bool ReadV0Body(ByteReader& in, MeshData& mesh)
{
    int32_t vertexCount = 0;
    // Skips nine bytes: the header and the byte where the other two versions keep their flags. The
    // count is checked by division against the bytes left before the floats are read, so a huge
    // count can't overflow a multiplication: with 120 bytes left, at most 120 / 12 = 10 vertices
    // pass.
    if (!in.Skip(kHeaderBytes + 1) || !in.I32(vertexCount) || vertexCount < 0 ||
        static_cast<size_t>(vertexCount) > in.Remaining() / kVertexBytes ||
        !ReadFloats(in, static_cast<size_t>(vertexCount) * 3, mesh.vertices))
        return false;
    int32_t faceCount = 0;
    // A face here is three 4-byte corner indices, hence 12 bytes; the check also bounds the resize
    // below.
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

// Holds the textured part of a version-512 file until the normals behind it have been read too,
// since those can still get the file refused.
struct V512Tail {
    uint8_t layerCount = 0;
    std::vector<std::string> names;
    std::vector<std::vector<FaceTextureIn>> layers;
};

// Reads the layer count, the texture count, the names, then one block of face records per layer: 2
// layers over 10 faces make 20 records. A layer count of 0 still reads the names.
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
    // A normal is three floats per face, the same size as a vertex, hence kVertexBytes: 50 faces
    // need 600 bytes.
    if (mesh.flags[kNormalsBit] &&
        (static_cast<size_t>(mesh.faceCount) > in.Remaining() / kVertexBytes ||
         !ReadFloats(in, static_cast<size_t>(mesh.faceCount) * 3, mesh.faceNormals)))
        return false;
    if (mesh.flags[kTexturedBit]) {
        // Taken from the layers read, not from the file's byte: a file that says 6 gives 4.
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
    // Looks each corner up in the vertices, so it must come after FacesInRange. Two faces give 6
    // corners, 18 floats. StaticModel draws from this list; ReadV512 builds none, as only version
    // 256 is drawn.
    mesh.trianglePositions = TrianglePositions(mesh.faces, mesh.vertices);
    TexturedTail tail;
    if (!mesh.flags[kTexturedBit])
        return true;  // an untextured file ends with its faces
    if (!ReadTexturedTail(in, mesh.faceCount, tail))
        return false;
    ApplyTexturedTail(mesh, tail, path, textures);
    return true;
}

}  // namespace
}  // namespace ModelFileRecords

bool ReadC3dV0(std::string_view path, std::string_view name, StaticModel& model)
{
    using namespace ModelFileRecords;
    // Comes before the file is opened, so even a missing file clears the old geometry and sets the
    // new path and name.
    MeshData& mesh = StartStatic(model, path, name, ModelBase::kStaticKind);
    model.SetVersion(0);
    std::vector<uint8_t> bytes;
    if (!ReadLooseFile(path, bytes))
        return Finish(model, path, false, "no such file");
    ByteReader in(bytes);
    return Finish(model, path, ReadV0Body(in, mesh), "version-0 data runs past the file or its vertices");
}

// Parses the caller's bytes instead of opening the path, which lets this version come out of the
// archive as well.
bool ReadC3dV256(std::span<const uint8_t> file, std::string_view path, std::string_view name, StaticModel& model,
                 Texman& textures)
{
    using namespace ModelFileRecords;
    MeshData& mesh = StartStatic(model, path, name, ModelBase::kStaticKind);
    model.SetVersion(256);
    return Finish(model, path, ReadV256(file, path, mesh, textures),
                  "version-256 data runs past the file or its vertices");
}

bool ReadC3dV512(std::string_view path, std::string_view name, StaticModel& model, Texman& textures)
{
    using namespace ModelFileRecords;
    MeshData& mesh = StartStatic(model, path, name, ModelBase::kStaticKind);
    model.SetVersion(512);
    std::vector<uint8_t> bytes;
    if (!ReadLooseFile(path, bytes))
        return Finish(model, path, false, "no such file");
    return Finish(model, path, ReadV512(bytes, path, mesh, textures),
                  "version-512 data runs past the file or its vertices");
}
