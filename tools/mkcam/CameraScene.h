#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the camera file writer writes, field by field in file order: the game's
// cinematic camera files (Bezier paths, shots, sequences of timed steps). Counts are
// written from the lists unless a test gives one of its own, so files whose counts
// disagree with their records can be made on purpose.
struct CamPoint {
    int32_t tag = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// A Bezier segment: start, control point 1, control point 2, end.
struct CamKey {
    int32_t id = 0;
    float segmentMs = 0.0f;
    CamPoint start, control1, control2, end;
};

struct CamPath {
    int32_t id = 0;
    std::string name;
    float totalMs = 0.0f;
    std::vector<CamKey> keys;
    std::optional<int32_t> keyCount;
};

// Where a shot puts its eye or its look-at point: kind 1 a path, 2 an object, 4 a fixed
// point; other kinds carry nothing.
struct CamAim {
    static constexpr uint8_t kPath = 1;
    static constexpr uint8_t kObject = 2;
    static constexpr uint8_t kFixed = 4;

    uint8_t kind = kFixed;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int32_t pathIndex = 0;
    std::string objectName;
};

// An id of -1 is an empty shot: the id alone is written.
struct CamShot {
    int32_t id = 0;
    std::string name;
    CamAim eye;
    CamAim target;
};

struct CamStep {
    uint8_t flag = 0;
    std::string shotName;
    uint8_t byte = 0;
    float value = 0.0f;
    float startS = 0.0f;
    float durationS = 0.0f;
};

struct CamSequence {
    int32_t id = 0;
    std::string name;
    std::vector<CamStep> steps;
    std::optional<uint8_t> stepCount;
};

struct CameraScene {
    std::vector<CamPath> paths;
    std::vector<CamShot> shots;
    std::vector<CamSequence> sequences;
    std::optional<int32_t> pathCount, shotCount, sequenceCount;
};
