#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/Capture.h"
#include "e2e/GameRun.h"

// The real game on one of the demo levels in a copy of the installation folder, in a
// 640 x 480 window on the test's own X server, played with keys sent by xdotool and
// judged by window captures. Whole-program tests of the demo roads start from here;
// Play(level) starts the game on the level (its .map name) and focuses its window.
class PlayedLevel : public GameRun {
protected:
    PlayedLevel();
    void SetUp() override;

    // A replay: the game on the level with every frame lasting `frameMs` for it and its
    // keys from `script` (an input script, frames from the game's first), never from
    // the keyboard, so a walk goes the same way however loaded the machine is. The
    // script's F12 presses leave pictures of exactly their frames: see Screenshot. A
    // long walk takes longer frames, so that a loaded machine plays it in time. What
    // is drawn is m_drawn's choice.
    static constexpr int kFrameMs = 40;
    static constexpr int FramesOf(int ms, int frameMs = kFrameMs) { return ms / frameMs; }
    bool PlayScripted(const std::string& level, const std::string& script, int frameMs = kFrameMs);
    // The same on the launcher's request `request` (points carried in, thresholds).
    bool PlayScripted(const SessionRequest& request, const std::string& script, int frameMs = kFrameMs);
    // The same without waiting for a window, for a game that is not to show one.
    bool StartScripted(const std::string& level, const std::string& script, int frameMs = kFrameMs);
    bool StartScripted(const SessionRequest& request, const std::string& script, int frameMs = kFrameMs);
    // The picture the `number`-th F12 press of the script left (from 0), once the game
    // has written it whole; nothing when it does not come within `timeout`.
    std::optional<Capture> Screenshot(int number, std::chrono::milliseconds timeout) const;
    // The pictures of the script's first `count` F12 presses, in their order, waiting
    // up to `timeout` for the last of them (the game saves them in frame order); empty
    // when they do not all come.
    std::vector<Capture> Screenshots(int count, std::chrono::milliseconds timeout) const;

    // Leaves the capture in the build's screenshots folder as <prefix><name>.ppm, to
    // look at after a run.
    void Keep(const Capture& capture, const std::string& name) const;

    static int Count(const Capture& c, int x0, int y0, int x1, int y1, bool (*test)(const uint8_t*));
    // Pixels of the rectangle (the whole view by default) that differ by more than a
    // little on some channel.
    static size_t PixelsApart(const Capture& a, const Capture& b, int x0 = 0, int y0 = 0, int x1 = kWidth,
                              int y1 = kHeight);
    // The lives' digit, white on the head-up display's heart: the pixels white in one
    // capture and not in the other. The heart beats (its size changes), the digit stands.
    static int LivesDigitApart(const Capture& before, const Capture& after);
    // The walkway's sand, lit, shaded or under a shadow: blue well below red, green
    // between. The stone edging and the rock beside the walkway are greyer.
    static bool IsSand(const uint8_t* p);
    // The walkway under and ahead of the camera: the lower half of the view.
    static int SandBelow(const Capture& c) { return Count(c, 0, c.height / 2, c.width, c.height, IsSand); }

    bool Ended() { return m_game.WaitExit(0).has_value(); }

    // What a replay draws: only its pictures' frames and those after the script (the
    // window shows nothing new while the script runs); every frame, for a replay that
    // looks at the window meanwhile; or nothing at all, for one judged only by how the
    // game ends (see UndrawnGame.h: its pictures are blank).
    enum class Drawn { Pictures, EveryFrame, Nothing };
    Drawn m_drawn = Drawn::Pictures;

    // The prefix of the captures this test keeps ("road_walk_").
    std::string m_capturePrefix = "level_";
};
