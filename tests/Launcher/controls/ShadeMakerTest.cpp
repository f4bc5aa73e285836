#include "Launcher/controls/ShadeMaker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The noise values MakeShadeFaces adds, in the order it draws them, from a generator
// in the same state: subtracting them gives the pixels "before noise" that the
// launcher's shading rules define.
class NoiseReplay {
public:
    explicit NoiseReplay(int n) : m_n(n), m_q(CrtRandom::kMax / std::max(2 * n, 1)) {}
    int Next() { return m_random.Next() / m_q - m_n; }

private:
    int m_n, m_q;
    CrtRandom m_random;
};

// Pixels of a rounded bar before the second pass's noise: the final pixel minus that
// pass's noise value (the first pass's noise is overwritten under the caps only).
std::vector<std::vector<int>> CapsBeforeNoise(const DibImage& image, int n)
{
    NoiseReplay replay(n);
    const int w = image.Width(), h = image.Height();
    for (int i = 0; i < w * h; ++i)
        replay.Next();  // the first pass
    std::vector<std::vector<int>> rows(static_cast<size_t>(h), std::vector<int>(static_cast<size_t>(w)));
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x)
            rows[static_cast<size_t>(r)][static_cast<size_t>(x)] = static_cast<uint8_t>(image.Row(r)[x] - replay.Next());
    return rows;
}

}  // namespace

TEST(CrtRandom, FollowsTheRunTimesSequenceFromStateOne)
{
    CrtRandom random;
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int value : expected)
        EXPECT_EQ(random.Next(), value);
}

TEST(ShadeMaker, PaletteRunsShadowToFaceToHighlight)
{
    struct Case { int k; RgbColor expected; };
    // Shadow (128,128,128), face (212,208,200), highlight (255,255,255).
    const Case cases[] = {
        {0, {128, 128, 128}},
        {64, {170, 168, 164}},
        {127, {211, 207, 199}},
        {128, {212, 208, 200}},  // (127 × 212 + 255) / 128 = 212.3; green 208.3; blue 200.4
        {129, {212, 208, 200}},
        {255, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(ShadePaletteEntry(c.k), c.expected);
    }
    // Entry 128 is a blend one step toward the highlight, not the face itself: with a
    // face whose channels leave a remainder it shows; check the rule on the red channel.
    EXPECT_EQ(ShadePaletteEntry(128).red, (127 * 212 + 255) / 128);
    EXPECT_EQ(ShadePaletteEntry(200).green, (208 * (128 - 73) + 255 * 73) / 128);
}

TEST(ShadeMaker, RoundedBarCapsOnASixtyByTwentyButton)
{
    CrtRandom random;
    const ShadeFaces faces = MakeShadeFaces(60, 20, {ShadeKind::RoundedBar, 8, 10, 0, {}}, random);
    ASSERT_EQ(faces.normal.Width(), 60);
    ASSERT_EQ(faces.normal.Height(), 20);
    const auto rows = CapsBeforeNoise(faces.normal, 8);

    // Row 10 (the middle): light cap x 0-9 from 247 down to 132, dark cap x 51-59 from 123 to 20.
    for (int x = 0; x <= 9; ++x)
        EXPECT_EQ(rows[10][x], 247 - 128 * x / 10) << "x " << x;
    EXPECT_EQ(rows[10][0], 247);
    EXPECT_EQ(rows[10][9], 132);
    for (int x = 51; x <= 59; ++x)
        EXPECT_EQ(rows[10][x], 128 * (60 - x) / 10 + 8) << "x " << x;
    EXPECT_EQ(rows[10][51], 123);
    EXPECT_EQ(rows[10][59], 20);

    // The bar between the caps keeps its first-pass value plus that pass's noise: the
    // middle row's value is 128 + (y³ / 16384) × 56 × 2 / 128 with y = 255 × 10 / 20 − 127.
    NoiseReplay firstPass(8);
    std::vector<int> firstNoise;
    for (int i = 0; i < 60 * 20; ++i)
        firstNoise.push_back(firstPass.Next());
    const int y = 255 * 10 / 20 - 127;
    const int bar = 128 + (y * y * y / 16384) * 56 * 2 / 128;
    EXPECT_EQ(rows[10][30], static_cast<uint8_t>(bar + firstNoise[10 * 60 + 30]));

    // Row 0 has no caps; row 19 has them on x 0-1 and x 59 only.
    for (int x = 0; x < 60; ++x) {
        SCOPED_TRACE(x);
        const int bottomBar = 128 + ((-127 * -127 * -127) / 16384) * 56 * 2 / 128;
        EXPECT_EQ(rows[0][x], static_cast<uint8_t>(bottomBar + firstNoise[x]));
        const bool capped = x <= 1 || x == 59;
        if (capped) {
            EXPECT_EQ(rows[19][x], x <= 1 ? 247 - 128 * x / 10 : 128 * (60 - x) / 10 + 8);
        }
    }
}

TEST(ShadeMaker, SoftDiagonalStaysInsideTheNoiseMargin)
{
    for (int n : {0, 8, 40}) {
        SCOPED_TRACE(n);
        CrtRandom random;
        const ShadeFaces faces = MakeShadeFaces(40, 15, {ShadeKind::SoftDiagonal, n, 10, 0, {}}, random);
        NoiseReplay replay(n);
        int lightest = 255, darkest = 0;
        for (int r = 0; r < 15; ++r)
            for (int x = 0; x < 40; ++x) {
                const int base = static_cast<uint8_t>(faces.normal.Row(r)[x] - replay.Next());
                EXPECT_GE(base, n);
                EXPECT_LE(base, 255 - n);
                lightest = std::min(lightest, base);
                darkest = std::max(darkest, base);
            }
        // Light at the top left (the last memory row), dark at the bottom right (the first).
        const int topLeft = static_cast<uint8_t>(faces.normal.Row(14)[0]);
        const int bottomRight = static_cast<uint8_t>(faces.normal.Row(0)[39]);
        EXPECT_GT(topLeft, bottomRight + 100);
    }
}

TEST(ShadeMaker, NoiseZeroAddsNothingButAtTheTopOfTheRange)
{
    // Q = 32767: every draw gives 0, except 32767 itself, which gives +1. Each pixel
    // of a rounded bar gets one draw in each pass.
    CrtRandom random;
    const ShadeFaces faces = MakeShadeFaces(30, 30, {ShadeKind::RoundedBar, 0, 10, 0, {}}, random);
    CrtRandom replay;
    std::vector<int> extra(30 * 30);
    for (int& e : extra)
        e = replay.Next() == CrtRandom::kMax ? 1 : 0;
    for (int r = 0; r < 30; ++r) {
        const int y = 255 * r / 30 - 127;
        const int bar = 128 + (y * y * y / 16384) * 64 * 2 / 128;
        const int D = 5, K = 225, H = 15, W = 15;
        const int E = D * (r - H) * (r - H) / K - D + W;
        for (int x = 0; x < 30; ++x) {
            const int second = replay.Next() == CrtRandom::kMax ? 1 : 0;
            if (x - W > E || E + (x - W) < 0)
                continue;  // a cap pixel: its own value
            EXPECT_EQ(faces.normal.Row(r)[x], static_cast<uint8_t>(bar + extra[r * 30 + x] + second)) << r << "," << x;
        }
    }
}

TEST(ShadeMaker, HoverFaceIsTintedTowardTheHighlight)
{
    CrtRandom random;
    const ShadeFaces faces = MakeShadeFaces(20, 10, {ShadeKind::RoundedBar, 8, 10, 0, {}}, random);
    ASSERT_FALSE(faces.hover.IsEmpty());
    for (int k : {0, 100, 128, 255}) {
        SCOPED_TRACE(k);
        const RgbColor base = faces.normal.PaletteColor(k);
        const RgbColor lit = faces.hover.PaletteColor(k);
        EXPECT_EQ(lit.red, (255 * 10 + base.red * 90) / 100);
        EXPECT_EQ(lit.blue, (255 * 10 + base.blue * 90) / 100);
    }
    EXPECT_EQ(0, std::memcmp(faces.normal.Pixels(), faces.hover.Pixels(), static_cast<size_t>(faces.normal.RowBytes() * 10)));
}

TEST(ShadeMaker, TintLeansTheWholePaletteTowardTheColour)
{
    CrtRandom random;
    const ShadeFaces faces = MakeShadeFaces(20, 10, {ShadeKind::SoftDiagonal, 8, 10, 16, {0, 255, 0}}, random);
    const RgbColor face = ShadePaletteEntry(128);
    const RgbColor tinted = faces.normal.PaletteColor(128);
    EXPECT_EQ(tinted.red, face.red * 84 / 100);
    EXPECT_EQ(tinted.green, (255 * 16 + face.green * 84) / 100);
}

TEST(ShadeMaker, ButtonsTooSmallForCapsNeverDivideByZero)
{
    struct Case { int w, h; bool empty; };
    const Case cases[] = {{5, 20, false}, {60, 1, false}, {1, 1, false}, {0, 10, true}, {10, 0, true}, {-3, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        CrtRandom random;
        const ShadeFaces faces = MakeShadeFaces(c.w, c.h, {ShadeKind::RoundedBar, 8, 10, 0, {}}, random);
        EXPECT_EQ(faces.normal.IsEmpty(), c.empty);
        EXPECT_EQ(faces.hover.IsEmpty(), c.empty);
    }
}

TEST(ShadeMaker, OneSequenceServesButtonsInTurn)
{
    // Two buttons shaded one after the other from one generator differ, and the second
    // equals a button shaded from a generator that has already served the first.
    CrtRandom shared;
    const ShadeFaces first = MakeShadeFaces(20, 10, {}, shared);
    const ShadeFaces second = MakeShadeFaces(20, 10, {}, shared);
    EXPECT_NE(0, std::memcmp(first.normal.Pixels(), second.normal.Pixels(), 20 * 10));
    CrtRandom replay;
    for (int i = 0; i < 2 * 20 * 10; ++i)  // the first button: two passes over 20 × 10
        replay.Next();
    const ShadeFaces again = MakeShadeFaces(20, 10, {}, replay);
    EXPECT_EQ(0, std::memcmp(second.normal.Pixels(), again.normal.Pixels(), static_cast<size_t>(second.normal.RowBytes() * 10)));
}
