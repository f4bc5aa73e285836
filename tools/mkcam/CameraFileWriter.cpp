/*
 * Turns a camera scene into bytes by walking its paths, shots and sequences in file order, each
 * list behind its count. The helpers append to one shared writer, so the order of the calls is the
 * file layout. Nothing is checked against the lists: a count given in the scene is written as it
 * stands.
 */
#include "tools/mkcam/CameraFileWriter.h"

#include <algorithm>
#include <span>

#include "Base/ByteWriter.h"

namespace {

constexpr size_t kReservedPointBytes = 16;

// Fills a fixed field: a name of 3 letters is followed by 29 zeros, one of 32 or more by none.
void Name(ByteWriter& out, const std::string& name)
{
    const size_t used = std::min(name.size(), CameraFileWriter::kNameBytes);
    out.Bytes(std::span(reinterpret_cast<const uint8_t*>(name.data()), used));
    out.Zeros(CameraFileWriter::kNameBytes - used);
}

void Point(ByteWriter& out, const CamPoint& point)
{
    out.I32(point.tag);
    out.F32(point.x);
    out.F32(point.y);
    out.F32(point.z);
    out.Zeros(kReservedPointBytes);
}

void Path(ByteWriter& out, const CamPath& path)
{
    out.I32(path.id);
    Name(out, path.name);
    // The key count stands before the total time, though the struct lists it last.
    out.I32(path.keyCount.value_or(static_cast<int32_t>(path.keys.size())));
    out.F32(path.totalMs);
    for (const CamKey& key : path.keys) {
        out.I32(key.id);
        out.F32(key.segmentMs);
        for (const CamPoint* point : {&key.start, &key.control1, &key.control2, &key.end})
            Point(out, *point);
    }
}

void Aim(ByteWriter& out, const CamAim& aim)
{
    out.U8(aim.kind);
    switch (aim.kind) {
    case CamAim::kFixed:
        out.F32(aim.x);
        out.F32(aim.y);
        out.F32(aim.z);
        break;
    case CamAim::kPath: out.I32(aim.pathIndex); break;
    case CamAim::kObject: Name(out, aim.objectName); break;
    default: break;
    }
}

void Shot(ByteWriter& out, const CamShot& shot)
{
    // The id goes out before the test, as an empty shot still needs its -1 in the file.
    out.I32(shot.id);
    if (shot.id == -1)
        return;
    Name(out, shot.name);
    Aim(out, shot.eye);
    Aim(out, shot.target);
}

void Sequence(ByteWriter& out, const CamSequence& sequence)
{
    out.I32(sequence.id);
    Name(out, sequence.name);
    // The count is one byte, so a list of 256 steps would be counted as 0 unless the scene gives
    // its own count.
    out.U8(sequence.stepCount.value_or(static_cast<uint8_t>(sequence.steps.size())));
    for (const CamStep& step : sequence.steps) {
        out.U8(step.flag);
        Name(out, step.shotName);
        out.U8(step.byte);
        out.F32(step.value);
        out.F32(step.startS);
        out.F32(step.durationS);
    }
}

}  // namespace

std::vector<uint8_t> CameraFileWriter::Write(const CameraScene& scene)
{
    // The writer appends to this vector, which must therefore outlive it.
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.I32(scene.pathCount.value_or(static_cast<int32_t>(scene.paths.size())));
    for (const CamPath& path : scene.paths)
        Path(out, path);
    out.I32(scene.shotCount.value_or(static_cast<int32_t>(scene.shots.size())));
    for (const CamShot& shot : scene.shots)
        Shot(out, shot);
    out.I32(scene.sequenceCount.value_or(static_cast<int32_t>(scene.sequences.size())));
    for (const CamSequence& sequence : scene.sequences)
        Sequence(out, sequence);
    return bytes;
}
