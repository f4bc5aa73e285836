#pragma once
#include <array>

#include "Glowmarsh/objects/player/Hero.h"
#include "Glowmarsh/objects/player/HeroBody.h"
#include "Glowmarsh/objects/player/HeroCamera.h"
#include "Glowmarsh/objects/player/HeroControls.h"
#include "Glowmarsh/objects/player/HeroGestures.h"
#include "Glowmarsh/objects/player/HeroMotion.h"
#include "Glowmarsh/objects/player/HeroPowerUps.h"
#include "Glowmarsh/objects/player/HeroRadar.h"
#include "Glowmarsh/objects/player/HeroRequests.h"
#include "Glowmarsh/objects/player/HeroScore.h"
#include "Glowmarsh/objects/player/HeroScript.h"
#include "Glowmarsh/objects/player/HeroSounds.h"
#include "Glowmarsh/objects/player/InGameGUI.h"
#include "Glowmarsh/objects/player/LevelClock.h"
#include "torvStatic/Runtime/Stopwatch.h"

// The hero's parts, each doing one job, and the clocks its keys and death scene wait on.
// Only the hero's own sources and the tests' HeroProbe read this header, so the units
// that merely talk to the hero do not compile all of them.
struct Hero::Parts {
    InGameGUI hud;
    HeroControls controls;
    HeroMotion motion;
    HeroCamera camera;
    HeroScript script;
    HeroBody body;
    HeroGestures gestures;
    HeroSounds sounds;
    HeroRequests requests;
    LevelClock clock;
    HeroScore score;
    HeroPowerUps powerUps;
    HeroRadar radar;

    Stopwatch keyRepeat;
    Stopwatch deathClock;
    std::array<Stopwatch, 3> powerUpClocks;
};
