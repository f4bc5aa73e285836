// Loading a 20,000-triangle textured static model (.c3d version 256), against the
// time to read the same file's bytes. Textures are loaded but not uploaded (no GL
// context), so the difference is the reader's own work plus one image load. Where
// fresh pages are dear (virtual machines), the first touch of the mesh arrays can
// outweigh the reading itself; to see the reader alone, keep freed memory in the process:
// GLIBC_TUNABLES=glibc.malloc.mmap_threshold=268435456:glibc.malloc.trim_threshold=1073741824
#include "Platform/GameFile.h"
#include "tools/mkc3d/C3dWriter.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Textures/Texman.h"

#include <IL/il.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 100;  // 100 x 100 squares of two triangles each

C3dFile Grid()
{
    C3dFile file;
    file.flags = 2;
    file.textureNames = {"Skin.png"};
    for (int row = 0; row <= kSide; ++row)
        for (int column = 0; column <= kSide; ++column)
            file.vertices.push_back({static_cast<float>(column), 0.0f, static_cast<float>(row)});
    file.layers.resize(1);
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) {
            const auto at = [](int r, int c) { return static_cast<uint16_t>(r * (kSide + 1) + c); };
            file.faces.push_back({at(row, column), at(row, column + 1), at(row + 1, column + 1)});
            file.faces.push_back({at(row, column), at(row + 1, column + 1), at(row + 1, column)});
            file.layers[0].push_back({0, 0, {0, 0, 1, 0, 1, 1}});
            file.layers[0].push_back({0, 0, {0, 0, 1, 1, 0, 1}});
        }
    return file;
}

// The model and its texture in a folder of the benchmark's own.
class GridFiles {
public:
    GridFiles() : m_folder(fs::temp_directory_path() / ("glowmarsh-bench-" + std::to_string(getpid())))
    {
        fs::create_directories(m_folder);
        SaveBytes((m_folder / "Grid.c3d").string(), WriteC3d(Grid()));
        ilInit();
        ILuint image = 0;
        ilGenImages(1, &image);
        ilBindImage(image);
        uint8_t pixels[4 * 4 * 3] = {};
        ilTexImage(4, 4, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, pixels);
        ilEnable(IL_FILE_OVERWRITE);
        ilSave(IL_PNG, (m_folder / "Skin.png").c_str());
        ilDeleteImages(1, &image);
    }
    ~GridFiles() { fs::remove_all(m_folder); }
    std::string ModelPath() const { return (m_folder / "Grid.c3d").string(); }

private:
    fs::path m_folder;
};

const GridFiles& Files()
{
    static const GridFiles files;
    return files;
}

void ReadModelBytes(benchmark::State& state)
{
    const std::string path = Files().ModelPath();
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        ReadGameFile(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void LoadStaticModel(benchmark::State& state)
{
    const std::string path = Files().ModelPath();
    Texman textures;
    textures.SetDefaultMode(0);  // no upload without a GL context
    for (auto _ : state) {
        StaticModel model;
        if (!LoadStaticModelFile(model, path, "grid", textures))
            state.SkipWithError("the model did not load");
        benchmark::DoNotOptimize(model.GetMesh());
        model.Unload(textures);
    }
    state.counters["triangles"] = 2.0 * kSide * kSide;
}

}  // namespace

BENCHMARK(ReadModelBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadStaticModel)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
