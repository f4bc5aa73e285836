/*
 * Loads key-framed .c3d models, reading and checking the whole body before building frames from
 * it. LoadKeyFrameModelFile starts from a path and ReadC3dKeyFrames from bytes in memory; both
 * then go through StartKeyFrames, ReadKeyFrameBody and MakeKeyFrameModel. Positions of all frames
 * go to the model as one set, while faces, flags and textures are put on frame 0 alone. When
 * `inUse` is given, positions and shape are shared through it.
 */
#include "torvStatic/Models/ModelFiles.h"

#include "torvStatic/Models/ModelFileRecords.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/KeyFramesInUse.h"

#include <memory>
#include <span>
#include <utility>
#include <vector>

// The key-framed .c3d version 4096: every frame's vertices over one face list.
namespace ModelFileRecords {
namespace {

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
    // The counts are held against the bytes left before any floats are read, so a damaged count
    // cannot ask for a huge array. Widening to size_t matters, as two 16-bit counts can multiply
    // past int's range. 10 frames of 200 vertices make 2000 positions, or 6000 floats.
    if (size_t{body.frameCount} * vertexCount > in.Remaining() / kVertexBytes ||
        !ReadFloats(in, size_t{body.frameCount} * vertexCount * 3, body.positions))
        return false;
    body.shared.vertexCount = vertexCount;
    // The faces come before the vertex count in the file, so their indices can only be checked
    // here.
    if (!FacesInRange(body.shared.faces, vertexCount))
        return false;
    // Without the textured bit the body is complete at this point; with it, the tail must be
    // readable too.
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
    // A file with no frames loads as a model without any; returning here keeps front() from being
    // called on an empty vector.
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
    // Moves the face list out of `body`, which no longer holds it afterwards.
    first.faces = std::move(body.shared.faces);
    if (first.flags[kTexturedBit])
        ApplyTexturedTail(first, body.tail, path, textures);
    first.FindEmptyFaces();
    // Comes last, when frame 0 has its faces and textures in place.
    if (inUse)
        model.ShareShape(inUse->shapes);
    return true;
}

}  // namespace
}  // namespace ModelFileRecords

bool LoadKeyFrameModelFile(KeyFrameModel& model, std::string_view path, std::string_view name, Texman& textures,
                           KeyFramesInUse* inUse)
{
    using namespace ModelFileRecords;
    std::vector<uint8_t> bytes;
    if (!StartLoad(model, path, name, bytes))
        return false;
    if (FileVersion(bytes) != 4096) {
        Refuse(path, "not a key-framed .c3d file");
        return false;
    }
    // Comes after the version check, so a file of another version is refused before this resets
    // the frames.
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

// `file` must start at the .c3d header, which ReadKeyFrameBody skips. The version is not checked
// here, so the caller must have done that. On failure the model keeps the path, name and kind set
// by StartKeyFrames.
bool ReadC3dKeyFrames(std::span<const uint8_t> file, std::string_view path, std::string_view name,
                      KeyFrameModel& model, Texman& textures, KeyFramesInUse* inUse)
{
    using namespace ModelFileRecords;
    StartKeyFrames(model, path, name);
    ByteReader in(file);
    KeyFrameBody body;
    if (!ReadKeyFrameBody(in, body)) {
        Refuse(path, "key-frame data runs past the file or its vertices");
        return false;
    }
    return MakeKeyFrameModel(body, path, model, textures, inUse);
}
