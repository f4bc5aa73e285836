#pragma once
#include "e2e/KeyScript.h"

// Stands in for the level's route until it is written: an empty script, which
// DemoRoutes reports as no route.
namespace Level05Route {

constexpr int kFrameMs = 100;

inline KeyScript Script()
{
    return KeyScript();
}

}  // namespace Level05Route
