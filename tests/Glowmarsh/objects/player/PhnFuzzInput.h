#pragma once
// What the mouth track fuzz target does with one input, shared with the test that
// replays its corpus: read the bytes as a .phn file from memory (plain and shifted) and
// from a loose file, which must agree on every kept frame and never keep more than 600,
// then play the track once and in a loop on a model just large enough for its mouth
// patch. Nothing here may crash or read or write out of bounds, whatever the bytes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "Glowmarsh/objects/player/LipSync.h"
#include "Glowmarsh/objects/player/MouthPatch.h"
#include "Glowmarsh/objects/player/MouthShapeTrack.h"
#include "support/ManualClock.h"
#include "support/TempFolder.h"
#include "torvStatic/Models/KeyFrameModel.h"

namespace PhnFuzz {

inline void Require(bool kept, const char* broken)
{
    if (kept)
        return;
    std::fprintf(stderr, "phn fuzz: %s\n", broken);
    std::abort();
}

inline void RequireFrames(const MouthShapeTrack& track, std::span<const uint8_t> bytes, bool shifted)
{
    const size_t frames = bytes.size() <= 33 ? 0 : std::min<size_t>(bytes.size() - 33, 600);
    Require(track.Length() == static_cast<int32_t>(frames), "a track's length is not its file's size less 33");
    for (size_t i = 0; i < frames; ++i)
        Require(track.At(i) == static_cast<uint8_t>(bytes[32 + i] + (shifted ? 23 : 0)), "a frame was not kept");
}

}  // namespace PhnFuzz

inline void ExercisePhnTrack(std::span<const uint8_t> bytes)
{
    for (const bool shifted : {false, true}) {
        MouthShapeTrack track;
        track.Load(bytes, shifted);
        PhnFuzz::RequireFrames(track, bytes, shifted);
    }

    static const TempFolder folder;
    const std::string path = (folder / "Fuzz.phn").string();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        MouthShapeTrack fromFile;
        PhnFuzz::Require(fromFile.LoadFile(path, false), "a written track could not be read");
        PhnFuzz::RequireFrames(fromFile, bytes, false);
    }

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
        PhnFuzz::Require(shape >= 0 && shape <= 255, "a step showed no byte of the track");
        MouthPatch::Show(model, kFirst, shape);
        clock.AdvanceMs(step % 7 == 0 ? 300 : 115);
    }
}
