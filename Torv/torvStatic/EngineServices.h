#pragma once

class Texman;
class InputDevice;
class CameraList;
class Stopwatch;
class FrameRateController;
class MovieStage;
class ModelManager;
class SoundManager;

// The engine services every game object receives, always in this order. The shell
// owns them for the life of the program; nothing else names them directly.
struct EngineServices {
    Texman& textures;
    InputDevice& input;
    CameraList& cameras;
    Stopwatch& gameClock;
    FrameRateController& frameRate;
    MovieStage& movies;
    ModelManager& models;
    SoundManager& sounds;
};
