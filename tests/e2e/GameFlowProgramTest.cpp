// Whole sessions of the real game in a temporary installation folder with the demo
// content, played with keys and clicks sent by xdotool to the test's own X server.
#include "BuildPaths.h"
#include "Handover/SessionRequest.h"
#include "e2e/GameRun.h"
#include "e2e/X11Probe.h"
#include "support/WaitUntil.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// temp.tmp as the launcher writes it.
SessionRequest Request(const std::string& file, int32_t points, const int32_t (&thresholds)[4])
{
    SessionRequest request;
    request.sessionFile = file;
    request.carriedPoints = points;
    request.bronzeScore = thresholds[0];
    request.silverScore = thresholds[1];
    request.goldScore = thresholds[2];
    request.greenScore = thresholds[3];
    return request;
}

class GameSession : public GameRun {
protected:
    GameSession() : GameRun({"UI", "Levels"}, "[Sound]\r\nVolume=50\r\n") {}

    // The mean of a capture's channels, 0 to 255, looking at every second row and
    // column; 0 for no capture.
    static double Brightness(const Capture& at)
    {
        double sum = 0.0;
        int all = 0;
        for (int y = 0; y < at.height; y += 2)
            for (int x = 0; x < at.width; x += 2, ++all) {
                const uint8_t* c = at.At(x, y);
                sum += (c[0] + c[1] + c[2]) / 3.0;
            }
        return all == 0 ? 0.0 : sum / all;
    }

    // The game's cursor in a capture: its white square (12 x 12 of the virtual screen,
    // nine or ten pixels a side) with nothing else white around it, which neither the
    // thin strokes of a screen's texts nor the larger face of a medal give.
    static bool CursorShown(const Capture& at)
    {
        const auto whiteIn = [&](int left, int top, int side) {
            int white = 0;
            for (int y = std::max(top, 0); y < std::min(top + side, at.height); ++y)
                for (int x = std::max(left, 0); x < std::min(left + side, at.width); ++x) {
                    const uint8_t* c = at.At(x, y);
                    white += c[0] >= 243 && c[1] >= 243 && c[2] >= 243 ? 1 : 0;
                }
            return white;
        };
        for (int y = 0; y + 8 <= at.height; ++y)
            for (int x = 0; x + 8 <= at.width; ++x)
                if (whiteIn(x, y, 1) == 1 && whiteIn(x, y, 8) == 64 && whiteIn(x - 4, y - 4, 16) <= 100)
                    return true;
        return false;
    }

    // How long the minimenu takes no Escape from the start of play (its gate).
    static constexpr std::chrono::milliseconds kMenuGate{750};

    // The minimenu's panel, (0.1, 0.25, 0.2) under its shade, around its two buttons in
    // the middle of the window. A level's fog comes near that colour over as many pixels,
    // but never fills the panel's place with it.
    bool MinimenuShown() const
    {
        return m_x11.CountPixels(m_window, {200, 160, 240, 160}, [](int r, int g, int b) {
            return std::abs(r - 26) <= 6 && std::abs(g - 64) <= 6 && std::abs(b - 51) <= 6;
        }) >= 20000;
    }

    // Escape until the minimenu shows. The game reads Escape as held once a frame, and a
    // frame of this sanitizer build on a loaded machine can outlast the 250 ms press; a
    // press within the menu's gate (750 ms from the start of play) or in the level's first
    // moments (the fly-over, the start hold) goes unanswered too. A press not seen leaves
    // the menu shut, so it is pressed again; a press seen opens the menu within far less
    // than the 20 s given each, and one pressed sooner could close it again before its
    // picture has come: a press between two slow frames is read, not lost (8 s was once
    // too short on a loaded machine, and the second press shut the menu the first had
    // opened). A level's gate starts in the frame that first shows the level without its
    // objectives screen: `playShown` is when the test saw that frame, so Escape pressed
    // the gate's length after it comes after the gate has opened, where one pressed as
    // the level shows is never answered and the next waits out the 20 s above.
    ::testing::AssertionResult OpenMinimenu(std::chrono::steady_clock::time_point playShown = {})
    {
        std::this_thread::sleep_until(playShown + kMenuGate);
        if (m_view.PressUntil("Escape", [&] { return MinimenuShown(); }, HangBound::OneWaitMs(), 20000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "minimenu not open; the window shows " << m_view.Colours();
    }

    // The game on its test clock: every frame lasts `frameMs` for it, however long the
    // machine takes to draw it. The keys stay the keyboard's. A screen that waits out
    // seconds of its own (the credits' roll, a cursor that comes late) is over in a
    // fraction of them, and a loaded machine plays it as far per frame.
    static Environment TestClock(int frameMs) { return {{"GLOWMARSH_FRAME_MS", std::to_string(frameMs)}}; }

    // The game's end with `markers`; `timeoutMs` for one whose screen runs its frames to
    // the end first (a whole run: as long as the test has).
    void ExpectEndedWith(const std::set<std::string>& markers, int timeoutMs = HangBound::OneWaitMs())
    {
        const auto status = m_game.WaitExit(timeoutMs);
        ASSERT_TRUE(status) << "the game never ended" << Stderr();
        EXPECT_EQ(*status, 0) << Stderr();
        EXPECT_EQ(Markers(), markers) << Stderr();
    }
};

// Page 1 shown, TurnRight to page 2, Jump plays: an all-zero score.tmp, the victory
// marker and the volume written back.
TEST_F(GameSession, StoryPagedWithKeysEndsWithVictory)
{
    ASSERT_TRUE(Play(Request("Story.bml", 0, {1, 2, 3, 4}))) << Stderr();
    ASSERT_TRUE(WaitForPixels(13, 18, 36, 20000, HangBound::OneWaitMs())) << "page 1 on screen" << Stderr();  // (0.05, 0.07, 0.14)
    // TurnRight, then Jump to play from the last page. A page takes no key in its first
    // half second, and a slow frame may not see a press: each key is pressed again until
    // it has done its work. TurnRight again on the last page stays there, and Jump again
    // while the session closes changes nothing.
    ASSERT_TRUE(m_view.PressUntilPixels("d", 36, 20, 31, 20000, HangBound::OneWaitMs())) << "page 2 on screen";  // (0.14, 0.08, 0.12)
    ASSERT_TRUE(PressUntilEnded("j", HangBound::OneWaitMs())) << Stderr();
    ExpectEndedWith({"vict.tmp"});
    EXPECT_EQ(Text("Data/Profiles/score.tmp"), std::string(16, '\0'));
    EXPECT_NE(Text("Data/config/Settings.ini").find("Volume=50\r\n"), std::string::npos);
}

struct MenuCase {
    const char* what;
    int buttonX, buttonY;  // the button's centre on the virtual screen
    const char* marker;
};

void PrintTo(const MenuCase& c, std::ostream* out)
{
    *out << c.what;
}

class GameSessionMenu : public GameSession, public ::testing::WithParamInterface<MenuCase> {};

// The objectives screen is up after loading; Jump starts play, Escape opens the
// minimenu, and its buttons end the session.
TEST_P(GameSessionMenu, LevelMinimenuButtonEndsTheSession)
{
    const MenuCase& c = GetParam();
    ASSERT_TRUE(Play(Request("Level01.map", 0, {100, 200, 300, 400}))) << Stderr();
    ASSERT_TRUE(WaitForPixels(89, 25, 115, 40000, HangBound::OneWaitMs())) << "objectives screen";  // (0.35, 0.1, 0.45)
    ASSERT_TRUE(m_view.PressUntilPixels("j", 0, 0, 0, 40000, HangBound::OneWaitMs())) << "the objectives screen gone";
    ASSERT_TRUE(OpenMinimenu(std::chrono::steady_clock::now()));
    ASSERT_TRUE(ClickUntilEnded(c.buttonX, c.buttonY, HangBound::OneWaitMs())) << Stderr();
    ExpectEndedWith({c.marker});
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/score.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameSessionMenu,
                         ::testing::Values(MenuCase{"Exit", 400, 255, "quit.tmp"},
                                           MenuCase{"Restart", 400, 345, "lose.tmp"}),
                         [](const auto& info) { return std::string(info.param.what); });

// What the demo level shows once its objectives screen is gone, in window pixels of the
// 640 x 480 window (the virtual screen scaled by 0.8, y down): an area, the colours
// that count, and how many must be there.
struct ShownArea {
    const char* what;
    X11Probe::Geometry area;
    bool (*accept)(int r, int g, int b);
    int atLeast;
};
const ShownArea kLevelAreas[] = {
    {"the hero's orange body in the middle", {200, 160, 240, 260},
     [](int r, int g, int b) { return r >= 120 && g * 10 >= r * 3 && g * 10 <= r * 7 && b * 100 <= r * 35; }, 400},
    {"the red heart, top left", {8, 8, 72, 72}, [](int r, int g, int b) { return r >= 150 && g <= 90 && b <= 100; },
     300},
    {"the clock's green digits, top middle", {355, 15, 90, 42},
     [](int r, int g, int b) { return g >= 200 && r <= 140 && b <= 140; }, 80},
    {"the radar's green ring, top right", {528, 18, 104, 96},
     [](int r, int g, int b) { return g >= 170 && g - r >= 50 && b <= 180; }, 100},
    {"the score's yellow digits, bottom right", {524, 452, 110, 28},
     [](int r, int g, int b) { return r >= 200 && g >= 170 && b <= 130; }, 50},
};

// After the objectives screen the hero stands in the middle of the picture with the
// head-up display around it; Escape still opens the minimenu, and its Exit ends the
// session.
TEST_F(GameSession, LevelShowsTheHeroAndTheHud)
{
    // The hero's models, pictures and sounds beside the screens every session copies.
    CopyDemo({"Models", "Images", "Sound"});
    // Without its camera file the level opens on the hero at once, not with its fly-over
    // (which has a test of its own): the hero has no floor to stand on yet.
    fs::remove(m_install / "Data/Levels/Level01_FlyOver.cam");
    ASSERT_TRUE(Play(Request("Level01.map", 0, {100, 200, 300, 400}))) << Stderr();
    ASSERT_TRUE(WaitForPixels(89, 25, 115, 40000, HangBound::OneWaitMs())) << "objectives screen";
    ASSERT_TRUE(m_view.PressUntilPixels("j", 0, 0, 0, 40000, HangBound::OneWaitMs())) << "the objectives screen gone";
    const auto playShown = std::chrono::steady_clock::now();
    for (const ShownArea& shown : kLevelAreas) {
        SCOPED_TRACE(shown.what);
        EXPECT_TRUE(WaitUntil([&] { return m_x11.CountPixels(m_window, shown.area, shown.accept) >= shown.atLeast; },
                              HangBound::OneWait(), std::chrono::milliseconds(100)))
            << m_x11.CountPixels(m_window, shown.area, shown.accept) << " pixels; the window shows " << m_view.Colours();
    }
    ASSERT_TRUE(OpenMinimenu(playShown));
    ASSERT_TRUE(ClickUntilEnded(400, 255, HangBound::OneWaitMs())) << Stderr();  // Exit
    ExpectEndedWith({"quit.tmp"});
}

// The medal screen answers Jump only once the cursor is up, 14 seconds in. On frames of
// 10 ms the medal's 10.5 s before the cursor are 1,050 frames. Jump, held as the medal
// shows until a frame has read it, and the twenty frames counted after it fall well
// inside them however slowly the frames come; an answered Jump would have ended the
// session in the frame that read it. The picture stands still from the medal to the
// end (no cursor shows over the mission's page), so the frames are counted by the free
// camera taking the pointer home.
TEST_F(GameSession, MissionCompleteContinuesWithVictory)
{
    ASSERT_TRUE(Play(Request("MissComp.map", 300, {100, 200, 300, 400}), TestClock(10))) << Stderr();
    ASSERT_TRUE(WaitForPixels(240, 194, 56, 2000, HangBound::OneWaitMs())) << "the gold medal's face";  // F0C238, 350 frames in
    const bool ranOn = m_view.PressUntilRead("j", HangBound::OneWaitMs()) && m_view.WaitForFrames(20, HangBound::OneWaitMs());
    EXPECT_TRUE(Markers().empty()) << "Jump answered before the cursor was up";
    ASSERT_TRUE(ranOn) << "the frames stopped after Jump" << Stderr();
    ASSERT_TRUE(PressUntilEnded("j", HangBound::OneWaitMs())) << Stderr();
    ExpectEndedWith({"vict.tmp"});
    EXPECT_EQ(Text("Data/Profiles/score.tmp"), std::string(16, '\0'));
}

// The credits run by themselves: the plate comes up a few seconds in and, with no key
// that ends them, the session ends in victory once the 105.5 s timeline is over. On the
// test clock's frames of 50 ms that timeline is 2,110 frames: a quiet machine runs a
// frame in a few milliseconds and still shows the plate for seconds, long enough to be
// seen, and Jump, held until a frame has read it, and the five frames counted after it
// (by the free camera taking the pointer home: the picture hardly changes) stay well
// inside it. Each frame counted is an xdotool round trip, which a loaded machine slows
// far more than the game's frames: twenty of them on frames of 100 ms once outlasted
// the whole timeline there.
TEST_F(GameSession, CreditsEndByThemselvesWithVictory)
{
    ASSERT_TRUE(Play(Request("Credits.map", 0, {100, 200, 300, 400}), TestClock(50))) << Stderr();
    ASSERT_TRUE(WaitForPixels(153, 128, 51, 10000, HangBound::OneWaitMs())) << "the credits plate";  // (0.6, 0.5, 0.2)
    const bool ranOn = m_view.PressUntilRead("j", HangBound::OneWaitMs()) && m_view.WaitForFrames(5, HangBound::OneWaitMs());
    EXPECT_TRUE(Markers().empty());
    ASSERT_TRUE(ranOn) << "the frames stopped after Jump" << Stderr();
    ExpectEndedWith({"vict.tmp"}, HangBound::UntilTestDeadlineMs());
    EXPECT_EQ(Text("Data/Profiles/score.tmp"), std::string(16, '\0'));
}

// With the minimenu open in the credits the pointer stays where the player puts it
// (the free camera would take it home): a click on Exit ends them.
TEST_F(GameSession, CreditsAreLeftThroughTheMinimenuExit)
{
    ASSERT_TRUE(Play(Request("Credits.map", 0, {100, 200, 300, 400}))) << Stderr();
    ASSERT_TRUE(WaitForPixels(153, 128, 51, 10000, HangBound::OneWaitMs())) << "the credits plate";
    ASSERT_TRUE(OpenMinimenu());
    ASSERT_TRUE(ClickUntilEnded(400, 255, HangBound::OneWaitMs())) << Stderr();  // Exit
    ExpectEndedWith({"quit.tmp"});
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/score.tmp"));
}

// The intro page waits for Jump, then fades to black with its sound track and ends
// in victory once the 2.5 s fade is over. On the test clock's frames of 5 ms the fade is
// 500 frames, all drawn: in real time a loaded machine's slow frames would pass it in a
// few pictures, too quickly to be seen for sure.
TEST_F(GameSession, IntroFadesOutOnJumpAndEndsWithVictory)
{
    ASSERT_TRUE(Play(Request("Intro.bml", 0, {100, 200, 300, 400}), TestClock(5))) << Stderr();
    ASSERT_TRUE(WaitForPixels(15, 13, 31, 50000, HangBound::OneWaitMs())) << "the intro page";  // (0.06, 0.05, 0.12)
    // The fade under way: the picture darker than the page, yet not black. Jump is
    // pressed again until it shows (a slow frame may not see a press; one while the page
    // fades changes nothing). A session that ended at once would take its window away
    // with the page still on it.
    const double page = Brightness(Grab());
    const auto fading = [&] {
        const double shown = Brightness(Grab());
        return shown < page * 0.85 && shown > page * 0.15;
    };
    ASSERT_TRUE(m_view.PressUntil("j", fading, HangBound::OneWaitMs(), 1750)) << "no fade; the window shows " << m_view.Colours();
    EXPECT_TRUE(Markers().empty()) << "ended before its fade";
    ExpectEndedWith({"vict.tmp"}, HangBound::UntilTestDeadlineMs());  // the rest of the 500 frames
    EXPECT_EQ(Text("Data/Profiles/score.tmp"), std::string(16, '\0'));
}

// The end of a level, played by the real game: the win screen, Jump after its cursor,
// and the result files; the restart screen after the time runs out. The game runs on
// frames of kFrameMs, so that the win screen's 10 s before its cursor (100 frames) pass
// in a few seconds.
class LevelEnd : public GameSession {
protected:
    static constexpr int kFrameMs = 100;

    bool PlayLevel(const SessionRequest& request) { return Play(request, TestClock(kFrameMs)); }

    // From the objectives screen to the win screen (its blue plate) with `heldKey` held
    // from the start of play, then Jump once the cursor has come, 10 s later.
    void WinAndContinue(const std::string& heldKey)
    {
        ASSERT_TRUE(WaitForPixels(89, 25, 115, 40000, HangBound::OneWaitMs())) << "objectives screen" << Stderr();
        ASSERT_TRUE(m_view.PressUntilGone("j", 89, 25, 115, 40000, HangBound::OneWaitMs())) << "the objectives screen gone";
        if (!heldKey.empty())
            m_view.KeyDown(heldKey);
        const ::testing::AssertionResult won = WaitForPixels(51, 76, 153, 40000, HangBound::OneWaitMs());  // (0.2, 0.3, 0.6)
        if (!heldKey.empty())
            m_view.KeyUp(heldKey);
        ASSERT_TRUE(won) << "the win screen" << Stderr();
        // No key until the cursor has come, ten seconds of the game's time later, and
        // the session stays.
        bool cursor = false;
        m_view.WaitFor([&] { return (cursor = CursorShown(Grab())) || m_game.HasExited(); }, HangBound::OneWaitMs(), 100);
        EXPECT_TRUE(Markers().empty()) << "Jump answered before the win screen's cursor";
        ASSERT_TRUE(cursor) << "no cursor on the win screen; the window shows " << m_view.Colours() << Stderr();
        ASSERT_TRUE(PressUntilEnded("j", HangBound::OneWaitMs())) << Stderr();
    }
};

const char* const kStandInExit =
    "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n}\n"
    "record LevelExitTrigger {\n    name = \"Exit\"\n    y = 1\n    state = 15112\n    width = 6\n"
    "    height = 60\n    depth = 6\n}\n";

// Without tiles: the hero starts inside the exit box and the level is won at once.
TEST_F(LevelEnd, ALevelWonInItsExitEndsWithVictoryAndItsScore)
{
    ASSERT_TRUE(CompileLevel("Won", "level {\n    name = \"Won\"\n    level_time = 60\n    bonus_time = 20\n"
                                  "    lives = 3\n}\n" + std::string(kStandInExit)));
    ASSERT_TRUE(PlayLevel(Request("Won.map", 0, {0, 1, 9999999, 9999999}))) << Stderr();
    WinAndContinue("");
    ExpectEndedWith({"vict.tmp"});
    const std::vector<int32_t> fields = ScoreFields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[1], 60000);
    EXPECT_NEAR(fields[2], 64000, 1000) << "won in the first frames";
    const int32_t bonusLeft = 24000 - (64000 - fields[2]);
    EXPECT_EQ(fields[0], fields[2] / 1000 * 5 + bonusLeft / 1000 * 10);
    EXPECT_EQ(fields[3], 0);
}

// A short level left standing: the time runs out, the restart screen comes up and Jump
// ends the session with a loss and no score.
TEST_F(LevelEnd, TheTimeRunningOutEndsWithALoss)
{
    ASSERT_TRUE(CompileLevel("Short", "level {\n    name = \"Short\"\n    level_time = 10\n    lives = 3\n}\n"
                                    "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n}\n"));
    ASSERT_TRUE(PlayLevel(Request("Short.map", 0, {100, 200, 300, 400}))) << Stderr();
    ASSERT_TRUE(WaitForPixels(89, 25, 115, 40000, HangBound::OneWaitMs())) << "objectives screen" << Stderr();
    // Jump again only while the objectives still show: on the test clock the level's
    // 10 s pass in a second or two, and a Jump that came after them would answer the
    // restart screen before the test has seen it.
    ASSERT_TRUE(m_view.PressUntilGone("j", 89, 25, 115, 40000, HangBound::OneWaitMs())) << "the objectives screen gone";
    // No key until the time is out: Jump on the restart screen ends the session.
    // The banner (0.55, 0.15, 0.1) at 0.9 over black.
    ASSERT_TRUE(WaitForPixels(126, 38, 23, 8000, HangBound::OneWaitMs())) << "out of time" << Stderr();
    ASSERT_TRUE(PressUntilEnded("j", HangBound::OneWaitMs())) << Stderr();
    ExpectEndedWith({"lose.tmp"});
    EXPECT_FALSE(fs::exists(m_install / "Data/Profiles/score.tmp"));
}

// score.tmp cannot be made (a folder holds its name): the win and the session go on,
// the victory marker is written and the failure is said once.
TEST_F(LevelEnd, AnUnwritableScoreFileStillEndsWithTheVictoryMarker)
{
    ASSERT_TRUE(CompileLevel("Won", "level {\n    name = \"Won\"\n    level_time = 60\n}\n" + std::string(kStandInExit)));
    fs::create_directories(m_install / "Data/Profiles/score.tmp");
    ASSERT_TRUE(PlayLevel(Request("Won.map", 0, {100, 200, 300, 400}))) << Stderr();
    WinAndContinue("");
    ExpectEndedWith({"vict.tmp"});
    const std::string err = Stderr();
    const std::string said = "score.tmp] cannot be written";
    const size_t first = err.find(said);
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find(said, first + 1), std::string::npos) << "said once: " << err;
}

}  // namespace
