#pragma once
// The game's shell without a window, its frame state machine in reach, in a folder of its
// own with the engine's services around it: what the shell's tests share.
#include "Glowmarsh/flow/GameFlow.h"
#include "Glowmarsh/shell/AppShell.h"
#include "Handover/SessionRequest.h"
#include "support/ManualClock.h"
#include "support/TempFolder.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Runtime/Stopwatch.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/View/CameraList.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace shell_test {

// The shell with its frame state machine in reach, and no window.
class ShellWithoutWindow final : public AppShell {
public:
    using AppShell::AppShell;
    using AppShell::CurrentFrameState;
    using AppShell::FrameState;
    using AppShell::OnActivationChanged;
    using AppShell::QuitPosted;
    using AppShell::RunAppFrame;
    using AppShell::StartFrames;
    using AppShell::TakeLocks;
    using AppShell::UseTestDrive;
    using AppShell::WriteMarkerAndLetGo;
};
using FrameState = ShellWithoutWindow::FrameState;

class AppShellFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousDir = std::filesystem::current_path();
        std::filesystem::create_directories(m_folder / "Data/Profiles");
        std::filesystem::current_path(m_folder.Path());
        m_shell.StartFrames();
    }
    void TearDown() override { std::filesystem::current_path(m_previousDir); }

    // A two-page story requested and, once it runs, skipped with its Skip key on `clock`
    // (the timer clock in use): the session ends with victory.
    void SkipAStory(ManualClock& clock)
    {
        m_folder.Write("Data/Levels/Tale.bml", "Data\\Levels\\One.tfm\nData\\Levels\\Two.tfm\n");
        SessionRequest request;
        request.sessionFile = "Tale.bml";
        ASSERT_TRUE(request.Write());
        m_shell.RunAppFrame();
        ASSERT_EQ(m_shell.CurrentFrameState(), ShellWithoutWindow::FrameState::SessionRunning);
        m_shell.RunAppFrame();
        clock.AdvanceMs(600);
        m_input.SetKeyState(313, 1);  // Cam: skip the rest of the story
        m_shell.RunAppFrame();
    }

    TempFolder m_folder;
    std::filesystem::path m_previousDir;
    Texman m_textures;
    InputDevice m_input;
    CameraList m_cameras;
    Stopwatch m_gameClock;
    FrameRateController m_frameRate;
    SoundManager m_sounds;
    ModelManager m_models;
    MovieStage m_movies;
    GameFlow m_flow;
    EngineServices m_services{m_textures, m_input, m_cameras, m_gameClock, m_frameRate, m_movies, m_models, m_sounds};
    ShellWithoutWindow m_shell{m_services, m_flow};
};

}  // namespace shell_test
