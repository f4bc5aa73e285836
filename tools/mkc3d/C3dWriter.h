#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The game's model files as plain data, and their bytes. Written from the format:
// little-endian fields, 16-bit counts and vertex numbers in versions 256, 512 and
// 4096, texture names in 128-byte fields. The writer writes what it is given, so
// tests can also make files a reader must refuse.
struct C3dVertex {
    float x = 0, y = 0, z = 0;
};

struct C3dFace {
    uint16_t a = 0, b = 0, c = 0;
};

// One face's texture in one layer: the texture's number in the name table (-1 for
// none), the face flag (version 512 only) and (u, v) for corners a, b, c.
struct C3dFaceTexture {
    int8_t texture = -1;
    uint8_t flag = 0;
    std::array<float, 6> uv{};
};

struct C3dFile {
    int32_t version = 256;        // 0, 256, 512 or 4096
    uint32_t lead = 0;            // the first four bytes, which no reader examines
    uint8_t flags = 0;            // bit 1: textured; bit 2 (version 512): face normals follow
    std::vector<C3dVertex> vertices;             // versions 0, 256, 512
    std::vector<std::vector<C3dVertex>> frames;  // version 4096: frame 0 first
    std::vector<C3dFace> faces;
    std::vector<std::string> textureNames;  // 128 bytes each; 128 or more characters fill the field
    std::vector<std::vector<C3dFaceTexture>> layers;  // one per face each; 256 and 4096 use layer 0
    std::vector<C3dVertex> faceNormals;                // version 512 with bit 2
    bool Textured() const { return (flags & 2) != 0; }
};

// The MD2-layout mesh as the game reads it: float vertices at the frames offset and
// triangles of three vertex and three texture-coordinate numbers.
struct Md2File {
    int32_t identifier = 0x32504449;  // "IDP2"
    int32_t version = 8;
    int32_t skinCount = 0;
    std::vector<C3dVertex> vertices;
    std::vector<std::array<uint16_t, 6>> triangles;  // a, b, c, then texture-coordinate numbers
};

std::vector<uint8_t> WriteC3d(const C3dFile& model);
std::vector<uint8_t> WriteMd2Layout(const Md2File& model);
// Writes bytes to a file on this host. False when it could not be written whole.
bool SaveBytes(const std::string& hostPath, const std::vector<uint8_t>& bytes);
