// A test-only program, never shipped: one movie (Data/UI/Probe.tfm in its working
// folder, named ZEP_PROBE) on the movie stage in an 800 x 600 window, driven the way the
// game drives its menus: events, one input Poll, the stage's hit test at the pointer in
// virtual-screen coordinates, then drawing. Every change of the hit text, of the button
// OK_BUTTON's state, of the check box MUSIC_CHECK and of the edit box NAME_EDIT's text
// is written to movie_probe.txt. Ends on Escape, on closing, or after one wait of the
// tests' hang bound (a probe its test left behind ends by itself).
#include "Platform/GameWindow.h"
#include "support/HangBound.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/ScreenMode2D.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/Movie/tfButton.h"
#include "torvStatic/Movie/tfCheckBox.h"
#include "torvStatic/Movie/tfEditBox.h"

#include <GL/gl.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

std::string Describe(MovieStage& stage, const std::string& hit)
{
    std::string line = "hit: " + hit + "\n";
    stage.ResetFindMarks();
    if (auto* button = static_cast<tfButton*>(stage.FindElement("ZEP_PROBE", "OK_BUTTON")))
        line += "button: " + std::to_string(button->State()) + "\n";
    if (auto* check = static_cast<tfCheckBox*>(stage.FindElement("ZEP_PROBE", "MUSIC_CHECK")))
        line += "check: " + std::to_string(check->State()) + "\n";
    if (auto* edit = static_cast<tfEditBox*>(stage.FindElement("ZEP_PROBE", "NAME_EDIT")))
        line += "edit: " + edit->TypedText() + (edit->Focused() ? " (focused)" : "") + "\n";
    return line;
}

}  // namespace

int main()
{
    FILE* log = std::fopen("movie_probe.txt", "w");
    if (!log)
        return 2;
    GameWindow window;
    if (!window.Open("MovieProbe", 800, 600, 24) || window.CreateContext() != GameWindow::ContextResult::Ok)
        return 3;
    Texman textures;
    SoundManager sounds;
    InputDevice input;
    input.SetWindow(&window);
    input.Init();
    FrameRateController frameRate;
    MovieStage stage;
    stage.LoadMovie("ZEP_PROBE", "Data/UI/Probe.tfm", textures, sounds, input);
    stage.ShowMovie("ZEP_PROBE");

    std::string last;
    bool ready = false;
    const auto deadline = std::chrono::steady_clock::now() + HangBound::kOneWait;
    while (std::chrono::steady_clock::now() < deadline) {
        WindowEvent event;
        if (window.PollEvent(event)) {
            if (event.kind == WindowEvent::Kind::MouseButtonDown)
                input.SetMouseButton(event.button, 1);
            if (event.kind == WindowEvent::Kind::Quit)
                break;
            continue;
        }
        frameRate.Tick();
        input.Poll();
        if (input.IsKeyDown(InputDevice::kActionEscape))
            break;
        // The pointer inside the window as its own motion events place it: under Xvfb
        // the desktop-wide query the input device makes can lag behind xdotool's moves.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        y = 600 - y;
        std::string hit(256, '\0');
        hit.clear();
        stage.HitTest(x, y, hit, input);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SetScreenMode2D(800, 600);
        stage.Render(800, 600, frameRate, textures, sounds);
        window.SwapBuffers();
        const std::string state = "pointer: " + std::to_string(x) + " " + std::to_string(y) + "\n" + Describe(stage, hit);
        if (state != last || !ready) {
            std::fprintf(log, "%s%s", ready ? "" : "ready\n", state.c_str());
            std::fflush(log);
            last = state;
            ready = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stage.HideAll();
    stage.UnloadAll(textures, sounds);
    std::fclose(log);
    return 0;
}
