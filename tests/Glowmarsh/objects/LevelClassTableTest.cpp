// Walks every row of the class table: the facts that the type table, the manager, the
// builder registry, the classes' blocks and the router all read from it must agree.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "Glowmarsh/core/GameClassRegistry.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/core/MessageRoutes.h"
#include "Glowmarsh/level/LevelBuilderRegistry.h"
#include "Glowmarsh/level/LevelClassRegistry.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/ProbeObjects.h"

namespace {

using Kind = MessageRoutes::Kind;

// A record whose body is the default of `layout`'s struct.
LevelRecord DefaultRecord(int32_t typeId, RecordLayout layout)
{
    LevelRecord record;
    record.typeId = typeId;
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((static_cast<size_t>(layout) == I ? (record.body.emplace<I>(), 0) : 0), ...);
    }(std::make_index_sequence<std::variant_size_v<LevelRecordBody>>{});
    return record;
}

std::string Name(const LevelClass& row)
{
    return std::to_string(row.typeId) + " " + std::string(row.className);
}

}  // namespace

static_assert(LayoutOf<TriggerRecord>() == RecordLayout::Trigger);
static_assert(LayoutOf<HeadRecord>() == RecordLayout::HeadOnly);
static_assert(LayoutOf<SpikePropRecord>() == RecordLayout::SpikeProp);

TEST(LevelClassTable, TypeIdsAndClassNamesAreUnique)
{
    std::set<int32_t> ids;
    std::set<std::string_view> names;
    for (const LevelClass& row : LevelClassTable::All()) {
        SCOPED_TRACE(Name(row));
        EXPECT_TRUE(ids.insert(row.typeId).second);
        EXPECT_TRUE(names.insert(row.className).second);
        EXPECT_EQ(LevelClassRegistry::FindType(row.typeId), &row);
    }
    // The 82 record types of a level file, and the ambient sound the game flow makes.
    EXPECT_EQ(LevelClassTable::All().size(), 83u);
    EXPECT_EQ(LevelClassRegistry::FileTypeCount(), 82u);
    EXPECT_EQ(LevelClassRegistry::FindFileType(LevelTypeIds::kAmbientSound), nullptr);
    EXPECT_NE(LevelClassRegistry::FindType(LevelTypeIds::kAmbientSound), nullptr);
    EXPECT_EQ(LevelClassRegistry::FindType(1002), nullptr);
}

// The test program registered the classes at its start, as the game does: the core sees
// each row's id, name, block and routes, the loader the rows themselves, and a second
// registration changes none of it.
TEST(LevelClassTable, RegistrationHandsEveryRowToTheCoreAndTheLoader)
{
    for (int registration = 0; registration < 2; ++registration) {
        if (registration == 1)
            RegisterLevelClasses();
        const auto rows = LevelClassTable::All();
        ASSERT_EQ(LevelClassRegistry::All().data(), rows.data());
        ASSERT_EQ(GameClassRegistry::All().size(), rows.size());
        for (const LevelClass& row : rows) {
            SCOPED_TRACE(Name(row));
            const GameClass* core = GameClassRegistry::Find(row.typeId);
            ASSERT_NE(core, nullptr);
            EXPECT_EQ(core->className, row.className);
            EXPECT_EQ(core->block.Base(), row.block.Base());
            EXPECT_EQ(core->block.LastId(), row.block.LastId());
            EXPECT_EQ(core->routes.base, row.routes.base);
            EXPECT_EQ(LevelClassTable::BlockOf(row.typeId).Base(), row.block.Base());
            EXPECT_EQ(LevelBuilderRegistry::Standard().Find(row.typeId), row.builder.build);
        }
    }
    EXPECT_EQ(GameClassRegistry::Find(1002), nullptr);
    EXPECT_TRUE(LevelClassTable::BlockOf(1002).Empty());
}

namespace {

// One overlap is in the design: the rock-stomp pad's last id, 13970, is the spikes pad's
// on id. The router gives 13970 to the rock-stomp pad and no base to the spikes pad.
bool KnownOverlap(const LevelClass& a, const LevelClass& b)
{
    return a.typeId == LevelTypeIds::kHoverRockStompObstacle && b.typeId == LevelTypeIds::kHoverSpikesObstacle
        && a.block.LastId() == b.block.Base() && b.routes.base == ClassRoutes::kNoBase;
}

}  // namespace

TEST(LevelClassTable, BlocksNeverOverlapNorHoldTheCommonIds)
{
    const auto rows = LevelClassTable::All();
    for (size_t i = 0; i < rows.size(); ++i) {
        const MessageBlock& a = rows[i].block;
        if (a.Empty())
            continue;
        SCOPED_TRACE(Name(rows[i]));
        EXPECT_LE(a.MoveToId(), a.LastId());
        EXPECT_FALSE(a.Base() <= MessageIds::kReset && MessageIds::kBroadcast <= a.LastId());
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const MessageBlock& b = rows[j].block;
            if (!b.Empty() && !KnownOverlap(rows[i], rows[j])) {
                EXPECT_TRUE(a.LastId() < b.Base() || b.LastId() < a.Base()) << "overlaps " << Name(rows[j]);
            }
        }
    }
}

TEST(LevelClassTable, EveryRoutedIdLiesInItsBlockAndReachesItsClass)
{
    for (const LevelClass& row : LevelClassTable::All()) {
        SCOPED_TRACE(Name(row));
        if (row.block.Empty()) {
            EXPECT_EQ(row.routes.base, ClassRoutes::kNoBase);
            continue;
        }
        int routed = 0;
        // One past each end too: the block's neighbours are not the class's.
        for (int32_t id = row.block.Base() - 1; id <= row.block.LastId() + 1; ++id) {
            const Kind kind = row.routes.KindOf(id);
            if (kind == Kind::Refused)
                continue;
            ++routed;
            EXPECT_GE(id, row.block.Base()) << id;
            EXPECT_LE(id, row.block.LastId()) << id;
            const MessageRoutes::Route route = MessageRoutes::Find(id);
            EXPECT_EQ(route.kind, kind) << id;
            EXPECT_EQ(route.className, row.className) << id;
        }
        EXPECT_GT(routed, 0);
        // The move-to carries "name x y z ms": only a first-token lookup finds its addressee.
        const Kind moveTo = row.routes.KindOf(row.block.MoveToId());
        EXPECT_TRUE(moveTo == Kind::FirstToken || moveTo == Kind::WholeThenFirst) << row.block.MoveToId();
    }
}

TEST(LevelClassTable, TheManagerAcceptsExactlyTheTableTypes)
{
    GameObjectManager manager;
    const auto add = [&manager](int32_t typeId) {
        std::unique_ptr<GameObject> object = std::make_unique<ProbeObject>("Probe", MessageBlock(0, 0, -1));
        return manager.AddObject("Probe", object, typeId) != 0;
    };
    for (const LevelClass& row : LevelClassTable::All())
        EXPECT_TRUE(add(row.typeId)) << Name(row);
    for (int32_t stranger : {0, 901, 950, 1002, 1504, -951})
        EXPECT_FALSE(add(stranger)) << stranger;
    FakeServices fake;
    manager.RemoveAll(fake.Services());
}

// Each builder reads the body of its row's layout (the table refuses to compile
// otherwise): given that body it makes its object, given another it makes nothing.
TEST(LevelClassTable, EachBuilderTakesItsRowsRecordBody)
{
    FakeServices fake;
    const LevelHeader header;
    const LevelBuildContext context{fake.Services(), nullptr, header, Vector3()};
    for (const LevelClass& row : LevelClassTable::All()) {
        SCOPED_TRACE(Name(row));
        EXPECT_EQ(LevelBuilderRegistry::Standard().Find(row.typeId), row.builder.build);
        if (!row.builder.build)
            continue;
        EXPECT_EQ(row.builder.layout, row.layout);
        const RecordLayout other = row.layout == RecordLayout::Trigger ? RecordLayout::Piece : RecordLayout::Trigger;
        EXPECT_EQ(row.builder.build(DefaultRecord(row.typeId, other), context), nullptr);
        std::unique_ptr<GameObject> object = row.builder.build(DefaultRecord(row.typeId, row.layout), context);
        // Trigger kinds a class does not take make nothing, and so does a rock record
        // without its shape's model and a collision variant (SceneryRockTest).
        if (row.layout != RecordLayout::Trigger && row.layout != RecordLayout::LevelExit &&
            row.layout != RecordLayout::Rock) {
            EXPECT_NE(object, nullptr);
        }
        if (object)
            object->Unload(fake.Services());
    }
}

namespace {

std::unique_ptr<GameObject> BuildNamedProbe(const HeadRecord& record, const LevelBuildContext&)
{
    return std::make_unique<ProbeObject>(record.head.name, MessageBlock(0, 0, -1));
}

}  // namespace

// What a row's builder is made of: a class's builder for its own body struct, bound by
// BuilderOf to the layout of that struct.
TEST(LevelClassTable, BuilderOfBindsABuilderToItsBodysLayout)
{
    constexpr BoundBuilder bound = BuilderOf<&BuildNamedProbe>();
    static_assert(bound.layout == RecordLayout::HeadOnly);
    FakeServices fake;
    const LevelHeader header;
    const LevelBuildContext context{fake.Services(), nullptr, header, Vector3()};

    LevelRecord record = DefaultRecord(LevelTypeIds::kSceneryBox, RecordLayout::HeadOnly);
    std::get<HeadRecord>(record.body).head.name = "Crate";
    const std::unique_ptr<GameObject> built = bound.build(record, context);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetName(), "Crate");
    EXPECT_EQ(bound.build(DefaultRecord(LevelTypeIds::kSceneryBox, RecordLayout::Piece), context), nullptr);
}
