/*
 * Runs the game clock and the frame-rate controller on one manual clock, both started at
 * construction.
 */
#include "FakeServices.h"

#include "torvStatic/View/Frustum.h"

#include <memory>

FakeServices::FakeServices(uint32_t startMs)
    : clock(startMs),
      input(std::make_unique<FakePointer>(pointer)),
      gameClock(clock),
      frameRate(clock),
      m_services{textures, input, cameras, gameClock, frameRate, movies, models, sounds}
{
    gameClock.Start();
    frameRate.Start();
}

void FakeServices::TickFrame(uint32_t frameMs)
{
    // The clock moves first, so the tick measures this frame's length.
    clock.AdvanceMs(frameMs);
    frameRate.Tick();
}

const Frustum& FakeServices::UnusedFrustum()
{
    static const Frustum frustum;
    return frustum;
}
