#pragma once
#include <initializer_list>

class Stopwatch;

// The stopwatches of an object that stand still while the level is paused: its
// PauseClocks hook names them and they pause and resume together.
class PieceClocks final {
public:
    static void Pause(std::initializer_list<Stopwatch*> clocks, bool paused);
};
