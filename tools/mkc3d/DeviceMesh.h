#pragma once
#include <functional>
#include <vector>

#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/ShapeBuilder.h"

// The devices' modelling vocabulary, shared by the device families' builders: the
// materials of the device atlas, a pose for a part's points, and the mesh a pose of a
// model is built in, turned into a static or a key-framed model file.
namespace DeviceShapes {

// The atlas's materials, in the order of its bands.
enum Material { Stone, Iron, Steel, Wood, Brass, White, Red, Rust };

struct Tri {
    Vec a, b, c;
    int material = 0;
    Vec inside;
};

// A transform applied to a part's points: rotation about x (degrees), then about z,
// then a move.
struct Pose {
    float tiltX = 0.0f;
    Vec move;
    float tiltZ = 0.0f;
    Vec Apply(Vec p) const;
};

// Triangles of one pose of a model; every pose of a key-framed model has the same
// triangles in the same order.
class DeviceMesh {
public:
    void Box(Vec min, Vec max, int material, const Pose& pose = {});
    // A four-sided spike from its base centre, pointing along +y (or -y when height < 0).
    void Spike(Vec base, float radius, float height, int material, const Pose& pose = {});
    // Upright bars from y0 to y1 along a line, `count` of them.
    void Bars(Vec from, Vec to, float y0, float y1, int count, float thickness, int material, const Pose& pose = {});
    // An upright prism of `sides` faces about the y axis from y0 up to y1.
    void Disc(float radius, float y0, float y1, int sides, int material);
    const std::vector<Tri>& Triangles() const { return m_tris; }

private:
    void Add(Vec a, Vec b, Vec c, int material, Vec inside, const Pose& pose);
    std::vector<Tri> m_tris;
};

C3dFile Static(const DeviceMesh& mesh);
// `frames` key frames (frame 0, never shown, is frame 1's pose); frame k of 1..N-1 is
// the pose at k.
C3dFile KeyFramed(int frames, const std::function<DeviceMesh(int frame)>& pose);
// 0 at frame 1, 1 at frame `full` and after.
float Progress(int frame, int full);

}  // namespace DeviceShapes
