#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "torvStatic/Models/KeyFrameModel.h"

// The characters that gesture; each builds its own gesture table, which differ only
// as GestureTable::Build says.
enum class GestureOwner : uint8_t { General, Lackey, Yaaman, Green, Hero };

// One gesture: a clip of a gesture model and the mouth track that goes with it.
struct GestureRecord {
    // Key-frame model modes the gestures use.
    static constexpr int8_t kLoop = KeyFrameModel::kAnimLoop;
    static constexpr int8_t kOnce = KeyFrameModel::kAnimOnce;
    static constexpr int8_t kOnceBackward = KeyFrameModel::kAnimOnceDown;

    bool hasModel = false;     // the class loads a gesture model for this entry
    int32_t id = 0;            // 1-48 (Green 1-50): the entry's place counted from 1
    std::string_view name;     // "Wave", "Look Thoughtful - End", ...
    uint32_t firstFrame = 0;
    uint32_t lastFrame = 0;
    float framesPerSecond = 15.0f;
    int8_t mode = kOnce;
    std::string_view trackStem;  // its mouth track is "Gest_<stem>.phn"; empty for none
    int32_t modelId = 0;         // the ModelManager's id of its gesture model, 0 for none
    KeyFrameModel* model = nullptr;          // bound at Load
    int32_t glassesModelId = 0;              // the Yaaman's glasses
    KeyFrameModel* glassesModel = nullptr;
};

// A gesture model file of a class and the entries it serves.
struct GestureModelFile {
    GestureOwner owner;
    bool glasses;            // the Yaaman's second model
    std::string path;
    std::string_view name;
    std::array<int32_t, 4> entries;  // the entries that get its id; 0 for none
};

namespace GestureTable {

constexpr int32_t kCommonSize = 48;
constexpr int32_t kGreenSize = 50;
constexpr int32_t kWave = 26;
constexpr int32_t kGiveUp = 32;        // the speech-less "Disappointment - Give Up"
constexpr int32_t kBreath = 49;        // Green only
constexpr int32_t kBreatheBlink = 50;  // Green only

// The owner's whole table, every entry without a model.
std::vector<GestureRecord> Build(GestureOwner owner);
// The gesture model files the owner may load, in load order.
std::vector<GestureModelFile> ModelFiles(GestureOwner owner);
// True when the file serves the entry.
bool Serves(const GestureModelFile& file, int32_t id);

}  // namespace GestureTable
