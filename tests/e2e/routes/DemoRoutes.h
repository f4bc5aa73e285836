#pragma once
#include <optional>
#include <string>

#include "e2e/KeyScript.h"
#include "e2e/routes/Level01Route.h"
#include "e2e/routes/Level02Route.h"
#include "e2e/routes/Level03Route.h"
#include "e2e/routes/Level04Route.h"
#include "e2e/routes/Level05Route.h"
#include "e2e/routes/Level06Route.h"
#include "e2e/routes/Level07Route.h"

// The winning route of each demo level by the level's file, as the mission's records
// name it: the input script from the game's first frame to the level won, and the
// frame length of the test clock it is played on.
namespace DemoRoutes {

struct Route {
    KeyScript script;
    int frameMs = 0;
};

struct Entry {
    const char* mapName;
    KeyScript (*script)();
    int frameMs;
};

inline constexpr Entry kRoutes[] = {
    {"Level01.map", &Level01Route::Script, Level01Route::kFrameMs},
    {"Level02.map", &Level02Route::Script, Level02Route::kFrameMs},
    {"Level03.map", &Level03Route::Script, Level03Route::kFrameMs},
    {"Level04.map", &Level04Route::Script, Level04Route::kFrameMs},
    {"Level05.map", &Level05Route::Script, Level05Route::kFrameMs},
    {"Level06.map", &Level06Route::Script, Level06Route::kFrameMs},
    {"Level07.map", &Level07Route::Script, Level07Route::kFrameMs},
};

// The route of the level played from `mapName`; nothing for a file no route is
// written for (an empty script is none).
inline std::optional<Route> For(const std::string& mapName)
{
    for (const Entry& entry : kRoutes)
        if (mapName == entry.mapName) {
            Route route{entry.script(), entry.frameMs};
            if (route.script.Frame() == 0)
                return std::nullopt;
            return route;
        }
    return std::nullopt;
}

}  // namespace DemoRoutes
