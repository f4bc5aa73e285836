// mkc3d: writes the demo shapes as game model files.
//   mkc3d quad  OUT.c3d TEXTURE [HALF]
//   mkc3d cube  OUT.c3d TEXTURE [HALF]
//   mkc3d slide OUT.c3d TEXTURE FRAMES [HALF]
//   mkc3d creature OUT.c3d LOOK MOTION FRAMES   (see CreatureRig.h for looks and motions)
//   mkc3d glasses OUT.c3d TEXTURE SIZE FRAMES
//   mkc3d hero OUT.c3d idle|walk|run|jump|superjump|throw   (the hero's body, see HeroRig.h)
//   mkc3d rock OUT.c3d TEXTURE thrown|still                 (the rock the hero throws)
//   mkc3d path OUT.c3d NAME   (a cavern path model by its file name, see PathShapes.h,
//                              PathNetworkShapes.h, BalloonShape.h, PlankShapes.h,
//                              OpenAreaShapes.h and SlopeShapes.h)
//   mkc3d device OUT.c3d NAME (a prison, button or lever model by its file name, see DeviceShapes.h)
//   mkc3d set FOLDER SET       (every model of a content set of Base/Content/PathContent.h,
//                              CreatureContent.h, DeviceContent.h, ObstacleContent.h,
//                              MiniGameContent.h or SceneryContent.h, as FOLDER/<file>.c3d,
//                              or under the file name the list gives whole: "paths", the
//                              straight tile, end cap, gems and beetle; "slopes", the sloping
//                              tiles; "network", the curve, the junctions, the ends, the
//                              broken entry and the level end; "plank", the breaking plank;
//                              "openarea", the open cave areas; "creatures", the creatures'
//                              clips and the Green's walk; "cages", the prisons and the
//                              switches; "devices", the power-ups, the boom gate, the bomb,
//                              the jump platforms and the teleporter; "obstacles", the fire
//                              path, hover pads and spikes; "minigames", the sequence machine,
//                              the help kiosk, the pairing wall and the crossbow; "bats",
//                              the bat and its attacking legs; "rocks", the rock walls, small and large;
//                              "props", the bench, the crate, the spike and the dead tree)
// TEXTURE is the file name the model names; the game looks for it beside the model.
#include "Base/Content/CreatureContent.h"
#include "Base/Content/DeviceContent.h"
#include "Base/Content/MiniGameContent.h"
#include "Base/Content/ObstacleContent.h"
#include "Base/Content/PathContent.h"
#include "Base/Content/SceneryContent.h"
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/CreatureRig.h"
#include "tools/mkc3d/DeviceShapes.h"
#include "tools/mkc3d/DemoShapes.h"
#include "tools/mkc3d/HeroRig.h"
#include "tools/mkc3d/MiniGameShapes.h"
#include "tools/mkc3d/ObstacleShapes.h"
#include "tools/mkc3d/PropShapes.h"
#include "tools/mkc3d/RockShapes.h"
#include "tools/mkc3d/OpenAreaShapes.h"
#include "tools/mkc3d/PathNetworkShapes.h"
#include "tools/mkc3d/PathShapes.h"
#include "tools/mkc3d/PlankShapes.h"
#include "tools/mkc3d/SlopeShapes.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: mkc3d quad|cube OUT.c3d TEXTURE [HALF]\n"
                 "       mkc3d slide OUT.c3d TEXTURE FRAMES [HALF]\n"
                 "       mkc3d creature OUT.c3d general|lackey|yaaman|green|hero MOTION FRAMES\n"
                 "       mkc3d glasses OUT.c3d TEXTURE SIZE FRAMES\n"
                 "       mkc3d hero OUT.c3d idle|walk|run|jump|superjump|throw\n"
                 "       mkc3d rock OUT.c3d TEXTURE thrown|still\n"
                 "       mkc3d path OUT.c3d PathBase1|PathEndCap|Gems_Cube|Gems_Triangle|Beetle|<decoration>\n"
                 "       mkc3d device OUT.c3d Prison_1Man_01_S_Base|Switch_01_A|<another device model>\n"
                 "       mkc3d set FOLDER paths|slopes|network|plank|openarea|creatures|devices|cages|obstacles|minigames|bats|rocks|props\n"
                 "MOTION: still wave walk sleep wakeup runonspot jumpingjacks breathe breatheblink\n");
    return 2;
}

// A content list's files and the shapes that make them.
struct ContentSet {
    std::string_view name;
    std::span<const std::string_view> files;
    std::optional<C3dFile> (*shape)(std::string_view file);
};

constexpr auto kPathFiles = PathContent::StraightFiles();
constexpr auto kSlopeFiles = PathContent::SlopeFiles();
constexpr auto kNetworkFiles = PathContent::NetworkFiles();
constexpr auto kPlankFiles = PathContent::PlankFiles();
constexpr auto kOpenAreaFiles = PathContent::OpenAreaFiles();
constexpr auto kCreatureFiles = CreatureContent::CreatureFiles();
constexpr auto kDeviceFiles = DeviceContent::DeviceFiles();
constexpr auto kCageFiles = DeviceContent::CageFiles();
constexpr auto kObstacleFiles = ObstacleContent::Files();
constexpr auto kRockFiles = SceneryContent::RockFiles();
constexpr auto kPropFiles = SceneryContent::PropFiles();
const ContentSet kSets[] = {
    {"paths", kPathFiles, &PathShapes::Named},
    {"slopes", kSlopeFiles, &SlopeShapes::Named},
    {"network", kNetworkFiles, &PathNetworkShapes::Named},
    {"plank", kPlankFiles, &PlankShapes::Named},
    {"openarea", kOpenAreaFiles, &OpenAreaShapes::Named},
    {"creatures", kCreatureFiles, &CreatureRig::Named},
    {"devices", kDeviceFiles, &DeviceShapes::Named},
    {"cages", kCageFiles, &DeviceShapes::Named},
    {"obstacles", kObstacleFiles, &ObstacleShapes::Named},
    {"minigames", MiniGameContent::kCavernFiles, &MiniGameShapes::Named},
    {"bats", MiniGameContent::kCommonFiles, &MiniGameShapes::Named},
    {"rocks", kRockFiles, &RockShapes::Named},
    {"props", kPropFiles, &PropShapes::Named},
};

// Writes every model of the set into the folder, each file with ".c3d" unless the list
// names it with its extension (the shape goes by the name before the dot); 2 for an
// unknown set, 1 when a model has no shape or cannot be written.
int WriteSet(const std::string& folder, std::string_view name)
{
    for (const ContentSet& set : kSets) {
        if (set.name != name)
            continue;
        for (const std::string_view file : set.files) {
            const size_t dot = file.find('.');
            const std::optional<C3dFile> model = set.shape(file.substr(0, dot));
            const std::string out = folder + "/" + std::string(file) + (dot == std::string_view::npos ? ".c3d" : "");
            if (!model || !SaveBytes(out, WriteC3d(*model))) {
                std::fprintf(stderr, "mkc3d: [%s] could not be made\n", out.c_str());
                return 1;
            }
        }
        return 0;
    }
    return Usage();
}

float HalfArgument(int argc, char** argv, int index)
{
    return argc > index ? std::strtof(argv[index], nullptr) : 1.0f;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const std::string shape = argv[1];
    const std::string out = argv[2];
    const std::string texture = argv[3];
    if (shape == "set" && argc == 4)
        return WriteSet(argv[2], argv[3]);
    C3dFile model;
    if (shape == "quad") {
        model = TexturedQuad(HalfArgument(argc, argv, 4), texture);
    } else if (shape == "cube") {
        model = TexturedCube(HalfArgument(argc, argv, 4), texture);
    } else if (shape == "slide" && argc >= 5) {
        const int frames = std::atoi(argv[4]);
        if (frames < 3 || frames > 0xFFFF) {
            std::fprintf(stderr, "mkc3d: FRAMES must be 3 to 65535 (frame 0 and two shown frames at least)\n");
            return 2;
        }
        model = SlidingQuad(frames, HalfArgument(argc, argv, 5), -1.0f, 1.0f, texture);
    } else if (shape == "creature" && argc == 6) {
        const auto look = CreatureRig::LookNamed(argv[3]);
        const auto motion = CreatureRig::MotionNamed(argv[4]);
        const int frames = std::atoi(argv[5]);
        if (!look || !motion || frames < 2 || frames > 1000)
            return Usage();
        model = CreatureRig::Model(*look, *motion, frames);
    } else if (shape == "path" && argc == 4) {
        std::optional<C3dFile> path = PathShapes::Named(argv[3]);
        if (!path)
            path = PathNetworkShapes::Named(argv[3]);
        if (!path)
            path = PlankShapes::Named(argv[3]);
        if (!path)
            path = OpenAreaShapes::Named(argv[3]);
        if (!path)
            path = SlopeShapes::Named(argv[3]);
        if (!path)
            return Usage();
        model = *path;
    } else if (shape == "device" && argc == 4) {
        const std::optional<C3dFile> device = DeviceShapes::Named(argv[3]);
        if (!device)
            return Usage();
        model = *device;
    } else if (shape == "glasses" && argc == 6) {
        const int frames = std::atoi(argv[5]);
        if (frames < 2 || frames > 1000)
            return Usage();
        model = CreatureRig::Glasses(texture, HalfArgument(argc, argv, 4), frames);
    } else if (shape == "hero" && argc == 4) {
        const auto body = HeroRig::ModelNamed(argv[3]);
        if (!body)
            return Usage();
        model = HeroRig::Body(*body);
    } else if (shape == "rock" && argc == 5 && (std::string(argv[4]) == "thrown" || std::string(argv[4]) == "still")) {
        model = std::string(argv[4]) == "thrown" ? HeroRig::ThrownRock(texture) : HeroRig::StillRock(texture);
    } else {
        return Usage();
    }
    if (!SaveBytes(out, WriteC3d(model))) {
        std::fprintf(stderr, "mkc3d: [%s] could not be written\n", out.c_str());
        return 1;
    }
    return 0;
}
