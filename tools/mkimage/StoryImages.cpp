/*
 * Paints two story pages as stacks of layers on a canvas whose x and y both run from -1 to 1, with
 * y pointing up. MakeStoryPicture picks a page, and the page function draws from the sky forward,
 * so the order of its calls decides what hides what. Shapes and colours travel as small functions
 * of a point; those that Sky and Hills return capture their settings by value, because they
 * outlive the call that made them.
 */
#include "tools/mkimage/StoryImages.h"

#include "tools/mkimage/Canvas.h"

#include <cmath>

namespace {

// From `top` at the top edge to `bottom` at the bottom edge.
Paint Sky(Rgba top, Rgba bottom)
{
    return [top, bottom](float, float y) {
        const float t = (1.0f - y) * 0.5f;
        return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                    1.0f};
    };
}

// Rolling hills whose crest lies near `height`.
Inside Hills(float height, float phase)
{
    return [height, phase](float x, float y) {
        return y <= height + 0.08f * std::sin(x * 3.1f + phase) + 0.05f * std::sin(x * 7.3f + phase * 2.0f);
    };
}

// The glowing marsh water below `level`, brighter in bands like ripples.
void Marsh(Canvas& canvas, float level)
{
    canvas.Draw([level](float, float y) { return y <= level; }, [level](float x, float y) {
        const float ripple = 0.5f + 0.5f * std::sin(y * 40.0f + std::sin(x * 5.0f) * 2.0f);
        // Depth runs from 0 at the waterline to 1 at the bottom edge, so `level` must stay above
        // -1. A full ripple has green 0.7 at the surface and fades to 0.35 at the bottom.
        const float depth = (level - y) / (level + 1.0f);
        return Rgba{0.05f + 0.1f * ripple, 0.35f + 0.35f * ripple * (1.0f - depth), 0.25f + 0.1f * ripple, 1.0f};
    });
}

// A Wumpet's face: a green disc with two eyes and a mouth, `r` across, at (cx, cy).
void WumpetFace(Canvas& canvas, float cx, float cy, float r, float aspect)
{
    // `r` is the radius, in units of y. Scaling x by the aspect keeps the disc round: in a picture
    // twice as wide as high, r = 0.2 reaches 0.1 to each side in x.
    const auto at = [=](float dx, float dy, float radius) {
        return [=](float x, float y) {
            const float ex = (x - cx) * aspect - dx * r, ey = y - cy - dy * r;
            return ex * ex + ey * ey <= radius * radius * r * r;
        };
    };
    canvas.Draw(at(0, 0, 1.08f), kOutline);
    canvas.Draw(at(0, 0, 1.0f), Lit({90, 200, 90}));
    for (float side : {-1.0f, 1.0f}) {
        canvas.Draw(at(0.35f * side, 0.2f, 0.25f), Rgba{1, 1, 1, 1});
        canvas.Draw(at(0.35f * side, 0.15f, 0.11f), kOutline);
    }
    canvas.Draw(at(0, -0.45f, 0.18f), Rgba{0.4f, 0.05f, 0.08f, 1});
}

// A cage: a dark roof and floor with bars between, from (x0, y0) to (x1, y1).
void Cage(Canvas& canvas, float x0, float y0, float x1, float y1, int bars)
{
    const Rgba iron{0.22f, 0.2f, 0.24f, 1.0f};
    const float slab = (y1 - y0) * 0.1f;
    canvas.Draw(Box(x0 - 0.02f, y1 - slab, x1 + 0.02f, y1), iron);
    canvas.Draw(Box(x0 - 0.02f, y0, x1 + 0.02f, y0 + slab), iron);
    // A `bars` of 9 means nine gaps and ten bars, since both ends get one. Zero would divide by
    // zero.
    for (int i = 0; i <= bars; ++i) {
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(bars);
        canvas.Draw(Box(x - 0.008f, y0, x + 0.008f, y1), Rgba{0.45f, 0.42f, 0.48f, 1.0f});
    }
}

void NightOverTheMarsh(Canvas& canvas, float aspect)
{
    canvas.Draw(Box(-1, -1, 1, 1), Sky({0.02f, 0.03f, 0.12f, 1}, {0.1f, 0.25f, 0.3f, 1}));
    // Fractional parts of two different multiples scatter the stars without a random generator, so
    // the picture is the same each run. Star 1 lands at x = 0.236, y = 0.531.
    for (int i = 0; i < 40; ++i) {
        const float x = std::fmod(static_cast<float>(i) * 0.6180339f, 1.0f) * 2.0f - 1.0f;
        const float y = 0.2f + std::fmod(static_cast<float>(i) * 0.4142136f, 1.0f) * 0.8f;
        canvas.Draw(Disc(x, y, 0.006f), Rgba{1, 1, 0.9f, 0.9f});
    }
    const auto moon = [aspect](float r) {
        return [aspect, r](float x, float y) { return (x - 0.65f) * (x - 0.65f) * aspect * aspect + (y - 0.65f) * (y - 0.65f) <= r * r; };
    };
    canvas.Draw(moon(0.3f), Rgba{0.9f, 0.95f, 0.8f, 0.15f});
    canvas.Draw(moon(0.18f), Rgba{0.95f, 0.95f, 0.85f, 1});
    canvas.Draw(Hills(-0.1f, 0.0f), Rgba{0.04f, 0.08f, 0.1f, 1});
    Marsh(canvas, -0.45f);
    canvas.Draw(Box(-0.6f, -0.55f, 0.2f, -0.42f), Rgba{0.12f, 0.1f, 0.08f, 1});  // the bank
    // Drawn before the cage so that the bars pass in front.
    WumpetFace(canvas, -0.2f, -0.12f, 0.22f, aspect);
    Cage(canvas, -0.45f, -0.45f, 0.05f, 0.2f, 9);
}

void DawnOnTheRoad(Canvas& canvas, float aspect)
{
    canvas.Draw(Box(-1, -1, 1, 1), Sky({0.3f, 0.2f, 0.45f, 1}, {0.95f, 0.6f, 0.35f, 1}));
    const auto sun = [aspect](float r) {
        return [aspect, r](float x, float y) { return (x + 0.1f) * (x + 0.1f) * aspect * aspect + (y + 0.05f) * (y + 0.05f) <= r * r; };
    };
    canvas.Draw(sun(0.35f), Rgba{1, 0.85f, 0.5f, 0.3f});
    canvas.Draw(sun(0.2f), Rgba{1, 0.9f, 0.6f, 1});
    // Leaves only the sun's upper rim and part of its halo showing: the crest there is about 0.1
    // high and the sun's top is at 0.15.
    canvas.Draw(Hills(0.0f, 1.7f), Rgba{0.2f, 0.15f, 0.25f, 1});
    Marsh(canvas, -0.2f);
    // The road narrows towards the horizon.
    canvas.Draw([](float x, float y) { return y <= -0.2f && std::abs(x - 0.2f * (y + 1.0f)) <= 0.06f + 0.5f * (-0.2f - y); },
                [](float, float y) { return Rgba{0.55f + 0.2f * y, 0.45f + 0.15f * y, 0.32f, 1}; });
    for (int i = 0; i < 3; ++i) {
        const float x = 0.3f + 0.15f * static_cast<float>(i);
        Cage(canvas, x - 0.05f, -0.22f, x + 0.05f, -0.05f, 4);
    }
    for (int i = 0; i < 5; ++i) {
        const float y = -0.3f - 0.12f * static_cast<float>(i);
        // Gems alternate between the two sides of the road's centre line, further out as they near
        // the viewer: the first lies at x = 0.14 + 0.065, the last at 0.044 + 0.089.
        const float x = 0.2f * (y + 1.0f) + (i % 2 == 0 ? 0.1f : -0.1f) * (1.0f - 0.5f * (y + 1.0f));
        canvas.Draw(Disc(x, y, 0.02f + 0.006f * static_cast<float>(i)), Rgba{0.4f, 0.95f, 1.0f, 1});
    }
    WumpetFace(canvas, -0.05f, -0.75f, 0.2f, aspect);
}

}  // namespace

// `height` must not be zero. A page added here must also be let through by the range check in
// mkimage's Story.
std::optional<RgbaImage> MakeStoryPicture(int page, int width, int height)
{
    Canvas canvas(width, height);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    switch (page) {
    case 1: NightOverTheMarsh(canvas, aspect); return canvas.Image();
    case 2: DawnOnTheRoad(canvas, aspect); return canvas.Image();
    default: return std::nullopt;
    }
}
