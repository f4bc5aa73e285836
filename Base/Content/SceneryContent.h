#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The scenery's content: the rock walls, one row per class, with the model each loads
// by the name the game gives it and its file under data\Models\Cavern\ (without
// ".c3d"), and the numbers the family's rows differ in; their outlines are in
// Base/Scenery/. The one list of these names: the rock classes take their rows from here,
// the model maker writes exactly these files (mkc3d set FOLDER rocks), the demo data's
// build asks the model maker for the set, and the tests' model writers write it. The
// small rocks, the same family on smaller tiles, will be rows of a list beside it.
namespace SceneryContent {

// The wall shapes. End: a dead end (three walls); L: two walls meeting at a corner;
// DS: two parallel walls; SS: one wall; Curve: a quarter ring about a tile corner;
// LCurve: the L's outer walls with the ring inside; the Inner pieces add a post at the
// ring's centre.
enum class RockShape : uint8_t { End, L, DS, SS, Curve, LCurve, CurveInner, LCurveInner };

struct Rock {
    int32_t typeId;              // the level record's type
    std::string_view className;  // as the level text names it
    RockShape shape;
    std::string_view name;  // what the game calls the loaded model
    std::string_view file;  // under data\Models\Cavern\, without ".c3d"
    int32_t onState;        // B+0's state code; the default state is one above
    int32_t defaultVariant;
    int32_t lastVariant;    // collision variants 1 to this have an outline
    float horizontalStep;   // the x/z nudges
};

// The large rocks cover a 12.5 x 12.5 tile about their position, their walls 0.625
// thick with faces 5.125 and 5.75 from the centre.
inline constexpr std::array<Rock, 8> kLargeRocks{{
    {1350, "SceneryRockLrgEnd", RockShape::End, "CavSceneryRockLrgEnd01", "CavSceneryRockLrgEnd01", 4000, 1, 14,
     3.125f},
    {1370, "SceneryRockLrgL", RockShape::L, "CavSceneryRockLrgL01", "CavSceneryRockLrgL01", 4100, 14, 14, 3.125f},
    {1390, "SceneryRockLrgDS", RockShape::DS, "CavSceneryRockLrgDS01", "CavSceneryRockLrgDS01", 4200, 1, 15, 3.125f},
    {1410, "SceneryRockLrgSS", RockShape::SS, "CavSceneryRockLrgSS01", "CavSceneryRockLrgSS01", 4300, 1, 7, 3.125f},
    {1430, "SceneryRockLrgCurve", RockShape::Curve, "CavSceneryRockLrgCurve01", "CavSceneryRockLrgCurve01", 4500, 7,
     7, 3.125f},
    {1450, "SceneryRockLrgLCurve", RockShape::LCurve, "CavSceneryRockLrgLCurve01", "CavSceneryRockLrgLCurve01", 4600,
     1, 14, 12.5f},
    {1470, "SceneryRockLrgCurveInner", RockShape::CurveInner, "CavSceneryRockLrgCurveInner01",
     "CavSceneryRockLrgCurveInner01", 4700, 7, 7, 12.5f},
    {1490, "SceneryRockLrgLCurveInner", RockShape::LCurveInner, "CavSceneryRockLrgLCurveInner01",
     "CavSceneryRockLrgLCurveInner01", 4800, 1, 14, 12.5f},
}};

// Every large rock's model file: the set "rocks".
constexpr std::array<std::string_view, 8> LargeRockFiles()
{
    std::array<std::string_view, 8> files{};
    for (size_t i = 0; i < kLargeRocks.size(); ++i)
        files[i] = kLargeRocks[i].file;
    return files;
}

// The row of a rock's record type, or null for a type that is no rock of the table.
constexpr const Rock* RockOfType(int32_t typeId)
{
    for (const Rock& rock : kLargeRocks)
        if (rock.typeId == typeId)
            return &rock;
    return nullptr;
}

}  // namespace SceneryContent
