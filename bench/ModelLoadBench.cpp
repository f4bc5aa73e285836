// Loading a 20,000-triangle textured static model (.c3d version 256), against the
// time to read the same file's bytes. Textures are loaded but not uploaded (no GL
// context), so the difference is the reader's own work plus one image load. Where
// fresh pages are dear (virtual machines), the first touch of the mesh arrays can
// outweigh the reading itself; to see the reader alone, keep freed memory in the process:
// GLIBC_TUNABLES=glibc.malloc.mmap_threshold=268435456:glibc.malloc.trim_threshold=1073741824
//
// KeyFrameModelMemory loads a key-framed model of the demo hero's size (2,654
// triangles on 1,487 vertices, 60 frames) and reports the heap it keeps, in all and
// per key frame, with the time of the load and of one pose.
//
// KeyFrameCopyMemory loads eight copies of that model through the model manager, as a
// level's creatures do, each posed once, and reports the heap each copy adds past the
// first (the copies share frame 0's mesh and the key frames; a copy keeps its pose);
// with argument 1 each copy also takes texture coordinates of its own, as a creature's
// mouth and face do. KeyFrameSharedPose gives the time of one such copy's pose. A pose
// is built when it is drawn or read, so each is drawn (with no context, which draws
// nothing) or read after its Animate.
#include "Platform/GameFile.h"
#include "tools/mkc3d/C3dWriter.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelFiles.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Textures/Texman.h"

#include <IL/il.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <malloc.h>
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

constexpr int kHeroFaces = 2654;
constexpr int kHeroVertices = 1487;
constexpr int kHeroFrames = 60;

// A closed strip of triangles over kHeroVertices vertices, each vertex shared by
// several faces as in the demo's creatures, which sway a little from frame to frame.
C3dFile HeroSizedKeyFrames()
{
    C3dFile file;
    file.version = 4096;
    file.flags = 2;
    file.textureNames = {"Skin.png"};
    file.layers.resize(1);
    for (int face = 0; face < kHeroFaces; ++face) {
        const auto at = [](int n) { return static_cast<uint16_t>(n % kHeroVertices); };
        file.faces.push_back({at(face), at(face + 1), at(face + 2)});
        file.layers[0].push_back({0, 0, {0, 0, 1, 0, 1, 1}});
    }
    for (int frame = 0; frame < kHeroFrames; ++frame) {
        std::vector<C3dVertex> pose;
        for (int vertex = 0; vertex < kHeroVertices; ++vertex)
            pose.push_back({static_cast<float>(vertex % 37) + 0.01f * frame, static_cast<float>(vertex / 37),
                            static_cast<float>(frame)});
        file.frames.push_back(std::move(pose));
    }
    return file;
}

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The model and its texture in a folder of the benchmark's own.
class GridFiles {
public:
    GridFiles() : m_folder(fs::temp_directory_path() / ("glowmarsh-bench-" + std::to_string(getpid())))
    {
        fs::create_directories(m_folder);
        SaveBytes((m_folder / "Grid.c3d").string(), WriteC3d(Grid()));
        SaveBytes((m_folder / "Hero.c3d").string(), WriteC3d(HeroSizedKeyFrames()));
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
    std::string KeyFramePath() const { return (m_folder / "Hero.c3d").string(); }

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

void KeyFrameModelMemory(benchmark::State& state)
{
    const std::string path = Files().KeyFramePath();
    Texman textures;
    textures.SetDefaultMode(0);
    size_t kept = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        KeyFrameModel model;
        if (!LoadKeyFrameModelFile(model, path, "hero", textures))
            state.SkipWithError("the model did not load");
        model.Animate(60.0f);
        benchmark::DoNotOptimize(model.GetFrameMesh());  // a pose is built when read or drawn
        kept = HeapInUse() - before;
        model.Unload(textures);
    }
    state.counters["KiB kept"] = static_cast<double>(kept) / 1024.0;
    state.counters["KiB/frame"] = static_cast<double>(kept) / 1024.0 / kHeroFrames;
}

void KeyFramePose(benchmark::State& state)
{
    Texman textures;
    textures.SetDefaultMode(0);
    KeyFrameModel model;
    if (!LoadKeyFrameModelFile(model, Files().KeyFramePath(), "hero", textures))
        state.SkipWithError("the model did not load");
    for (auto _ : state) {
        model.Animate(60.0f);
        benchmark::DoNotOptimize(model.GetFrameMesh()->trianglePositions.data());
    }
    model.Unload(textures);
}

constexpr int kCopies = 8;

KeyFrameModel* LoadCopy(ModelManager& models, Texman& textures)
{
    const int32_t id = models.AddModel(textures);
    models.LoadModel(textures, Files().KeyFramePath(), "hero", ModelManager::kKeyFrameModel);
    return models.FindModel(id) && models.GetFoundModel() ? models.GetFoundModel()->AsKeyFrameModel() : nullptr;
}

void KeyFrameCopyMemory(benchmark::State& state)
{
    Texman textures;
    textures.SetDefaultMode(0);
    size_t first = 0;
    size_t perCopy = 0;
    for (auto _ : state) {
        ModelManager models;
        const size_t before = HeapInUse();
        for (int copy = 0; copy < kCopies; ++copy) {
            KeyFrameModel* model = LoadCopy(models, textures);
            if (!model) {
                state.SkipWithError("the model did not load");
                break;
            }
            if (state.range(0) == 1)
                model->GetOwnTexCoords();
            model->Animate(60.0f);
            model->Render(textures);  // builds the pose as drawn; no context, so nothing is drawn
            if (copy == 0)
                first = HeapInUse() - before;
        }
        perCopy = (HeapInUse() - before - first) / (kCopies - 1);
        models.ReleaseAll(textures);
    }
    state.counters["KiB first"] = static_cast<double>(first) / 1024.0;
    state.counters["KiB/copy"] = static_cast<double>(perCopy) / 1024.0;
}

void KeyFrameSharedPose(benchmark::State& state)
{
    Texman textures;
    textures.SetDefaultMode(0);
    ModelManager models;
    LoadCopy(models, textures);
    KeyFrameModel* model = LoadCopy(models, textures);
    if (!model)
        state.SkipWithError("the model did not load");
    for (auto _ : state) {
        model->Animate(60.0f);
        model->Render(textures);  // the pose is built for the draw (no context: nothing drawn)
        benchmark::DoNotOptimize(model);
    }
    models.ReleaseAll(textures);
}

}  // namespace

BENCHMARK(KeyFrameCopyMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeyFrameSharedPose)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeyFrameModelMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeyFramePose)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadModelBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadStaticModel)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
