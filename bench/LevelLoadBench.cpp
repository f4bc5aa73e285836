// Loading a level of 5,000 records: reading the records alone, and the whole load of
// the Level (header, screens without a window, a builder for every record, the object
// manager). The records mix floor pieces, triggers with their messages, rocks,
// power-ups and switches. The reported time is the cost of one load.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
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

void ReadLevelRecords(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = LevelFile();
    for (auto _ : state) {
        LevelFileReader reader(bytes);
        LevelHeader header;
        reader.ReadHeader(header);
        LevelRecord record;
        int read = 0;
        while (reader.ReadRecord(record) == LevelFileReader::Result::Record)
            ++read;
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(ReadLevelRecords)->Unit(benchmark::kMillisecond);

void LoadLevel(benchmark::State& state)
{
    const SystemClock clock;
    Texman textures;
    InputDevice input;
    CameraList cameras;
    Stopwatch gameClock(clock);
    FrameRateController frameRate(clock);
    MovieStage movies;
    ModelManager models;
    SoundManager sounds;
    const EngineServices services{textures, input, cameras, gameClock, frameRate, movies, models, sounds};
    LevelBuilderRegistry builders;
    for (const LevelClass& type : LevelClassTable::All())
        builders.Register(type.typeId, &Build);
    const std::vector<uint8_t> bytes = LevelFile();

    for (auto _ : state) {
        GameObjectManager manager;
        Level level;
        level.SetBuilders(builders);
        level.SetUpLoadScreen(services, &manager);
        level.ParseMap(bytes, services, true, Vector3());
        state.PauseTiming();
        if (manager.ObjectCount() != kRecords)
            state.SkipWithError("not every record became an object");
        manager.RemoveAll(services);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(LoadLevel)->Unit(benchmark::kMillisecond);

}  // namespace
