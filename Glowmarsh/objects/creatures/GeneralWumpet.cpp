/*
 * Supplies the General's traits row, which the Creature constructor copies; values not set here
 * keep the defaults of CreatureTraits, such as the white model and a loop kind of 0.
 */
#include "Glowmarsh/objects/creatures/GeneralWumpet.h"

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/creatures/MouthPatch.h"

namespace {

constexpr CreatureTraits kGeneral = [] {
    CreatureTraits t;
    t.typeId = LevelTypeIds::kGeneralWumpet;
    t.fixedName = "GeneralWumpet";
    t.onState = GeneralWumpet::kOnState;
    t.offState = GeneralWumpet::kOffState;
    t.shadowName = "GeneralWumpetShadow";
    t.clearsFlag = false;
    t.gestures = GestureOwner::General;
    t.mouthFirstCorner = MouthPatch::kGeneralFirstCorner;
    return t;
}();

}  // namespace

GeneralWumpet::GeneralWumpet() : Creature(kGeneral) {}
