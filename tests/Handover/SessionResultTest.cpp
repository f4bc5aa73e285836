/*
 * Checks the 16-byte record that carries a session's result back, first as bytes in memory and
 * then through Data/Profiles/score.tmp. Parse is all or nothing: it fills the caller's object from
 * a whole record and otherwise leaves it as it was. Read adds a status that tells an absent file,
 * a short one and an unreadable one apart.
 */
#include "Handover/SessionResult.h"

#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SessionResult, FourLittleEndianIntegersInOrder)
{
    SessionResult result;
    result.levelScore = 0x01020304;
    result.timeLimitMs = 180000;
    result.timeLeftMs = -1;
    result.wumpetsSaved = 300;
    // 180000 is 0x0002BF20, stored as 20 BF 02 00, and 300 is 0x012C, stored as 2C 01 00 00.
    const std::vector<uint8_t> expected = {0x04, 0x03, 0x02, 0x01, 0x20, 0xBF, 0x02, 0x00,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0x00, 0x00};
    EXPECT_EQ(result.Encode(), expected);

    SessionResult parsed;
    ASSERT_TRUE(SessionResult::Parse(expected, parsed));
    EXPECT_EQ(parsed.levelScore, result.levelScore);
    EXPECT_EQ(parsed.timeLimitMs, result.timeLimitMs);
    EXPECT_EQ(parsed.timeLeftMs, result.timeLeftMs);
    EXPECT_EQ(parsed.wumpetsSaved, result.wumpetsSaved);
}

TEST(SessionResult, APartialResultIsNeverTakenForAWholeOne)
{
    const std::vector<uint8_t> bytes(16, 0x11);
    // Lengths 4 and 12 end exactly between two integers and are still refused, unlike a short
    // SessionRequest, which keeps defaults for what is missing.
    for (size_t length : {0, 1, 4, 12, 15}) {
        SCOPED_TRACE(length);
        SessionResult parsed;
        parsed.levelScore = 77;
        EXPECT_FALSE(SessionResult::Parse(std::span(bytes.data(), length), parsed));
        EXPECT_EQ(parsed.levelScore, 77);  // left alone
    }
}

// The game writes score.tmp; the launcher reads it back.
TEST(SessionResult, WhatTheGameWritesTheLauncherReads)
{
    InstallationFolder install;
    SessionResult read;
    EXPECT_EQ(SessionResult::Read(read), SessionResult::ReadStatus::Missing);

    SessionResult won{1234, 240000, 61500, 7};
    ASSERT_TRUE(won.Write());
    EXPECT_EQ(install.Read("Data/Profiles/score.tmp").size(), SessionResult::kSize);
    ASSERT_EQ(SessionResult::Read(read), SessionResult::ReadStatus::Ok);
    EXPECT_EQ(read.levelScore, 1234);
    EXPECT_EQ(read.timeLimitMs, 240000);
    EXPECT_EQ(read.timeLeftMs, 61500);
    EXPECT_EQ(read.wumpetsSaved, 7);

    install.Write("Data/Profiles/score.tmp", std::string(10, '\0'));  // caught mid-write
    // Ten bytes hold two whole zero integers, so a reader that stored fields as it went would turn
    // the 5 into 0.
    SessionResult untouched{5, 6, 7, 8};
    EXPECT_EQ(SessionResult::Read(untouched), SessionResult::ReadStatus::Incomplete);
    EXPECT_EQ(untouched.levelScore, 5);

    // There, but no bytes can be read from it: not taken for a result cut short.
    std::filesystem::remove(install / "Data/Profiles/score.tmp");
    // A directory under the file's name exists, so the result is not Missing, yet it yields no
    // bytes to count as Incomplete.
    std::filesystem::create_directory(install / "Data/Profiles/score.tmp");
    EXPECT_EQ(SessionResult::Read(untouched), SessionResult::ReadStatus::Unreadable);
    EXPECT_EQ(untouched.levelScore, 5);
}

}  // namespace
