#pragma once
#include <cstdint>

#include "support/FakePointer.h"
#include "support/ManualClock.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Runtime/Stopwatch.h"
#include "torvStatic/Textures/Texman.h"

class Frustum;

// The eight engine services for game-core tests, built without a window: the game
// clock and the frame-rate controller run on a manual clock the test moves; the other
// services are default-built and used only as the objects a test hands around (game
// objects under test get them by reference and the probes only record which ones).
//
// The desktop mouse is a scripted one (`pointer`): the test moves it, and sees where
// the game warps it.
//
// The frame-rate controller is never ticked unless the test asks, so GetFPS() stays
// at 60 and an eased move advances 1000/60 ms per frame.
class FakeServices final {
public:
    explicit FakeServices(uint32_t startMs = 1000);
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    const EngineServices& Services() const { return m_services; }
    // Moves the game clock on.
    void AdvanceMs(uint32_t ms) { clock.AdvanceMs(ms); }
    // Moves the clock on by one frame and lets the frame-rate controller measure it.
    void TickFrame(uint32_t frameMs);
    // Render needs a frustum: one never updated from a view, which no probe object reads.
    static const Frustum& UnusedFrustum();

    ManualClock clock;
    PointerScript pointer;
    Texman textures;
    InputDevice input;
    CameraList cameras;
    Stopwatch gameClock;
    FrameRateController frameRate;
    MovieStage movies;
    ModelManager models;
    SoundManager sounds;

private:
    EngineServices m_services;
};
