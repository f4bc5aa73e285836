/*
 * Converts one level record between its fixed-size bytes and its fields, and checks raw bytes for
 * flaws. Encode and Decode take the fields in the same order, so a change to one needs the same
 * change in the other and in the offsets Flaw uses. Decode does not run Flaw's checks itself.
 */
#include "Launcher/LevelDbRecord.h"

#include "Handover/FixedText.h"
#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"

#include <algorithm>

const char* LevelDbRecord::Flaw(std::span<const uint8_t> raw)
{
    // Comes first because the subspans below need the full length.
    if (raw.size() != kSize)
        return "it is not whole";
    const auto terminated = [&raw](size_t offset, size_t size) {
        const std::span<const uint8_t> text = raw.subspan(offset, size);
        return std::find(text.begin(), text.end(), 0) != text.end();
    };
    if (!terminated(kTitleOffset, kTitleField) || !terminated(kPlayFileOffset, kPlayFileField) ||
        !terminated(kDescriptionOffset, kDescriptionField))
        return "a text runs past its field";
    ByteReader time(raw.subspan(kTimeOffset, 4));
    int32_t levelTimeSec = 0;
    // Four FF bytes read as -1 and are refused; zero passes.
    if (!time.I32(levelTimeSec) || levelTimeSec < 0)
        return "the level time is out of range";
    return nullptr;
}

bool LevelDbRecord::IsLevel() const
{
    // Case matters here: "a.map" counts as a level, "a.MAP" does not.
    return playFile.ends_with(".map") && playFile != "MissComp.map" && playFile != "Credits.map";
}

std::vector<uint8_t> LevelDbRecord::Encode() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(kSize);
    ByteWriter out(bytes);
    out.Bytes(levelId);
    WriteFixedText(out, title, kTitleField);
    out.U8(difficulty);
    out.I32(levelTimeSec);
    WriteFixedText(out, playFile, kPlayFileField);
    WriteFixedText(out, description, kDescriptionField);
    for (int32_t value : {thresholds.bronze, thresholds.silver, thresholds.gold, thresholds.green})
        out.I32(value);
    return bytes;
}

bool LevelDbRecord::Decode(ByteReader& in, LevelDbRecord& out)
{
    LevelDbRecord r;
    const bool ok = in.Bytes(r.levelId) && ReadFixedText(in, kTitleField, r.title) && in.U8(r.difficulty)
        && in.I32(r.levelTimeSec) && ReadFixedText(in, kPlayFileField, r.playFile)
        && ReadFixedText(in, kDescriptionField, r.description) && in.I32(r.thresholds.bronze)
        && in.I32(r.thresholds.silver) && in.I32(r.thresholds.gold) && in.I32(r.thresholds.green);
    // The chain stops at the first failed read, and out changes only when all succeed, though the
    // reader may have advanced.
    if (ok)
        out = std::move(r);
    return ok;
}
