// The launcher's start with a large player file: U.dbf of 50,000 players read into the
// player table, and then placed in the window's three player lists, beside the plain
// read of the file's bytes. Both should take about as long as the read.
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
#include <memory>
#include <string>

#include <unistd.h>

namespace {

constexpr int kPlayers = 50000;

// A U.dbf of kPlayers players with names in no order, in a folder of its own.
class LargePlayerFile {
public:
    LargePlayerFile()
    {
        m_folder = std::filesystem::temp_directory_path() / ("launcher-players-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        std::vector<uint8_t> bytes;
        bytes.reserve(static_cast<size_t>(kPlayers) * PlayerRecord::kSize);
        for (int i = 0; i < kPlayers; ++i) {
            PlayerRecord player;
            char id[16];
            std::snprintf(id, sizeof id, "P%07d", i);
            player.playerId = RecordIdFromText(id);
            // Scattered: a walk down a sorted list finds each name at a random place.
            player.name = "Player " + std::to_string((static_cast<long long>(i) * 7919) % kPlayers);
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

const LargePlayerFile& File()
{
    static const LargePlayerFile file;
    return file;
}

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
    std::array<std::unique_ptr<QComboBox>, 3> combos;
    PlayerLists lists;
    for (std::unique_ptr<QComboBox>& combo : combos) {
        combo = std::make_unique<QComboBox>();
        lists.Add(combo.get());
    }
    for (auto _ : state)
        lists.Fill(roster);
    state.counters["players"] = static_cast<double>(combos[0]->count());
}
BENCHMARK(BM_FillThePlayerLists)->Unit(benchmark::kMillisecond);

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
