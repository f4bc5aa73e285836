#include "tools/mkc3d/MiniGameShapes.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "Base/Content/MiniGameContent.h"
#include "tools/mkc3d/ShapeBuilder.h"

namespace {

enum Material { Stone, Walkway, Metal, Door, Seat, Fur, Wing, Kiosk };

namespace Seq = MiniGameContent::Sequence;
namespace Desk = MiniGameContent::Kiosk;

constexpr float kPi = std::numbers::pi_v<float>;

Shape NewShape()
{
    return Shape(MiniGameShapes::kAtlas, MiniGameShapes::kBands);
}

// `frames` key frames; frame 0 (never shown) is frame 1's pose. Every pose adds the
// same faces in the same order, so one face list serves them all.
C3dFile KeyFramed(unsigned frames, const std::function<void(Shape&, unsigned frame)>& pose)
{
    Shape first = NewShape();
    pose(first, 1);
    C3dFile model = first.Take();
    model.version = 4096;
    model.frames.clear();
    for (unsigned frame = 0; frame < frames; ++frame) {
        Shape one = NewShape();
        pose(one, frame == 0 ? 1 : frame);
        model.frames.push_back(one.Take().vertices);
    }
    model.vertices.clear();
    return model;
}

// A straight path piece 12.5 square with its walls, and the seat's pedestal in the middle.
C3dFile MachineBody()
{
    Shape s = NewShape();
    s.Box({-3.75f, -0.5f, -6.25f}, {3.75f, 0.0f, 6.25f}, Walkway);
    for (float side : {-1.0f, 1.0f}) {
        const float inner = 3.75f * side, outer = 6.25f * side;
        s.Box({std::fmin(inner, outer), -0.5f, -6.25f}, {std::fmax(inner, outer), 1.6f, 6.25f}, Stone);
        s.Box({std::fmin(inner, outer) + 0.4f * (side < 0 ? 1.0f : 0.0f), 1.6f, -2.0f},
              {std::fmax(inner, outer) - 0.4f * (side > 0 ? 1.0f : 0.0f), 4.5f, 2.0f}, Metal);
    }
    s.Box({-0.9f, 0.0f, -0.9f}, {0.9f, 3.9f, 0.9f}, Metal);
    s.Box({-1.2f, 3.9f, -1.2f}, {1.2f, 4.3f, 1.2f}, Seat);
    return s.Take();
}

// One of the eight doors about the seat, standing at +z; it sinks into the floor.
C3dFile MachineDoor()
{
    return KeyFramed(Seq::kDoor.frames, [](Shape& s, unsigned frame) {
        const float open = std::fmin(static_cast<float>(frame - 1) / 6.0f, 1.0f);
        const float drop = open * 4.3f;
        s.Box({-1.15f, -drop, 2.85f}, {1.15f, 4.0f - drop, 3.15f}, Door);
        s.Box({-1.15f, 4.0f - drop, 2.8f}, {1.15f, 4.25f - drop, 3.2f}, Metal);
    });
}

C3dFile BatBody()
{
    Shape s = NewShape();
    s.Box({-0.3f, -0.25f, -0.55f}, {0.3f, 0.25f, 0.45f}, Fur);
    return s.Take();
}

C3dFile BatHead()
{
    Shape s = NewShape();
    s.Box({-0.22f, -0.2f, -0.15f}, {0.22f, 0.22f, 0.25f}, Fur);
    for (float side : {-1.0f, 1.0f})  // the ears
        s.Box({0.08f * side - 0.06f, 0.22f, -0.05f}, {0.08f * side + 0.06f, 0.42f, 0.05f}, Fur);
    return s.Take();
}

C3dFile BatLegs()
{
    Shape s = NewShape();
    for (float side : {-1.0f, 1.0f})
        s.Box({0.15f * side - 0.05f, -0.5f, -0.05f}, {0.15f * side + 0.05f, 0.0f, 0.05f}, Metal);
    return s.Take();
}

// Two wings beating once over key frames 1 to 22.
C3dFile BatWings()
{
    return KeyFramed(Seq::kBatWings.frames, [](Shape& s, unsigned frame) {
        const float beat = std::sin(2.0f * kPi * static_cast<float>(frame - 1) / 21.0f);
        for (float side : {-1.0f, 1.0f}) {
            const float tipY = 0.7f * beat;
            const Vec root{0.3f * side, 0.0f, 0.0f};
            const Vec tip{1.6f * side, tipY, -0.1f};
            const Vec back{0.9f * side, tipY * 0.5f, -0.6f};
            const Vec front{0.9f * side, tipY * 0.6f, 0.4f};
            s.Triangle(root, front, tip, Wing, {0.9f * side, tipY - 1.0f, 0.0f});
            s.Triangle(root, tip, back, Wing, {0.9f * side, tipY - 1.0f, 0.0f});
        }
    });
}

C3dFile KioskBody()
{
    Shape s = NewShape();
    s.Box({-0.7f, 0.0f, -0.5f}, {0.7f, 0.3f, 0.5f}, Stone);
    s.Box({-0.25f, 0.3f, -0.25f}, {0.25f, 2.2f, 0.25f}, Metal);
    s.Box({-0.9f, 2.2f, -0.15f}, {0.9f, 3.4f, 0.15f}, Kiosk);
    return s.Take();
}

// The button on the kiosk's front, swelling and shrinking over its frames.
C3dFile KioskButton()
{
    return KeyFramed(Desk::kButton.frames, [](Shape& s, unsigned frame) {
        const float grow = 0.05f * std::sin(kPi * static_cast<float>(frame - 1) / 7.0f);
        const float half = 0.2f + grow;
        s.Box({-half, 1.7f - half, 0.25f}, {half, 1.7f + half, 0.35f + grow}, Seat);
    });
}

}  // namespace

std::optional<C3dFile> MiniGameShapes::Named(std::string_view name)
{
    if (name == Seq::kBody.file)
        return MachineBody();
    if (name == Seq::kDoor.file)
        return MachineDoor();
    if (name == Seq::kBatBody.file)
        return BatBody();
    if (name == Seq::kBatHead.file)
        return BatHead();
    if (name == Seq::kBatLegs.file)
        return BatLegs();
    if (name == Seq::kBatWings.file)
        return BatWings();
    if (name == Desk::kBody.file)
        return KioskBody();
    if (name == Desk::kButton.file)
        return KioskButton();
    return std::nullopt;
}
