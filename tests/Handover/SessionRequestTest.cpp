/*
 * Checks the fixed 84-byte record that asks for a session, a 64-byte name and five 32-bit
 * integers, and the mapping from result numbers to marker files. Parse and Encode are each held
 * against bytes laid out by the local Request helper, so an error shared by both directions would
 * still show. Later tests send the record through Write and a real file. Parse accepts short or
 * unterminated input, while Encode and Write refuse a name that does not fit.
 */
#include "Handover/SessionOutcome.h"
#include "Handover/SessionRequest.h"

#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Lays out a record without using Encode: the name from offset 0, padded with zeros, then the
// numbers lowest byte first at 64, 68, 72, 76 and 80.
std::vector<uint8_t> Request(const char* name, std::vector<int32_t> numbers)
{
    std::vector<uint8_t> bytes(64, 0);
    std::memcpy(bytes.data(), name, std::min<size_t>(std::strlen(name), 64));
    // Casting to unsigned before the shift gives a negative value its two's complement bytes: -200
    // is 0xFFFFFF38 and goes out as 38 FF FF FF.
    for (int32_t value : numbers)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
    return bytes;
}

TEST(SessionRequest, FullRecordGivesEveryField)
{
    const auto bytes = Request("Mission1\\Level02.map", {1500, 100, -200, 300, 2147483647});
    ASSERT_EQ(bytes.size(), SessionRequest::kSize);
    const SessionRequest request = SessionRequest::Parse(bytes);
    EXPECT_EQ(request.sessionFile, "Mission1\\Level02.map");
    EXPECT_EQ(request.carriedPoints, 1500);
    EXPECT_EQ(request.bronzeScore, 100);
    EXPECT_EQ(request.silverScore, -200);
    EXPECT_EQ(request.goldScore, 300);
    EXPECT_EQ(request.greenScore, 2147483647);
}

TEST(SessionRequest, ShortRecordsKeepTheDefaultsOfWhatIsMissing)
{
    struct Case {
        size_t length;
        int32_t points, bronze, green;
    };
    // A number counts only once all four of its bytes are there. At 66 the points have two bytes
    // and stay 0, at 68 they read 7; at 83 the green score lacks one byte and keeps 9999999.
    const Case cases[] = {
        {0, 0, 9999999, 9999999},   {10, 0, 9999999, 9999999},  {64, 0, 9999999, 9999999},
        {66, 0, 9999999, 9999999},  {68, 7, 9999999, 9999999},  {72, 7, 11, 9999999},
        {83, 7, 11, 9999999},       {84, 7, 11, 44},
    };
    const auto full = Request("Story.bml", {7, 11, 22, 33, 44});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const SessionRequest request = SessionRequest::Parse(std::span(full.data(), c.length));
        EXPECT_EQ(request.carriedPoints, c.points);
        EXPECT_EQ(request.bronzeScore, c.bronze);
        EXPECT_EQ(request.greenScore, c.green);
        EXPECT_EQ(request.sessionFile, c.length >= 9 ? "Story.bml" : std::string("Story.bml").substr(0, c.length));
    }
}

TEST(SessionRequest, NameWithoutTerminatorIsCutAtSixtyThree)
{
    // With no zero byte anywhere, only the length limit can end the name, and the field's 64th
    // byte is left out of it.
    std::vector<uint8_t> bytes(84, 'x');
    const SessionRequest request = SessionRequest::Parse(bytes);
    EXPECT_EQ(request.sessionFile, std::string(63, 'x'));
}

TEST(SessionRequest, EncodePlacesEveryFieldAtItsOffset)
{
    SessionRequest request;
    request.sessionFile = "Mission1\\Level02.map";
    request.carriedPoints = 1500;
    request.bronzeScore = 100;
    request.silverScore = -200;
    request.goldScore = 0x01020304;
    request.greenScore = 2147483647;
    const auto bytes = request.Encode();
    ASSERT_TRUE(bytes);
    // Written out by hand from the record's layout, not by the codec.
    auto expected = Request("Mission1\\Level02.map", {1500, 100, -200, 0x01020304, 2147483647});
    EXPECT_EQ(*bytes, expected);
    // The gold score starts at 64 + 3 * 4 = 76, so its lowest byte lies there and its highest at
    // 79.
    EXPECT_EQ((*bytes)[76], 0x04);
    EXPECT_EQ((*bytes)[79], 0x01);
}

TEST(SessionRequest, NamesTheFieldCannotHoldWholeAreRefused)
{
    SessionRequest request;
    request.sessionFile = std::string(63, 'a');
    const auto longest = request.Encode();
    ASSERT_TRUE(longest);
    EXPECT_EQ((*longest)[63], 0);  // the terminator fills the last byte
    // The explicit length 11 keeps the zero inside the second name, which a reader stopping at the
    // first zero would take for just "Level".
    for (const std::string& name : {std::string(64, 'a'), std::string("Level\0.map", 11)}) {
        SCOPED_TRACE(name.size());
        request.sessionFile = name;
        EXPECT_FALSE(request.Encode());
    }
}

// The launcher writes temp.tmp; the game reads it back with its own reader.
TEST(SessionRequest, WhatTheLauncherWritesTheGameReadsWhole)
{
    InstallationFolder install;
    SessionRequest sent;
    sent.sessionFile = "Data\\Levels\\Credits.map";
    sent.carriedPoints = -5;
    sent.bronzeScore = 1;
    sent.silverScore = 22;
    sent.goldScore = 333;
    sent.greenScore = -1;
    ASSERT_TRUE(sent.Write());
    const std::vector<uint8_t> bytes = install.Read("Data/Profiles/temp.tmp");
    ASSERT_EQ(bytes.size(), SessionRequest::kSize);
    const SessionRequest got = SessionRequest::Parse(bytes);
    EXPECT_EQ(got.sessionFile, sent.sessionFile);
    EXPECT_EQ(got.carriedPoints, sent.carriedPoints);
    EXPECT_EQ(got.bronzeScore, sent.bronzeScore);
    EXPECT_EQ(got.silverScore, sent.silverScore);
    EXPECT_EQ(got.goldScore, sent.goldScore);
    EXPECT_EQ(got.greenScore, sent.greenScore);

    sent.sessionFile = "Story.bml";  // a second write replaces the first whole
    ASSERT_TRUE(sent.Write());
    EXPECT_EQ(SessionRequest::Parse(install.Read("Data/Profiles/temp.tmp")).sessionFile, "Story.bml");
    // Only temp.tmp may remain in the folder after two writes, so Write must leave no helper file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(install / "Data/Profiles"), {}), 1);
}

TEST(SessionRequest, WriteFailsWithoutItsFolderOrForANameThatDoesNotFit)
{
    InstallationFolder install;
    SessionRequest request;
    request.sessionFile = std::string(64, 'x');
    EXPECT_FALSE(request.Write());
    EXPECT_FALSE(std::filesystem::exists(install / "Data/Profiles/temp.tmp"));
    std::filesystem::remove_all(install / "Data/Profiles");
    // This name fits, so the failure below comes from the absent folder alone: Write does not
    // create it.
    request.sessionFile = "Level01.map";
    EXPECT_FALSE(request.Write());
}

TEST(SessionOutcome, EachResultHasItsMarker)
{
    EXPECT_STREQ(MarkerFileFor(1), "Data\\Profiles\\vict.tmp");
    EXPECT_STREQ(MarkerFileFor(2), "Data\\Profiles\\lose.tmp");
    EXPECT_STREQ(MarkerFileFor(3), "Data\\Profiles\\quit.tmp");
    EXPECT_STREQ(MarkerFileFor(4), "Data\\Profiles\\tut.tmp");
    // Numbers on both sides of 1 to 4 give a null pointer, which callers must check before using
    // the name.
    for (int8_t none : {0, 5, -1, 127})
        EXPECT_EQ(MarkerFileFor(none), nullptr) << int(none);
}

}  // namespace
