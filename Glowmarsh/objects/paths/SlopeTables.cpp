#include "Glowmarsh/objects/paths/SlopeTables.h"

#include <algorithm>
#include <array>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

using H = HeadingProfile;

// Each member's on state; its off state is one above.
constexpr int32_t kDeclineOn = 1320;
constexpr int32_t kSlopeStartOn = 1610;
constexpr int32_t kSlopeOn = 1620;
constexpr int32_t kSlopeEndOn = 1630;
using Z = ProfileZone;
using End = PathEndCaps::End;
constexpr float kEndless = ProfileZone::kEndless;

// ---- The decline: a low flat, a bend and a knee into a steep middle, and back out to
// a flat 2.5 higher. Its ends lie at other places at each heading.

constexpr ProfileZone kDecline0[] = {
    {-kEndless, -3.95f, false, true, Steady(-2.5f), Steady(0.0f)},
    Knee(-3.95f, -2.8f, -2.5f, -2.37f, 0.0f, 11.25f),
    Knee(-2.8f, -1.9f, -2.37f, -2.12f, 11.25f, 22.5f),
    Knee(-1.9f, 2.13f, -2.12f, -0.32f, 22.5f, 22.5f),
    Knee(2.13f, 3.0f, -0.32f, -0.07f, 22.5f, 11.25f),
    Knee(3.0f, 3.95f, -0.07f, 0.0f, 11.25f, 0.0f),
    {3.95f, kEndless, false, true, Steady(0.0f), Steady(0.0f)},
};
constexpr ProfileZone kDecline90[] = {
    {-kEndless, -4.25f, false, true, Steady(-2.5f), Steady(0.0f)},
    Knee(-4.25f, -3.0f, -2.5f, -2.37f, 0.0f, 11.25f),
    Knee(-3.0f, -2.1f, -2.37f, -2.12f, 11.25f, 22.5f),
    Knee(-2.1f, 2.13f, -2.12f, -0.32f, 22.5f, 22.5f),
    Knee(2.13f, 3.0f, -0.32f, -0.07f, 22.5f, 11.25f),
    Knee(3.0f, 3.75f, -0.07f, 0.0f, 11.25f, 0.0f),
    {3.75f, kEndless, false, true, Steady(0.0f), Steady(0.0f)},
};
// Turned round, the floor falls towards +along; the small steps lie the other way.
constexpr ProfileZone kDecline180[] = {
    {-kEndless, -3.75f, false, true, Steady(0.0f), Steady(0.0f)},
    Knee(-3.75f, -2.8f, 0.0f, -0.13f, 0.0f, 11.25f),
    Knee(-2.8f, -1.9f, -0.13f, -0.38f, 11.25f, 22.5f),
    Knee(-1.9f, 2.13f, -0.38f, -2.18f, 22.5f, 22.5f),
    Knee(2.13f, 3.0f, -2.18f, -2.43f, 22.5f, 11.25f),
    Knee(3.0f, 4.25f, -2.43f, -2.5f, 11.25f, 0.0f),
    {4.25f, kEndless, false, true, Steady(-2.5f), Steady(0.0f)},
};
constexpr HeadingProfile kDeclineHeadings[] = {
    {H::k0, 1.0f, true, kDecline0},
    {H::k90, 1.0f, true, kDecline90},
    {H::k180 | H::k270, 1.0f, false, kDecline180},
};
constexpr SlopeProfile kDeclineProfile{kDeclineHeadings};

// ---- The slope tiles, measured in u, which grows towards the high end (-z at heading
// 0): a straight run 2.5 high, and the runs that level out at the top (end) and at the
// foot (start). The transitions include the tile's outer edge, so the floor there meets
// the flat beside it.

constexpr float kSlopeTilt = SlopeProfile::kTilt;

constexpr ProfileZone kSlopeZones[] = {
    {-kEndless, kEndless, true, true, {1.25f, 2.5f, 0.0f, 0.0f, true}, Steady(kSlopeTilt)},
};
constexpr ProfileZone kSlopeEndZones[] = {
    {4.6f, 6.25f, true, true, {1.35f, 0.15f, 6.25f, 1.65f}, {0.0f, -kSlopeTilt, -6.25f, 1.65f}},
    {-kEndless, kEndless, true, true, {1.35f, 2.39f, 0.0f, 1.4f, true}, Steady(kSlopeTilt)},
};
constexpr ProfileZone kSlopeStartZones[] = {
    {-6.25f, -4.6f, true, true, {0.0f, 0.15f, 6.25f, 1.65f}, {0.0f, kSlopeTilt, 6.25f, 1.65f}},
    {-kEndless, kEndless, true, true, {1.15f, 2.39f, 0.0f, 1.4f, true}, Steady(kSlopeTilt)},
};
constexpr HeadingProfile kSlopeHeadings[] = {
    {H::k0 | H::k90, -1.0f, false, kSlopeZones}, {H::k180 | H::k270, 1.0f, true, kSlopeZones}};
constexpr HeadingProfile kSlopeEndHeadings[] = {
    {H::k0 | H::k90, -1.0f, false, kSlopeEndZones}, {H::k180 | H::k270, 1.0f, true, kSlopeEndZones}};
constexpr HeadingProfile kSlopeStartHeadings[] = {
    {H::k0 | H::k90, -1.0f, false, kSlopeStartZones}, {H::k180 | H::k270, 1.0f, true, kSlopeStartZones}};
constexpr SlopeProfile kSlopeProfile{kSlopeHeadings};
constexpr SlopeProfile kSlopeEndProfile{kSlopeEndHeadings};
constexpr SlopeProfile kSlopeStartProfile{kSlopeStartHeadings};

// ---- Gem heights per slot: laid out at y, bobbing about base, leaning by tilt, the
// shadow at level with its size taken from ref.

// The decline's shadows lie 0.1 over their level and measure the gem's height over it
// the other way about.
constexpr GemLift DeclineGem(float y, float base, float tilt, float level, float ref)
{
    return {y, base, tilt, level + 0.1f, 0.1f - ref};
}
constexpr GemLift SlopeGem(float y, float level, float ref)
{
    return {y, y, kSlopeTilt, level, ref};
}

constexpr GemLift kDeclineThree[] = {DeclineGem(0.6f, 0.6f, 0.0f, 0.0f, 0.0f),
                                     DeclineGem(-0.75f, -0.75f, 22.5f, -1.25f, 1.25f),
                                     DeclineGem(-1.9f, -1.9f, 0.0f, -2.5f, 2.5f)};
constexpr GemLift kDeclineFive[] = {
    DeclineGem(0.5f, 0.6f, 0.0f, 0.0f, 0.0f),        DeclineGem(0.25f, 0.25f, 11.25f, -0.2f, 0.33f),
    DeclineGem(-0.75f, -0.75f, 22.5f, -1.25f, 1.25f), DeclineGem(-1.66f, -1.66f, 11.25f, -2.16f, 2.16f),
    DeclineGem(-2.0f, -2.0f, 0.0f, -2.5f, 2.5f)};
constexpr GemLift kSlopeThree[] = {SlopeGem(1.0f, 0.45f, 0.3f), SlopeGem(1.875f, 1.375f, 1.375f),
                                   SlopeGem(2.75f, 2.3f, 2.4f)};
constexpr GemLift kSlopeFive[] = {SlopeGem(0.75f, 0.3f, 0.3f), SlopeGem(1.3125f, 0.8125f, 0.8125f),
                                  SlopeGem(1.875f, 1.375f, 1.375f), SlopeGem(2.4375f, 1.9375f, 1.9375f),
                                  SlopeGem(3.0f, 2.4f, 2.4f)};
constexpr GemLift kSlopeEndThree[] = {SlopeGem(0.95f, 0.55f, 0.4f), SlopeGem(1.875f, 1.375f, 1.375f),
                                      SlopeGem(2.9f, 2.4f, 2.5f)};
constexpr GemLift kSlopeEndFive[] = {SlopeGem(0.85f, 0.3f, 0.4f), SlopeGem(1.35f, 0.85f, 0.8125f),
                                     SlopeGem(1.875f, 1.375f, 1.375f), SlopeGem(2.4375f, 1.9375f, 1.9375f),
                                     SlopeGem(3.1f, 2.5f, 2.5f)};

// ---- Shadows: the decline's reach from 4.5 below (its low end) and, over the tile,
// up to 10 above, keeping the shadow's state; the slope tiles' switch it on.
constexpr SlopeShadowReach kDeclineShadow{-4.5f, 10.0f, 7.5f, -2.45f, 0.05f, false, false};
constexpr SlopeShadowReach kSlopeShadow{-2.0f, 7.5f, 7.5f, 0.05f, 2.65f, true, true};

// ---- Caps (the models are the content list's). The decline's models stand on its low
// end (2.5 below the position), so its +z cap is raised onto the high end; the slope
// tiles' high end is -z.
constexpr PathEndCaps::Cap kDeclineCaps[] = {{"CavPathEndCap1", End::PlusZ, 2.5f}, {"CavPathEndCap2", End::MinusZ, 0.0f}};
constexpr PathEndCaps::Cap kSlopeCaps[] = {{"CavPathEndCap1", End::PlusZ, 0.0f}, {"CavPathEndCap2", End::MinusZ, 2.5f}};

// ---- The map: each side's line with its heights, and the capped ends' zigzags.
constexpr SlopeSidePoint kDeclineSide[] = {{-2.5f, -12.5f}, {-2.25f, -6.5f}, {-0.25f, 6.5f}, {0.0f, 12.5f}};
constexpr SlopeSidePoint kSlopeSide[] = {{2.5f, -12.5f}, {0.0f, 12.5f}};
constexpr SlopeSidePoint kSlopeEndSide[] = {{2.5f, -12.5f}, {2.25f, -6.5f}, {0.0f, 12.5f}};
constexpr SlopeSidePoint kSlopeStartSide[] = {{2.5f, -12.5f}, {0.25f, 6.5f}, {0.0f, 12.5f}};
constexpr SlopeCapMark kDeclineMarks[] = {{End::PlusZ, 0.0f}, {End::MinusZ, -2.5f}};
constexpr SlopeCapMark kSlopeEndMarks[] = {{End::MinusZ, 0.0f}};
constexpr SlopeCapMark kSlopeStartMarks[] = {{End::PlusZ, 0.0f}};

TileTraits SlopeTileTraits(int32_t typeId, int32_t onState, const PathContent::SlopeModels& models)
{
    TileTraits traits;
    traits.piece = {typeId, onState, PieceLayout::A, 12.5f, 2.5f};
    traits.baseName = models.base.name;
    traits.baseFile = models.base.file;
    traits.decorations = models.decorations;
    traits.caps = kSlopeCaps;
    traits.gems = &GemPatterns::Slope();
    traits.fades = false;
    traits.maskWithDecoration = false;
    traits.gemRewardNeedsManager = true;
    traits.exactTurnWrap = true;
    traits.boxBelow = -2.0f;
    traits.boxAbove = 5.1f;
    traits.gemsOnlyNear = false;
    traits.gemsOnlyWhileShown = false;
    return traits;
}

SlopeTraits SlopeFamily(TileTraits tile, const SlopeProfile& profile, std::span<const GemLift> three,
                        std::span<const GemLift> five, std::span<const SlopeSidePoint> sides,
                        std::span<const SlopeCapMark> marks)
{
    SlopeTraits traits;
    traits.tile = tile;
    traits.profile = &profile;
    traits.restOffset = 0.0f;
    traits.snap = 0.05f;
    traits.threeGemLifts = three;
    traits.fiveGemLifts = five;
    traits.shadow = kSlopeShadow;
    traits.sides = sides;
    traits.capMarks = marks;
    return traits;
}

SlopeTraits MakeDecline()
{
    TileTraits tile;
    tile.piece = {.typeId = LevelTypeIds::kPathDecline,
                  .onState = kDeclineOn,
                  .layout = PieceLayout::A,
                  .horizontalStep = 12.5f,
                  .verticalStep = 2.5f};
    tile.baseName = PathContent::kDecline.base.name;
    tile.baseFile = PathContent::kDecline.base.file;
    tile.decorations = PathContent::kDecline.decorations;
    tile.caps = kDeclineCaps;
    tile.gems = &GemPatterns::Slope();
    tile.gemRewardNeedsManager = true;
    tile.exactTurnWrap = true;
    tile.modelLift = -2.5f;
    tile.boxBelow = -4.5f;
    tile.boxAbove = 3.0f;
    tile.gemsOnlyWhileShown = false;

    SlopeTraits traits;
    traits.tile = tile;
    traits.profile = &kDeclineProfile;
    traits.restOffset = -2.5f;
    traits.snap = 0.1f;
    traits.threeGemLifts = kDeclineThree;
    traits.fiveGemLifts = kDeclineFive;
    traits.shadow = kDeclineShadow;
    traits.sides = kDeclineSide;
    traits.capMarks = kDeclineMarks;
    traits.mapFullReach = 0.0f;
    return traits;
}

// The rows, in type id order.
std::array<SlopeTraits, 4> MakeRows()
{
    return {
        MakeDecline(),
        SlopeFamily(SlopeTileTraits(LevelTypeIds::kPathSlopeStart, kSlopeStartOn, PathContent::kSlopeStart),
                    kSlopeStartProfile, kSlopeThree, kSlopeFive, kSlopeStartSide, kSlopeStartMarks),
        SlopeFamily(SlopeTileTraits(LevelTypeIds::kPathSlope, kSlopeOn, PathContent::kSlope),
                    kSlopeProfile, kSlopeThree, kSlopeFive, kSlopeSide, {}),
        SlopeFamily(SlopeTileTraits(LevelTypeIds::kPathSlopeEnd, kSlopeEndOn, PathContent::kSlopeEnd),
                    kSlopeEndProfile, kSlopeEndThree, kSlopeEndFive, kSlopeEndSide, kSlopeEndMarks),
    };
}

}  // namespace

std::span<const SlopeTraits> SlopeTables::All()
{
    static const std::array<SlopeTraits, 4> rows = MakeRows();
    return rows;
}

const SlopeTraits* SlopeTables::Of(int32_t typeId)
{
    const std::span<const SlopeTraits> rows = All();
    const auto found = std::find_if(rows.begin(), rows.end(),
        [typeId](const SlopeTraits& row) { return row.tile.piece.typeId == typeId; });
    return found == rows.end() ? nullptr : &*found;
}
