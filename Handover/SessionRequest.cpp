/*
 * Converts the launcher's request between a struct and its fixed binary layout. Reading tolerates
 * a short record and keeps defaults for what is absent, while writing refuses a name that does not
 * fit, so Write replaces nothing in that case.
 */
#include "Handover/SessionRequest.h"

#include "Handover/FixedText.h"
#include "Platform/GameFile.h"
#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"

#include <array>
#include <cstring>

SessionRequest SessionRequest::Parse(std::span<const uint8_t> bytes)
{
    SessionRequest request;
    std::array<uint8_t, kNameField> name{};
    const size_t nameBytes = std::min(bytes.size(), kNameField);
    std::memcpy(name.data(), bytes.data(), nameBytes);
    // The last byte of the field is always the terminator, as the game's 64-character field holds.
    name[kNameField - 1] = 0;
    // The assignment stops at the first NUL, so padding after the name is dropped.
    request.sessionFile = reinterpret_cast<const char*>(name.data());

    if (bytes.size() <= kNameField)
        return request;
    ByteReader reader(bytes.subspan(kNameField));
    int32_t value = 0;
    if (reader.I32(value))
        request.carriedPoints = value;
    // The thresholds are filled in file order up to the first short read: a record of 72 bytes
    // sets carriedPoints and bronzeScore and leaves the other three unset.
    for (int32_t* threshold : {&request.bronzeScore, &request.silverScore, &request.goldScore, &request.greenScore}) {
        if (!reader.I32(value))
            break;
        *threshold = value;
    }
    return request;
}

std::optional<std::vector<uint8_t>> SessionRequest::Encode() const
{
    if (!FitsFixedText(sessionFile, kNameField))
        return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(kSize);
    ByteWriter out(bytes);
    WriteFixedText(out, sessionFile, kNameField);
    for (int32_t value : {carriedPoints, bronzeScore, silverScore, goldScore, greenScore})
        out.I32(value);
    return bytes;
}

bool SessionRequest::Write() const
{
    const std::optional<std::vector<uint8_t>> bytes = Encode();
    return bytes && ReplaceGameFile(kFile, *bytes);
}
