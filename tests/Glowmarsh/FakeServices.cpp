#include "FakeServices.h"

#include <cstddef>

FakeServices::FakeServices(uint32_t startMs)
    : clock(startMs),
      gameClock(clock),
      frameRate(clock),
      m_services{textures, input, cameras, gameClock, frameRate, movies, models, sounds}
{
    gameClock.Start();
    frameRate.Start();
}

void FakeServices::TickFrame(uint32_t frameMs)
{
    clock.AdvanceMs(frameMs);
    frameRate.Tick();
}

const Frustum& FakeServices::UnusedFrustum()
{
    alignas(std::max_align_t) static unsigned char storage[256] = {};
    return *reinterpret_cast<const Frustum*>(storage);
}
