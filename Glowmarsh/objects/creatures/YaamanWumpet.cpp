/*
 * Hands Creature the traits row that makes it the Yaaman, computed at compile time by a lambda.
 * Fields the lambda leaves out keep the defaults of CreatureTraits, so a changed default reaches
 * him too.
 */
#include "Glowmarsh/objects/creatures/YaamanWumpet.h"

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/creatures/MouthPatch.h"

namespace {

constexpr CreatureTraits kYaaman = [] {
    CreatureTraits t;
    t.typeId = LevelTypeIds::kYaamanWumpet;
    t.fixedName = "YaamanWumpet";
    t.onState = YaamanWumpet::kOnState;
    t.offState = YaamanWumpet::kOffState;
    t.shadowName = "YaamanWumpetShadow";
    t.whiteModel = false;
    t.gestures = GestureOwner::Yaaman;
    t.mouthFirstCorner = MouthPatch::kYaamanFirstCorner;
    t.breathingAtLoad = 2;
    return t;
}();

}  // namespace

YaamanWumpet::YaamanWumpet() : Creature(kYaaman) {}
