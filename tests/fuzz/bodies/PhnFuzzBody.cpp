// The mouth track: the bytes read as a .phn file from memory (plain and shifted) and from
// a loose file, which must agree on every kept frame and never keep more than 600, then
// the track played once and in a loop on a model just large enough for its mouth patch.
#include <algorithm>
#include <span>
#include <string>

#include "Glowmarsh/objects/face/LipSync.h"
#include "Glowmarsh/objects/face/MouthPatch.h"
#include "Glowmarsh/objects/face/MouthShapeTrack.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"
#include "support/ManualClock.h"
#include "torvStatic/Models/KeyFrameModel.h"

namespace {

void RequireFrames(const MouthShapeTrack& track, std::span<const uint8_t> bytes, bool shifted)
{
    const size_t frames = bytes.size() <= 33 ? 0 : std::min<size_t>(bytes.size() - 33, 600);
    RequireFuzz("phn", track.Length() == static_cast<int32_t>(frames),
                "a track's length is not its file's size less 33");
    for (size_t i = 0; i < frames; ++i)
        RequireFuzz("phn", track.At(i) == static_cast<uint8_t>(bytes[32 + i] + (shifted ? 23 : 0)),
                    "a frame was not kept");
}

}  // namespace

void FuzzPhnTrack(std::span<const uint8_t> bytes)
{
    for (const bool shifted : {false, true}) {
        MouthShapeTrack track;
        track.Load(bytes, shifted);
        RequireFrames(track, bytes, shifted);
    }

    FuzzFolder::Put("Data/Models/Common/MouthShapes/Fuzz.phn", bytes);
    MouthShapeTrack fromFile;
    RequireFuzz("phn", fromFile.LoadFile("Data\\Models\\Common\\MouthShapes\\Fuzz.phn", false),
                "a written track could not be read");
    RequireFrames(fromFile, bytes, false);

    ManualClock clock(7);
    ScopedTimerClock timer(clock);
    constexpr size_t kFirst = MouthPatch::kGreenFirstCorner;
    KeyFrameModel model;
    model.ResetFrames(2)[0].texCoords[0].assign((kFirst + MouthPatch::kCorners) * 2, -1.0f);
    LipSync lips(1);
    lips.LoadPhnBytes(bytes);
    lips.StartPhnPlayback();
    for (int step = 0; step < 700; ++step) {
        const int shape = lips.Step();
        RequireFuzz("phn", shape >= 0 && shape <= 255, "a step showed no byte of the track");
        MouthPatch::Show(model, kFirst, shape);
        clock.AdvanceMs(step % 7 == 0 ? 300 : 115);
    }
}
