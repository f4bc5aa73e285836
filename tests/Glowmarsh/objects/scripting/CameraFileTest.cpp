// Cinematic camera files: written by the tools' writer from the format, read by the
// game; sampled paths; and files that must be refused whole, never read out of bounds.
#include "Glowmarsh/objects/scripting/CameraFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tools/mkcam/CameraFileWriter.h"

namespace {

// The tag comes last here, although it is the first field, so that points without one can leave it
// out.
CamPoint P(float x, float y, float z, int32_t tag = 0)
{
    return CamPoint{tag, x, y, z};
}

// A straight segment: its control points a third and two thirds of the way, so the
// curve's parameter is the share of the way.
CamKey Straight(float ms, CamPoint from, CamPoint to)
{
    // From x = 0 to 30 the control points lie at 10 and 20. With such even spacing a cubic Bezier
    // curve moves at a steady pace, which lets the sampling test work out its points by simple
    // proportion.
    const auto along = [&](float t) {
        return P(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
    };
    // Only the two ends can carry a tag; the control points get 0.
    return CamKey{0, ms, from, along(1.0f / 3.0f), along(2.0f / 3.0f), to};
}

CamAim Fixed(float x, float y, float z)
{
    CamAim aim;
    aim.kind = CamAim::kFixed;
    aim.x = x;
    aim.y = y;
    aim.z = z;
    return aim;
}

CamAim OnPath(int32_t index)
{
    CamAim aim;
    aim.kind = CamAim::kPath;
    aim.pathIndex = index;
    return aim;
}

CamAim AtObject(const std::string& name)
{
    CamAim aim;
    aim.kind = CamAim::kObject;
    aim.objectName = name;
    return aim;
}

// Sets the kind alone and leaves the rest at its defaults, for values such as 3 and 255 where
// ExpectAim compares no point or path index.
CamAim OfKind(uint8_t kind)
{
    CamAim aim;
    aim.kind = kind;
    return aim;
}

// Every kind of record the format has.
CameraScene EveryKind()
{
    // The tests pick records from this scene by position, such as paths[0], shots[2] and
    // sequences[1], so reordering it changes what they damage and check.
    CameraScene scene;
    // The total equals the sum of the two segments, 1000 + 2000, and the second begins where the
    // first ends. The expected points of the sampling test depend on this.
    CamPath sweep{7, "Sweep", 3000.0f, {Straight(1000, P(0, 10, 0, 5), P(30, 10, 0, 6)),
                                        Straight(2000, P(30, 10, 0), P(30, 10, 60))}, {}};
    // A key id other than 0, so that an id lost in reading would show.
    sweep.keys[1].id = 9;
    CamPath still{8, std::string(40, 'N'), 0.0f, {}, {}};  // a name that fills its field
    scene.paths = {sweep, still};
    // The second shot, with id -1, is the one that must read back as empty. Names of 32 characters
    // fill their field to the last byte.
    scene.shots = {
        CamShot{1, "Fly", OnPath(0), AtObject("Target")},
        CamShot{-1, "", {}, {}},
        CamShot{3, "Still", Fixed(1, 2, 3), Fixed(-4.5f, 5, 6e6f)},
        CamShot{4, std::string(32, 'S'), OfKind(3), OfKind(0)},
        CamShot{5, "Ends", OfKind(255), AtObject(std::string(32, 'O'))},
    };
    CamSequence main{11, "Main", {}, {}};
    main.steps = {CamStep{1, "Fly", 2, 0.5f, 0.0f, 3.0f}, CamStep{0, "Still", 0, 0.0f, 3.0f, 2.0f}};
    CamSequence empty{12, "", {}, {}};
    // 64 steps is the most a sequence may have; the damage test adds one more to this sequence to
    // go over the limit.
    CamSequence full{13, "Full", std::vector<CamStep>(64, CamStep{0, "Fly", 0, 0.0f, 0.0f, 1.0f}), {}};
    scene.sequences = {main, empty, full};
    return scene;
}

bool Parses(const std::vector<uint8_t>& bytes, CameraFile& file, std::string& why)
{
    return file.Parse(bytes, why);
}

// Compares floats exactly, because the values are only stored and read back, never calculated
// with.
void ExpectPoint(const CameraPathPoint& read, const CamPoint& written)
{
    EXPECT_EQ(read.tag, written.tag);
    EXPECT_EQ(read.at.x, written.x);
    EXPECT_EQ(read.at.y, written.y);
    EXPECT_EQ(read.at.z, written.z);
}

// Compares just the fields that the kind uses. The object name is checked for every kind and must
// be empty unless the aim is an object.
void ExpectAim(const ShotPoint& read, const CamAim& written)
{
    EXPECT_EQ(read.kind, written.kind);
    if (written.kind == CamAim::kFixed) {
        EXPECT_EQ(read.fixed.x, written.x);
        EXPECT_EQ(read.fixed.y, written.y);
        EXPECT_EQ(read.fixed.z, written.z);
    }
    if (written.kind == CamAim::kPath) {
        EXPECT_EQ(read.pathIndex, written.pathIndex);
    }
    EXPECT_EQ(read.objectName, written.kind == CamAim::kObject ? written.objectName : "");
}

}  // namespace

TEST(CameraFile, WhatTheWriterWritesReadsBackTheSame)
{
    const CameraScene scene = EveryKind();
    const std::vector<uint8_t> bytes = CameraFileWriter::Write(scene);
    CameraFile file;
    std::string why;
    ASSERT_TRUE(Parses(bytes, file, why)) << why;

    ASSERT_EQ(file.Paths().size(), scene.paths.size());
    for (size_t p = 0; p < scene.paths.size(); ++p) {
        SCOPED_TRACE("path " + std::to_string(p));
        const CameraPath& read = file.Paths()[p];
        const CamPath& written = scene.paths[p];
        EXPECT_EQ(read.id, written.id);
        // The path name of 40 characters is cut to the field's 32; shorter names pass through
        // substr unchanged.
        EXPECT_EQ(read.name, written.name.substr(0, 32)) << "a full field without a NUL: its 32 characters";
        EXPECT_EQ(read.totalMs, written.totalMs);
        // The sizes are asserted before the loops, so a short read ends the test and does not
        // index past the end.
        ASSERT_EQ(read.keys.size(), written.keys.size());
        for (size_t k = 0; k < written.keys.size(); ++k) {
            EXPECT_EQ(read.keys[k].id, written.keys[k].id);
            EXPECT_EQ(read.keys[k].segmentMs, written.keys[k].segmentMs);
            ExpectPoint(read.keys[k].start, written.keys[k].start);
            ExpectPoint(read.keys[k].control1, written.keys[k].control1);
            ExpectPoint(read.keys[k].control2, written.keys[k].control2);
            ExpectPoint(read.keys[k].end, written.keys[k].end);
        }
    }
    ASSERT_EQ(file.Shots().size(), scene.shots.size());
    for (size_t s = 0; s < scene.shots.size(); ++s) {
        SCOPED_TRACE("shot " + std::to_string(s));
        const CameraShot& read = file.Shots()[s];
        const CamShot& written = scene.shots[s];
        EXPECT_EQ(read.id, written.id);
        EXPECT_EQ(read.name, written.name);
        // A shot's clock stands at 0 after reading, whatever the shot holds.
        EXPECT_EQ(read.clockMs, 0.0f);
        // The aims of an empty shot are not compared, only its id, name and clock.
        if (written.id != -1) {
            ExpectAim(read.eye, written.eye);
            ExpectAim(read.target, written.target);
        }
    }
    EXPECT_TRUE(file.Shots()[1].IsEmpty());
    ASSERT_EQ(file.Sequences().size(), scene.sequences.size());
    for (size_t q = 0; q < scene.sequences.size(); ++q) {
        SCOPED_TRACE("sequence " + std::to_string(q));
        const CineSequence& read = file.Sequences()[q];
        const CamSequence& written = scene.sequences[q];
        EXPECT_EQ(read.id, written.id);
        EXPECT_EQ(read.name, written.name);
        ASSERT_EQ(read.steps.size(), written.steps.size());
        for (size_t i = 0; i < written.steps.size(); ++i) {
            EXPECT_EQ(read.steps[i].flag, written.steps[i].flag);
            EXPECT_EQ(read.steps[i].shotName, written.steps[i].shotName);
            EXPECT_EQ(read.steps[i].byte, written.steps[i].byte);
            EXPECT_EQ(read.steps[i].value, written.steps[i].value);
            EXPECT_EQ(read.steps[i].startS, written.steps[i].startS);
            EXPECT_EQ(read.steps[i].durationS, written.steps[i].durationS);
        }
    }
}

// Segment times 1000 and 2000, total 3000: at 1500 the point is on the second segment
// at a quarter of its way; at 5000 it stays at the end of the path.
TEST(CameraFile, APathIsSampledOnTheSegmentItsTimeFallsIn)
{
    // The lambda names no return type, so it returns a copy of the path, and the const reference
    // keeps that copy alive until the end of the test.
    const CameraPath& path = [] {
        static CameraFile file;
        std::string why;
        file.Parse(CameraFileWriter::Write(EveryKind()), why);
        return file.Paths()[0];
    }();
    struct Case {
        float clockMs;
        Vector3 at;
    };
    // At 250 the point is a quarter along the first segment, 30 * 0.25 = 7.5. At 1000 both
    // segments give the same point, as one ends where the other begins. Times before 0 and after
    // the total are held at the path's ends.
    const Case cases[] = {
        {0.0f, {0, 10, 0}},     {250.0f, {7.5f, 10, 0}}, {500.0f, {15, 10, 0}},  {1000.0f, {30, 10, 0}},
        {1500.0f, {30, 10, 15}}, {2000.0f, {30, 10, 30}}, {3000.0f, {30, 10, 60}}, {5000.0f, {30, 10, 60}},
        {-100.0f, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockMs);
        const Vector3 at = path.PointAt(c.clockMs);
        // A tolerance is needed because the thirds in the control points are not exact in floating
        // point.
        EXPECT_NEAR(at.x, c.at.x, 1e-3f);
        EXPECT_NEAR(at.y, c.at.y, 1e-3f);
        EXPECT_NEAR(at.z, c.at.z, 1e-3f);
    }
}

// Paths the format allows but cannot fly: no keys, a segment of no time, a total time
// beyond the segments'. None runs past its keys or divides by zero.
TEST(CameraFile, PathsWithoutTimeOrKeysStayAtTheirEnds)
{
    // Without keys there is no point to return, and the result has x = 0 even though the total
    // time is not zero.
    CameraPath none;
    none.totalMs = 1000.0f;
    EXPECT_EQ(none.PointAt(500.0f).x, 0.0f);

    CameraPath flat;
    flat.totalMs = 9000.0f;
    CameraPathKey key;
    key.segmentMs = 0.0f;
    // Only the end is set, so reading 5 and 7 back shows that a segment of no time gives its end
    // point, already at time 0.
    key.end.at = Vector3(5, 6, 7);
    flat.keys = {key, key};
    for (float t : {0.0f, 1.0f, 9000.0f, 1e9f}) {
        const Vector3 at = flat.PointAt(t);
        EXPECT_EQ(at.x, 5.0f) << t;
        EXPECT_EQ(at.z, 7.0f) << t;
    }
    // The time 500000 lies within the total but far past the only segment of 100 ms, so the search
    // runs out of keys and must stay at the last end.
    CameraPath overlong;
    overlong.totalMs = 1e6f;
    key.segmentMs = 100.0f;
    overlong.keys = {key};
    EXPECT_EQ(overlong.PointAt(5e5f).y, 6.0f);
}

// Every cut of a good file is refused, and so is every file whose counts run past its
// data or break the format; none is read out of bounds (the test build's sanitizers).
TEST(CameraFile, DamagedFilesAreRefusedWhole)
{
    const std::vector<uint8_t> good = CameraFileWriter::Write(EveryKind());
    CameraFile file;
    std::string why;
    // Starts with no bytes at all and stops one byte short of the whole file, so each possible cut
    // is tried once.
    for (size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        ASSERT_FALSE(file.Parse(std::span(good.data(), length), why));
        // Which message comes depends on the cut: the data can end within a record, or a count can
        // ask for more than the bytes that are left.
        EXPECT_TRUE(why.find("ends inside") != std::string::npos || why.find("runs past") != std::string::npos) << why;
        EXPECT_TRUE(file.IsEmpty());
    }

    struct Case {
        const char* what;
        CameraScene scene;
        const char* reason;
    };
    // Each case changes its own fresh scene, so a refusal has one cause. Setting a count such as
    // pathCount changes the number written and leaves the records as they are.
    const auto with = [](auto change) {
        CameraScene scene = EveryKind();
        change(scene);
        return scene;
    };
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The third column is a part of the expected message, so a file refused for a different reason
    // fails the test.
    const Case cases[] = {
        {"a path count past the data", with([](CameraScene& s) { s.pathCount = 1000000; }), "runs past"},
        {"a negative path count", with([](CameraScene& s) { s.pathCount = -1; }), "negative"},
        {"a key count past the data", with([](CameraScene& s) { s.paths[0].keyCount = 2000000000; }), "runs past"},
        {"a negative key count", with([](CameraScene& s) { s.paths[1].keyCount = -5; }), "negative"},
        {"a shot count past the data", with([](CameraScene& s) { s.shotCount = 100000; }), "runs past"},
        {"a sequence count past the data", with([](CameraScene& s) { s.sequenceCount = 70000; }), "runs past"},
        {"a negative sequence count", with([](CameraScene& s) { s.sequenceCount = -2147483647 - 1; }), "negative"},
        {"65 steps", with([](CameraScene& s) { s.sequences[2].steps.push_back(s.sequences[2].steps[0]); }),
         "more than 64"},
        {"a step count of 200", with([](CameraScene& s) { s.sequences[0].stepCount = 200; }), "more than 64"},
        {"a step count past the data", with([](CameraScene& s) { s.sequences[1].stepCount = 3; }), "ends inside"},
        {"a segment time that is no number", with([](CameraScene& s) { s.paths[0].keys[0].segmentMs = nan; }),
         "finite"},
        {"an endless point", with([](CameraScene& s) { s.paths[0].keys[1].control2.z = -inf; }), "finite"},
        {"a fixed point that is no number", with([](CameraScene& s) { s.shots[2].eye.y = nan; }), "finite"},
        {"a step start that is no number", with([](CameraScene& s) { s.sequences[0].steps[1].startS = nan; }),
         "finite"},
        {"an endless total time", with([](CameraScene& s) { s.paths[1].totalMs = inf; }), "finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = CameraFileWriter::Write(c.scene);
        // The good file is read first, so the object holds data that the refused one must clear;
        // on a new object the check for emptiness would prove nothing.
        ASSERT_TRUE(file.Parse(good, why));
        EXPECT_FALSE(file.Parse(bytes, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_TRUE(file.IsEmpty()) << "nothing of a refused file is kept";
    }
}

// Bytes after the last sequence, and a sequence's unused value being any bit pattern,
// are no damage.
TEST(CameraFile, TrailingBytesAndUnusedFieldsAreNoDamage)
{
    CameraScene scene = EveryKind();
    // The same bit pattern in startS is refused as not finite, but a step's value is accepted as
    // it is.
    scene.sequences[0].steps[0].value = std::numeric_limits<float>::quiet_NaN();
    std::vector<uint8_t> bytes = CameraFileWriter::Write(scene);
    bytes.insert(bytes.end(), {1, 2, 3});
    CameraFile file;
    std::string why;
    EXPECT_TRUE(file.Parse(bytes, why)) << why;
    // All three sequences are there, so the extra bytes were neither read as another record nor
    // cost one.
    EXPECT_EQ(file.Sequences().size(), 3u);
}
