#include "Glowmarsh/AppShell.h"
#include "Glowmarsh/GameFlow.h"
#include "torvStatic/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/FrameRateController.h"
#include "torvStatic/InputDevice.h"
#include "torvStatic/ModelManager.h"
#include "torvStatic/MovieStage.h"
#include "torvStatic/SoundManager.h"
#include "torvStatic/Stopwatch.h"
#include "torvStatic/Texman.h"

// The program-lifetime services, built in this order and torn down in reverse.
// The game ignores its command line.
int main()
{
    Texman textures;
    InputDevice input;
    CameraList cameras;
    Stopwatch gameClock;
    FrameRateController frameRate;
    SoundManager sounds;
    ModelManager models;
    MovieStage movies;
    GameFlow gameFlow;

    const EngineServices services{textures, input, cameras, gameClock, frameRate, movies, models, sounds};
    AppShell shell(services, gameFlow);
    return shell.Run();
}
