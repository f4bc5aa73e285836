/*
 * Generates the faces of shaded buttons as 8-bit pictures. MakeShadeFaces fills a palette running
 * from shadow through face to highlight, and one of the two shaders then writes brightness values
 * that serve as palette indices, with noise from the caller's generator. The hover face is a copy
 * with a brighter palette. Row 0 is the bottom row throughout, so low row numbers come out dark.
 */
#include "Launcher/controls/ShadeMaker.h"

#include <algorithm>

namespace {

// weightTo runs from 0 (all from) to 128 (all to), and the division drops the fraction: 128 and
// 212 at weight 64 give 170.
uint8_t Blend(uint8_t from, uint8_t to, int weightTo)
{
    return static_cast<uint8_t>((from * (128 - weightTo) + to * weightTo) / 128);
}

RgbColor BlendColor(RgbColor from, RgbColor to, int weightTo)
{
    return {Blend(from.red, to.red, weightTo), Blend(from.green, to.green, weightTo), Blend(from.blue, to.blue, weightTo)};
}

// One noise value: rand() / Q − n with Q = 32767 / max(2n, 1).
class Noise {
public:
    // The max keeps the divisor from being zero when n is 0. With n = 8, Q is 32767 / 16 = 2047,
    // so a draw gives 0 to 16 and the noise -8 to 8.
    Noise(int n, CrtRandom& random) : m_n(n), m_q(CrtRandom::kMax / std::max(2 * n, 1)), m_random(random) {}
    void AddTo(uint8_t& pixel) { pixel = static_cast<uint8_t>(pixel + (m_random.Next() / m_q - m_n)); }

private:
    int m_n;
    int m_q;
    CrtRandom& m_random;
};

int Cube(int v)
{
    return v * v * v;
}

void ShadeSoftDiagonal(DibImage& image, int n, Noise& noise)
{
    const int w = image.Width(), h = image.Height();
    for (int r = 0; r < h; ++r) {
        uint8_t* row = image.Row(r);
        const int y = 255 * r / h - 127;
        for (int x = 0; x < w; ++x) {
            const int c = 255 * (w - x) / w - 127;
            // Cubing keeps the middle flat and steepens the ends. With n = 8 the bottom left pixel
            // has y = -127 and c = 128: -125 + 128 = 3, scaled to 2, which gives 130.
            int v = (Cube(y) / 16384 + Cube(c) / 16384) * (128 - n) / 128 + 128;
            // Leaves n free at both ends so that the noise cannot wrap the byte. Above n = 127 the
            // limits cross and 255 - n wins.
            v = std::min(std::max(v, n), 255 - n);
            row[x] = static_cast<uint8_t>(v);
            noise.AddTo(row[x]);
        }
    }
}

void ShadeRoundedBar(DibImage& image, int n, Noise& noise)
{
    const int w = image.Width(), h = image.Height();
    for (int r = 0; r < h; ++r) {
        uint8_t* row = image.Row(r);
        const int y = 255 * r / h - 127;
        const int v = 128 + (Cube(y) / 16384) * (64 - n) * 2 / 128;
        for (int x = 0; x < w; ++x) {
            row[x] = static_cast<uint8_t>(v);
            noise.AddTo(row[x]);
        }
    }
    // The caps divide by D and K: a button too small for them keeps the plain bar.
    const int D = std::min(w / 6, 16), K = h * h / 4, H = h / 2, W = w / 2;
    if (D == 0 || K == 0)
        return;
    for (int i = 0; i < h; ++i) {
        uint8_t* row = image.Row(i);
        // E is the distance from the centre at which the caps begin. For 60 × 20, D is 10 and K is
        // 100: in row 10 E is 20, so the caps take x below 10 and above 50, while in row 0 E is 30
        // and there are none.
        const int E = D * (i - H) * (i - H) / K - D + W;
        for (int x = 0; x < w; ++x) {
            const int d = x - W;
            if (d > E)
                row[x] = static_cast<uint8_t>(128 * (w - x) / D + n);
            if (E + d < 0)
                row[x] = static_cast<uint8_t>((255 - n) - 128 * x / D);
            // This runs for pixels outside the caps too, so a bar with caps draws two numbers per
            // pixel. Skipping any would change the later noise.
            noise.AddTo(row[x]);
        }
    }
}

}  // namespace

RgbColor ShadePaletteEntry(int k)
{
    if (k < 128)
        return BlendColor(classic::kButtonShadow, classic::kButtonFace, k);
    return BlendColor(classic::kButtonFace, classic::kButtonHighlight, k - 127);
}

ShadeFaces MakeShadeFaces(int width, int height, const ShadeStyle& style, CrtRandom& random)
{
    ShadeFaces faces;
    if (!faces.normal.Allocate(width, height, 8))
        return faces;
    for (int k = 0; k < 256; ++k)
        faces.normal.SetPaletteColor(k, ShadePaletteEntry(k));
    faces.normal.TintPalette(style.tintColor, style.tintPercent);

    const int n = std::clamp(style.noise, 0, 255);
    Noise noise(n, random);
    switch (style.kind) {
    case ShadeKind::SoftDiagonal: ShadeSoftDiagonal(faces.normal, n, noise); break;
    case ShadeKind::RoundedBar: ShadeRoundedBar(faces.normal, n, noise); break;
    }
    // Copied after shading, so both faces share the same noise and tint, and hovering changes only
    // the brightness.
    faces.hover.CopyFrom(faces.normal);
    faces.hover.TintPalette(classic::kButtonHighlight, style.highlightPercent);
    return faces;
}
