// A test-only program, never shipped: the game's window and input device driven the
// way the game's shell drives them (events first, then one Poll per frame), writing
// every change of the actions down, of the mouse buttons and of the cursor's desktop
// position to input_probe.txt in its working folder. Bindings come from the settings file there, as the game reads them.
// Ends when Escape is seen, when the window is closed, or after one wait of the
// tests' hang bound (a probe its test left behind ends by itself).
#include "Platform/GameWindow.h"
#include "support/HangBound.h"
#include "torvStatic/Input/ControlBindings.h"
#include "torvStatic/Input/InputDevice.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

std::string ActionsDown(const InputDevice& input)
{
    std::string line = "actions:";
    for (int code = 0; code < InputDevice::kActionCount; ++code)
        if (input.IsKeyDown(code))
            line.append(1, ' ').append(std::to_string(code));
    return line;
}

std::string ButtonsDown(const InputDevice& input)
{
    std::string line = "buttons:";
    for (int button = 1; button <= 3; ++button)
        if (input.IsMouseButtonDown(button))
            line.append(1, ' ').append(std::to_string(button));
    return line;
}

std::string Cursor(const InputDevice& input)
{
    return "cursor: " + std::to_string(input.GetMouseX()) + " " + std::to_string(input.GetMouseY());
}

}  // namespace

int main()
{
    FILE* log = std::fopen("input_probe.txt", "w");
    if (!log)
        return 2;
    GameWindow window;
    if (!window.Open("InputProbe", 320, 240, 24) || window.CreateContext() != GameWindow::ContextResult::Ok)
        return 3;
    window.CentreOnDesktop();

    InputDevice input;
    input.SetWindow(&window);
    input.Init();
    ControlBindings bindings;
    bindings.ReadControlBindings(input, ControlBindings::Reader::Hero);
    std::fprintf(log, "ready\n");
    std::fflush(log);

    std::string lastActions, lastButtons, lastCursor;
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
        input.Poll();
        for (auto [line, last] : {std::pair{ActionsDown(input), &lastActions}, {ButtonsDown(input), &lastButtons},
                                  {Cursor(input), &lastCursor}}) {
            if (line != *last) {
                std::fprintf(log, "%s\n", line.c_str());
                std::fflush(log);
                *last = line;
            }
        }
        if (input.IsKeyDown(InputDevice::kActionEscape))
            break;
        window.SwapBuffers();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::fclose(log);
    return 0;
}
