// Loading a level of 5,000 records: reading the records alone, and the whole load of
// the Level (header, screens without a window, a builder for every record, the object
// manager). The records mix floor pieces, triggers with their messages, rocks,
// power-ups and switches. The reported time is the cost of one load.
//
// The same on the largest demo level the build installs (the Level*.map of most bytes
// in its Data/Levels), read and loaded with stand-in builders, and loaded once more with
// the game's own builders, which load each class's models, textures and sounds from
// the installation folder (made the current directory for that, as the game runs).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/level/Level.h"
#include "Glowmarsh/level/LevelBuilderRegistry.h"
#include "Glowmarsh/level/LevelFileReader.h"
#include "Glowmarsh/level/LevelPlacement.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "Platform/Clock.h"
#include "Base/ByteWriter.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Runtime/Stopwatch.h"
#include "torvStatic/Textures/Texman.h"

namespace {

constexpr int kRecords = 5000;

void Text(ByteWriter& out, const std::string& text, size_t width)
{
    std::vector<uint8_t> field(width, 0);
    std::memcpy(field.data(), text.data(), std::min(text.size(), width - 1));
    out.Bytes(field);
}

void Head(ByteWriter& out, int i)
{
    Text(out, "Object" + std::to_string(i), 32);
    out.F32(static_cast<float>(i % 100) * 25.0f);
    out.F32(0.0f);
    out.F32(static_cast<float>(i / 100) * 25.0f);
    out.F32(90.0f);
    out.I32(0);
}

void Record(ByteWriter& out, int i)
{
    switch (i % 5) {
    case 0:  // PathStraight
        out.I32(1015);
        Head(out, i);
        out.U8(12);
        out.U8(1);
        out.U8(1);
        break;
    case 1:  // MessageTrigger, box, with its message
        out.I32(900);
        Text(out, "Trigger" + std::to_string(i), 32);
        out.U8(1);
        for (int f = 0; f < 4; ++f)
            out.F32(1.0f);
        out.I32(0);
        for (int f = 0; f < 5; ++f)
            out.F32(2.0f);
        out.U8(1);
        out.F32(0.0f);
        out.U8(1);
        Text(out, "Object" + std::to_string(i + 1), 32);
        out.I32(11005);
        Text(out, "", 54);
        break;
    case 2:  // SceneryRockLrgEnd
        out.I32(1350);
        Head(out, i);
        Text(out, "Data\\Models\\Rocks\\LrgEnd.c3d", 64);
        out.I32(1);
        out.U8(1);
        out.U8(1);
        break;
    case 3:  // PointsPowerUp
        out.I32(1101);
        Head(out, i);
        out.I32(250);
        break;
    default:  // SwitchButton
        out.I32(1091);
        Head(out, i);
        out.U8(1);
        out.U8(2);
        for (int m = 0; m < 2; ++m) {
            out.U8(1);
            Text(out, "Gate", 32);
            out.I32(11005);
            Text(out, "", 54);
        }
        Text(out, "", 64);
        break;
    }
}

std::vector<uint8_t> LevelFile()
{
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.I32(0);
    Text(out, "Benchmark", 64);
    out.I32(300);
    out.I32(60);
    out.I32(3);
    for (int line = 0; line < 5; ++line) {
        out.U8(1);
        Text(out, "Objective", 64);
    }
    out.Zeros(4 + 256 + 1 + 31);
    out.U8(1);
    out.I32(kRecords);
    for (int i = 0; i < kRecords; ++i)
        Record(out, i);
    return bytes;
}

// The largest demo level's bytes; empty when the installation has none.
struct DemoLevel {
    std::string name;
    std::vector<uint8_t> bytes;
};

const DemoLevel& LargestDemoLevel()
{
    static const DemoLevel level = [] {
        namespace fs = std::filesystem;
        DemoLevel largest;
        std::error_code error;
        uintmax_t most = 0;
        fs::path file;
        for (const auto& entry : fs::directory_iterator(GLOWMARSH_DEMO_LEVELS, error)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("Level") && name.ends_with(".map") && entry.file_size(error) > most) {
                most = entry.file_size(error);
                file = entry.path();
            }
        }
        if (file.empty())
            return largest;
        std::ifstream in(file, std::ios::binary);
        largest.name = file.filename().string();
        largest.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return largest;
    }();
    return level;
}

class Built final : public GameObject {
public:
    void Update(const EngineServices&) override {}
};

std::unique_ptr<GameObject> Build(const LevelRecord& record, const LevelBuildContext& context)
{
    auto object = std::make_unique<Built>();
    std::visit(
        [&object](const auto& body) {
            if constexpr (requires { body.head.name; })
                object->SetName(body.head.name);
            else
                object->SetName(body.name);
        },
        record.body);
    if (const auto position = LevelPlacement::Position(record, context.offset))
        object->SetPosition(*position);
    return object;
}

int ReadAll(std::span<const uint8_t> bytes)
{
    LevelFileReader reader(bytes);
    LevelHeader header;
    reader.ReadHeader(header);
    LevelRecord record;
    int read = 0;
    while (reader.ReadRecord(record) == LevelFileReader::Result::Record)
        ++read;
    return read;
}

void ReadLevelRecords(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = LevelFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAll(bytes));
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(ReadLevelRecords)->Unit(benchmark::kMillisecond);

void ReadDemoLevelRecords(benchmark::State& state)
{
    const DemoLevel& level = LargestDemoLevel();
    if (level.bytes.empty()) {
        state.SkipWithError("no demo level installed");
        return;
    }
    const int records = ReadAll(level.bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAll(level.bytes));
    state.SetLabel(level.name + ", " + std::to_string(records) + " records");
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(level.bytes.size()));
}
BENCHMARK(ReadDemoLevelRecords)->Unit(benchmark::kMicrosecond);

// The engine services of a load without a window, on the system clock.
struct Services {
    const SystemClock clock;
    Texman textures;
    InputDevice input;
    CameraList cameras;
    Stopwatch gameClock{clock};
    FrameRateController frameRate{clock};
    MovieStage movies;
    ModelManager models;
    SoundManager sounds;
    const EngineServices services{textures, input, cameras, gameClock, frameRate, movies, models, sounds};
};

// Loads `bytes` once a pass, with `builders` (the game's own when null), and checks that
// `objects` objects came of it; the objects are removed out of the timing.
void LoadPasses(benchmark::State& state, std::span<const uint8_t> bytes, const LevelBuilderRegistry* builders,
                size_t objects)
{
    Services engine;
    for (auto _ : state) {
        GameObjectManager manager;
        Level level;
        if (builders)
            level.SetBuilders(*builders);
        level.SetUpLoadScreen(engine.services, &manager);
        level.ParseMap(bytes, engine.services, true, Vector3());
        state.PauseTiming();
        if (!level.LoadFault().empty() || (objects > 0 && manager.ObjectCount() != objects))
            state.SkipWithError("not every record became an object");
        manager.RemoveAll(engine.services);
        state.ResumeTiming();
    }
    engine.movies.UnloadAll(engine.textures, engine.sounds);
    engine.models.ReleaseAll(engine.textures);
    engine.textures.ReleaseAll();
}

const LevelBuilderRegistry& StandInBuilders()
{
    static const LevelBuilderRegistry builders = [] {
        LevelBuilderRegistry made;
        for (const LevelClass& type : LevelClassTable::All())
            made.Register(type.typeId, &Build);
        return made;
    }();
    return builders;
}

void LoadLevel(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = LevelFile();
    LoadPasses(state, bytes, &StandInBuilders(), kRecords);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(LoadLevel)->Unit(benchmark::kMillisecond);

void LoadDemoLevel(benchmark::State& state)
{
    const DemoLevel& level = LargestDemoLevel();
    if (level.bytes.empty()) {
        state.SkipWithError("no demo level installed");
        return;
    }
    const size_t records = static_cast<size_t>(ReadAll(level.bytes));
    LoadPasses(state, level.bytes, &StandInBuilders(), records);
    state.SetLabel(level.name + ", " + std::to_string(records) + " records");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records));
}
BENCHMARK(LoadDemoLevel)->Unit(benchmark::kMicrosecond);

// With the game's own builders, in the installation folder whose content they load.
void LoadDemoLevelBuilt(benchmark::State& state)
{
    const DemoLevel& level = LargestDemoLevel();
    if (level.bytes.empty()) {
        state.SkipWithError("no demo level installed");
        return;
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(GLOWMARSH_DEMO_LEVELS).parent_path().parent_path());
    LoadPasses(state, level.bytes, nullptr, 0);
    std::filesystem::current_path(previous);
    state.SetLabel(level.name);
}
BENCHMARK(LoadDemoLevelBuilt)->Unit(benchmark::kMillisecond);

}  // namespace
