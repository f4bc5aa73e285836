/*
 * Turns the plain model structs into file bytes and puts such bytes on disk. WriteC3d writes a
 * nine-byte head (lead, version, flags) and then the body its version calls for. The helpers
 * append to one ByteWriter in turn, so the order of the calls is the file's layout and moving one
 * changes the format. Sizes that have to agree, such as a layer's entries and the face count, are
 * written as given and not checked.
 */
#include "tools/mkc3d/C3dWriter.h"

#include "Base/ByteWriter.h"

#include <algorithm>
#include <fstream>

namespace {

constexpr size_t kNameField = 128;
constexpr size_t kMd2HeaderBytes = 17 * 4;

void Vertex(ByteWriter& out, const C3dVertex& v)
{
    out.F32(v.x);
    out.F32(v.y);
    out.F32(v.z);
}

// Callers keep to 65535 vertices: the count is cut to 16 bits while every vertex is still written,
// so 65537 would be announced as 1.
void Vertices16(ByteWriter& out, const std::vector<C3dVertex>& vertices)
{
    out.U16(static_cast<uint16_t>(vertices.size()));
    for (const C3dVertex& v : vertices)
        Vertex(out, v);
}

void Faces16(ByteWriter& out, const std::vector<C3dFace>& faces)
{
    out.U16(static_cast<uint16_t>(faces.size()));
    for (const C3dFace& f : faces) {
        out.U16(f.a);
        out.U16(f.b);
        out.U16(f.c);
    }
}

// A 5-character name is followed by 123 zeros; one of 128 or more is cut to 128 and has no
// terminating zero.
void Names(ByteWriter& out, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        const size_t kept = std::min(name.size(), kNameField);
        out.Bytes({reinterpret_cast<const uint8_t*>(name.data()), kept});
        out.Zeros(kNameField - kept);
    }
}

// Writes no count of its own, so a layer needs exactly one entry per face or whatever follows is
// read from the wrong place. Texture -1 goes out as byte 255.
void FaceTextures(ByteWriter& out, const std::vector<C3dFaceTexture>& layer, bool withFlag)
{
    for (const C3dFaceTexture& face : layer) {
        out.U8(static_cast<uint8_t>(face.texture));
        if (withFlag)
            out.U8(face.flag);
        for (const float value : face.uv)
            out.F32(value);
    }
}

// The empty layer is static because a reference to it is returned and must outlive the call.
const std::vector<C3dFaceTexture>& FirstLayer(const C3dFile& model)
{
    static const std::vector<C3dFaceTexture> kNone;
    return model.layers.empty() ? kNone : model.layers.front();
}

void TexturedTail(ByteWriter& out, const C3dFile& model)
{
    out.U8(static_cast<uint8_t>(model.textureNames.size()));
    Names(out, model.textureNames);
    FaceTextures(out, FirstLayer(model), false);
}

void Version0(ByteWriter& out, const C3dFile& model)
{
    out.I32(static_cast<int32_t>(model.vertices.size()));
    for (const C3dVertex& v : model.vertices)
        Vertex(out, v);
    out.I32(static_cast<int32_t>(model.faces.size()));
    for (const C3dFace& f : model.faces) {
        out.I32(f.a);
        out.I32(f.b);
        out.I32(f.c);
    }
}

void Version256(ByteWriter& out, const C3dFile& model)
{
    Vertices16(out, model.vertices);
    Faces16(out, model.faces);
    if (model.Textured())
        TexturedTail(out, model);
}

void Version512(ByteWriter& out, const C3dFile& model)
{
    Vertices16(out, model.vertices);
    Faces16(out, model.faces);
    if (model.Textured()) {
        out.U8(static_cast<uint8_t>(model.layers.size()));
        out.U8(static_cast<uint8_t>(model.textureNames.size()));
        Names(out, model.textureNames);
        for (const std::vector<C3dFaceTexture>& layer : model.layers)
            FaceTextures(out, layer, true);
    }
    // Independent of the textured bit, and again without a count: one normal per face is expected.
    if (model.flags & 4)
        for (const C3dVertex& normal : model.faceNormals)
            Vertex(out, normal);
}

// The faces stand between the two counts and are stored once for all frames. The vertex count
// comes from frame 0 alone, so every frame must hold that many vertices in the same order;
// model.vertices is not used.
void Version4096(ByteWriter& out, const C3dFile& model)
{
    out.U16(static_cast<uint16_t>(model.frames.size()));
    Faces16(out, model.faces);
    out.U16(static_cast<uint16_t>(model.frames.empty() ? 0 : model.frames.front().size()));
    for (const std::vector<C3dVertex>& frame : model.frames)
        for (const C3dVertex& v : frame)
            Vertex(out, v);
    if (model.Textured())
        TexturedTail(out, model);
}

}  // namespace

std::vector<uint8_t> WriteC3d(const C3dFile& model)
{
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.U32(model.lead);
    out.I32(model.version);
    out.U8(model.flags);
    switch (model.version) {
    case 0:
        Version0(out, model);
        break;
    case 512:
        Version512(out, model);
        break;
    case 4096:
        Version4096(out, model);
        break;
    // Any other version number is still written in the head as it is, but gets the body of version
    // 256.
    default:
        Version256(out, model);
        break;
    }
    return bytes;
}

std::vector<uint8_t> WriteMd2Layout(const Md2File& model)
{
    // Header, then the triangles, then the vertices ("frames").
    const int32_t trianglesOffset = static_cast<int32_t>(kMd2HeaderBytes);
    // A triangle is six 16-bit numbers and a vertex three floats, 12 bytes either way. Two
    // triangles and four vertices give offsets 68 and 92 and an end of 140.
    const int32_t framesOffset = trianglesOffset + static_cast<int32_t>(model.triangles.size() * 12);
    const int32_t end = framesOffset + static_cast<int32_t>(model.vertices.size() * 12);
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    // Sections with nothing in them share the offset of the next one, and the single frame's size
    // is that of all the vertices.
    const int32_t header[17] = {
        model.identifier, model.version, 0, 0, static_cast<int32_t>(model.vertices.size() * 12), model.skinCount,
        static_cast<int32_t>(model.vertices.size()), 0, static_cast<int32_t>(model.triangles.size()), 0, 1,
        static_cast<int32_t>(kMd2HeaderBytes), trianglesOffset, trianglesOffset, framesOffset, end, end,
    };
    for (const int32_t field : header)
        out.I32(field);
    for (const auto& triangle : model.triangles)
        for (const uint16_t number : triangle)
            out.U16(number);
    for (const C3dVertex& v : model.vertices)
        Vertex(out, v);
    return bytes;
}

bool SaveBytes(const std::string& hostPath, const std::vector<uint8_t>& bytes)
{
    // An existing file is emptied first. If the open fails, the stream stays failed, the write
    // does nothing and the result is false.
    std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
