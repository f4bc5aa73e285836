/*
 * Turns the bytes of a camera file into paths, shots and sequences, and computes where a path
 * stands at a given time. CameraFile::Parse runs a Reader over the bytes; it takes the three lists
 * in turn, each a count followed by its records, and keeps the reason for the first failure. The
 * records gather in local vectors and reach the members after the last one has been read, so a
 * refused file leaves the object empty. CameraPath::PointAt works later on the parsed keys alone.
 */
#include "Glowmarsh/objects/scripting/CameraFile.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Base/ByteReader.h"
#include "torvStatic/Maths/BezierCurve.h"

namespace {

// The least a shot (an empty one: its id) and a sequence (id, name, step count) take.
constexpr size_t kLeastShotBytes = 4;
// 4 + 32 + 1 = 37 bytes, a sequence without steps. A value above the true minimum would make Count
// refuse good files.
constexpr size_t kLeastSequenceBytes = 4 + CameraFile::kNameBytes + 1;
// Id, name, key count and total time: 4 + 32 + 4 + 4 = 44 bytes, a path without keys.
constexpr size_t kLeastPathBytes = 4 + CameraFile::kNameBytes + 4 + 4;
// Each point of a key ends in bytes nothing reads.
constexpr size_t kReservedPointBytes = 16;

// Reads the records in file order. The first problem stops it and is kept as the
// reason; every read after that fails as well.
class Reader final {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_in(bytes) {}

    // Gives false in every case, so a check can be written as "test || Fail(reason)" and handed
    // straight up to Parse.
    bool Fail(std::string reason)
    {
        if (m_why.empty())
            m_why = std::move(reason);
        return false;
    }
    const std::string& Why() const { return m_why; }

    bool Short(const char* what) { return Fail(std::string("the file ends inside ") + what); }

    bool Int(int32_t& out, const char* what) { return m_in.I32(out) || Short(what); }
    bool Byte(uint8_t& out, const char* what) { return m_in.U8(out) || Short(what); }
    // A time or a coordinate the camera computes with.
    bool Number(float& out, const char* what)
    {
        if (!m_in.F32(out))
            return Short(what);
        // PointAt has no such check: a NaN or infinite coordinate would go into the curve and from
        // there to the camera.
        return std::isfinite(out) || Fail(std::string(what) + " is not a finite number");
    }
    // A number nothing reads.
    bool Unused(float& out, const char* what) { return m_in.F32(out) || Short(what); }
    bool Name(std::string& out, const char* what)
    {
        std::array<uint8_t, CameraFile::kNameBytes> field{};
        // All 32 bytes are consumed even when the NUL comes early, so the next field starts at its
        // right offset.
        if (!m_in.Bytes(field))
            return Short(what);
        const auto end = std::find(field.begin(), field.end(), 0);
        out.assign(field.begin(), end);
        return true;
    }
    // A count of records of at least `leastBytes` each, which the rest of the file must
    // be able to hold: a count is never trusted to size anything.
    bool Count(int32_t& out, size_t leastBytes, const char* what)
    {
        if (!Int(out, what))
            return false;
        if (out < 0)
            return Fail(std::string(what) + " is negative");
        // Dividing what remains avoids the overflow that multiplying the count could give. With
        // 300 bytes left and keys of 136, 300 / 136 is 2, so a count of 3 is refused before a
        // vector is sized by it.
        if (static_cast<size_t>(out) > m_in.Remaining() / leastBytes)
            return Fail(std::string(what) + " runs past the end of the file");
        return true;
    }
    bool Point(CameraPathPoint& point)
    {
        // The && chain runs left to right, which keeps the reads in file order: 4 + 3 * 4 + 16 =
        // 32 bytes a point.
        return Int(point.tag, "a key's point") && Number(point.at.x, "a key's point")
            && Number(point.at.y, "a key's point") && Number(point.at.z, "a key's point")
            && (m_in.Skip(kReservedPointBytes) || Short("a key's point"));
    }

    bool Path(CameraPath& path);
    bool Key(CameraPathKey& key);
    bool Shot(CameraShot& shot);
    bool ShotPointOf(ShotPoint& point);
    bool Sequence(CineSequence& sequence);
    bool Step(CineStep& step);

private:
    ByteReader m_in;
    std::string m_why;
};

bool Reader::Path(CameraPath& path)
{
    int32_t keys = 0;
    if (!(Int(path.id, "a path") && Name(path.name, "a path's name")
          && Count(keys, CameraFile::kKeyBytes, "a path's key count") && Number(path.totalMs, "a path's total time")))
        return false;
    path.keys.resize(static_cast<size_t>(keys));
    for (CameraPathKey& key : path.keys)
        if (!Key(key))
            return false;
    return true;
}

// Start, control point 1, control point 2 and end, in that order in the file.
bool Reader::Key(CameraPathKey& key)
{
    return Int(key.id, "a key") && Number(key.segmentMs, "a key's segment time") && Point(key.start)
        && Point(key.control1) && Point(key.control2) && Point(key.end);
}

bool Reader::ShotPointOf(ShotPoint& point)
{
    if (!Byte(point.kind, "a shot's point kind"))
        return false;
    // The kind decides how many bytes follow: 12 for a fixed point, 4 for a path index, 32 for an
    // object name, none otherwise. A wrong size here would shift the reads after it.
    switch (point.kind) {
    case ShotPoint::kFixed:
        return Number(point.fixed.x, "a shot's fixed point") && Number(point.fixed.y, "a shot's fixed point")
            && Number(point.fixed.z, "a shot's fixed point");
    // The index is not compared with the number of paths here; CineCamera::PointOf checks it at
    // each use.
    case ShotPoint::kPath: return Int(point.pathIndex, "a shot's path index");
    case ShotPoint::kObject: return Name(point.objectName, "a shot's object name");
    default: return true;  // stands at the origin and carries nothing
    }
}

bool Reader::Shot(CameraShot& shot)
{
    if (!Int(shot.id, "a shot"))
        return false;
    // An id of -1 is the whole record: the next four bytes already belong to the next shot or to
    // the sequence count.
    if (shot.IsEmpty())
        return true;
    return Name(shot.name, "a shot's name") && ShotPointOf(shot.eye) && ShotPointOf(shot.target);
}

bool Reader::Sequence(CineSequence& sequence)
{
    uint8_t steps = 0;
    if (!(Int(sequence.id, "a sequence") && Name(sequence.name, "a sequence's name")
          && Byte(steps, "a sequence's step count")))
        return false;
    // This bounds the resize below to 64 steps; steps the file cannot hold fail when they are
    // read.
    if (steps > CameraFile::kMaxSteps)
        return Fail("a sequence has more than 64 steps");
    sequence.steps.resize(steps);
    for (CineStep& step : sequence.steps)
        if (!Step(step))
            return false;
    return true;
}

bool Reader::Step(CineStep& step)
{
    return Byte(step.flag, "a step") && Name(step.shotName, "a step's shot name") && Byte(step.byte, "a step")
        && Unused(step.value, "a step") && Number(step.startS, "a step's start")
        && Number(step.durationS, "a step's duration");
}

}  // namespace

Vector3 CameraPath::PointAt(float clockMs) const
{
    if (keys.empty())
        return Vector3();
    const float t = std::min(clockMs, totalMs);
    size_t i = 0;
    float done = 0.0f;
    // With segments of 1000 and 2000 ms and a total of 3000, a clock of 1500 passes the first
    // segment (done = 1000) and stops at the second, where u = 500 / 2000 = 0.25. At exactly 1000
    // it stays on the first segment with u = 1. The last key is never passed.
    while (i + 1 < keys.size() && t - done > keys[i].segmentMs) {
        done += keys[i].segmentMs;
        ++i;
    }
    const CameraPathKey& key = keys[i];
    // A segment of no time gives 1, its end point, and avoids a division by zero. The clamp holds
    // the path at its last point when the total time is longer than its segments together.
    const float u = key.segmentMs > 0.0f ? std::clamp((t - done) / key.segmentMs, 0.0f, 1.0f) : 1.0f;
    BezierCurve curve;
    curve.SetStart(key.start.at.x, key.start.at.y, key.start.at.z);
    curve.SetControl1(key.control1.at.x, key.control1.at.y, key.control1.at.z);
    curve.SetControl2(key.control2.at.x, key.control2.at.y, key.control2.at.z);
    curve.SetEnd(key.end.at.x, key.end.at.y, key.end.at.z);
    return curve.PointAt(u);
}

bool CameraFile::Parse(std::span<const uint8_t> bytes, std::string& why)
{
    Clear();
    Reader in(bytes);
    std::vector<CameraPath> paths;
    std::vector<CameraShot> shots;
    std::vector<CineSequence> sequences;
    int32_t count = 0;
    bool ok = in.Count(count, kLeastPathBytes, "the path count");
    // A failed record ends the loop and stays, half read, in the local vector, which is dropped on
    // return.
    for (int32_t i = 0; ok && i < count; ++i)
        ok = in.Path(paths.emplace_back());
    ok = ok && in.Count(count, kLeastShotBytes, "the shot count");
    for (int32_t i = 0; ok && i < count; ++i)
        ok = in.Shot(shots.emplace_back());
    ok = ok && in.Count(count, kLeastSequenceBytes, "the sequence count");
    for (int32_t i = 0; ok && i < count; ++i)
        ok = in.Sequence(sequences.emplace_back());
    if (!ok) {
        why = in.Why();
        return false;
    }
    m_paths = std::move(paths);
    m_shots = std::move(shots);
    m_sequences = std::move(sequences);
    return true;
}

void CameraFile::Clear()
{
    m_paths.clear();
    m_shots.clear();
    m_sequences.clear();
}
