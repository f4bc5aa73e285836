#include "Launcher/PlayerRecord.h"

#include "Handover/FixedText.h"
#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"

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
    PlayerRecord record;
    const bool ok = in.Bytes(record.playerId) && ReadFixedText(in, Place(Field::Name).size, record.name)
        && in.Bytes(record.attemptId) && in.Bytes(record.currentLevelId)
        && ReadFixedText(in, Place(Field::MissionPath).size, record.missionPath) && in.U8(record.reserved)
        && in.I32(record.missionScore) && ReadFixedText(in, Place(Field::WebId).size, record.webId);
    if (ok)
        out = std::move(record);
    return ok;
}
