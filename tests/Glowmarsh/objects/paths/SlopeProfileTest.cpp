// The sloping tiles' floors as tables of places: the floor's height over the tile and
// the hero's signed tilt at several headings and places along the fall line of each of
// the four tiles, for a tile 12.5 long.

#include <gtest/gtest.h>

#include <string>

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/paths/SlopeTables.h"
#include "Glowmarsh/objects/tiles/SlopeProfile.h"

namespace {

constexpr float kLength = 12.5f;

const SlopeProfile& ProfileOf(int32_t typeId)
{
    return *SlopeTables::Of(typeId)->profile;
}

struct Place {
    const char* tile;
    const SlopeProfile& profile;
    float heading;
    float along;
    float offset;
    float tilt;
};

void Check(const Place& place)
{
    SCOPED_TRACE(std::string(place.tile) + " at heading " + std::to_string(place.heading) + ", along " +
                 std::to_string(place.along));
    const std::optional<FloorSample> sample = place.profile.Sample(place.heading, place.along, kLength);
    ASSERT_TRUE(sample.has_value());
    EXPECT_NEAR(sample->offset, place.offset, 2e-4f);
    EXPECT_NEAR(sample->tilt, place.tilt, 2e-3f);
}

}  // namespace

// Heading 0 climbs towards +z: the hero leans back (negative pitch) on the way; at 90 the
// ramp's ends lie further along, at 180 and 270 the floor falls towards +along and the
// small steps swap ends.
TEST(SlopeProfile, TheDeclineDropsTwoAndAHalfThroughItsZonesAtEachHeading)
{
    const SlopeProfile& d = ProfileOf(LevelTypeIds::kPathDecline);
    const Place places[] = {
        {"decline", d, 0, -6.0f, -2.5f, 0.0f},          {"decline", d, 0, -4.0f, -2.5f, 0.0f},
        {"decline", d, 0, -3.95f, -2.5f, 0.0f},         {"decline", d, 0, -3.375f, -2.435f, -5.625f},
        {"decline", d, 0, -2.8f, -2.37f, -11.25f},      {"decline", d, 0, -1.9f, -2.12f, -22.5f},
        {"decline", d, 0, 0.0f, -1.271364f, -22.5f},    {"decline", d, 0, 2.13f, -0.32f, -22.5f},
        {"decline", d, 0, 3.0f, -0.07f, -11.25f},       {"decline", d, 0, 3.95f, 0.0f, 0.0f},
        {"decline", d, 0, 6.0f, 0.0f, 0.0f},
        {"decline", d, 90, -4.25f, -2.5f, 0.0f},        {"decline", d, 90, -4.0f, -2.474f, -2.25f},
        {"decline", d, 90, -3.0f, -2.37f, -11.25f},     {"decline", d, 90, -2.1f, -2.12f, -22.5f},
        {"decline", d, 90, 3.75f, 0.0f, 0.0f},          {"decline", d, 90, 3.9f, 0.0f, 0.0f},
        {"decline", d, 180, -6.0f, 0.0f, 0.0f},         {"decline", d, 180, -3.75f, 0.0f, 0.0f},
        {"decline", d, 180, -2.8f, -0.13f, 11.25f},     {"decline", d, 180, 0.0f, -1.228635f, 22.5f},
        {"decline", d, 180, 3.0f, -2.43f, 11.25f},      {"decline", d, 180, 4.25f, -2.5f, 0.0f},
        {"decline", d, 180, 6.0f, -2.5f, 0.0f},
        {"decline", d, 270, 0.0f, -1.228635f, 22.5f},   {"decline", d, 270, -3.75f, 0.0f, 0.0f},
    };
    for (const Place& place : places)
        Check(place);
}

// The slope tiles climb towards -along at 0 and 90 (positive tilt) and towards +along at
// 180 and 270 (negative); the end levels out over its high 1.65, the start over its low.
TEST(SlopeProfile, TheSlopeTilesRiseTwoAndAHalfAndLevelOutAtTheirEnds)
{
    const SlopeProfile& s = ProfileOf(LevelTypeIds::kPathSlope);
    const SlopeProfile& e = ProfileOf(LevelTypeIds::kPathSlopeEnd);
    const SlopeProfile& b = ProfileOf(LevelTypeIds::kPathSlopeStart);
    const Place places[] = {
        {"slope", s, 0, -6.25f, 2.5f, 11.53f},         {"slope", s, 0, 0.0f, 1.25f, 11.53f},
        {"slope", s, 0, 6.25f, 0.0f, 11.53f},          {"slope", s, 90, -6.25f, 2.5f, 11.53f},
        {"slope", s, 180, 6.25f, 2.5f, -11.53f},       {"slope", s, 180, -3.125f, 0.625f, -11.53f},
        {"slope", s, 270, -6.25f, 0.0f, -11.53f},      {"slope", s, 270, 6.25f, 2.5f, -11.53f},
        {"slope end", e, 0, -6.24f, 2.485455f, 0.069879f}, {"slope end", e, 0, -5.425f, 2.411364f, 5.765f},
        {"slope end", e, 0, -4.6f, 2.336364f, 11.53f}, {"slope end", e, 0, -4.59f, 2.338153f, 11.53f},
        {"slope end", e, 0, 0.0f, 1.35f, 11.53f},      {"slope end", e, 0, 6.25f, 0.004279f, 11.53f},
        {"slope end", e, 270, 6.24f, 2.485455f, -0.069879f}, {"slope end", e, 90, -4.6f, 2.336364f, 11.53f},
        {"slope start", b, 0, 4.6f, 0.15f, 11.53f},    {"slope start", b, 0, 5.425f, 0.075f, 5.765f},
        {"slope start", b, 0, 4.59f, 0.161703f, 11.53f}, {"slope start", b, 0, 0.0f, 1.15f, 11.53f},
        {"slope start", b, 0, -6.25f, 2.495721f, 11.53f}, {"slope start", b, 180, -4.6f, 0.15f, -11.53f},
        {"slope start", b, 180, -6.2f, 0.004545f, -0.349394f}, {"slope start", b, 90, 6.2f, 0.004545f, 0.349394f},
    };
    for (const Place& place : places)
        Check(place);
}

// On the outer edge of a levelling-out stretch the floor meets the flat tile beside it
// (2.486 and 0 over the tile) instead of the slope line drawn on past the stretch
// (2.696 and -0.196), which would pop the hero 0.2 up or down at the join.
TEST(SlopeProfile, TheOuterEdgeOfALevellingOutStretchMeetsTheFlatBesideIt)
{
    const Place places[] = {
        {"slope end", ProfileOf(LevelTypeIds::kPathSlopeEnd), 0, -6.25f, 2.486364f, 0.0f},
        {"slope end", ProfileOf(LevelTypeIds::kPathSlopeEnd), 180, 6.25f, 2.486364f, 0.0f},
        {"slope start", ProfileOf(LevelTypeIds::kPathSlopeStart), 0, 6.25f, 0.0f, 0.0f},
        {"slope start", ProfileOf(LevelTypeIds::kPathSlopeStart), 270, -6.25f, 0.0f, 0.0f},
    };
    for (const Place& place : places)
        Check(place);
}

TEST(SlopeProfile, OffTheFourHeadingsThereIsNoProfile)
{
    for (const SlopeProfile* profile : {&ProfileOf(LevelTypeIds::kPathDecline), &ProfileOf(LevelTypeIds::kPathSlope), &ProfileOf(LevelTypeIds::kPathSlopeEnd),
                                        &ProfileOf(LevelTypeIds::kPathSlopeStart)})
        for (const float heading : {45.0f, -90.0f, 360.0f, 90.5f}) {
            SCOPED_TRACE(heading);
            EXPECT_FALSE(profile->Sample(heading, 0.0f, kLength).has_value());
        }
}
