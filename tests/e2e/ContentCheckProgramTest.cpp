// The content check of the demo data: the real game, on a copy of the whole installed
// demo content, plays each file the demo mission and its tutorial twin play (the story,
// every level, the tutorial, the mission-complete screen, the credits) on the test clock
// with scripted input: a level's objectives screen, its play with the head-up display,
// the map and the minimenu; the story's pages; the medal screen; the credits from their
// first step to their end. Meanwhile the game keeps the log of its own lookups that
// found nothing (GLOWMARSH_LOOKUP_LOG: content files, movies and movie elements the code
// asked for), which must stay empty, and its stderr must hold nothing: every line the
// game prints there names a fault of the content (a record read and skipped, a level
// cut short, a movie not loaded) that no player could mend. Nobody looks at the window:
// nothing is drawn (see UndrawnGame.h), while every frame makes the same calls (a
// lookup, a texture's load, a movie's step).
#include "Glowmarsh/level/DemoMissionFiles.h"
#include "Handover/SessionRequest.h"
#include "e2e/GameRun.h"
#include "e2e/KeyScript.h"
#include "e2e/UndrawnGame.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// How a session is played for the check: its frame length on the test clock, the
// script of its keys, and how long it may take to end (a whole run: as long as the test
// has).
struct Session {
    std::string file;
    int frameMs = 40;
    std::string script;
    int endWithinMs = HangBound::UntilTestDeadlineMs();
};

std::string EndWithAltF4(KeyScript& script)
{
    script.Hold("LALT F4", 3);
    return script.Text();
}

Session CheckOf(const std::string& file)
{
    KeyScript script;
    Session session;
    session.file = file;
    if (file.ends_with(".bml")) {
        // Every page of the story in turn, then the last one played.
        for (int page = 0; page < 4; ++page)
            script.Wait(40).Hold("D", 2);
        session.script = EndWithAltF4(script.Wait(40));
    } else if (file == "Credits.map") {
        // The credits' timeline runs on the hero's clock to its end at 105.5 s and ends
        // the session itself; a script names a key, and a picture near the end is harmless.
        session.frameMs = 100;
        script.Wait(1000).Shot();
        session.script = script.Text();
    } else if (file == "MissComp.map") {
        // The medal screen's steps, its Continue shown from 10 s on, then Jump.
        session.frameMs = 100;
        session.script = script.Wait(150).Hold("J", 2).Wait(30).Text();
    } else {
        // The objectives screen, the level under way with its head-up display and a
        // few steps, the map opened and shut, the minimenu opened and shut.
        script.Wait(60).Hold("J", 2).Wait(120).Hold("W", 50).Hold("M", 2).Wait(30).Hold("M", 2).Wait(20);
        script.Hold("ESC", 2).Wait(30).Hold("ESC", 2).Wait(20);
        session.script = EndWithAltF4(script);
    }
    return session;
}

std::string RowName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name;
    for (char c : info.param)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class ContentCheck : public GameRun, public ::testing::WithParamInterface<std::string> {
protected:
    ContentCheck() : GameRun({"UI", "Levels", "Models", "Images", "Sound"}, "[Sound]\r\nVolume=0\r\n") {}

    std::vector<std::string> Lines(const std::string& relative) const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_install / relative);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    }
};

}  // namespace

TEST_P(ContentCheck, PlaysWithNothingMissingAndNothingOnStderr)
{
    const Session session = CheckOf(GetParam());
    m_install.Write("input.txt", session.script);
    SessionRequest request;
    request.sessionFile = session.file;
    ASSERT_TRUE(WriteRequest(request));
    ASSERT_TRUE(StartGame(m_game, {{"GLOWMARSH_FRAME_MS", std::to_string(session.frameMs)},
                                   {"GLOWMARSH_INPUT_SCRIPT", (m_install / "input.txt").string()},
                                   {"GLOWMARSH_DRAWN_FRAMES", "pictures"},
                                   {undrawn_game::kVariable, undrawn_game::kValue},
                                   {"GLOWMARSH_LOOKUP_LOG", (m_install / "lookups.txt").string()}}));
    const std::optional<int> exit = m_game.WaitExit(session.endWithinMs);
    ASSERT_TRUE(exit.has_value()) << "the session did not end" << Stderr();
    EXPECT_EQ(*exit, 0) << Stderr();
    EXPECT_EQ(Lines("lookups.txt"), std::vector<std::string>{}) << "lookups that found nothing";
    EXPECT_EQ(Lines("stderr.txt"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(DemoMission, ContentCheck, ::testing::ValuesIn(DemoMissionPlayFiles()), RowName);
