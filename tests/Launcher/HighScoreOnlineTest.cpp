// The online high scores without a network: the addresses the launcher asks for, how
// it reads the service's answers, the batches of an upload with their progress, the
// registration's tries, and the registration dialog's country list.
#include "Launcher/CountryList.h"
#include "Launcher/LauncherBitmaps.h"
#include "Launcher/OnlineRegistration.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/ScoreUpload.h"
#include "Launcher/ServiceAnswer.h"
#include "ScriptedGuids.h"
#include "SoleWriter.h"
#include "support/InstallationFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace hsa = high_score_addresses;

namespace {

// It ends in a slash because the expected addresses are formed by appending "highscore/..."
// straight to it.
constexpr const char* kBase = "http://127.0.0.1:8080/";

// The query of `url` as the service decodes it.
std::map<std::string, std::string> QueryOf(const std::string& url)
{
    // A map keeps one value for a key, so its size counts the distinct keys, and the tests use
    // that to see whether a value has spilled into a key of its own. An address without "?" gives
    // an empty map.
    std::map<std::string, std::string> query;
    const size_t start = url.find('?');
    if (start == std::string::npos)
        return query;
    size_t at = start + 1;
    // The last pair sets end to url.size(), so at becomes size + 1 and the loop stops. For "?a=1"
    // at goes from 1 to 5 with a size of 4.
    while (at <= url.size()) {
        size_t end = url.find('&', at);
        if (end == std::string::npos)
            end = url.size();
        const std::string pair = url.substr(at, end - at);
        const size_t equals = pair.find('=');
        std::string value;
        // Without "=" equals is npos, and npos + 1 wraps to 0. The whole pair then serves as both
        // key and value instead of substr throwing.
        const std::string raw = pair.substr(equals + 1);
        for (size_t i = 0; i < raw.size(); ++i) {
            // Both hex digits must lie inside raw: "%41" has size 3, so at i = 0 the test 2 < 3
            // holds and gives "A". A "+" stays a plus here, so a blank sent as "+" would not
            // compare equal to the blank typed.
            if (raw[i] == '%' && i + 2 < raw.size()) {
                value.push_back(static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                value.push_back(raw[i]);
            }
        }
        query[pair.substr(0, equals)] = value;
        at = end + 1;
    }
    return query;
}

PendingUpload Pending(int n)
{
    // "R", seven digits and the closing null fill the nine bytes exactly, which makes the id the
    // eight characters a record id holds: n = 12 gives "R0000012".
    char id[9];
    std::snprintf(id, sizeof id, "R%07d", n);
    // Score and seconds both follow from n, so records can be told apart: Pending(2) has 200
    // points and 62 seconds.
    return {RecordIdFromText(id), RecordIdFromText("L1"), 100 * n, 60 + n};
}

std::vector<PendingUpload> PendingList(int count)
{
    std::vector<PendingUpload> list;
    // Counting starts at 1, so the number in the id is the record's place in the list. With
    // batches of ten, R0000010 closes the first batch and R0000011 opens the second.
    for (int i = 1; i <= count; ++i)
        list.push_back(Pending(i));
    return list;
}

}  // namespace

TEST(HighScoreAddresses, QueryValuesArePercentEncoded)
{
    struct Case {
        std::string value, encoded;
    };
    // Letters, digits and "-", ".", "_", "~" pass as they are. Everything else is escaped byte by
    // byte, so the two UTF-8 bytes of one accented letter become two escapes, and a blank becomes
    // "%20" rather than "+".
    const Case cases[] = {
        {"Ann", "Ann"},
        {"A-Z a.z_0~9", "A-Z%20a.z_0~9"},
        {"a&b=c?d#e/f+g%h", "a%26b%3Dc%3Fd%23e%2Ff%2Bg%25h"},
        {"<\"'>", "%3C%22%27%3E"},
        {"C\xC3\xB4te", "C%C3%B4te"},
        {"00:01:00", "00%3A01%3A00"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(hsa::PercentEncode(c.value), c.encoded);
    }
}

TEST(HighScoreAddresses, TheBaseAddressIsAWebAddressEndingInASlash)
{
    struct Case {
        std::string configured, base;
    };
    // The first three rows are accepted: outer blanks go, a missing slash is added, and the scheme
    // matches in either case but stays as typed. The others fall back to the default for want of a
    // web scheme or a host, or because of a query, behind which an appended path would become part
    // of the query.
    const Case cases[] = {
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"  https://scores.example/glowmarsh  ", "https://scores.example/glowmarsh/"},
        {"HTTP://Host", "HTTP://Host/"},
        {"", hsa::kDefaultBase},
        {"ftp://host/", hsa::kDefaultBase},
        {"http://", hsa::kDefaultBase},
        {"http:///path", hsa::kDefaultBase},
        {"http://host/?x=1", hsa::kDefaultBase},
        {"host/", hsa::kDefaultBase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        EXPECT_EQ(hsa::NormaliseBase(c.configured), c.base);
    }
}

TEST(HighScoreAddresses, ASendingNamesEveryRecordOfItsBatch)
{
    // The first time is 59500 / 1000 + 1 = 60 seconds by integer division, sent as 00:01:00. The
    // second is 3726 = 3600 + 2 * 60 + 6, sent as 01:02:06. The negative score shows that its
    // minus sign goes through unescaped.
    const std::vector<PendingUpload> batch = {{RecordIdFromText("0Z03AZ0S"), RecordIdFromText("SC_L01"), 1500, 59500 / 1000 + 1},
                                              {RecordIdFromText("ABCDEFGH"), RecordIdFromText("SC_L02"), -3, 3726}};
    EXPECT_EQ(hsa::Submission(kBase, "0123456789ABCDEF", batch),
              "http://127.0.0.1:8080/highscore/highscore_submit.php?num=2&wid=0123456789ABCDEF"
              "&uid1=0Z03AZ0S&lid1=SC_L01&scr1=1500&tim1=00%3A01%3A00"
              "&uid2=ABCDEFGH&lid2=SC_L02&scr2=-3&tim2=01%3A02%3A06");
    EXPECT_EQ(hsa::PlayerPage(kBase, "0123456789ABCDEF"), "http://127.0.0.1:8080/mywumpets/index.php?wid=0123456789ABCDEF");
    EXPECT_EQ(hsa::RegisteredPage(kBase, "0123456789ABCDEF"),
              "http://127.0.0.1:8080/highscore/highscore_webid.php?wid=0123456789ABCDEF");
}

// A level id is any eight bytes: one holding "&", "=", "#" or bytes beyond ASCII is
// still one value of its key.
TEST(HighScoreAddresses, ALevelIdOfAnyBytesStaysOneValue)
{
    const RecordId oddLevel = {'A', '&', 'b', '=', '#', 0xE9, '<', 0x01};
    const std::vector<PendingUpload> batch = {{RecordIdFromText("R0000001"), oddLevel, 5, 61}};
    const std::string url = hsa::Submission(kBase, "0123456789ABCDEF", batch);
    // These bytes may appear only as escapes. "&" and "=" cannot be checked this way, since the
    // address itself uses them, so the decoded query has to show that they stayed inside the
    // value.
    EXPECT_EQ(url.find_first_of("#<\x01\xE9"), std::string::npos);
    const std::map<std::string, std::string> query = QueryOf(url);
    // The six keys are num, wid, uid1, lid1, scr1 and tim1. A raw "&" in the level id would end
    // lid1 after "A" and make "b" a seventh key.
    EXPECT_EQ(query.size(), 6u);
    EXPECT_EQ(query.at("lid1"), std::string(oddLevel.begin(), oddLevel.end()));
    EXPECT_EQ(query.at("tim1"), "00:01:01");
}

// Blanks, "&", "=", quotes and letters beyond ASCII in what the player typed: the
// service decodes the very values, and no value adds a key.
TEST(HighScoreAddresses, ARegistrationCarriesEveryValueUnchanged)
{
    RegistrationValues values;
    values.playerName = "Ann & Bob=\"<b>\" S\xC3\xA3o";
    values.email = "ann+scores@example.org";
    values.country = "United Kingdom";
    values.dateOfBirth = "7-3-1990";
    values.gender = "2";
    const std::string url = hsa::Registration(kBase, "0123456789ABCDEF", values);
    // rfind with position 0 can match only at the start, so this checks the prefix without
    // searching the rest.
    EXPECT_EQ(url.rfind("http://127.0.0.1:8080/highscore/highscore_register.php?wid=0123456789ABCDEF&pname=", 0), 0u);
    EXPECT_EQ(url.find_first_of(" \"<>"), std::string::npos);
    // The maps are compared whole, so a missing key fails as surely as an extra one. The password
    // was never set and must still be sent, as an empty value.
    const std::map<std::string, std::string> expected = {
        {"wid", "0123456789ABCDEF"}, {"pname", values.playerName}, {"pwd", ""},
        {"email", values.email},     {"ctry", "United Kingdom"},  {"dob", "7-3-1990"}, {"gend", "2"}};
    EXPECT_EQ(QueryOf(url), expected);
}

TEST(ServiceAnswer, TheAnswerIsTheBodysFirstLine)
{
    struct Case {
        std::string body, line;
    };
    // Carriage returns are dropped while the line feed is kept, and the line is cut at 1023
    // characters. That is why 1022 letters still keep their line feed, and 5000 letters come back
    // as 1023 without one.
    const Case cases[] = {
        {"1", "1"},
        {"1\r\nsecond line\n", "1\n"},
        {"ABCDEFGH\r\r\n", "ABCDEFGH\n"},
        {"", ""},
        {"\n", "\n"},
        {std::string(5000, 'X') + "\n", std::string(1023, 'X')},
        {std::string(1022, 'X') + "\n", std::string(1022, 'X') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 20));
        EXPECT_EQ(service_answer::FirstLine(c.body), c.line);
    }
}

TEST(ServiceAnswer, ARegistrationIsAcceptedByANumberOtherThanZero)
{
    struct Case {
        std::string line;
        bool accepted;
    };
    // Leading blanks and a sign are read, then digits up to the first other character, so "42abc"
    // counts as 42, while "- 1" has no digit after its sign and is refused. Digits beyond what 64
    // bits hold must still count as a number other than zero, and a long run of zeros must still
    // be zero.
    const Case cases[] = {
        {"1", true},        {"0", false},         {" \t 42abc", true},  {"-3", true},  {"+0", false},
        {"0001\n", true},   {"000\n", false},     {"abc", false},       {"", false},   {"\n", false},
        {"- 1", false},     {"99999999999999999999999", true},          {"1\n", true}, {std::string(1023, '0'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 30));
        EXPECT_EQ(service_answer::AcceptsRegistration(c.line), c.accepted);
    }
}

TEST(ServiceAnswer, ASendingsAnswerIsCutIntoGroupsOfEight)
{
    const std::vector<RecordId> ids = service_answer::NamedRecords("AAAAAAAABBBBBBBBCCCC");
    ASSERT_EQ(ids.size(), 2u);  // twenty characters: two groups, four left over
    EXPECT_EQ(ids[0], RecordIdFromText("AAAAAAAA"));
    EXPECT_EQ(ids[1], RecordIdFromText("BBBBBBBB"));
    EXPECT_TRUE(service_answer::NamedRecords("").empty());
    EXPECT_TRUE(service_answer::NamedRecords("1234567").empty());
    // The line feed that FirstLine leaves on the answer is a ninth character here and falls away
    // with the incomplete group.
    EXPECT_EQ(service_answer::NamedRecords("AAAAAAAA\n").size(), 1u);
}

TEST(ScoreUpload, BatchesOfTenWithTheirBarStepsAndCaptions)
{
    struct Case {
        int pending;
        std::vector<size_t> batches;
        std::vector<int> steps;
        std::vector<int> percents;
    };
    // The bar starts at 1, so the steps add up to one less than the records, and the last batch
    // gives up that one: 23 records make 1 + 10 + 10 + 2. Percentages are rounded down: 10 of 23
    // is 43, 20 of 23 is 86.
    const Case cases[] = {
        {23, {10, 10, 3}, {10, 10, 2}, {43, 86, 100}},
        {10, {10}, {9}, {100}},
        {11, {10, 1}, {10, 0}, {90, 100}},
        {20, {10, 10}, {10, 9}, {50, 100}},
        {1, {1}, {0}, {100}},
        {0, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending);
        ScoreUpload upload(kBase, "0123456789ABCDEF", PendingList(c.pending));
        std::vector<size_t> batches;
        std::vector<int> steps, percents;
        int bar = 1;
        // NextBatch and NextRequest describe the same batch until OnAnswer moves the upload on, so
        // they can be called one after the other, but both must come before the answer.
        while (!upload.Done()) {
            const std::vector<PendingUpload> batch = upload.NextBatch();
            batches.push_back(batch.size());
            EXPECT_EQ(QueryOf(upload.NextRequest()).at("num"), std::to_string(batch.size()));
            // An empty answer confirms nothing and still moves on to the next batch. Sending a
            // batch again instead would keep this loop from ending.
            const ScoreUpload::BatchOutcome outcome = upload.OnAnswer("");
            steps.push_back(outcome.barStep);
            percents.push_back(outcome.percent);
            bar += outcome.barStep;
        }
        EXPECT_EQ(batches, c.batches);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(percents, c.percents);
        // With nothing pending the loop never runs and bar keeps its starting 1, which is no match
        // for 0 records.
        if (c.pending > 0) {
            EXPECT_EQ(bar, c.pending);  // the bar ends full
        }
    }
    EXPECT_EQ(ScoreUpload::Caption(43), "Uploading High Scores...  (43%)");
}

TEST(ScoreUpload, OnlyRecordsOfTheBatchAreConfirmed)
{
    struct Case {
        const char* what;
        std::string answer;
        std::vector<RecordId> confirmed;
    };
    // Confirmation needs a group of eight that equals a record id of the current batch. The HTML
    // page is cut into groups like any other answer and matches none, and an id named twice is
    // reported once.
    const Case cases[] = {
        {"two of the batch, four characters left over", "R0000002R0000005XXXX", {Pending(2).recordId, Pending(5).recordId}},
        {"with its line feed", "R0000001\n", {Pending(1).recordId}},
        {"empty", "", {}},
        {"a record of the next batch", "R0000011", {}},
        {"garbage", "<html><body>500 Internal Server Error</body></html>", {}},
        {"huge", std::string(1023, 'Z'), {}},
        {"the same record twice", "R0000003R0000003", {Pending(3).recordId}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Twelve records, so that R0000011 does exist in the upload but is not among the ten of
        // the first batch.
        ScoreUpload upload(kBase, "0123456789ABCDEF", PendingList(12));
        EXPECT_EQ(upload.OnAnswer(c.answer).confirmed, c.confirmed);
    }
}

// Twelve records go in two requests; the upload came to nothing only when neither
// answer confirmed one of them, and a press with nothing to send came to no such end.
TEST(ScoreUpload, NothingAcceptedOnlyWhenNoAnswerConfirmedARecord)
{
    struct Case {
        const char* what;
        int pending;
        std::vector<std::string> answers;
        bool nothing;
    };
    // In the second row both named records belong to the upload, but each is named in the answer
    // to the other's batch, so neither counts. Each row has one answer for each request: two for
    // twelve records, none for an empty list.
    const Case cases[] = {
        {"both answers empty", 12, {"", ""}, true},
        {"answers naming records never sent", 12, {"R0000011", "R0000001XXXXXXXX"}, true},
        {"one record of the last batch", 12, {"", "R0000012"}, false},
        {"one record of the first batch", 12, {"R0000001", "garbage!"}, false},
        {"nothing to send", 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreUpload upload(kBase, "0123456789ABCDEF", PendingList(c.pending));
        for (const std::string& answer : c.answers) {
            EXPECT_FALSE(upload.NothingAccepted());  // not before the last answer
            upload.OnAnswer(answer);
        }
        // An empty list is done from the start, which is why NothingAccepted cannot simply mean
        // that nothing was confirmed.
        EXPECT_TRUE(upload.Done());
        EXPECT_EQ(upload.NothingAccepted(), c.nothing);
    }
}

TEST(ScoreUpload, GathersThePlayersUnsentRecordsAndMarksTheConfirmedInTheLog)
{
    InstallationFolder install;
    const RecordId ann = RecordIdFromText("PANN0001"), bob = RecordIdFromText("PBOB0002");
    for (int i = 0; i < 5; ++i) {
        ScoreRecord s;
        s.recordId = Pending(i + 1).recordId;
        // Record 4 is Bob's and record 2 is already marked as uploaded, which leaves Ann's records
        // 1, 3 and 5 to be gathered in the order of the log.
        s.playerId = i == 3 ? bob : ann;
        s.levelId = RecordIdFromText("L1");
        s.levelScore = 10 * i;
        s.timeLimitMs = 90000;
        s.timeLeftMs = 30500;
        s.uploaded = i == 1 ? 1 : 0;
        ASSERT_EQ(ScoreStore().Append(s), StoreStatus::Ok);
    }
    std::vector<ScoreRecord> log;
    ScoreStore().Load(log);
    const std::vector<PendingUpload> pending = ScoreUpload::Gather(log, ann);
    ASSERT_EQ(pending.size(), 3u);  // not Bob's, not the one already sent
    EXPECT_EQ(pending[0].recordId, Pending(1).recordId);
    EXPECT_EQ(pending[1].recordId, Pending(3).recordId);
    EXPECT_EQ(pending[2].recordId, Pending(5).recordId);
    EXPECT_EQ(pending[0].secondsPlayed, 60);  // 59 500 / 1000 + 1

    // An id the log does not hold is passed over and the result is still Ok. The log is loaded
    // again below, because the marks are made in the file and not in the vector.
    EXPECT_EQ(ScoreUpload::MarkConfirmed(ScoreStore(), {Pending(3).recordId, Pending(5).recordId, RecordIdFromText("NOSUCH")}, SoleWriter()),
              StoreStatus::Ok);
    ScoreStore().Load(log);
    const std::vector<uint8_t> uploaded = {log[0].uploaded, log[1].uploaded, log[2].uploaded, log[3].uploaded, log[4].uploaded};
    EXPECT_EQ(uploaded, (std::vector<uint8_t>{0, 1, 1, 0, 1}));
    // Reads the flag of the third record straight from the file, so the byte's place is checked
    // without relying on ScoreStore to read back its own writing.
    EXPECT_EQ(install.Read("Data/Profiles/UL.dbf")[2 * ScoreRecord::kSize + ScoreRecord::kUploadedOffset], 1);
}

TEST(OnlineRegistration, ARefusedIdIsFollowedByAFreshOne)
{
    ScriptedGuids guids;
    // Each web id uses up two guids, so four are enough for exactly the two tries below.
    for (uint8_t i = 1; i <= 4; ++i)
        guids.Add(ScriptedGuids::Filled(i));
    OnlineRegistration registration(kBase, RegistrationValues{}, guids);
    // WebId belongs to the request made last, so it is read after NextRequest and compared with
    // the "wid" of that very address.
    const std::optional<std::string> first = registration.NextRequest();
    ASSERT_TRUE(first);
    const std::string refused = registration.WebId();
    EXPECT_EQ(refused.size(), 16u);
    EXPECT_EQ(QueryOf(*first).at("wid"), refused);
    EXPECT_FALSE(registration.OnAnswer("0"));
    const std::optional<std::string> second = registration.NextRequest();
    ASSERT_TRUE(second);
    EXPECT_NE(registration.WebId(), refused);
    EXPECT_TRUE(registration.OnAnswer("1"));
    EXPECT_EQ(registration.Tries(), 2);
    EXPECT_FALSE(registration.NextRequest());  // accepted: nothing more to ask
    EXPECT_EQ(registration.RegisteredPage(), std::string(kBase) + "highscore/highscore_webid.php?wid=" + registration.WebId());
}

TEST(OnlineRegistration, AServiceThatRefusesEveryIdIsAskedFiveTimes)
{
    ScriptedGuids guids;
    // Twenty guids would do for ten tries, so it is the limit on tries that ends the loop, not a
    // lack of guids.
    for (uint8_t i = 1; i <= 20; ++i)
        guids.Add(ScriptedGuids::Filled(i));
    OnlineRegistration registration(kBase, RegistrationValues{}, guids);
    std::set<std::string> ids;
    while (registration.NextRequest()) {
        ids.insert(registration.WebId());
        EXPECT_FALSE(registration.OnAnswer("0\n"));
    }
    EXPECT_EQ(registration.Tries(), OnlineRegistration::kMaxTries);
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_FALSE(registration.Accepted());
}

TEST(OnlineRegistration, AWebIdIsTwoShortIdsAndNeedsTwoGuids)
{
    // Each guid gives eight characters, in order. Counting 0-9 and then A-Z from zero, 1 is "1"
    // and 35 is "Z".
    ScriptedGuids guids{ScriptedGuids::Filled(1), ScriptedGuids::Filled(35)};
    EXPECT_EQ(OnlineRegistration::MakeWebId(guids), std::optional<std::string>("11111111ZZZZZZZZ"));
    ScriptedGuids one{ScriptedGuids::Filled(1)};
    EXPECT_FALSE(OnlineRegistration::MakeWebId(one));
    // Fewer than two guids are left in `one`, so no web id can be made and no address is given,
    // rather than one with half an id.
    OnlineRegistration registration(kBase, RegistrationValues{}, one);
    EXPECT_FALSE(registration.NextRequest());
}

TEST(OnlineRegistration, TheAccountIsStoredInThePlayersRecord)
{
    InstallationFolder install;
    PlayerRecord ann, bob;
    ann.playerId = RecordIdFromText("PANN0001");
    ann.name = "Ann";
    bob.playerId = RecordIdFromText("PBOB0002");
    bob.name = "Bob";
    ASSERT_EQ(PlayerStore().Append(ann), StoreStatus::Ok);
    ASSERT_EQ(PlayerStore().Append(bob), StoreStatus::Ok);
    PlayerRoster roster;
    roster.Load();
    // Slots count from 0 in the order of appending, so slot 1 is Bob.
    ASSERT_EQ(roster.SetWebId(1, "0123456789ABCDEF", SoleWriter()), StoreStatus::Ok);
    EXPECT_EQ(roster.Slot(1)->webId, "0123456789ABCDEF");
    const std::vector<uint8_t> bytes = install.Read("Data/Profiles/U.dbf");
    // A player's record takes 221 bytes with the web id at byte 189, so Bob's starts at 221 + 189
    // = 410. The explicit length of 17 keeps the closing null in the comparison, which a plain
    // literal would lose.
    EXPECT_EQ(std::string(bytes.begin() + 221 + 189, bytes.begin() + 221 + 189 + 17), std::string("0123456789ABCDEF\0", 17));
    EXPECT_EQ(bytes[189], 0);  // Ann stays without an account
    EXPECT_EQ(roster.SetWebId(7, "X", SoleWriter()), StoreStatus::NoSuchRecord);
}

TEST(CountryList, TheListTheFlagsAndTheValues)
{
    const std::span<const Country> countries = Countries();
    ASSERT_EQ(countries.size(), 246u);
    EXPECT_EQ(countries[0].text, "  Citizen of the World");
    // The flag ids do not follow the order of the list: Zimbabwe is the last entry with 563, while
    // Vanuatu has 564. The number therefore cannot be worked out from a country's place.
    const std::map<std::string_view, uint16_t> examples = {
        {"  Citizen of the World", 476}, {"  Abkhazia", 306}, {"  Austria", 323}, {"  Azerbaijan", 320},
        {"  Bahamas", 324}, {"  Myanmar", 452}, {"  Nagorno-Karabakh", 458}, {"  Oman", 467},
        {"  Pitcairn Islands", 476}, {"  Saint Helena", 485}, {"  Saint-Barthelemy", 491}, {"  Tajikistan", 532},
        {"  Vanuatu", 564}, {"  Zimbabwe", 563}, {"  Comoros", 565}, {"  Nigeria", 570}};
    std::map<uint16_t, int> uses;
    for (const Country& c : countries) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(c.text.substr(0, 2), "  ");
        EXPECT_NE(c.text[2], ' ');
        const std::optional<BitmapResource> flag = FindLauncherBitmap(c.flagId);
        ASSERT_TRUE(flag);
        EXPECT_EQ(flag->width, 22);
        EXPECT_EQ(flag->height, 21);
        ++uses[c.flagId];
        if (const auto example = examples.find(c.text); example != examples.end()) {
            EXPECT_EQ(c.flagId, example->second);
        }
    }
    EXPECT_EQ(uses.size(), 245u);  // every picture once, the world's twice
    EXPECT_EQ(uses[476], 2);
    EXPECT_EQ(countries[245].text, "  Zimbabwe");
    // Only leading blanks are removed, however many there are, so three blanks give an empty
    // value. A trailing blank belongs to the value and stays.
    EXPECT_EQ(CountryValue("  Congo, Republic of "), "Congo, Republic of ");
    EXPECT_EQ(CountryValue("  C\xC3\xB4te d'Ivoire"), "C\xC3\xB4te d'Ivoire");
    EXPECT_EQ(CountryValue("   "), "");
    // Counts the texts ending in a blank, so that tidying one of them in the list, which would
    // change the value sent, is noticed.
    int trailing = 0;
    for (const Country& c : countries)
        trailing += c.text.back() == ' ';
    EXPECT_EQ(trailing, 3);
}
