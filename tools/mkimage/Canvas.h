#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "tools/mkimage/CreatureImages.h"
#include "tools/mkimage/RgbaImage.h"

// Drawing with smoothed shapes for the generated pictures: a shape is a test of a point
// (x and y from -1 to 1 across the picture, y up), painted over what is there.

inline constexpr float kPi = std::numbers::pi_v<float>;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba Of(Rgb c, float light = 1.0f, float alpha = 1.0f)
{
    const auto channel = [light](uint8_t v) { return std::clamp(static_cast<float>(v) / 255.0f * light, 0.0f, 1.0f); };
    return {channel(c.r), channel(c.g), channel(c.b), alpha};
}

// Where a shape is: x and y from -1 to 1 across the picture, y up.
using Inside = std::function<bool(float x, float y)>;
// The colour at a point of the shape.
using Paint = std::function<Rgba(float x, float y)>;

// A picture painted shape over shape, each smoothed by 4 x 4 samples a pixel.
class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width * height)) {}

    // Only columns [fromX, toX) are looked at: shapes known to lie there draw faster.
    void Draw(const Inside& inside, const Paint& paint, int fromX = 0, int toX = -1)
    {
        constexpr int kSamples = 4;
        fromX = std::clamp(fromX, 0, m_width);
        toX = toX < 0 ? m_width : std::clamp(toX, fromX, m_width);
        for (int py = 0; py < m_height; ++py)
            for (int px = fromX; px < toX; ++px) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        hits += inside(X(px + (sx + 0.5f) / kSamples), Y(py + (sy + 0.5f) / kSamples)) ? 1 : 0;
                if (hits == 0)
                    continue;
                const float x = X(px + 0.5f), y = Y(py + 0.5f);
                Rgba top = paint(x, y);
                top.a *= static_cast<float>(hits) / (kSamples * kSamples);
                Over(m_pixels[static_cast<size_t>(py * m_width + px)], top);
            }
    }
    void Draw(const Inside& inside, Rgba colour)
    {
        Draw(inside, [colour](float, float) { return colour; });
    }
    RgbaImage Image() const
    {
        RgbaImage image(m_width, m_height);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                const Rgba& p = m_pixels[static_cast<size_t>(y * m_width + x)];
                const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
                image.Set(x, y, byte(p.r), byte(p.g), byte(p.b), byte(p.a));
            }
        return image;
    }

private:
    float X(float px) const { return px / static_cast<float>(m_width) * 2.0f - 1.0f; }
    float Y(float py) const { return 1.0f - py / static_cast<float>(m_height) * 2.0f; }
    static void Over(Rgba& under, const Rgba& top)
    {
        const float a = top.a + under.a * (1.0f - top.a);
        if (a <= 0.0f)
            return;
        const auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1.0f - top.a)) / a; };
        under = {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
    }

    int m_width, m_height;
    std::vector<Rgba> m_pixels;
};

inline Inside Disc(float cx, float cy, float r)
{
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

inline Inside Ring(float cx, float cy, float inner, float outer)
{
    return [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d >= inner * inner && d <= outer * outer;
    };
}

inline Inside Box(float x0, float y0, float x1, float y1)
{
    return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

// A stroke of half width w from (ax, ay) to (bx, by), with round ends.
inline Inside Stroke(float ax, float ay, float bx, float by, float w)
{
    return [=](float x, float y) {
        const float dx = bx - ax, dy = by - ay;
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float ex = x - (ax + t * dx), ey = y - (ay + t * dy);
        return ex * ex + ey * ey <= w * w;
    };
}

// Degrees clockwise from straight up, in [0, 360).
inline float Bearing(float x, float y)
{
    const float degrees = std::atan2(x, y) * 180.0f / kPi;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

// Lit from the top left: lighter there, darker at the bottom right.
inline Paint Lit(Rgb colour)
{
    return [colour](float x, float y) { return Of(colour, 1.05f + 0.3f * (y - x) * 0.5f); };
}

inline constexpr Rgba kOutline{0.08f, 0.06f, 0.05f, 1.0f};

// Draws a shape with a dark rim around it, then the shape itself.
inline void Outlined(Canvas& canvas, const std::function<Inside(float grow)>& shape, const Paint& paint)
{
    canvas.Draw(shape(0.07f), kOutline);
    canvas.Draw(shape(0.0f), paint);
}

