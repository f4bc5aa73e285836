/*
 * Runs the level loader on maps compiled from text and looks at what comes out: the objects in the
 * manager, the texts and redraws on the load screen, and the lines on stderr. BuildProbe takes the
 * place of the real builders, so an object's name tells which record made it and its position how
 * the offset was applied. The LevelLoad fixture connects a Level, a manager and a recording
 * screen. Its Parse adds to what the manager already holds, so tests that need the objects of one
 * load alone call RemoveAll first. The plain Level tests do their own set-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "BuildPaths.h"
#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/level/Level.h"
#include "Glowmarsh/level/LevelBuilderRegistry.h"
#include "Glowmarsh/level/LevelClassRegistry.h"
#include "Glowmarsh/level/LevelPlacement.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "tools/levelmap/LevelSchema.h"
#include "LevelTestFiles.h"
#include "RecordingLoadScreen.h"
#include "support/TempFolder.h"

namespace {

namespace F = LevelTestFiles;

// The least a concrete GameObject needs. Update does nothing, as the tests only look at names,
// positions and type ids.
class BuiltObject final : public GameObject {
public:
    void Update(const EngineServices&) override {}
};

// Works for any record body: where body.head.name exists it is taken, otherwise the body's own
// name, as for the broadcaster and the camera. The choice is made at compile time for each type,
// so a body with neither would not compile.
std::string RecordName(const LevelRecord& record)
{
    return std::visit(
        [](const auto& body) -> std::string {
            if constexpr (requires { body.head.name; })
                return body.head.name;
            else
                return body.name;
        },
        record.body);
}

// Stands in for the classes' builders: an object named after the record, placed where
// the load rules put it; none for a trigger whose kind its class does not take.
std::unique_ptr<GameObject> BuildProbe(const LevelRecord& record, const LevelBuildContext& context)
{
    // get_if gives null for other bodies, so the kind is only tested for the two record types that
    // have one in their head.
    const auto* trigger = std::get_if<TriggerRecord>(&record.body);
    const auto* exit = std::get_if<LevelExitRecord>(&record.body);
    if ((trigger && !LevelPlacement::AcceptsKind(record.typeId, trigger->head.kind))
        || (exit && !LevelPlacement::AcceptsKind(record.typeId, exit->head.kind)))
        return nullptr;
    auto object = std::make_unique<BuiltObject>();
    object->SetName(RecordName(record));
    // Some records have no position. The object then stays where it was constructed, which the
    // offset test expects to be the origin.
    if (const auto position = LevelPlacement::Position(record, context.offset))
        object->SetPosition(*position);
    return object;
}

// Takes in each row of the class table, even one whose class has no records in level files.
// Objects missing in a test are therefore due to the load rules and not to a missing builder.
LevelBuilderRegistry ProbeBuilders()
{
    LevelBuilderRegistry registry;
    for (const LevelClass& type : LevelClassTable::All())
        registry.Register(type.typeId, &BuildProbe);
    return registry;
}

// Members are destroyed in reverse order, so the level goes before the builders, the manager and
// the services it was connected to.
class LevelLoad : public ::testing::Test {
protected:
    LevelLoad()
    {
        auto recording = std::make_unique<RecordingLoadScreen>();
        // The plain pointer is taken before the level receives ownership; afterwards it is the
        // tests' only way to see what was drawn.
        screen = recording.get();
        level.SetLoadScreen(std::move(recording));
        level.SetBuilders(builders);
        level.SetUpLoadScreen(fake.Services(), &manager);
    }
    // The objects are removed here, in the destructor's body, while the services that RemoveAll
    // needs still exist.
    ~LevelLoad() override { manager.RemoveAll(fake.Services()); }

    void Parse(const std::string& text, bool showTexts = true, Vector3 offset = {})
    {
        const std::vector<uint8_t> bytes = F::Compile(text);
        level.ParseMap(bytes, fake.Services(), showTexts, offset);
    }
    // Names come in the manager's order, which the tests compare with the order of the records in
    // the file.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < manager.ObjectCount(); ++i)
            names.push_back(manager.ObjectAt(i)->GetName());
        return names;
    }

    FakeServices fake;
    GameObjectManager manager;
    LevelBuilderRegistry builders = ProbeBuilders();
    Level level;
    // Owned by the level. It is valid as long as the level keeps this screen.
    RecordingLoadScreen* screen = nullptr;
};

std::string Header(const std::string& fields)
{
    return "level {\n" + fields + "\n}\n";
}

std::string PowerUp(const std::string& name)
{
    return "record HealthPowerUp {\n    name = \"" + name + "\"\n}\n";
}

}  // namespace

// Each case sets one header field and looks at the one screen element it should change.
TEST_F(LevelLoad, ObjectivesScreenShowsTheHeader)
{
    struct Case {
        const char* fields;
        const char* element;
        const char* text;
    };
    // "(unchanged)" means that nothing was written to the element: difficulties outside 1 to 3 and
    // lines not marked as shown leave it alone. A time of 125 seconds gives 2 minutes and 5
    // seconds, 02:05. The singular is used for exactly 1, so -1 takes the plural, and a shown byte
    // of 7 works like 1.
    const Case cases[] = {
        {"name = \"Cavern\"", "LEVEL_OBJ_LEVELNNAME", "Cavern"},
        {"difficulty = 1", "LEVEL_OBJ_LEVELDIFFICULTY", "Normal Difficulty (I'm too Green to Die)"},
        {"difficulty = 2", "LEVEL_OBJ_LEVELDIFFICULTY", "Hard Difficulty (Prepare to Meet Your Maker)"},
        {"difficulty = 3", "LEVEL_OBJ_LEVELDIFFICULTY", "Wumpin' Heck Difficulty (You gotta be kidding)"},
        {"difficulty = 0", "LEVEL_OBJ_LEVELDIFFICULTY", "(unchanged)"},
        {"difficulty = 4", "LEVEL_OBJ_LEVELDIFFICULTY", "(unchanged)"},
        {"level_time = 125", "LEVEL_OBJ_LEVELTIME", "Level Time: 02:05"},
        {"level_time = 0", "LEVEL_OBJ_LEVELTIME", "Level Time: 00:00"},
        {"wumpets_to_free = 0", "LEVEL_OBJ_WUMPSAVE", "No Wumpets need to be freed"},
        {"wumpets_to_free = 1", "LEVEL_OBJ_WUMPSAVE", "Free 1 Wumpet"},
        {"wumpets_to_free = 2", "LEVEL_OBJ_WUMPSAVE", "Free 2 Wumpets"},
        {"wumpets_to_free = -1", "LEVEL_OBJ_WUMPSAVE", "Free -1 Wumpets"},
        {"objective1_shown = 1\nobjective1 = \"Free them\"", "LEVEL_OBJ_OBJECTIVE1", "Free them"},
        {"objective1_shown = 0\nobjective1 = \"Hidden\"", "LEVEL_OBJ_OBJECTIVE1", "(unchanged)"},
        {"bonus_objective_shown = 7\nbonus_objective = \"Bonus\"", "LEVEL_OBJ_OBJECTIVEBONUS", "Bonus"},
        {"hint_shown = 1\nhint = \"Jump!\"", "LEVEL_OBJ_HINT", "Jump!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Without this the text of an earlier case would remain, and difficulty 0 would seem to
        // have written the line of difficulty 3.
        screen->texts.clear();
        Parse(Header(c.fields));
        EXPECT_EQ(screen->TextOf(c.element), c.text);
    }
}

// The range runs from 0 to the record count in steps of 1, with one redraw for each record. An
// empty level still sets its range, 0 to 0, but redraws nothing, so the total stays at 4.
TEST_F(LevelLoad, LoadingBarStepsOncePerRecordBeforeItIsRead)
{
    Parse(F::Level(PowerUp("a") + PowerUp("b") + PowerUp("c") + PowerUp("d")));
    ASSERT_EQ(screen->ranges.size(), 1u);
    EXPECT_EQ(screen->ranges[0].minimum, 0.0f);
    EXPECT_EQ(screen->ranges[0].maximum, 4.0f);
    EXPECT_EQ(screen->ranges[0].step, 1.0f);
    EXPECT_EQ(screen->redraws, 4);

    Parse(F::Level(""));
    ASSERT_EQ(screen->ranges.size(), 2u);
    EXPECT_EQ(screen->ranges[1].maximum, 0.0f);
    EXPECT_EQ(screen->redraws, 4);

    // Without a progress element the screen is still redrawn, its range left alone.
    screen->hasProgress = false;
    Parse(F::Level(PowerUp("e")));
    EXPECT_EQ(screen->ranges.size(), 2u);
    EXPECT_EQ(screen->redraws, 5);
}

// The second load brings a full header with texts off. Name, lives and times must stay those of
// the first, while the difficulty goes from 1 to 3.
TEST_F(LevelLoad, HiddenTextsChangeOnlyTheDifficulty)
{
    Parse(Header("name = \"Level\"\nlives = 5\nlevel_time = 300\ndifficulty = 1\n") + PowerUp("hero"));
    // Cleared after the first load, so that any text found later must come from the second.
    screen->texts.clear();
    Parse(Header("name = \"Death scene\"\nlives = 1\nlevel_time = 9\ndifficulty = 3\n") + PowerUp("x"), false);
    EXPECT_TRUE(screen->texts.empty());
    EXPECT_EQ(screen->redraws, 1);  // the hidden load draws nothing
    EXPECT_EQ(level.Name(), "Level");
    EXPECT_EQ(level.Header().lives, 5);
    EXPECT_EQ(level.Header().levelTimeSeconds, 300);
    EXPECT_EQ(level.Difficulty(), 3);
    EXPECT_EQ(manager.ObjectCount(), 2u);  // the objects are built all the same
}

TEST_F(LevelLoad, OffsetMovesEveryTypeButTheThreeThatKeepTheirPlace)
{
    // One record of each type at (5, 2, 7), triggers of the box kind, and a timer trigger.
    std::string records;
    for (const LevelClass& type : LevelClassTable::All()) {
        if (!type.InLevelFiles())
            continue;
        // Broadcasters and cine cameras have no coordinates in their records, so the text must not
        // give them any.
        const bool positioned = type.layout != RecordLayout::Broadcaster && type.layout != RecordLayout::CineCamera;
        records += "record " + std::to_string(type.typeId) + " {\n    name = \"" + std::string(type.className)
            + "\"\n" + (positioned ? "    x = 5\n    y = 2\n    z = 7\n" : "") + "}\n";
    }
    records += "record MessageTrigger {\n    name = \"Timer\"\n    kind = 3\n    x = 5\n    y = 2\n    z = 7\n}\n";
    Parse(F::Level(records), true, Vector3(1000.0f, 0.0f, 1000.0f));

    // These three ignore the offset and stay at (5, 2, 7).
    const std::set<std::string> stay = {"PathBrokenEntry", "ActivationZone", "LevelExitTrigger"};
    // These have no position to move and stay at the origin. The timer trigger is among them
    // although its record does hold coordinates: kind 3 does not use them.
    const std::set<std::string> unplaced = {"CineCamera", "MessageBroadcaster", "Timer"};
    // One object for each type found in files, and one more for the timer trigger.
    ASSERT_EQ(manager.ObjectCount(), LevelClassRegistry::FileTypeCount() + 1);
    for (size_t i = 0; i < manager.ObjectCount(); ++i) {
        const GameObject& object = *manager.ObjectAt(i);
        SCOPED_TRACE(object.GetName());
        // Anything in neither set is moved in x and z: (5, 2, 7) plus (1000, 0, 1000) gives (1005,
        // 2, 1007).
        const Vector3 expected = stay.count(object.GetName())   ? Vector3(5, 2, 7)
                               : unplaced.count(object.GetName()) ? Vector3(0, 0, 0)
                                                                  : Vector3(1005, 2, 1007);
        EXPECT_EQ(object.Position().x, expected.x);
        EXPECT_EQ(object.Position().y, expected.y);
        EXPECT_EQ(object.Position().z, expected.z);
    }
}

TEST_F(LevelLoad, EveryRecordOfTheAllTypesLevelReachesTheManagerUnderItsTypeId)
{
    for (bool messagesOn : {false, true}) {
        SCOPED_TRACE(messagesOn);
        manager.RemoveAll(fake.Services());
        Parse(F::AllTypesText(messagesOn));
        // The all-types level gives the triggers kind bytes no class takes: those
        // records are read whole and make nothing, and the rest are still found.
        size_t expected = 0;
        for (const LevelClass& type : LevelClassTable::All()) {
            if (!type.InLevelFiles())
                continue;
            const bool kindRecord = type.layout == RecordLayout::Trigger || type.layout == RecordLayout::LevelExit;
            // Adds 1 if the record makes an object and 0 if its class refuses the kind byte the
            // text gave it.
            expected += !kindRecord || LevelPlacement::AcceptsKind(type.typeId, F::Byte(type.typeId, "kind"));
        }
        // Fatal, since the last object is fetched by this count below.
        ASSERT_EQ(manager.ObjectCount(), expected);
        const int32_t lastType = LevelSchema::All().back().typeId;
        EXPECT_EQ(manager.ObjectAt(expected - 1)->GetName(), F::Text(lastType, "name"));
        // BuildProbe sets no type id, so the object must have got it on its way through the
        // loader.
        EXPECT_EQ(manager.ObjectAt(expected - 1)->TypeId(), lastType);
    }
}

// Loading stops at the first record that cannot be read and keeps the objects built before it. The
// half-read record must not leave an object behind.
TEST_F(LevelLoad, DamagedFilesStopTheLoopWithoutPhantomObjects)
{
    const std::vector<uint8_t> two = F::Compile(F::Level(PowerUp("a") + PowerUp("b")));
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> built;
        const char* logged;  // a part of the stderr line, or "" for none
    };
    // The count in the header limits the loop even when the file holds more, and zero or less
    // builds nothing without a message. Behind an unknown id the size of the body is not known, so
    // "b" and "c" are not reached. The ambient sound id is passed over silently but uses up one of
    // the count: with 2 the power-up is still built, with 1 it is not.
    const Case cases[] = {
        {"count larger than the file", F::Level(PowerUp("a") + PowerUp("b"), 5), {"a", "b"}, "holds 2 of its 5 records"},
        {"last record cut short", F::Level(PowerUp("a"), 2) + "raw \"\\x49\\x04\\x00\\x00b\\x00\"\n" , {"a"},
            "record 2 (type 1097) is cut short"},
        {"unknown type id", F::Level(PowerUp("a") + "record 4242 {\n}\n" + PowerUp("b") + PowerUp("c"), 4), {"a"},
            "unknown type id 4242"},
        {"ambient sound id, count 2", F::Level("record 920 {\n}\n" + PowerUp("a"), 2), {"a"}, ""},
        {"ambient sound id, count 1", F::Level("record 920 {\n}\n" + PowerUp("a"), 1), {}, ""},
        {"count 0", F::Level(PowerUp("a"), 0), {}, ""},
        {"negative count", Header("object_count = -3\n") + PowerUp("a"), {}, ""},
        {"header cut short", "raw \"\\x00\\x00\\x00\\x00Cavern\"\n", {}, "header is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager.RemoveAll(fake.Services());
        ::testing::internal::CaptureStderr();
        Parse(c.text);
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Names(), c.built);
        // An empty string asks for no output at all, not just for any output.
        if (*c.logged)
            EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        else
            EXPECT_EQ(logged, "");
    }
}

TEST(Level, RecordsOfClassesNotBuiltYetAreReadWholeAndReportedOnce)
{
    FakeServices fake;
    GameObjectManager manager;
    LevelBuilderRegistry onlyPowerUps;
    // Only 1097, the id of HealthPowerUp, has a builder, so the path and prison records are known
    // to the reader but cannot be built.
    onlyPowerUps.Register(1097, &BuildProbe);
    Level level;
    level.SetLoadScreen(std::make_unique<RecordingLoadScreen>());
    level.SetBuilders(onlyPowerUps);
    level.SetUpLoadScreen(fake.Services(), &manager);
    const std::vector<uint8_t> bytes = F::Compile(F::Level(PowerUp("a") + "record PathStraight {\n}\n"
        + "record PathStraight {\n}\n" + "record Prison {\n}\n" + PowerUp("b")));
    ::testing::internal::CaptureStderr();
    level.ParseMap(bytes, fake.Services(), true, {});
    const std::string logged = ::testing::internal::GetCapturedStderr();
    // One line for the whole load, with a tally by class. The file shows as <memory> because the
    // map came as bytes and not from a path.
    EXPECT_EQ(logged, "Level: [<memory>] records read whole and skipped, their classes not built yet: "
                      "PathStraight x2, Prison x1\n");
    ASSERT_EQ(manager.ObjectCount(), 2u);
    EXPECT_EQ(manager.ObjectAt(1)->GetName(), "b");  // found in step after the skipped ones
    // There is no fixture here to do this; the objects must go while the services still exist.
    manager.RemoveAll(fake.Services());
}

TEST(Level, LoadMapFileResumesTheClocksOnlyAfterAFileWasRead)
{
    FakeServices fake;
    Level level;
    level.SetLoadScreen(std::make_unique<RecordingLoadScreen>());
    // No manager is needed, as the level loaded below has no records to build.
    level.SetUpLoadScreen(fake.Services(), nullptr);
    TempFolder folder;
    const std::vector<uint8_t> bytes = F::Compile(F::Level("", -1, 2));
    folder.Write("level.map", std::string(bytes.begin(), bytes.end()));
    folder.Write("empty.map", "");

    // A missing file and an empty one are treated alike: the clock stays paused and the level
    // unchanged.
    for (const char* name : {"missing.map", "empty.map"}) {
        SCOPED_TRACE(name);
        fake.gameClock.Pause();
        level.LoadMapFile((folder / name).string(), fake.Services(), true, {});
        EXPECT_TRUE(fake.gameClock.IsPaused());
        EXPECT_EQ(level.Difficulty(), 0);
    }
    level.LoadMapFile((folder / "level.map").string(), fake.Services(), true, {});
    // The clock was still paused from the last round of the loop, so it was this load that resumed
    // it.
    EXPECT_FALSE(fake.gameClock.IsPaused());
    EXPECT_EQ(level.Difficulty(), 2);
}

// Each level text in the folder must load without a word on stderr and build as many objects as
// its header counts, so no record may be skipped or refused.
TEST_F(LevelLoad, DemoLevelsLoadWhole)
{
    const std::filesystem::path folder = GLOWMARSH_SOURCE_DIR "/data/levels";
    size_t levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        manager.RemoveAll(fake.Services());
        ::testing::internal::CaptureStderr();
        Parse(text);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(static_cast<int32_t>(manager.ObjectCount()), level.Header().objectCount);
        EXPECT_GT(manager.ObjectCount(), 0u);
        ++levels;
    }
    // Keeps the test from passing with a folder that is nearly empty.
    EXPECT_GE(levels, 2u);
}

// A refused trigger still has to be read to its end, including its message tail. The power-up
// behind it is the proof: "after" must be built in each case.
TEST_F(LevelLoad, TriggersOfAKindTheirClassRefusesAreReadWholeAndMakeNothing)
{
    struct Case {
        const char* type;
        int kind;
        bool accepted;
    };
    // Shows the limits of the accepted kinds: MessageTrigger takes 1 and 3 but not 0 or 4,
    // Checkpoint takes 2 but not the timer kind 3, and the level exit takes 1 but not 2.
    const Case cases[] = {
        {"MessageTrigger", 1, true}, {"MessageTrigger", 3, true}, {"MessageTrigger", 0, false},
        {"MessageTrigger", 4, false}, {"HelpMessageTrigger", 3, true}, {"SoundTrigger", 3, true},
        {"Checkpoint", 2, true}, {"Checkpoint", 3, false}, {"ActivationZone", 3, false},
        {"LevelExitTrigger", 1, true}, {"LevelExitTrigger", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " kind " + std::to_string(c.kind));
        manager.RemoveAll(fake.Services());
        // Exit records have no message tail, so the text may not set its fields for them.
        const bool tail = std::string(c.type) != "LevelExitTrigger";
        Parse(F::Level(std::string("record ") + c.type + " {\n    name = \"T\"\n    kind = " + std::to_string(c.kind)
            + "\n" + (tail ? "    message_flag = 1\n    message_target = \"Gate\"\n" : "") + "}\n" + PowerUp("after")));
        const std::vector<std::string> expected =
            c.accepted ? std::vector<std::string>{"T", "after"} : std::vector<std::string>{"after"};
        EXPECT_EQ(Names(), expected);
    }
}
