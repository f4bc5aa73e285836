#pragma once
// A score log for the score reports: three players, a mission of three levels (Normal,
// Hard, Wumpin' Heck) and a story, and thirteen wins of its first level among the other
// records, so the top ten is cut, equal scores meet, and every award count and
// difficulty shows. The hostile variant gives a player and a level names a page and a
// web address must carry as text: markup characters, quotes and bytes beyond ASCII.
#include "Launcher/PlayerStore.h"
#include "Launcher/ScoreStore.h"
#include "MissionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report_fixture {

inline constexpr const char* kMission = "Marsh Run";
inline constexpr int32_t kApril16th2008 = 1208304000;  // 00:00 UTC

// Byte strings: "\xE9" is é and "\x80" the euro sign in Windows-1252.
inline const std::string kHostilePlayer = "<b>Ann</b> & \"Co\" 'x' \xE9\x80";
inline const std::string kHostileLevel = "Into <script>alert(1)</script> & \"the\" Marsh \xFC\x99";

inline std::string MissionText(const std::string& firstLevelTitle)
{
    return "[record]\nid = STORY1\ntitle = Once Upon A Marsh\nfile = Marsh\\Intro.bml\n\n"
           "[record]\nid = L1\ntitle = " + firstLevelTitle +
           "\ndifficulty = 1\ntime = 180\nfile = Marsh\\Level01.map\nawards = 100 200 300 400\n\n"
           "[record]\nid = L2\ntitle = Sunken Paths\ndifficulty = 2\ntime = 600\nfile = Marsh\\Level02.map\n\n"
           "[record]\nid = L3\ntitle = The Deep Cavern\ndifficulty = 3\ntime = 60\nfile = Marsh\\Level03.map\n\n"
           "[record]\nid = MCOMP\ntitle = Mission Complete\nfile = MissComp.map\n";
}

inline PlayerRecord Player(const char* id, const std::string& name, const char* attempt)
{
    PlayerRecord p;
    p.playerId = RecordIdFromText(id);
    p.name = name;
    p.attemptId = RecordIdFromText(attempt);
    return p;
}

struct Win {
    const char* player;
    const char* attempt;
    const char* level;
    int32_t score;
    int32_t limitMs, leftMs;
    uint8_t bronze, silver, gold, green;
};

// In logged order. Days after 16 Apr 2008 go up with the record.
inline const std::vector<Win> kWins = {
    {"PANN0001", "RUNANN01", "L1", 1500, 180000, 42000, 1, 1, 0, 0},   // 1 Ann: two awards
    {"PANN0001", "RUNANN01", "L2", 800, 3725999, 1, 0, 0, 0, 0},        // 2 Ann: 01:02:05, none
    {"PBOB0002", "RUNBOB01", "L1", 1500, 180000, 60000, 1, 1, 1, 1},   // 3 Bob: ties 1, all four
    {"PANN0001", "LSELECT", "L1", 2000, 180000, 90000, 1, 0, 1, 0},     // 4 Ann: bronze and gold: three
    {"PANN0001", "RUNANN01", "L3", 3000, 60000, 1, 1, 1, 1, 1},         // 5 Ann: 00:01:00
    {"PCYY0003", "RUNCYY01", "NOLEVEL", 999, 1000, 0, 0, 0, 0, 0},      // 6 a level no database holds
    {"PCYY0003", "RUNCYY01", "L1", 900, 180000, 1000, 1, 0, 0, 0},
    {"PBOB0002", "RUNBOB01", "L1", 2500, 180000, 2000, 1, 1, 1, 0},
    {"PCYY0003", "RUNCYY01", "L1", 1500, 180000, 3000, 1, 1, 0, 0},    // ties 1 and 3
    {"PANN0001", "RUNANN01", "L1", 100, 180000, 4000, 0, 0, 0, 0},
    {"PBOB0002", "LSELECT", "L1", 50, 180000, 5000, 0, 0, 0, 0},
    {"PCYY0003", "LSELECT", "L1", 3000, 180000, 6000, 1, 1, 1, 1},
    {"PANN0001", "LSELECT", "L1", 1200, 180000, 7000, 1, 0, 0, 0},
    {"PBOB0002", "RUNBOB01", "L1", 1000, 180000, 8000, 1, 0, 0, 0},
    {"PCYY0003", "RUNCYY01", "L1", 700, 180000, 9000, 1, 0, 0, 0},
    {"PANN0001", "LSELECT", "L2", 950, 600000, 300000, 1, 1, 0, 0},    // Hard with awards
    {"PANN0001", "LSELECT", "L3", 10, 60000, 59000, 0, 0, 0, 0},       // Hard without
    {"PANN0001", "LSELECT", "L1", 1500, 180000, 10000, 1, 1, 0, 0},    // ties 1, 3 and 9
};

inline std::vector<ScoreRecord> Scores()
{
    std::vector<ScoreRecord> scores;
    for (size_t i = 0; i < kWins.size(); ++i) {
        const Win& w = kWins[i];
        ScoreRecord s;
        char id[24];
        std::snprintf(id, sizeof id, "REC%05zu", i + 1);
        s.recordId = RecordIdFromText(id);
        s.playerId = RecordIdFromText(w.player);
        s.attemptId = RecordIdFromText(w.attempt);
        s.levelId = RecordIdFromText(w.level);
        s.datePlayed = kApril16th2008 + static_cast<int32_t>(i) * 86400;
        s.levelScore = w.score;
        s.timeLimitMs = w.limitMs;
        s.timeLeftMs = w.leftMs;
        s.wumpetsSaved = 3;
        s.bronzeAward = w.bronze;
        s.silverAward = w.silver;
        s.goldAward = w.gold;
        s.greenAward = w.green;
        scores.push_back(s);
    }
    return scores;
}

inline std::vector<PlayerRecord> Players(bool hostile)
{
    return {Player("PANN0001", hostile ? kHostilePlayer : "Ann", "RUNANN01"), Player("PBOB0002", "Bob", "RUNBOB01"),
            Player("PCYY0003", "Cy", "RUNCYY01")};
}

// The mission, the players and the log in the installation folder.
inline void LayOut(const InstallationFolder& install, bool hostile)
{
    MakeMission(install, kMission, MissionText(hostile ? kHostileLevel : "Into the Marsh").c_str());
    for (const PlayerRecord& p : Players(hostile))
        ASSERT_EQ(PlayerStore().Append(p), StoreStatus::Ok);
    for (const ScoreRecord& s : Scores())
        ASSERT_EQ(ScoreStore().Append(s), StoreStatus::Ok);
}

}  // namespace report_fixture
