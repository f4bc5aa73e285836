/*
 * Supplies what path tiles with a closed back share: the walls, the matching map outline and a set
 * of traits on the dead end model. A tile such as PathLevelStart takes the traits and then sets
 * its own decorations and caps.
 */
#include "Glowmarsh/objects/paths/PathStubs.h"

namespace {

using S = PathClamp::Side;

// Each row closes both sides and the back, leaving out the open end: +z at heading 0, +x at 90.
constexpr TileWallRow kStubRows[] = {
    {0.0f, 3, {S::MinusX, S::PlusX, S::MinusZ}},
    {90.0f, 3, {S::MinusZ, S::PlusZ, S::MinusX}},
    {180.0f, 3, {S::MinusX, S::PlusX, S::PlusZ}},
    {270.0f, 3, {S::MinusZ, S::PlusZ, S::PlusX}},
};
constexpr TileWallTable kStubWalls{kStubRows, false, false, false, 0.0f};

// In outline units: the sides at +/-6.25 level units and the back edge at -6.25.
constexpr OutlineSegment kStubOutline[] = {
    {-12.5f, -12.5f, -12.5f, 12.5f}, {12.5f, -12.5f, 12.5f, 12.5f}, {-12.5f, -12.5f, 12.5f, -12.5f}};

}  // namespace

const TileWallTable& PathStubs::Walls()
{
    return kStubWalls;
}

std::span<const OutlineSegment> PathStubs::Outline()
{
    return kStubOutline;
}

TileTraits PathStubs::Traits(int32_t typeId, int32_t onState)
{
    TileTraits traits;
    traits.piece = {typeId, onState, PieceLayout::A, 12.5f, 2.5f};
    traits.baseName = PathContent::kDeadEnd.base.name;
    traits.baseFile = PathContent::kDeadEnd.base.file;
    traits.outline = Outline();
    traits.fades = false;
    traits.maskWithDecoration = false;
    // Only a pointer is stored; the table is a constant that lasts for the whole program.
    traits.walls = &Walls();
    traits.shadowTexture = "Shadow";
    traits.shadowNeedsOpaqueHero = false;
    traits.shadowFromRemembered = true;
    return traits;
}
