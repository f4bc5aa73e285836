#include "Glowmarsh/objects/paths/SlopeTables.h"

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/paths/PathDecline.h"
#include "Glowmarsh/objects/paths/PathSlope.h"
#include "Glowmarsh/objects/paths/PathSlopeEnd.h"
#include "Glowmarsh/objects/paths/PathSlopeStart.h"

namespace {

using H = HeadingProfile;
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

constexpr float kSlopeTilt = 11.53f;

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

// ---- Models and caps. The decline's models stand on its low end (2.5 below the
// position), so its +z cap is raised onto the high end; the slope tiles' high end is -z.
constexpr TileModelFile kDeclineDecorations[] = {
    {"CavPathDecline", "PathDecline_01"}, {"CavPathDecline", "PathDecline_02"}, {"CavPathDecline", "PathDecline_03"},
    {"CavPathDecline", "PathDecline_04"}, {"CavPathDecline", "PathDecline_05"}, {"CavPathDecline", "PathDecline_06"},
};
constexpr TileModelFile kSlopeStartDecorations[] = {
    {"CavPathSlopeStart01", "Path_Slope_StartCap_01"}, {"CavPathSlopeStart02", "Path_Slope_StartCap_02"},
    {"CavPathSlopeStart03", "Path_Slope_StartCap_03"}, {"CavPathSlopeStart04", "Path_Slope_StartCap_04"},
    {"CavPathSlopeStart05", "Path_Slope_StartCap_05"}, {"CavPathSlopeStart06", "Path_Slope_StartCap_06"},
};
constexpr TileModelFile kSlopeDecorations[] = {
    {"CavPathSlope01", "Path_Slope_01"}, {"CavPathSlope02", "Path_Slope_02"}, {"CavPathSlope03", "Path_Slope_03"},
    {"CavPathSlope04", "Path_Slope_04"}, {"CavPathSlope05", "Path_Slope_05"}, {"CavPathSlope06", "Path_Slope_06"},
};
constexpr TileModelFile kSlopeEndDecorations[] = {
    {"CavPathSlopeEndCap01", "Path_Slope_EndCap_01"}, {"CavPathSlopeEndCap02", "Path_Slope_EndCap_02"},
    {"CavPathSlopeEndCap03", "Path_Slope_EndCap_03"}, {"CavPathSlopeEndCap04", "Path_Slope_EndCap_04"},
    {"CavPathSlopeEndCap05", "Path_Slope_EndCap_05"}, {"CavPathSlopeEndCap06", "Path_Slope_EndCap_06"},
};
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

TileTraits SlopeTileTraits(int32_t typeId, int32_t onState, std::string_view baseName, std::string_view baseFile,
                           std::span<const TileModelFile> decorations)
{
    TileTraits traits;
    traits.piece = {typeId, onState, PieceLayout::A, 12.5f, 2.5f};
    traits.baseName = baseName;
    traits.baseFile = baseFile;
    traits.decorations = decorations;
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
    tile.piece = {LevelTypeIds::kPathDecline, PathDecline::kOnState, PieceLayout::A, 12.5f, 2.5f};
    tile.baseName = "CavPathDecline";
    tile.baseFile = "PathDecline_Base.c3d";
    tile.decorations = kDeclineDecorations;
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

}  // namespace

const SlopeTraits& SlopeTables::Decline()
{
    static const SlopeTraits traits = MakeDecline();
    return traits;
}

const SlopeTraits& SlopeTables::SlopeStart()
{
    static const SlopeTraits traits = SlopeFamily(
        SlopeTileTraits(LevelTypeIds::kPathSlopeStart, PathSlopeStart::kOnState, "CavPathSlopeStart", "Path_Slope_StartCap_Base.c3d",
                        kSlopeStartDecorations),
        kSlopeStartProfile, kSlopeThree, kSlopeFive, kSlopeStartSide, kSlopeStartMarks);
    return traits;
}

const SlopeTraits& SlopeTables::Slope()
{
    static const SlopeTraits traits =
        SlopeFamily(SlopeTileTraits(LevelTypeIds::kPathSlope, PathSlope::kOnState, "CavPathSlope", "Path_Slope_Base.c3d",
                                    kSlopeDecorations),
                    kSlopeProfile, kSlopeThree, kSlopeFive, kSlopeSide, {});
    return traits;
}

const SlopeTraits& SlopeTables::SlopeEnd()
{
    static const SlopeTraits traits = SlopeFamily(
        SlopeTileTraits(LevelTypeIds::kPathSlopeEnd, PathSlopeEnd::kOnState, "CavPathSlopeEnd", "Path_Slope_EndCap_Base.c3d",
                        kSlopeEndDecorations),
        kSlopeEndProfile, kSlopeEndThree, kSlopeEndFive, kSlopeEndSide, kSlopeEndMarks);
    return traits;
}
