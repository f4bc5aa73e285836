/*
 * Holds the gesture data as constant rows and assembles each owner's working copy from them. Build
 * copies the common rows into records and then applies the changes for the hero or the Green
 * creature, while ModelFiles picks the owner's model rows and Serves matches them to entries.
 * Gesture ids tie the tables together, and an id is simply a row's position counted from 1. Moving
 * or inserting a common row therefore changes the meaning of the ids in the other tables and of
 * the named constants.
 */
#include "Glowmarsh/objects/face/GestureTable.h"

#include "Base/Content/CreatureContent.h"

namespace {

constexpr int8_t kLoop = GestureRecord::kLoop;
constexpr int8_t kOnce = GestureRecord::kOnce;
// Used where a clip runs from its higher frame to its lower, as in entry 25, which goes from 6 to
// 1.
constexpr int8_t kBack = GestureRecord::kOnceBackward;

// There is no id field because the position supplies it: "Wave" is at index 25, so it becomes id
// 26, which kWave must match. The views point at string literals, so records may copy them freely.
struct GestureRow {
    std::string_view name;
    uint32_t first, last;
    int8_t mode;
    std::string_view stem;
};

// Every class's table before its own differences; 15 frames per second throughout.
constexpr GestureRow kRows[GestureTable::kCommonSize] = {
    {"Stop", 1, 16, kOnce, "Stop"},
    {"Come Here", 1, 23, kOnce, "ComeHere"},
    {"Point", 1, 16, kOnce, "Point"},
    {"Disappointment", 1, 23, kOnce, "Disappoint"},
    {"Shrug", 1, 8, kOnce, "Shrug"},
    {"Look Up\\Right - Start", 1, 6, kOnce, "LookUpRightStart"},
    {"Look Up\\Right - End", 6, 11, kOnce, "LookUpRightEnd"},
    {"Look Up\\Left - Start", 1, 6, kOnce, "LookUpLeftStart"},
    {"Look Up\\Left - End", 6, 11, kOnce, "LookUpLeftEnd"},
    {"Look Down\\Right - Start", 1, 6, kOnce, "LookDownRightStart"},
    {"Look Down\\Right - End", 6, 11, kOnce, "LookDownRightEnd"},
    {"Look Down\\Left - Start", 1, 6, kOnce, "LookDownLeftStart"},
    {"Look Down\\Left - End", 6, 11, kOnce, "LookDownLeftEnd"},
    {"Look Right - Start", 1, 6, kOnce, "LookRightStart"},
    {"Look Right - End", 6, 11, kOnce, "LookRightEnd"},
    {"Look Left - Start", 1, 6, kOnce, "LookLeftStart"},
    {"Look Left - End", 6, 11, kOnce, "LookLeftEnd"},
    {"Look Up - Start", 1, 6, kOnce, "LookUpStart"},
    {"Look Up - End", 6, 11, kOnce, "LookUpEnd"},
    {"Look Down - Start", 1, 6, kOnce, "LookDownStart"},
    {"Look Down - End", 6, 11, kOnce, "LookDownEnd"},
    {"Look Sad - Start", 1, 6, kOnce, "LookSadStart"},
    {"Look Sad - End", 7, 21, kOnce, "LookSadEnd"},
    {"Look Thoughtful - Start", 1, 6, kOnce, "LookThoughtfulStart"},
    {"Look Thoughtful - End", 6, 1, kBack, "LookThoughtfulEnd"},
    {"Wave", 1, 30, kLoop, "Wave"},
    {"Shake Head (No)", 1, 21, kOnce, "ShakeHead"},
    {"Nod Head (Yes)", 1, 15, kOnce, "NodHead"},
    {"What's That - Start", 1, 6, kOnce, "WhatsThatStart"},
    {"What's That - End", 6, 1, kBack, "WhatsThatEnd"},
    {"Tap Foot", 1, 16, kOnce, "TapFoot"},
    {"Disappointment - Give Up", 1, 31, kOnce, "GiveUp"},
    {"Lose Balance", 1, 31, kOnce, "LoseBalance"},
    {"Headbang", 1, 20, kOnce, "HeadBang"},
    {"Laugh", 1, 20, kOnce, "Laugh"},
    {"Sleep", 1, 16, kOnce, "Sleep"},
    {"Wake Up", 1, 8, kOnce, "WakeUp"},
    {"Stretch", 1, 24, kOnce, "Stretch"},
    {"Wake Up - Surprised", 1, 16, kOnce, "WakeUpSuprised"},
    {"Run on the Spot - Whole", 1, 27, kOnce, "RunOnSpot"},
    {"Run on the Spot - Start", 1, 5, kOnce, "RunOnSpotStart"},
    {"Run on the Spot - Loop", 5, 20, kOnce, "RunOnSpotCycle"},
    {"Run on the Spot - End", 20, 27, kOnce, "RunOnSpotEnd"},
    {"Jumping Jacks - Whole", 1, 31, kOnce, "JumpingJacks"},
    {"Jumping Jacks - Start", 1, 6, kOnce, "JumpingJacksStart"},
    {"Jumping Jacks - Loop", 6, 26, kOnce, "JumpingJacksCycle"},
    {"Jumping Jacks - End", 26, 31, kOnce, "JumpingJacksEnd"},
    {"Tantrum", 1, 30, kOnce, "Tantrum"},
};

// The Green creature's own clips: its idle loops and the two breathing entries.
struct GreenChange {
    // Counted from 1, like GestureRecord::id.
    int32_t id;
    uint32_t last;  // 0 keeps the common last frame
    int8_t mode;
};
// The mode is replaced in every row, the last frame only when it isn't 0. {34, 21, kLoop} turns
// "Headbang" from frames 1-20 played once into 1-21 looped; {26, 0, kOnce} keeps the wave's last
// frame at 30 but stops it looping.
constexpr GreenChange kGreenChanges[] = {
    {26, 0, kOnce}, {31, 0, kLoop}, {34, 21, kLoop}, {36, 15, kLoop},
    {38, 23, kLoop}, {42, 0, kLoop}, {46, 0, kLoop},
};

// Each owner's gesture models, in load order, and the entries each serves.
struct ModelRow {
    GestureOwner owner;
    // Decides whether the loaded id goes into an entry's glassesModelId or its modelId.
    bool glasses;
    const CreatureContent::Model& model;
    // At most four ids; places left out are filled with 0, which Serves skips.
    std::array<int32_t, 4> entries;
};
// Within one owner, no two rows with the same glasses flag name the same entry. If they did, the
// later file's id would overwrite the earlier one in GesturePlayer::LoadModels. The Yaaman's two
// rows share entries 26, 29 and 30 without a clash because their ids go into different fields.
constexpr ModelRow kModelFiles[] = {
    {GestureOwner::General, false, CreatureContent::kGeneralWave, {26, 29, 30}},
    {GestureOwner::Lackey, false, CreatureContent::kLackeyWave, {26, 29, 30}},
    {GestureOwner::Yaaman, false, CreatureContent::kYaamanWave, {26, 29, 30}},
    {GestureOwner::Yaaman, true, CreatureContent::kYaamanGlasses, {26, 29, 30}},
    {GestureOwner::Hero, false, CreatureContent::kHeroWave, {26, 29, 30}},
    {GestureOwner::Green, false, CreatureContent::kGreenWave, {26, 29, 30}},
    {GestureOwner::Green, false, CreatureContent::kGreenSleep, {36}},
    {GestureOwner::Green, false, CreatureContent::kGreenWakeUp, {39}},
    {GestureOwner::Green, false, CreatureContent::kGreenRunOnSpot, {40, 41, 42, 43}},
    {GestureOwner::Green, false, CreatureContent::kGreenJumpingJacks, {44, 45, 46, 47}},
    {GestureOwner::Green, false, CreatureContent::kGreenBreathe, {49}},
    {GestureOwner::Green, false, CreatureContent::kGreenBreatheBlink, {50}},
};

}  // namespace

// The result is a separate copy, so flags and model ids written by one character don't reach
// another of the same class.
std::vector<GestureRecord> GestureTable::Build(GestureOwner owner)
{
    const bool green = owner == GestureOwner::Green;
    // The new records start from their member defaults: no model, no flag and 15 frames per
    // second. For the Green creature the last two stay blank through the loop and are filled at
    // the end.
    std::vector<GestureRecord> table(green ? kGreenSize : kCommonSize);
    for (int32_t i = 0; i < kCommonSize; ++i) {
        const GestureRow& row = kRows[i];
        GestureRecord& entry = table[static_cast<size_t>(i)];
        entry.id = i + 1;
        entry.name = row.name;
        entry.firstFrame = row.first;
        entry.lastFrame = row.last;
        entry.mode = row.mode;
        entry.trackStem = row.stem;
    }
    // The hero waves once, where the common row loops, so his wave can come to an end.
    if (owner == GestureOwner::Hero)
        table[kWave - 1].mode = kOnce;
    if (!green)
        return table;
    for (const GreenChange& change : kGreenChanges) {
        GestureRecord& entry = table[static_cast<size_t>(change.id - 1)];
        if (change.last != 0)
            entry.lastFrame = change.last;
        entry.mode = change.mode;
    }
    GestureRecord& breath = table[kBreath - 1];
    // The values follow the member order of GestureRecord, so a member added there in the middle
    // would shift them. The stem is empty because the breathing track is chosen by the LipSync's
    // loop kind. At 4.21 frames a second, 15 frames last about 3.6 seconds instead of one.
    breath = {false, kBreath, "Breath", 1, 15, 4.21f, kLoop, {}, 0, nullptr, 0, nullptr};
    GestureRecord& blink = table[kBreatheBlink - 1];
    blink = {false, kBreatheBlink, "BreatheBlink", 1, 14, 3.875f, kLoop, {}, 0, nullptr, 0, nullptr};
    return table;
}

std::vector<GestureModelFile> GestureTable::ModelFiles(GestureOwner owner)
{
    std::vector<GestureModelFile> files;
    // Rows are taken in table order, which keeps the load order. The path is built here as an
    // owned string, so callers may hold on to it.
    for (const ModelRow& row : kModelFiles)
        if (row.owner == owner)
            files.push_back({row.owner, row.glasses, CreatureContent::ModelPath(row.model), row.model.name, row.entries});
    return files;
}

bool GestureTable::Serves(const GestureModelFile& file, int32_t id)
{
    // The test for 0 keeps the unused places from matching: with {36, 0, 0, 0}, id 36 is served
    // and id 0 is not.
    for (const int32_t entry : file.entries)
        if (entry != 0 && entry == id)
            return true;
    return false;
}
