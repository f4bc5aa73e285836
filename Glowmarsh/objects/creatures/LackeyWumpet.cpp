/*
 * Sets the Lackey up through data alone: a traits row built at compile time goes to the Creature
 * constructor, and fields left unassigned keep their defaults.
 */
#include "Glowmarsh/objects/creatures/LackeyWumpet.h"

#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

constexpr CreatureTraits kLackey = [] {
    CreatureTraits t;
    t.typeId = LevelTypeIds::kLackeyWumpet;
    t.fixedName = "LackeyWumpet";
    t.onState = LackeyWumpet::kOnState;
    t.offState = LackeyWumpet::kOffState;
    t.shadowName = "LackeyWumpetShadow";
    t.viewRadius = 4.0f;
    t.gestures = GestureOwner::Lackey;
    t.loopKindAtLoad = 1;
    return t;
}();

}  // namespace

LackeyWumpet::LackeyWumpet() : Creature(kLackey) {}
