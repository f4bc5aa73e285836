/*
 * Turns a player into its 221 bytes and back, and judges raw bytes without decoding them. Encode
 * and Decode go through the fields in one order, which must agree with the offsets in Place, since
 * single fields are cut out of the encoded bytes by those offsets. Decode does not consult Flaw,
 * so a flawed record can still be loaded.
 */
#include "Launcher/PlayerRecord.h"

#include "Handover/FixedText.h"
#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"

#include <algorithm>

const char* PlayerRecord::Flaw(std::span<const uint8_t> raw)
{
    // Comes first: the fixed offsets used below lie inside the span only when it has the full
    // size.
    if (raw.size() != kSize)
        return "it is not whole";
    const auto terminated = [&raw](Field field) {
        const FieldPlace place = Place(field);
        const std::span<const uint8_t> text = raw.subspan(place.offset, place.size);
        return std::find(text.begin(), text.end(), 0) != text.end();
    };
    if (!terminated(Field::Name) || !terminated(Field::MissionPath) || !terminated(Field::WebId))
        return "a text runs past its field";
    if (raw[Place(Field::Name).offset] == 0)
        return "the name is empty";
    if (raw[Place(Field::Reserved).offset] > 1)
        return "a flag is out of range";
    ByteReader score(raw.subspan(Place(Field::MissionScore).offset, Place(Field::MissionScore).size));
    int32_t missionScore = 0;
    // The score is read as signed, so the bytes FF FF FF FF give -1 and are refused.
    if (!score.I32(missionScore) || missionScore < 0)
        return "the mission score is out of range";
    return nullptr;
}

std::vector<uint8_t> PlayerRecord::Encode() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(kSize);
    ByteWriter out(bytes);
    out.Bytes(playerId);
    WriteFixedText(out, name, Place(Field::Name).size);
    out.Bytes(attemptId);
    out.Bytes(currentLevelId);
    WriteFixedText(out, missionPath, Place(Field::MissionPath).size);
    out.U8(reserved);
    out.I32(missionScore);
    WriteFixedText(out, webId, Place(Field::WebId).size);
    return bytes;
}

bool PlayerRecord::Decode(ByteReader& in, PlayerRecord& out)
{
    // Filled apart from `out`, so a read that fails midway leaves the caller's record unchanged.
    PlayerRecord record;
    const bool ok = in.Bytes(record.playerId) && ReadFixedText(in, Place(Field::Name).size, record.name)
        && in.Bytes(record.attemptId) && in.Bytes(record.currentLevelId)
        && ReadFixedText(in, Place(Field::MissionPath).size, record.missionPath) && in.U8(record.reserved)
        && in.I32(record.missionScore) && ReadFixedText(in, Place(Field::WebId).size, record.webId);
    if (ok)
        out = std::move(record);
    return ok;
}
