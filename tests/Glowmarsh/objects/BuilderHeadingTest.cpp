// The path classes that turn points laid out at heading 0 (the plank's box, a tile's
// gems) when their heading is set: the standard builder turns them from the record, and
// setting the heading through the plain GameObject does the same as the builder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelBuilderRegistry.h"
#include "Glowmarsh/level/LevelHeader.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/paths/PathCurve.h"
#include "Glowmarsh/objects/paths/PathPlankBreak.h"

namespace {

using Points = std::vector<float>;

Points BoxCorners(const TileBox& box)
{
    return {box.minX, box.minZ, box.maxX, box.maxZ};
}

struct HeadingCase {
    std::string name;
    std::function<LevelRecord(float heading)> record;
    std::function<Points(const GameObject&)> turned;  // what the class turns with its heading
};

LevelRecord PieceAt(int32_t typeId, float heading)
{
    PieceRecord body;
    body.head.name = "Turned";
    body.head.heading = heading;
    return LevelRecord{typeId, body};
}

std::vector<HeadingCase> Cases()
{
    return {
        {"PathPlankBreak", [](float heading) { return PieceAt(LevelTypeIds::kPathPlankBreak, heading); },
         [](const GameObject& object) { return BoxCorners(dynamic_cast<const PathPlankBreak&>(object).Box()); }},
        {"PathCurve", [](float heading) { return PieceAt(LevelTypeIds::kPathCurve, heading); },
         [](const GameObject& object) {
             Points offsets;
             for (const GemSlot& slot : dynamic_cast<const PathCurve&>(object).Gems().Slots())
                 if (slot.inUse)
                     offsets.insert(offsets.end(), {slot.x, slot.z});
             return offsets;
         }},
    };
}

void ExpectSamePoints(const Points& actual, const Points& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "point value " << i;
}

}  // namespace

TEST(BuilderHeading, TheBuilderAndTheBaseSetterBothTurnWhatTheClassTurns)
{
    FakeServices fake;
    const LevelHeader header;
    const LevelBuildContext context{fake.Services(), nullptr, header, Vector3()};
    for (const HeadingCase& turning : Cases()) {
        SCOPED_TRACE(turning.name);
        const LevelRecord unturned = turning.record(0.0f);
        const LevelBuilder build = LevelBuilderRegistry::Standard().Find(unturned.typeId);
        ASSERT_NE(build, nullptr);
        // The gem tiles pick their pattern at random: both from the same seed.
        std::srand(7);
        std::unique_ptr<GameObject> laidFlat = build(unturned, context);
        std::srand(7);
        std::unique_ptr<GameObject> builtTurned = build(turning.record(90.0f), context);
        ASSERT_NE(laidFlat, nullptr);
        ASSERT_NE(builtTurned, nullptr);

        const Points flat = turning.turned(*laidFlat);
        ASSERT_FALSE(flat.empty());
        EXPECT_NE(turning.turned(*builtTurned), flat) << "the builder's heading left the class's points unturned";

        GameObject& base = *laidFlat;
        base.SetHeading(90.0f);
        EXPECT_EQ(laidFlat->Heading(), 90.0f);
        ExpectSamePoints(turning.turned(*laidFlat), turning.turned(*builtTurned));

        laidFlat->Unload(fake.Services());
        builtTurned->Unload(fake.Services());
    }
}
