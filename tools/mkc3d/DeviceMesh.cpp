/*
 * Turns boxes, spikes, bars and discs into triangles, and those into model files. A DeviceMesh
 * collects triangles already moved by their pose, each with a material and a point inside its
 * part. Static and KeyFramed pass them through AddTriangle, which uses that point to face them
 * outward and picks their band of the atlas. A still model keeps one vertex list, a key-framed one
 * a list per frame with shared faces.
 */
#include "tools/mkc3d/DeviceMesh.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>

#include "tools/mkc3d/DeviceShapes.h"

namespace DeviceShapes {

namespace {

void AddTriangle(C3dFile& model, Tri t, bool faces)
{
    Vec normal = Cross(Sub(t.b, t.a), Sub(t.c, t.a));
    const Vec centre{(t.a.x + t.b.x + t.c.x) / 3, (t.a.y + t.b.y + t.c.y) / 3, (t.a.z + t.b.z + t.c.z) / 3};
    // A normal pointing towards the inside point means the winding is inward, and swapping b and c
    // reverses it. The shape methods may therefore list corners in either direction. The inside
    // point is posed along with the triangle, so turning a part does not change the outcome.
    if (Dot(normal, Sub(centre, t.inside)) < 0) {
        std::swap(t.b, t.c);
        normal = Vec{-normal.x, -normal.y, -normal.z};
    }
    const uint16_t first = static_cast<uint16_t>(model.vertices.size());
    for (const Vec& v : {t.a, t.b, t.c})
        model.vertices.push_back({v.x, v.y, v.z});
    if (!faces)
        return;
    const bool lit = normal.y > 0.3f * std::sqrt(Dot(normal, normal)) || normal.x + normal.z > 0;
    // Iron (1) has bands 2 and 3. When lit, its v runs from 2.2 / 16 to 2.8 / 16, which stays
    // clear of the neighbouring bands.
    const int band = t.material * 2 + (lit ? 0 : 1);
    const float v0 = (static_cast<float>(band) + 0.2f) / kBands;
    const float v1 = (static_cast<float>(band) + 0.8f) / kBands;
    model.faces.push_back({first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
    model.layers[0].push_back({0, 0, {0.1f, v0, 0.9f, v0, 0.5f, v1}});
}

C3dFile Textured()
{
    C3dFile model;
    model.flags = 2;
    model.textureNames = {std::string(kAtlas)};
    model.layers.resize(1);
    return model;
}

}  // namespace

// The turns are about the origin and come before the move, so a part is modelled round its pivot.
// With tiltX = 90 the point (0, 1, 0) goes to (0, 0, 1).
Vec Pose::Apply(Vec p) const
{
    const float r = tiltX * std::numbers::pi_v<float> / 180.0f;
    const Vec turned{p.x, p.y * std::cos(r) - p.z * std::sin(r), p.y * std::sin(r) + p.z * std::cos(r)};
    const float q = tiltZ * std::numbers::pi_v<float> / 180.0f;
    const Vec rolled{turned.x * std::cos(q) - turned.y * std::sin(q), turned.x * std::sin(q) + turned.y * std::cos(q),
                     turned.z};
    return {rolled.x + move.x, rolled.y + move.y, rolled.z + move.z};
}

void DeviceMesh::Box(Vec min, Vec max, int material, const Pose& pose)
{
    const Vec in{(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2};
    // Bits 0, 1 and 2 of k pick the max in x, y and z: corner 5 is (max.x, min.y, max.z).
    const auto corner = [&](int k) {
        return Vec{(k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z};
    };
    // Each row goes round the edge of its side, so its first and third corners form the diagonal
    // that both triangles share.
    static constexpr int kSides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 2, 6, 4},
                                         {1, 3, 7, 5}, {2, 3, 7, 6}, {0, 1, 5, 4}};
    for (const auto& side : kSides) {
        Add(corner(side[0]), corner(side[1]), corner(side[2]), material, in, pose);
        Add(corner(side[0]), corner(side[2]), corner(side[3]), material, in, pose);
    }
}

void DeviceMesh::Spike(Vec base, float radius, float height, int material, const Pose& pose)
{
    const Vec tip{base.x, base.y + height, base.z};
    // A quarter of the way from base to tip lies inside the spike for a negative height too.
    const Vec in{base.x, base.y + height * 0.25f, base.z};
    const Vec ring[4] = {{base.x + radius, base.y, base.z}, {base.x, base.y, base.z + radius},
                         {base.x - radius, base.y, base.z}, {base.x, base.y, base.z - radius}};
    for (int i = 0; i < 4; ++i)
        Add(ring[i], ring[(i + 1) % 4], tip, material, in, pose);
}

void DeviceMesh::Bars(Vec from, Vec to, float y0, float y1, int count, float thickness, int material,
                      const Pose& pose)
{
    for (int i = 0; i < count; ++i) {
        // A single bar stands at the midpoint; three bars get t = 0, 0.5 and 1.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        const float x = from.x + (to.x - from.x) * t, z = from.z + (to.z - from.z) * t;
        Box({x - thickness, y0, z - thickness}, {x + thickness, y1, z + thickness}, material, pose);
    }
}

void DeviceMesh::Disc(float radius, float y0, float y1, int sides, int material)
{
    const Vec in{0.0f, (y0 + y1) / 2, 0.0f};
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec p0{radius * std::cos(a0), 0.0f, radius * std::sin(a0)};
        const Vec p1{radius * std::cos(a1), 0.0f, radius * std::sin(a1)};
        Add({0.0f, y1, 0.0f}, {p0.x, y1, p0.z}, {p1.x, y1, p1.z}, material, in, {});
        Add({0.0f, y0, 0.0f}, {p0.x, y0, p0.z}, {p1.x, y0, p1.z}, material, in, {});
        Add({p0.x, y0, p0.z}, {p1.x, y0, p1.z}, {p1.x, y1, p1.z}, material, in, {});
        Add({p0.x, y0, p0.z}, {p1.x, y1, p1.z}, {p0.x, y1, p0.z}, material, in, {});
    }
}

void DeviceMesh::Add(Vec a, Vec b, Vec c, int material, Vec inside, const Pose& pose)
{
    m_tris.push_back({pose.Apply(a), pose.Apply(b), pose.Apply(c), material, pose.Apply(inside)});
}

C3dFile Static(const DeviceMesh& mesh)
{
    C3dFile model = Textured();
    for (const Tri& t : mesh.Triangles())
        AddTriangle(model, t, true);
    return model;
}

C3dFile KeyFramed(int frames, const std::function<DeviceMesh(int frame)>& pose)
{
    C3dFile model = Textured();
    model.version = 4096;
    for (int frame = 0; frame < frames; ++frame) {
        C3dFile one = Textured();
        // Frames 0 and 1 both ask for pose 1. The mesh is held in a variable because Triangles()
        // returns a reference into it.
        const DeviceMesh mesh = pose(frame == 0 ? 1 : frame);
        for (const Tri& t : mesh.Triangles())
            AddTriangle(one, t, frame == 0);
        // Faces and bands are taken from frame 0 alone, so a part keeps the lit or shaded band of
        // pose 1 however it turns later.
        if (frame == 0) {
            model.faces = one.faces;
            model.layers = one.layers;
        }
        model.frames.push_back(one.vertices);
    }
    return model;
}

float Progress(int frame, int full)
{
    // Keeps full = 1 from dividing by zero. With full = 12, frame 6 gives 5/11 and frame 0 is
    // clamped from -1/11 to 0.
    if (full <= 1)
        return 1.0f;
    const float t = static_cast<float>(frame - 1) / static_cast<float>(full - 1);
    return std::fmin(std::fmax(t, 0.0f), 1.0f);
}

}  // namespace DeviceShapes
