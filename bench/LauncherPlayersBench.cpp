// The launcher's start with a large player file: U.dbf of 50,000 players, and one of
// 475,000 (100 MB), read into the player table and placed in the window's four player
// lists, beside the plain read of the file's bytes. The start as a whole (the table,
// what is wrong with its records, the lists) should take little more than the read.
#include "Launcher/PlayerRoster.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/window/PlayerLists.h"

#include "Platform/GameFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

constexpr int kPlayers = 50000;
constexpr int kHundredMegabytes = 475000;  // players in a U.dbf of about 100 MB

// A U.dbf of `players` players with names in no order, each in a mission, in a folder
// of its own.
class LargePlayerFile {
public:
    explicit LargePlayerFile(int players)
    {
        m_folder = std::filesystem::temp_directory_path() /
                   ("launcher-players-bench-" + std::to_string(::getpid()) + "-" + std::to_string(players));
        std::filesystem::create_directories(m_folder);
        std::vector<uint8_t> bytes;
        bytes.reserve(static_cast<size_t>(players) * PlayerRecord::kSize);
        for (int i = 0; i < players; ++i) {
            PlayerRecord player;
            char id[16];
            std::snprintf(id, sizeof id, "P%07d", i);
            player.playerId = RecordIdFromText(id);
            // Scattered: a walk down a sorted list finds each name at a random place.
            player.name = "Player " + std::to_string((static_cast<long long>(i) * 7919) % players);
            player.attemptId = player.playerId;
            player.currentLevelId = RecordIdFromText("SC_L01");
            player.missionPath = "Data\\Levels\\Stagecraze - Full Version.ldb";
            player.webId = "W" + std::to_string(1000000000000000LL + i);
            const std::vector<uint8_t> record = player.Encode();
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        ReplaceGameFile(Path(), bytes);
    }
    ~LargePlayerFile() { std::filesystem::remove_all(m_folder); }

    std::string Path() const { return (m_folder / "U.dbf").string(); }

private:
    std::filesystem::path m_folder;
};

const LargePlayerFile& File(int players = kPlayers)
{
    static std::map<int, std::unique_ptr<LargePlayerFile>> files;
    std::unique_ptr<LargePlayerFile>& file = files[players];
    if (!file)
        file = std::make_unique<LargePlayerFile>(players);
    return *file;
}

// The four player lists of the window's pages.
struct WindowLists {
    WindowLists()
    {
        for (std::unique_ptr<QComboBox>& combo : combos) {
            combo = std::make_unique<QComboBox>();
            lists.Add(combo.get());
        }
    }
    std::array<std::unique_ptr<QComboBox>, 4> combos;
    PlayerLists lists;
};

void BM_ReadTheFile(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        ReadGameFile(File().Path(), bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadTheFile)->Unit(benchmark::kMillisecond);

void BM_LoadThePlayerTable(benchmark::State& state)
{
    for (auto _ : state) {
        PlayerRoster roster{PlayerStore(File().Path())};
        benchmark::DoNotOptimize(roster.Load());
    }
}
BENCHMARK(BM_LoadThePlayerTable)->Unit(benchmark::kMillisecond);

void BM_FillThePlayerLists(benchmark::State& state)
{
    PlayerRoster roster{PlayerStore(File().Path())};
    roster.Load();
    WindowLists window;
    for (auto _ : state)
        window.lists.Fill(roster);
    state.counters["players"] = static_cast<double>(window.combos[0]->count());
}
BENCHMARK(BM_FillThePlayerLists)->Unit(benchmark::kMillisecond);

// What the window does with U.dbf from its start to its first look: the table, what
// is wrong with its records (told in a box), the lists.
void BM_StartWithPlayers(benchmark::State& state)
{
    const LargePlayerFile& file = File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PlayerRoster roster{PlayerStore(file.Path())};
        roster.Load();
        benchmark::DoNotOptimize(roster.LoadFlaws().size());
        WindowLists window;
        window.lists.Fill(roster);
        benchmark::DoNotOptimize(window.combos[0]->count());
    }
}
BENCHMARK(BM_StartWithPlayers)->Arg(kPlayers)->Arg(kHundredMegabytes)->Unit(benchmark::kMillisecond);

void BM_ReadTheHundredMegabyteFile(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        ReadGameFile(File(kHundredMegabytes).Path(), bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadTheHundredMegabyteFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The lists need a widget application, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
