/*
 * Draws icons chosen by name and strips of seven-segment digits, all on a Canvas. For an icon, a
 * table maps the name to a drawer function, which paints on a fresh square canvas in the colour
 * given. Drawers paint back to front, so the order of their calls decides what stays visible: dark
 * outlines first, then colour, then highlights or a strike. For digits, one table of edges both
 * places the glyphs in the strip and answers callers who ask where a digit lies, which keeps the
 * two in agreement.
 */
#include "tools/mkimage/HudImages.h"

#include "tools/mkimage/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// Has to run after the icon is finished, since it paints over it. The white stroke on the wider
// dark one leaves a rim of 0.05 on each side.
void Strike(Canvas& canvas)
{
    canvas.Draw(Stroke(-0.75f, 0.75f, 0.75f, -0.75f, 0.14f), kOutline);
    canvas.Draw(Stroke(-0.75f, 0.75f, 0.75f, -0.75f, 0.09f), Of({255, 255, 255}));
}

void Heart(Canvas& canvas, Rgb colour)
{
    const auto heart = [](float grow) -> Inside {
        return [grow](float x, float y) {
            // The point is scaled instead of the curve, so a larger grow shrinks s and enlarges
            // the heart: 0.82 for the fill, 0.89 for the outline.
            const float s = 1.0f / (0.82f + grow);
            const float hx = x * s * 1.25f, hy = (y + 0.1f) * s * 1.25f;
            // The heart curve (x² + y² - 1)³ - x²y³ = 0; points at or below zero are inside.
            const float q = hx * hx + hy * hy - 1.0f;
            return q * q * q - hx * hx * hy * hy * hy <= 0.0f;
        };
    };
    Outlined(canvas, heart, Lit(colour));
    canvas.Draw(Disc(-0.35f, 0.3f, 0.13f), Rgba{1, 1, 1, 0.55f});
}

// The colour is ignored, as the scale has its own; the parameter is there to fit the Drawer
// signature.
void Gauge(Canvas& canvas, Rgb)
{
    // 0 degrees (full health) at the top, 135 degrees clockwise (none) at the end.
    canvas.Draw(Disc(0, 0, 0.98f), Rgba{0.05f, 0.05f, 0.08f, 0.7f});
    canvas.Draw([](float x, float y) {
        // The last degree before the top belongs to the band as well, so its start is not cut off
        // exactly at the vertical.
        const float d = x * x + y * y, b = Bearing(x, y);
        return d >= 0.62f * 0.62f && d <= 0.86f * 0.86f && (b <= 135.0f || b >= 359.0f);
    }, [](float x, float y) {
        // Without the case for 359 and up, that sliver would clamp to 1 and show a red line beside
        // the green start.
        const float b = Bearing(x, y), t = b >= 359.0f ? 0.0f : std::min(b / 135.0f, 1.0f);
        // t = 0 gives a green of (0.2, 0.85, 0.15) and t = 1 a red of (1.0, 0.15, 0.15).
        return Rgba{0.2f + 0.8f * t, 0.85f - 0.7f * t, 0.15f, 1.0f};
    });
    canvas.Draw(Disc(0, 0, 0.12f), Rgba{0.85f, 0.85f, 0.85f, 1.0f});
}

void ClockFace(Canvas& canvas, Rgb colour)
{
    canvas.Draw(Disc(0, 0, 0.98f), kOutline);
    canvas.Draw(Disc(0, 0, 0.9f), [colour](float x, float y) {
        return Of(colour, 1.0f - 0.25f * std::sqrt(x * x + y * y) + 0.1f * y);
    });
    for (int mark = 0; mark < 12; ++mark) {
        // With sine for x and cosine for y the angle runs clockwise from the top: mark 3 points to
        // (1, 0), the right.
        const float a = 2.0f * kPi * static_cast<float>(mark) / 12.0f;
        // Every third mark starts further in and is thicker, which sets the quarters apart.
        const float inner = mark % 3 == 0 ? 0.62f : 0.72f;
        canvas.Draw(Stroke(std::sin(a) * inner, std::cos(a) * inner, std::sin(a) * 0.82f, std::cos(a) * 0.82f,
                           mark % 3 == 0 ? 0.05f : 0.03f),
                    kOutline);
    }
}

void Compass(Canvas& canvas, Rgb colour)
{
    canvas.Draw(Ring(0, 0, 0.86f, 0.96f), Of(colour));
    // Mark 0 is left out because the north pointer takes its place.
    for (int mark = 1; mark < 8; ++mark) {
        const float a = 2.0f * kPi * static_cast<float>(mark) / 8.0f;
        canvas.Draw(Stroke(std::sin(a) * 0.72f, std::cos(a) * 0.72f, std::sin(a) * 0.86f, std::cos(a) * 0.86f, 0.03f),
                    Of(colour, 0.8f));
    }
    // The north pointer: a triangle at the top.
    canvas.Draw([](float x, float y) { return y <= 0.98f && y >= 0.62f && std::abs(x) <= (0.98f - y) * 0.45f; },
                Of({255, 80, 60}));
}

void Lock(Canvas& canvas, Rgb colour)
{
    // The shackle is the upper half of a ring. The body is painted after it and reaches up to
    // 0.05, so it covers the ring's cut ends.
    canvas.Draw([](float x, float y) { return y >= 0.0f && x * x + y * y >= 0.3f * 0.3f && x * x + y * y <= 0.5f * 0.5f; },
                Lit(colour));
    canvas.Draw(Box(-0.62f, -0.8f, 0.62f, 0.05f), kOutline);
    canvas.Draw(Box(-0.55f, -0.73f, 0.55f, -0.02f), Lit(colour));
    canvas.Draw(Disc(0, -0.3f, 0.11f), kOutline);
    canvas.Draw(Box(-0.04f, -0.6f, 0.04f, -0.3f), kOutline);
}

void Help(Canvas& canvas, Rgb colour)
{
    const Paint paint = Lit(colour);
    canvas.Draw([](float x, float y) {
        // The hook of the question mark runs clockwise from the left over the top to 160 degrees,
        // leaving the lower left open. The stroke below starts close to where it ends.
        const float d = x * x + (y - 0.35f) * (y - 0.35f), b = Bearing(x, y - 0.35f);
        return d >= 0.22f * 0.22f && d <= 0.42f * 0.42f && (b >= 270.0f || b <= 160.0f);
    }, paint);
    canvas.Draw(Stroke(0.12f, 0.0f, 0.0f, -0.2f, 0.1f), paint);
    canvas.Draw(Disc(0.0f, -0.58f, 0.13f), paint);
}

void Button(Canvas& canvas, Rgb colour)
{
    // The band between 0.5 and 0.66 is never painted, so it stays transparent between ring and
    // knob.
    canvas.Draw(Ring(0, 0, 0.66f, 0.86f), Lit(colour));
    canvas.Draw(Disc(0, 0, 0.5f), Lit(colour));
    canvas.Draw(Disc(-0.15f, 0.15f, 0.12f), Rgba{1, 1, 1, 0.6f});
}

void Bomb(Canvas& canvas, Rgb colour)
{
    // The body sits left of and below the middle to leave room for the fuse and its spark at the
    // top right.
    Outlined(canvas, [](float grow) { return Disc(-0.08f, -0.15f, 0.6f + grow); }, Lit(colour));
    canvas.Draw(Stroke(0.28f, 0.3f, 0.55f, 0.62f, 0.06f), Lit(colour));
    canvas.Draw(Disc(0.62f, 0.7f, 0.14f), Rgba{1.0f, 0.8f, 0.2f, 1.0f});
}

void NoJump(Canvas& canvas, Rgb colour)
{
    // The arrow head narrows from a half width of 0.52 at its base to 0 at y = 0.8. The shaft
    // reaches up to 0.2, into the head, so no gap shows.
    canvas.Draw([](float x, float y) { return y <= 0.8f && y >= 0.15f && std::abs(x) <= (0.8f - y) * 0.8f; },
                Lit(colour));
    canvas.Draw(Box(-0.15f, -0.75f, 0.15f, 0.2f), Lit(colour));
    Strike(canvas);
}

void Bolt(Canvas& canvas, Rgb colour)
{
    const std::array<std::array<float, 2>, 4> zigzag = {{{0.3f, 0.85f}, {-0.25f, 0.0f}, {0.25f, 0.0f}, {-0.3f, -0.85f}}};
    // All outline strokes come before any coloured one; drawn segment by segment, the outline of
    // the next would cut across the colour at each corner.
    for (float w : {0.2f, 0.13f})
        for (size_t i = 0; i + 1 < zigzag.size(); ++i)
            canvas.Draw(Stroke(zigzag[i][0], zigzag[i][1], zigzag[i + 1][0], zigzag[i + 1][1], w),
                        w > 0.15f ? kOutline : Of(colour));
}

void Cross(Canvas& canvas, Rgb colour)
{
    // The disc is always off-white; the colour given goes to the cross alone.
    Outlined(canvas, [](float grow) { return Disc(0, 0, 0.8f + grow); }, Lit({245, 245, 240}));
    canvas.Draw(Box(-0.5f, -0.16f, 0.5f, 0.16f), Lit(colour));
    canvas.Draw(Box(-0.16f, -0.5f, 0.16f, 0.5f), Lit(colour));
}

void Wumpet(Canvas& canvas, Rgb colour)
{
    Outlined(canvas, [](float grow) { return Disc(0, -0.05f, 0.8f + grow); }, Lit(colour));
    for (float side : {-1.0f, 1.0f}) {
        canvas.Draw(Disc(0.28f * side, 0.18f, 0.2f), Of({255, 255, 255}));
        // The pupils sit 0.03 lower than the whites, so the eyes look slightly down.
        canvas.Draw(Disc(0.28f * side, 0.15f, 0.09f), kOutline);
    }
    canvas.Draw([](float x, float y) {
        const float d = x * x + (y + 0.1f) * (y + 0.1f);
        // Only the ring's part below -0.25 is kept, an arc with its ends up: a smile.
        return y < -0.25f && d >= 0.3f * 0.3f && d <= 0.4f * 0.4f;
    }, kOutline);
}

void Times(Canvas& canvas, Rgb colour)
{
    // Width is the outer loop so that both dark diagonals lie under both coloured ones; s flips
    // the direction of the diagonal.
    for (float w : {0.2f, 0.13f})
        for (float s : {-1.0f, 1.0f})
            canvas.Draw(Stroke(-0.55f, 0.55f * s, 0.55f, -0.55f * s, w), w > 0.15f ? kOutline : Of(colour));
}

void Dot(Canvas& canvas, Rgb colour)
{
    Outlined(canvas, [](float grow) { return Disc(0, 0, 0.8f + grow); }, Lit(colour));
    canvas.Draw(Disc(-0.25f, 0.25f, 0.2f), Rgba{1, 1, 1, 0.5f});
}

// Two dots one above the other, as the countdowns put between minutes and seconds.
void Colon(Canvas& canvas, Rgb colour)
{
    // With the rim each dot reaches 0.29 from its centre, so a gap of 0.26 stays open between the
    // two.
    for (float y : {-0.42f, 0.42f})
        Outlined(canvas, [y](float grow) { return Disc(0, y, 0.22f + grow); }, Lit(colour));
}

// A row of eight teeth hanging from the gum along the top.
void Teeth(Canvas& canvas, Rgb colour)
{
    canvas.Draw(Box(-1, 0.7f, 1, 1), Rgba{0.55f, 0.1f, 0.15f, 1.0f});
    canvas.Draw([](float x, float y) {
        // Spreads the width over 0 to 8, one unit a tooth; the fraction is the place within the
        // tooth.
        const float cell = (x + 1.0f) * 4.0f;
        const float across = std::abs(cell - std::floor(cell) - 0.5f) * 2.0f;  // 0 mid-tooth, 1 between
        // The lower edge is a parabola, from -0.9 at mid-tooth up to 0.6 between two teeth. The
        // upper limit of 0.72 overlaps the gum, which starts at 0.7.
        return y <= 0.72f && y >= -0.9f + 1.5f * across * across;
    }, [colour](float x, float y) {
        const float cell = (x + 1.0f) * 4.0f;
        return Of(colour, 1.0f - 0.35f * std::abs(cell - std::floor(cell) - 0.4f) - 0.1f * (0.7f - y));
    });
}

// A four-pointed star with a bright middle.
void Sparkle(Canvas& canvas, Rgb colour)
{
    canvas.Draw([](float x, float y) {
        const float ax = std::abs(x), ay = std::abs(y);
        // The edge curves inward: it reaches 1 along the axes but only (0.25, 0.25) on the
        // diagonals, which makes the four points.
        return std::sqrt(ax) + std::sqrt(ay) <= 1.0f;
    }, [colour](float x, float y) { return Of(colour, 1.3f - 0.5f * std::sqrt(x * x + y * y)); });
    canvas.Draw(Disc(0, 0, 0.18f), Rgba{1, 1, 1, 0.9f});
}

void Bar(Canvas& canvas, Rgb colour)
{
    // Covers the whole picture, with the light rising from 0.6 at the bottom to 1.1 at the top.
    canvas.Draw(Box(-1, -1, 1, 1), [colour](float, float y) { return Of(colour, 0.6f + 0.5f * (y + 1.0f) * 0.5f); });
}

// Segments a to g of a seven-segment glyph, as strokes in a cell from -1 to 1.
constexpr std::array<std::array<float, 4>, 7> kSegments = {{
    {-0.55f, 0.8f, 0.55f, 0.8f},     // a top
    {0.7f, 0.68f, 0.7f, 0.08f},      // b upper right
    {0.7f, -0.08f, 0.7f, -0.68f},    // c lower right
    {-0.55f, -0.8f, 0.55f, -0.8f},   // d bottom
    {-0.7f, -0.08f, -0.7f, -0.68f},  // e lower left
    {-0.7f, 0.68f, -0.7f, 0.08f},    // f upper left
    {-0.55f, 0.0f, 0.55f, 0.0f},     // g middle
}};
// One entry a digit, in which bit s switches on kSegments[s]. The segments' order and these bits
// have to change together.
constexpr std::array<uint8_t, 10> kLit = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Left and right edges in 1024ths, digits 0 to 9, per display.
constexpr std::array<std::array<float, 20>, 6> kEdges = {{
    {24, 88, 128, 192, 232, 296, 336, 400, 436, 500, 540, 604, 644, 708, 748, 812, 852, 916, 956, 1020},
    {28, 92, 128, 192, 232, 296, 332, 396, 436, 500, 540, 604, 640, 704, 744, 808, 844, 908, 948, 1012},
    {24, 88, 130, 194, 230, 294, 332, 396, 436, 500, 538, 602, 640, 704, 744, 808, 844, 908, 944, 1008},
    {24, 88, 130, 194, 230, 294, 336, 400, 440, 504, 546, 610, 648, 712, 752, 816, 856, 920, 960, 1024},
    {24, 92, 128.24f, 192.24f, 226, 290, 328, 392, 432, 496, 534, 598, 636, 700, 740, 804, 840, 904, 944, 1008},
    {18, 82, 118, 182, 222, 286, 322, 386, 426, 490, 530, 594, 630, 694, 734, 798, 834, 898, 938, 1002},
}};

}  // namespace

// The name has to match exactly, case included; any other gives nullopt.
std::optional<DigitStrip> DigitStripNamed(std::string_view name)
{
    constexpr std::pair<std::string_view, DigitStrip> kNames[] = {
        {"pucount", DigitStrip::PowerUpCount}, {"lives", DigitStrip::Lives},         {"clock", DigitStrip::Clock},
        {"bonus", DigitStrip::BonusClock},     {"bottombar", DigitStrip::BottomBar}, {"score", DigitStrip::Score},
    };
    for (const auto& [text, strip] : kNames)
        if (text == name)
            return strip;
    return std::nullopt;
}

// The strip's enum value picks the row of kEdges, so both must keep the same order. The digit has
// to be 0 to 9, as nothing checks it here. Digit 3 reads entries 6 and 7, which are 336 and 400 in
// the first row.
float DigitLeft(DigitStrip strip, int digit)
{
    return kEdges[static_cast<size_t>(strip)][static_cast<size_t>(digit) * 2];
}

float DigitRight(DigitStrip strip, int digit)
{
    return kEdges[static_cast<size_t>(strip)][static_cast<size_t>(digit) * 2 + 1];
}

RgbaImage MakeDigitStrip(DigitStrip strip, Rgb colour)
{
    Canvas canvas(kDigitStripWidth, kDigitStripHeight);
    constexpr float kPixelsPerUnit = kDigitStripWidth / 1024.0f;  // the tables count in 1024ths
    for (int digit = 0; digit < 10; ++digit) {
        // The glyph's cell in the canvas's -1..1 across the whole strip.
        const float left = DigitLeft(strip, digit) / 512.0f - 1.0f, right = DigitRight(strip, digit) / 512.0f - 1.0f;
        // Edges of 24 and 88 become -0.953 and -0.828, so that glyph has its middle at -0.891 and
        // a half width of 0.0625.
        const float middle = (left + right) / 2.0f, half = (right - left) / 2.0f;
        // The first pass lays down the outlines of all lit segments and the second their colour,
        // so no outline covers a neighbouring segment.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t s = 0; s < kSegments.size(); ++s) {
                if (!(kLit[static_cast<size_t>(digit)] & (1u << s)))
                    continue;
                const auto& seg = kSegments[s];
                // Narrow glyphs: x scaled to the cell, y to the picture's height.
                const float w = pass == 0 ? 0.16f : 0.1f;
                const Inside stroke = Stroke(seg[0], seg[1], seg[2], seg[3], w);
                const Rgba paint = pass == 0 ? kOutline : Of(colour);
                // Maps the canvas point back into the segment's own cell. The factor 0.9 puts the
                // glyph's edges at 0.9 there, just outside the 0.86 that the outer segments reach
                // with their outline. The column range spares testing the whole strip for every
                // segment; the extra columns make up for truncation, and Draw clamps the range to
                // the canvas.
                canvas.Draw([&](float x, float y) { return stroke((x - middle) / half * 0.9f, y * 1.05f); },
                            [paint](float, float) { return paint; },
                            static_cast<int>(DigitLeft(strip, digit) * kPixelsPerUnit) - 1,
                            static_cast<int>(DigitRight(strip, digit) * kPixelsPerUnit) + 2);
            }
    }
    return canvas.Image();
}

// An arrow pointing at `bearing` degrees clockwise from up, outlined.
void Arrow(Canvas& canvas, Rgb colour, float bearing)
{
    const float r = bearing * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const auto arrow = [c, s](float grow) -> Inside {
        return [c, s, grow](float x, float y) {
            // At a bearing of 90 degrees u is -y and v is x, so the point (0.78, 0) on the right
            // is taken for the tip.
            const float u = x * c - y * s, v = x * s + y * c;  // the point, the arrow turned upright
            const bool shaft = std::fabs(u) <= 0.16f + grow && v >= -0.72f - grow && v <= 0.1f;
            // The head tapers from a half width of 0.56 at its base to 0 at the tip. The shaft
            // runs on to 0.1, inside the head, so the two join.
            const bool head = v >= 0.0f - grow && v <= 0.78f + grow && std::fabs(u) <= (0.78f + grow - v) * 0.72f;
            return shaft || head;
        };
    };
    Outlined(canvas, arrow, Lit(colour));
}

// A Drawer has no room for a bearing, so each of the eight directions has a function of its own
// that fixes it.
void ArrowUp(Canvas& canvas, Rgb colour) { Arrow(canvas, colour, 0.0f); }
void ArrowUpRight(Canvas& canvas, Rgb colour) { Arrow(canvas, colour, 45.0f); }
void ArrowRight(Canvas& canvas, Rgb colour) { Arrow(canvas, colour, 90.0f); }
void ArrowDownRight(Canvas& canvas, Rgb colour) { Arrow(canvas, colour, 135.0f); }
void ArrowDown(Canvas& canvas, Rgb colour) { Arrow(canvas, colour, 180.0f); }
void ArrowDownLeft(Canvas& canvas, Rgb colour) { Arrow(canvas, colour, 225.0f); }
void ArrowLeft(Canvas& canvas, Rgb colour) { Arrow(canvas, colour, 270.0f); }
void ArrowUpLeft(Canvas& canvas, Rgb colour) { Arrow(canvas, colour, 315.0f); }

// A round face with two eyes and a mouth that curves up (smile) or down.
void Face(Canvas& canvas, Rgb colour, bool smile)
{
    Outlined(canvas, [](float grow) { return Disc(0, 0, 0.82f + grow); }, Lit(colour));
    for (float side : {-1.0f, 1.0f})
        canvas.Draw(Disc(0.3f * side, 0.25f, 0.12f), kOutline);
    // The smile is the lower arc of a ring centred at 0.05, the frown the upper arc of one centred
    // at -0.75. The two centres bring both mouths to about the same height below the eyes.
    const float centre = smile ? 0.05f : -0.75f;
    canvas.Draw([smile, centre](float x, float y) {
        const float d = x * x + (y - centre) * (y - centre);
        return d >= 0.38f * 0.38f && d <= 0.5f * 0.5f && (smile ? y < centre - 0.15f : y > centre + 0.15f);
    }, kOutline);
}

void Smiley(Canvas& canvas, Rgb colour) { Face(canvas, colour, true); }
void Unhappy(Canvas& canvas, Rgb colour) { Face(canvas, colour, false); }

// A dark disc struck through twice: the icon that must not be pressed.
void Doom(Canvas& canvas, Rgb colour)
{
    Outlined(canvas, [](float grow) { return Disc(0, 0, 0.82f + grow); }, Lit(colour));
    // Both dark strokes go down before the white ones, so the white cross has no dark line through
    // its middle.
    for (float w : {0.24f, 0.14f}) {
        const Rgba paint = w > 0.2f ? kOutline : Rgba{1, 1, 1, 1};
        canvas.Draw(Stroke(-0.45f, -0.45f, 0.45f, 0.45f, w), paint);
        canvas.Draw(Stroke(-0.45f, 0.45f, 0.45f, -0.45f, w), paint);
    }
}

// A bat's wing membrane, see-through, scalloped along its trailing edge.
void Wing(Canvas& canvas, Rgb colour)
{
    const Paint paint = Lit(colour);
    // The lower edge hangs to -0.55 where the sine is zero, at the middle and near 0.67 on either
    // side, and rises to -0.25 between.
    canvas.Draw([](float x, float y) { return y <= 0.85f && y >= -0.55f + 0.3f * std::fabs(std::sin(x * 4.7f)); },
                [paint](float x, float y) {
                    Rgba c = paint(x, y);
                    // Lit returns opaque colours, so the see-through alpha is set afterwards; Draw
                    // still scales it down along the smoothed edge.
                    c.a = 0.8f;
                    return c;
                });
}

// A medal on its ribbon: two ribbon tails in the top third, a disc with a raised rim lit
// from the top left around a face of the flat colour given, and a five-pointed star
// struck into the face.
void Medal(Canvas& canvas, Rgb colour)
{
    const Rgba ribbonLight{0.16f, 0.3f, 0.72f, 1.0f}, ribbonDark{0.75f, 0.12f, 0.14f, 1.0f};
    for (float side : {-1.0f, 1.0f}) {
        const auto tail = [side](float x, float y) {
            // Mirroring x lets one test serve both tails. Each leans inward on its way down, so
            // they cross near the middle, where the second one painted lies on top.
            const float u = x * side;  // the tail runs from the top edge down to the disc
            return y >= 0.05f && y <= 1.0f && u >= 0.05f - (1.0f - y) * 0.25f && u <= 0.45f - (1.0f - y) * 0.25f;
        };
        canvas.Draw(tail, side < 0.0f ? ribbonLight : ribbonDark);
    }
    // The rim is lit; the face inside it is one flat colour, the metal's own.
    Outlined(canvas, [](float grow) { return Disc(0, -0.3f, 0.66f + grow); }, Lit(colour));
    // Covers the lit disc out to 0.52 and leaves the outer 0.14 as the raised rim.
    canvas.Draw(Disc(0, -0.3f, 0.52f), Of(colour));
    // Shaded the opposite way to the rim, dark at the top left and light at the bottom right,
    // which makes the face look sunk in.
    canvas.Draw(Ring(0, -0.3f, 0.5f, 0.56f), [colour](float x, float y) { return Of(colour, 0.75f + 0.2f * (x - y)); });
    canvas.Draw([](float x, float y) {
        // A five-pointed star: its edge runs from 0.38 at a point to 0.17 between two.
        const float dy = y + 0.3f;
        // How far the bearing is from the nearest multiple of 72, from 0 at a point to 1 midway. A
        // bearing of 80 is 8 degrees off, giving 0.22 and an edge at about 0.33.
        const float fromPoint = std::abs(std::fmod(Bearing(x, dy) + 36.0f, 72.0f) - 36.0f) / 36.0f;
        return std::sqrt(x * x + dy * dy) <= 0.38f - 0.21f * fromPoint;
    }, [colour](float x, float y) { return Of(colour, 1.25f - 0.25f * (y + 0.3f) + 0.15f * x); });
    canvas.Draw(Disc(-0.28f, -0.02f, 0.1f), Rgba{1, 1, 1, 0.45f});
}

// Gives nullopt for a name that is not known; names have to match exactly.
std::optional<RgbaImage> MakeHudPicture(std::string_view shape, int size, Rgb colour)
{
    using Drawer = void (*)(Canvas&, Rgb);
    constexpr std::pair<std::string_view, Drawer> kShapes[] = {
        {"heart", Heart}, {"gauge", Gauge},   {"clockface", ClockFace}, {"compass", Compass}, {"lock", Lock},
        {"help", Help},   {"button", Button}, {"bomb", Bomb},           {"nojump", NoJump},   {"bolt", Bolt},
        {"cross", Cross}, {"wumpet", Wumpet}, {"times", Times},         {"dot", Dot},         {"bar", Bar},
        {"teeth", Teeth}, {"sparkle", Sparkle}, {"colon", Colon},
        {"arrowup", ArrowUp}, {"arrowupright", ArrowUpRight}, {"arrowright", ArrowRight},
        {"arrowdownright", ArrowDownRight}, {"arrowdown", ArrowDown}, {"arrowdownleft", ArrowDownLeft},
        {"arrowleft", ArrowLeft}, {"arrowupleft", ArrowUpLeft}, {"smiley", Smiley}, {"unhappy", Unhappy},
        {"doom", Doom}, {"wing", Wing}, {"medal", Medal},
    };
    Canvas canvas(size, size);
    // These two are outside the table because they add the strike to a drawer that is also used
    // without it.
    if (shape == "nobutton" || shape == "nobomb") {
        (shape == "nobutton" ? Button : Bomb)(canvas, colour);
        Strike(canvas);
        return canvas.Image();
    }
    for (const auto& [name, draw] : kShapes)
        if (name == shape) {
            draw(canvas, colour);
            return canvas.Image();
        }
    return std::nullopt;
}
