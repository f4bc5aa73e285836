/*
 * Composes the pairing game's cards and a yellow selector frame. A card number picks a table row;
 * MakeHudPicture draws the row's shape in its ink, which is then blended pixel by pixel over the
 * card colour or a dark border. Cards are written with alpha 255 throughout, so the shape's own
 * transparency survives only in the mixed colours.
 */
#include "tools/mkimage/PairingPictures.h"

#include <algorithm>
#include <string_view>

#include "tools/mkimage/HudImages.h"

namespace {

struct Card {
    std::string_view shape;
    Rgb ink;
    Rgb card;
};

// Shapes all different; neighbours in the list differ in ink and card as well.
constexpr Card kCards[PairingPictures::kCount] = {
    {"heart", {200, 30, 40}, {250, 230, 230}},       {"clockface", {40, 40, 160}, {225, 235, 250}},
    {"compass", {20, 120, 60}, {230, 250, 230}},     {"lock", {120, 80, 20}, {250, 240, 210}},
    {"help", {30, 90, 200}, {250, 250, 220}},        {"button", {200, 40, 160}, {240, 230, 250}},
    {"bomb", {30, 30, 30}, {250, 220, 180}},         {"bolt", {230, 170, 0}, {40, 60, 120}},
    {"cross", {20, 160, 40}, {250, 250, 250}},       {"wumpet", {60, 170, 90}, {200, 230, 250}},
    {"times", {180, 0, 0}, {220, 250, 220}},         {"dot", {0, 120, 200}, {250, 220, 220}},
    {"bar", {120, 40, 180}, {230, 250, 240}},        {"teeth", {240, 240, 240}, {160, 40, 60}},
    {"sparkle", {250, 200, 20}, {60, 30, 90}},       {"medal", {230, 180, 40}, {220, 240, 250}},
    {"arrowup", {30, 140, 220}, {250, 240, 200}},    {"arrowright", {220, 90, 20}, {220, 240, 250}},
    {"arrowdownleft", {140, 20, 140}, {240, 250, 210}}, {"smiley", {240, 200, 30}, {40, 110, 60}},
    {"unhappy", {60, 180, 220}, {90, 40, 30}},       {"doom", {140, 10, 10}, {250, 250, 200}},
    {"wing", {90, 60, 120}, {250, 230, 200}},        {"nojump", {200, 30, 30}, {230, 230, 250}},
    {"gauge", {40, 160, 40}, {30, 30, 50}},          {"nobomb", {60, 60, 60}, {250, 200, 220}},
};

uint8_t Mix(uint8_t under, uint8_t over, uint8_t alpha)
{
    // The weights add up to 255, so alpha 0 gives exactly the under colour and 255 exactly the
    // over one. Between them the division rounds down: 200 over 250 at alpha 128 gives 224.
    return static_cast<uint8_t>((under * (255 - alpha) + over * alpha) / 255);
}

}  // namespace

std::optional<RgbaImage> PairingPictures::Picture(int number, int size)
{
    // Numbers count from 1 but the table from 0, so 26 reads the last row, kCards[25].
    if (number < 1 || number > kCount)
        return std::nullopt;
    const Card& card = kCards[number - 1];
    const std::optional<RgbaImage> shape = MakeHudPicture(card.shape, size, card.ink);
    if (!shape)
        return std::nullopt;
    RgbaImage out(size, size);
    const std::vector<uint8_t>& ink = shape->Bytes();
    // Size 256 gets a border of 8 pixels; under 32 the division gives 0 and the max keeps one.
    const int border = std::max(1, size / 32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t i = (static_cast<size_t>(y) * size + x) * 4;
            const bool edge = x < border || y < border || x >= size - border || y >= size - border;
            const Rgb under = edge ? Rgb{30, 30, 30} : card.card;
            const uint8_t a = ink[i + 3];
            // The ink is blended over the border too, so a shape that reaches the edge is drawn on
            // top of it.
            out.Set(x, y, Mix(under.r, ink[i], a), Mix(under.g, ink[i + 1], a), Mix(under.b, ink[i + 2], a), 255);
        }
    return out;
}

RgbaImage PairingPictures::Selector(int size)
{
    RgbaImage out(size, size);
    const int frame = std::max(2, size / 10);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool edge = x < frame || y < frame || x >= size - frame || y >= size - frame;
            // Pixels left unset keep the image's initial zeros, which is what makes the middle
            // clear.
            if (edge)
                out.Set(x, y, 255, 220, 40, 255);
        }
    return out;
}
