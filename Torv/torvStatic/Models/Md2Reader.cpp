/*
 * Reads a loose file into a static model's mesh: header first, then the vertex block and the
 * triangle block it points to. Both blocks are checked against the file size before either is
 * read. The outcome, good or bad, is handed to Finish together with the message for a failure.
 */
#include "torvStatic/Models/ModelFiles.h"

#include "torvStatic/Models/ModelFileRecords.h"
#include "torvStatic/Models/StaticModel.h"

#include <iterator>
#include <span>
#include <vector>

// Meshes laid out with the MD2 header: the first frame's vertices and the triangles.
namespace ModelFileRecords {
namespace {

constexpr int32_t kMd2Version = 8;
constexpr size_t kMd2HeaderFields = 17;
constexpr size_t kMd2TriangleBytes = 12;  // uint16 a, b, c and texture-coordinate numbers a, b, c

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
    // All 17 fields must be there, 68 bytes, though only six are kept; a shorter file fails here.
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
    // The offset is compared first so that the subtraction cannot wrap, and dividing avoids a
    // product that could overflow. In a 100-byte file, offset 40 leaves 60 bytes, room for 5
    // records of 12.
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
    // subspan needs an offset within the file, which BlockFits has established above.
    ByteReader vertexIn(file.subspan(static_cast<size_t>(header.framesOffset)));
    if (!ReadFloats(vertexIn, static_cast<size_t>(header.vertexCount) * 3, mesh.vertices))
        return false;
    ByteReader triangleIn(file.subspan(static_cast<size_t>(header.trianglesOffset)));
    mesh.faces.clear();
    for (int32_t triangle = 0; triangle < header.triangleCount; ++triangle) {
        uint16_t corners[3] = {};
        // The three corner numbers take 6 of a triangle's 12 bytes; the skip passes the
        // texture-coordinate numbers to reach the next triangle.
        if (!triangleIn.U16(corners[0]) || !triangleIn.U16(corners[1]) || !triangleIn.U16(corners[2]) ||
            !triangleIn.Skip(6))
            return false;
        mesh.faces.insert(mesh.faces.end(), std::begin(corners), std::end(corners));
    }
    mesh.vertexCount = header.vertexCount;
    mesh.faceCount = header.triangleCount;
    mesh.textureCount = static_cast<uint8_t>(header.skinCount & 0xFF);
    // On false the mesh may already be partly or wholly filled, so the result has to be looked at
    // before the mesh is used.
    return FacesInRange(mesh.faces, mesh.vertexCount);
}

}  // namespace
}  // namespace ModelFileRecords

bool ReadMd2Model(StaticModel& model, std::string_view path, std::string_view name, Texman&)
{
    using namespace ModelFileRecords;
    MeshData& mesh = StartStatic(model, path, name, ModelBase::kMd2Kind);
    std::vector<uint8_t> bytes;
    if (!ReadLooseFile(path, bytes))
        return Finish(model, path, false, "no such file");
    return Finish(model, path, ReadMd2Body(bytes, mesh), "MD2-layout data is not version 8 or runs past the file");
}
