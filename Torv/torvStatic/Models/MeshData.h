#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "torvStatic/Maths/Vector3.h"

class BufferObject;
class PositionBuffer;

// One mesh of a model as the model files give it. Which reader fills which field is
// the readers' business; drawing needs only the triangle positions and, for textured
// meshes, the texture coordinates, face texture records and runs.
class MeshData {
public:
    static constexpr size_t kMaxLayers = 4;
    // The most corners one draw call sends. The software driver's vertex stage takes a
    // buffer for each call's shaded corners (70 to 130 bytes a corner) and frees it after;
    // past 128 KB the sanitizer build maps fresh pages for it and unmaps them on every
    // call, which cost a whole-program test more than the drawing itself. Longer runs
    // go in pieces of whole triangles: the same triangles in the same order.
    static constexpr size_t kMaxCornersPerDraw = 768;

    // The texture a face draws with, kept for each of its three corners.
    struct FaceTexture {
        uint32_t glName = 0;
        int32_t textureNumber = 0;
        uint8_t faceFlag = 0;
        bool operator==(const FaceTexture&) const = default;
    };
    // Consecutive faces: the first and how many.
    struct FaceStretch {
        uint32_t first = 0;
        uint32_t count = 0;
        bool operator==(const FaceStretch&) const = default;
    };
    // Fewer empty faces than this in a row are drawn with the rest: the driver drops an
    // empty face for less than a draw call more costs it.
    static constexpr uint32_t kFewestEmptyFacesLeftOut = 32;
    // One texture of the mesh as the Texman gave it.
    struct TextureRecord {
        std::string name;
        uint32_t glName = 0;
        int32_t textureId = 0;
        uint32_t imageHandle = 0;
        // The picture has no alpha (every texel fully covers): drawn in a colour of alpha
        // one, blending would give the pixels it gives without.
        bool opaque = false;
    };

    Vector3 GetSize() const { return m_boxSize; }
    void GetSizeXYZ(float& x, float& y, float& z) const;
    Vector3 GetHalfExtent() const { return m_halfSize; }
    void GetHalfExtentXYZ(float& x, float& y, float& z) const;

    // Widens the box (which always holds the origin) by a point, then updates the
    // size and half size.
    void WidenBox(const Vector3& point);
    Vector3 BoxMin() const { return m_boxMin; }
    Vector3 BoxMax() const { return m_boxMax; }

    // Gives a texture the sampling every model texture draws with (edges clamped,
    // mipmapped). Texture parameters belong to the texture object, so this is done once,
    // when the model's textures are made, not per draw. A texture a game object points
    // faces at (a puzzle's picture) is not the mesh's own and is given them when drawn.
    // Nothing for 0 (no texture, or no GL context at load).
    static void SetModelTextureParameters(uint32_t glName);
    // Whether the texture holds no alpha (an opaque picture is uploaded without); false
    // for 0. Binds the texture.
    static bool TextureHasNoAlpha(uint32_t glName);
    // Whether every face draws with an opaque picture of its own or none: in a colour of
    // alpha one the mesh covers whatever it is drawn over. A face pointed at a texture not
    // the mesh's own (a puzzle's picture) may show anything.
    bool DrawsOpaque() const;

    // Whether the two meshes draw alike: every field but the textures' ids and image
    // handles, which belong to whichever model loaded them (their OpenGL names, which
    // Texman shares between loads of one picture, must match).
    bool SameShapeAs(const MeshData& other) const;

    // Draws faceCount triangles from `positions` (9 floats a face) with this mesh's
    // texture coordinates, face records and runs: a key-framed model draws every pose
    // with frame 0's textures. A run binds the texture of its first face. `uv`, when
    // given, are the corners' texture coordinates in place of the mesh's own.
    void DrawTriangles(const std::vector<float>& positions, const std::vector<float>* uv = nullptr) const;
    // The same from positions already in a buffer object (a static mesh's own).
    void DrawTriangles(const PositionBuffer& positions) const;
    // The same from vertices each with its own texture coordinates (u, v), three of them
    // named a face in `corners`: faces that meet share their corners' vertices.
    void DrawIndexedTriangles(const std::vector<float>& positions, const std::vector<float>& uv,
                              const std::vector<uint32_t>& corners) const;
    // The same with the vertices' positions and texture coordinates and the faces'
    // corners (32 bits each) all in buffer objects: a draw then sends the driver nothing.
    void DrawIndexedTriangles(const BufferObject& positions, const BufferObject& uv,
                              const BufferObject& corners) const;
    // Finds `emptyFaces` from `faces`.
    void FindEmptyFaces();
    // Whether OpenGL's state lets opaque triangles go in any order and leave the same
    // pixels: no blending or stencil counts, the depth test on (less, or less or equal)
    // with depth writes, so each triangle keeps or loses a pixel by its own depth.
    static bool DrawOrderCannotShow();

    std::array<uint8_t, 4> flags{};  // F0..F3; F1: textured; F2 (version 512): normals follow
    int32_t vertexCount = 0;
    int32_t faceCount = 0;
    uint8_t textureCount = 0;
    uint8_t layerCount = 0;
    std::vector<float> vertices;           // x, y, z per vertex
    std::vector<int32_t> faces;            // a, b, c per face
    std::vector<float> trianglePositions;  // the corners' x, y, z: 9 floats a face
    std::array<std::vector<float>, kMaxLayers> texCoords;         // u, v per corner, per layer
    std::array<std::vector<FaceTexture>, kMaxLayers> faceRecords;  // 3 per face, per layer
    std::vector<TextureRecord> textures;
    std::vector<uint16_t> runs;  // faces in each run of consecutive faces with one texture
    std::vector<float> faceNormals;  // x, y, z per face (version 512)
    // The stretches, in order, of at least kFewestEmptyFacesLeftOut faces whose three
    // corners name one vertex: they cover no pixel in any frame, and a draw leaves them
    // out. A creature's model has them to hold the places before the faces the game
    // finds by number.
    std::vector<FaceStretch> emptyFaces;

private:
    // Where a draw reads what the vertex array does not hold: the texture coordinates
    // (from memory, from a buffer object, or none) and the faces' corners (in place,
    // from memory, or from a buffer object).
    struct RunSources {
        const float* uv = nullptr;
        const BufferObject* uvBuffer = nullptr;
        const uint32_t* corners = nullptr;
        const BufferObject* cornerBuffer = nullptr;
    };

    // A run as drawn: its faces and the texture its first face names.
    struct Run {
        size_t firstFace = 0;
        size_t length = 0;
        uint32_t glName = 0;
        size_t group = 0;  // the place of its texture's runs in the drawing order
    };

    size_t DrawnFaceCount() const;
    // Puts a run in the drawing order in the pieces between the empty stretches it meets;
    // `empty` is the first stretch not yet passed, kept from run to run.
    void AddRunLeavingOutEmptyFaces(size_t firstFace, size_t length, uint32_t glName, size_t& empty) const;
    // The texture coordinates per corner a draw in place reads: `uv` when given, the
    // mesh's own otherwise; null when there are too few for faceTotal faces.
    const float* CornerCoordinates(size_t faceTotal, const std::vector<float>* uv) const;
    // The runs over the vertex array, each binding its texture. Where the order of the
    // triangles cannot show in the pixels, the runs of one texture are drawn one after
    // another, those of the texture already bound first: the software driver validates
    // its texturing state afresh at the first draw after every change of the bound
    // texture (meshes drawn one after another often share textures: bricks, cards).
    void DrawRuns(size_t faceTotal, const RunSources& sources) const;
    static bool SeveralTextures(const std::vector<Run>& order);
    static void GroupByTexture(std::vector<Run>& order, uint32_t bound);
    // `count` faces from `firstFace` on, with whatever texture is bound.
    static void DrawFaces(size_t firstFace, size_t count, const RunSources& sources);
    bool IsOwnTexture(uint32_t glName) const;

    Vector3 m_boxMin{0.0f, 0.0f, 0.0f};
    Vector3 m_boxMax{0.0f, 0.0f, 0.0f};
    Vector3 m_boxSize{0.0f, 0.0f, 0.0f};
    Vector3 m_halfSize{0.0f, 0.0f, 0.0f};
    mutable std::vector<Run> m_drawOrder;  // the runs as the last draw drew them
};
