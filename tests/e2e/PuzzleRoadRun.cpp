/*
 * Wraps one puzzle record in a small level, plays it from scripted keys and keeps two pictures.
 * The whole script is laid down before the game starts, so a picture is known only by the number
 * Shot returned. Those numbers later index the captures, and `road` and `play` change only once
 * every picture has arrived.
 */
#include "e2e/PuzzleRoadRun.h"
#include "support/HangBound.h"

#include <vector>

#include "e2e/KeyScript.h"

namespace {

std::string RoadLevel(const std::string& title, const std::string& type, const std::string& name,
                      const std::string& fields)
{
    // `fields` goes in verbatim right before the closing brace, so its last line must end with a
    // newline.
    return "level {\n    name = \"" + title +
           "\"\n    level_time = 600\n    bonus_time = 100\n    lives = 3\n    difficulty = 1\n}\n"
           "record PathLevelStart {\n    name = \"Start\"\n    z = -12.5\n}\n"
           "record PathStraight {\n    name = \"Straight0\"\n}\n"
           "record " + type + " {\n    name = \"" + name + "\"\n    z = 12.5\n    heading = 180\n" + fields +
           "}\n"
           "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n    heading = 180\n}\n";
}

}  // namespace

int PuzzleRoadRun::ThroughTheObjectives(KeyScript& script)
{
    // Up to the picture this makes 10 + 2 + 3 * 20 + 4 = 76 frames, about 6 s at 80 ms.
    script.Wait(10).Hold("J", 2);
    for (int tap = 0; tap < 3; ++tap)
        script.Wait(18).Hold("J", 2);
    script.Wait(4);
    return script.Shot();
}

::testing::AssertionResult PuzzleRoadRun::WalkIn(const std::string& title, const std::string& type,
                                                 const std::string& name, const std::string& fields, int playMs)
{
    if (!CompileLevel(title, RoadLevel(title, type, name, fields)))
        return ::testing::AssertionFailure() << "the level " << title << " did not compile";
    KeyScript script;
    const int before = ThroughTheObjectives(script);
    // 25 frames are 2 s of walking; `playMs` counts from the key's release.
    script.Hold("W", 25).Wait(FramesOf(playMs, kFrameMs));
    const int playing = script.Shot();
    if (!PlayScripted(title + ".map", script.Text(), kFrameMs))
        return ::testing::AssertionFailure() << "the game did not start: " << Stderr();
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    // A shorter list could leave `before` or `playing` past its end.
    if (shots.size() != static_cast<size_t>(script.Shots()))
        return ::testing::AssertionFailure() << shots.size() << " of " << script.Shots() << " pictures: " << Stderr();
    road = shots[static_cast<size_t>(before)];
    play = shots[static_cast<size_t>(playing)];
    Keep(road, "before");
    Keep(play, "playing");
    return ::testing::AssertionSuccess();
}
