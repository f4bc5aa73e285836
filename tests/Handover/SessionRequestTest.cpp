#include "Handover/SessionOutcome.h"
#include "Handover/SessionRequest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> Request(const char* name, std::vector<int32_t> numbers)
{
    std::vector<uint8_t> bytes(64, 0);
    std::memcpy(bytes.data(), name, std::min<size_t>(std::strlen(name), 64));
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
    std::vector<uint8_t> bytes(84, 'x');
    const SessionRequest request = SessionRequest::Parse(bytes);
    EXPECT_EQ(request.sessionFile, std::string(63, 'x'));
}

TEST(SessionOutcome, EachResultHasItsMarker)
{
    EXPECT_STREQ(MarkerFileFor(1), "Data\\Profiles\\vict.tmp");
    EXPECT_STREQ(MarkerFileFor(2), "Data\\Profiles\\lose.tmp");
    EXPECT_STREQ(MarkerFileFor(3), "Data\\Profiles\\quit.tmp");
    EXPECT_STREQ(MarkerFileFor(4), "Data\\Profiles\\tut.tmp");
    for (int8_t none : {0, 5, -1, 127})
        EXPECT_EQ(MarkerFileFor(none), nullptr) << int(none);
}

}  // namespace
