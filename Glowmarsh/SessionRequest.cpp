/*
 * Decodes the fixed-layout record front to back, the name first and then the five integers, and
 * lets a short buffer end the decoding early instead of failing.
 */
#include "Glowmarsh/SessionRequest.h"

#include "torvStatic/ByteReader.h"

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
    request.sessionFile = reinterpret_cast<const char*>(name.data());

    if (bytes.size() <= kNameField)
        return request;
    ByteReader reader(bytes.subspan(kNameField));
    int32_t value = 0;
    if (reader.I32(value))
        request.carriedPoints = value;
    // Reading through value leaves a threshold untouched on failure: 72 bytes fill carriedPoints
    // and bronzeScore, and the loop stops at silverScore.
    for (int32_t* threshold : {&request.bronzeScore, &request.silverScore, &request.goldScore, &request.greenScore}) {
        if (!reader.I32(value))
            break;
        *threshold = value;
    }
    return request;
}
