#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "torvStatic/Maths/Vector3.h"

// The records of a cinematic camera file, as the cinematic camera plays them: Bezier
// paths, shots that place the eye and the look-at point, and sequences of timed steps
// that play shots one after the other.

// One point of a key: a tag nothing reads and the point.
struct CameraPathPoint {
    int32_t tag = 0;
    Vector3 at;
};

// One cubic Bezier segment of a path and the time the camera spends on it.
struct CameraPathKey {
    int32_t id = 0;  // not used
    float segmentMs = 0.0f;
    CameraPathPoint start;
    CameraPathPoint control1;
    CameraPathPoint control2;
    CameraPathPoint end;
};

struct CameraPath {
    int32_t id = 0;    // not used
    std::string name;  // not used
    std::vector<CameraPathKey> keys;
    float totalMs = 0.0f;  // the time spent on the whole path, at most

    // The point at `clockMs` of a shot's clock: on the segment where that time falls,
    // at its share of the segment's time. The clock stops at the total time and the
    // path at its last key, so a path never runs on past its end; a segment of no
    // time counts as done, and a path without keys stands at the origin.
    Vector3 PointAt(float clockMs) const;
};

// How a shot places its eye or its look-at point.
struct ShotPoint {
    static constexpr uint8_t kPath = 1;
    static constexpr uint8_t kObject = 2;
    static constexpr uint8_t kFixed = 4;  // any other kind stands at the origin

    uint8_t kind = 0;
    Vector3 fixed;
    int32_t pathIndex = 0;
    std::string objectName;
};

struct CameraShot {
    static constexpr int32_t kEmptyId = -1;  // a shot that ends at its id

    int32_t id = kEmptyId;
    std::string name;
    ShotPoint eye;
    ShotPoint target;
    float clockMs = 0.0f;  // runs while the shot is played; 0 at load

    bool IsEmpty() const { return id == kEmptyId; }
};

struct CineStep {
    uint8_t flag = 0;  // not used
    std::string shotName;
    uint8_t byte = 0;      // not used
    float value = 0.0f;    // not used
    float startS = 0.0f;   // seconds after the sequence started
    float durationS = 0.0f;

    // Seconds after the sequence started at which the step ends.
    float EndS() const { return startS + durationS; }
};

struct CineSequence {
    int32_t id = 0;    // not used
    std::string name;  // not used
    std::vector<CineStep> steps;  // at most 64
    float clockMs = 0.0f;
    int32_t currentStep = 0;
};

// The camera file: read whole, little-endian, with no header. Every count, name and
// number is checked against what the bytes hold; a file that runs short, gives a
// count that is negative or larger than its data, more than 64 steps to a sequence,
// or a time or a point that is not a finite number is refused whole. A name that
// fills its 32 bytes without a NUL is kept as those 32 characters.
class CameraFile final {
public:
    static constexpr size_t kNameBytes = 32;
    static constexpr size_t kKeyBytes = 136;
    static constexpr size_t kPointBytes = 32;  // tag, x, y, z and 16 reserved bytes
    static constexpr size_t kStepBytes = 46;
    static constexpr size_t kMaxSteps = 64;

    // True when the bytes hold a whole camera file, which replaces what was held;
    // false with the reason in `why`, and the file then holds nothing.
    bool Parse(std::span<const uint8_t> bytes, std::string& why);
    void Clear();
    bool IsEmpty() const { return m_paths.empty() && m_shots.empty() && m_sequences.empty(); }

    const std::vector<CameraPath>& Paths() const { return m_paths; }
    const std::vector<CameraShot>& Shots() const { return m_shots; }
    const std::vector<CineSequence>& Sequences() const { return m_sequences; }
    // The play clocks live in the records.
    std::vector<CameraShot>& Shots() { return m_shots; }
    std::vector<CineSequence>& Sequences() { return m_sequences; }

private:
    std::vector<CameraPath> m_paths;
    std::vector<CameraShot> m_shots;
    std::vector<CineSequence> m_sequences;
};
