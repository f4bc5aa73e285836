#include "Glowmarsh/shell/AppShell.h"
#include "Glowmarsh/flow/GameFlow.h"
#include "Glowmarsh/objects/LevelClassTable.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Runtime/Stopwatch.h"
#include "torvStatic/Textures/Texman.h"

// The program-lifetime services, built in this order and torn down in reverse.
// The game ignores its command line.
int main()
{
    // The core and the level loader know the objects' classes only once they are told.
    RegisterLevelClasses();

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
