#include "Glowmarsh/objects/paths/OapMain.h"

#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

constexpr TileModelFile kFloors[] = {
    {"OAP_Main", "OAP_Main_01"}, {"OAP_Main", "OAP_Main_02"}, {"OAP_Main", "OAP_Main_03"},
    {"OAP_Main", "OAP_Main_04"}, {"OAP_Main", "OAP_Main_05"}, {"OAP_Main", "OAP_Main_06"},
    {"OAP_Main", "OAP_Main_07"}, {"OAP_Main", "OAP_Main_08"}, {"OAP_Main", "OAP_Main_09"},
    {"OAP_Main", "OAP_Main_10"}, {"OAP_Main", "OAP_Main_11"}, {"OAP_Main", "OAP_Main_12"},
};

OapTraits MainTraits()
{
    OapTraits traits;
    traits.piece = {LevelTypeIds::kOapMain, OapMain::kOnState, PieceLayout::A, 12.5f, 2.5f};
    traits.visibilityRadius = 12.5f;
    traits.base = {kFloors, VariantModels::Pick::Run, 1, 12};
    return traits;
}

}  // namespace

OapMain::OapMain() : OapPiece(MainTraits()) {}

OapPiece::Hold OapMain::HoldHero(Vector3& hero)
{
    return Box().Holds(m_position, hero) ? LiftOnto(hero) : Hold::Free;
}
