#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The scenery's content: the rock walls and the props, one row per class, with the model each loads
// by the name the game gives it and its file under data\Models\Cavern\ (without
// ".c3d"), and the numbers the family's rows differ in; their outlines are in
// Base/Scenery/. The one list of these names: the rock classes take their rows from here,
// the model maker writes exactly these files (mkc3d set FOLDER rocks), the demo data's
// build asks the model maker for the set, and the tests' model writers write it. The
// small rocks are the same family on a tile half as wide, rows of a list beside it.
namespace SceneryContent {

// The wall shapes. End: a dead end (three walls); L: two walls meeting at a corner;
// DS: two parallel walls; SS: one wall; Curve: a quarter ring about a tile corner;
// LCurve: the L's outer walls with the ring inside; the Inner pieces add a post at the
// ring's centre.
enum class RockShape : uint8_t { End, L, DS, SS, Curve, LCurve, CurveInner, LCurveInner };

// The two tile sizes of the family, each with its own outlines and models.
enum class RockSize : uint8_t { Small, Large };

// Half the side of the square tile a rock covers about its position: its collision
// box in x and z.
constexpr float HalfTile(RockSize size)
{
    return size == RockSize::Small ? 3.125f : 6.25f;
}

// The radius of the sphere the view's frustum test takes about a rock.
constexpr float VisibilityRadius(RockSize size)
{
    return size == RockSize::Small ? 4.0f : 8.0f;
}

struct Rock {
    int32_t typeId;              // the level record's type
    std::string_view className;  // as the level text names it
    RockShape shape;
    RockSize size;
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
    {1350, "SceneryRockLrgEnd", RockShape::End, RockSize::Large, "CavSceneryRockLrgEnd01", "CavSceneryRockLrgEnd01", 4000, 1, 14,
     3.125f},
    {1370, "SceneryRockLrgL", RockShape::L, RockSize::Large, "CavSceneryRockLrgL01", "CavSceneryRockLrgL01", 4100, 14, 14, 3.125f},
    {1390, "SceneryRockLrgDS", RockShape::DS, RockSize::Large, "CavSceneryRockLrgDS01", "CavSceneryRockLrgDS01", 4200, 1, 15, 3.125f},
    {1410, "SceneryRockLrgSS", RockShape::SS, RockSize::Large, "CavSceneryRockLrgSS01", "CavSceneryRockLrgSS01", 4300, 1, 7, 3.125f},
    {1430, "SceneryRockLrgCurve", RockShape::Curve, RockSize::Large, "CavSceneryRockLrgCurve01", "CavSceneryRockLrgCurve01", 4500, 7,
     7, 3.125f},
    {1450, "SceneryRockLrgLCurve", RockShape::LCurve, RockSize::Large, "CavSceneryRockLrgLCurve01", "CavSceneryRockLrgLCurve01", 4600,
     1, 14, 12.5f},
    {1470, "SceneryRockLrgCurveInner", RockShape::CurveInner, RockSize::Large, "CavSceneryRockLrgCurveInner01",
     "CavSceneryRockLrgCurveInner01", 4700, 7, 7, 12.5f},
    {1490, "SceneryRockLrgLCurveInner", RockShape::LCurveInner, RockSize::Large, "CavSceneryRockLrgLCurveInner01",
     "CavSceneryRockLrgLCurveInner01", 4800, 1, 14, 12.5f},
}};

// The small rocks cover a 6.25 x 6.25 tile about their position, their walls 0.625
// thick with faces 2 and 2.625 from the centre.
inline constexpr std::array<Rock, 8> kSmallRocks{{
    {1150, "SceneryRockSmlEnd", RockShape::End, RockSize::Small, "CavSceneryRockSmlEnd01", "CavSceneryRockSmlEnd01",
     3000, 14, 14, 3.125f},
    {1170, "SceneryRockSmlL", RockShape::L, RockSize::Small, "CavSceneryRockSmlL01", "CavSceneryRockSmlL01", 3100, 1,
     14, 3.125f},
    {1190, "SceneryRockSmlDS", RockShape::DS, RockSize::Small, "CavSceneryRockSmlDS01", "CavSceneryRockSmlDS01", 3200,
     1, 15, 3.125f},
    {1210, "SceneryRockSmlSS", RockShape::SS, RockSize::Small, "CavSceneryRockSmlSS01", "CavSceneryRockSmlSS01", 3300,
     1, 7, 3.125f},
    {1230, "SceneryRockSmlCurve", RockShape::Curve, RockSize::Small, "CavSceneryRockSmlCurve01",
     "CavSceneryRockSmlCurve01", 3500, 2, 7, 3.125f},
    {1250, "SceneryRockSmlLCurve", RockShape::LCurve, RockSize::Small, "CavSceneryRockSmlLCurve01",
     "CavSceneryRockSmlLCurve01", 3600, 1, 14, 3.125f},
    {1270, "SceneryRockSmlCurveInner", RockShape::CurveInner, RockSize::Small, "CavSceneryRockSmlCurveInner01",
     "CavSceneryRockSmlCurveInner01", 3550, 1, 7, 3.125f},
    {1290, "SceneryRockSmlLCurveInner", RockShape::LCurveInner, RockSize::Small, "CavSceneryRockSmlLCurveInner01",
     "CavSceneryRockSmlLCurveInner01", 3650, 12, 14, 3.125f},
}};

// Both lists, small first, in the order of their record types.
inline constexpr std::array<const std::array<Rock, 8>*, 2> kRockLists{&kSmallRocks, &kLargeRocks};

// Every rock's model file: the set "rocks".
constexpr std::array<std::string_view, 16> RockFiles()
{
    std::array<std::string_view, 16> files{};
    size_t i = 0;
    for (const std::array<Rock, 8>* list : kRockLists)
        for (const Rock& rock : *list)
            files[i++] = rock.file;
    return files;
}

// The row of a rock's record type, or null for a type that is no rock of the tables.
constexpr const Rock* RockOfType(int32_t typeId)
{
    for (const std::array<Rock, 8>* list : kRockLists)
        for (const Rock& rock : *list)
            if (rock.typeId == typeId)
                return &rock;
    return nullptr;
}

// The props: a model each under data\Models\Cavern\ and a circle about the prop's
// position that keeps the hero out (the bench: its ends' radius). The push moves the
// hero's height too where `pushMovesHeight`; the box keeps it.
struct Prop {
    int32_t typeId;
    std::string_view className;
    std::string_view name;  // what the game calls the loaded model
    std::string_view file;  // under data\Models\Cavern\, without ".c3d"
    float pushRadius;
    float horizontalStep;
    float verticalStep;
    int32_t startState;  // nothing reads it; the record's 2750 or 2751 replaces it
    bool pushMovesHeight;
};

inline constexpr std::array<Prop, 4> kProps{{
    {1500, "SceneryBench", "CavSceneryBench01", "Bench_01", 1.25f, 1.25f, 2.5f, 10001, true},
    {1501, "SceneryBox", "CavSceneryBox01", "Box_Wood_01_ST", 1.5f, 1.0f, 1.0f, 10011, false},
    {1502, "ScenerySpike", "CavScenerySpike01", "Spike_01_ST", 1.0f, 12.5f, 2.5f, 10021, true},
    {1503, "SceneryTree", "CavSceneryTree01", "Tree_Dead_01_ST", 1.25f, 1.0f, 1.0f, 10031, true},
}};

// Every prop's model file: the set "props".
constexpr std::array<std::string_view, 4> PropFiles()
{
    std::array<std::string_view, 4> files{};
    for (size_t i = 0; i < kProps.size(); ++i)
        files[i] = kProps[i].file;
    return files;
}

// The row of a prop's record type, or null for a type that is no prop.
constexpr const Prop* PropOfType(int32_t typeId)
{
    for (const Prop& prop : kProps)
        if (prop.typeId == typeId)
            return &prop;
    return nullptr;
}

}  // namespace SceneryContent
