#pragma once
#include <array>
#include <cstdint>

// The gem pickup sounds the hero makes for the floor pieces, with their volumes: one
// for cube gems and two for triangle gems (a tile picks one of them per gem slot). The
// hero loads them (HeroSounds); the tiles play them by these ids (LevelHero::GetGemSounds).
struct HeroGemSounds {
    int32_t cube = 0;
    float cubeVolume = 12.5f;
    std::array<int32_t, 2> triangle{};
    float triangleVolume = 10.0f;
};
