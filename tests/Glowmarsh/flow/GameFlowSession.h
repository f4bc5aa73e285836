#pragma once
// A game flow in a temporary installation folder, driven frame by frame without a
// window: keys are set as the input device would set them, time comes from a manual
// clock behind every stopwatch.
#include "BuildPaths.h"
#include "Glowmarsh/flow/GameFlow.h"
#include "Glowmarsh/FakeServices.h"
#include "support/ManualClock.h"
#include "support/TempFolder.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/Movie/tfShape2DText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

class GameFlowSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousDir = std::filesystem::current_path();
        std::filesystem::create_directories(m_folder / "Data/Profiles");
        std::filesystem::current_path(m_folder.Path());
        m_folder.Write("Data/config/Settings.ini", "[Video]\r\nWidth=800\r\nHeight=600\r\n[Sound]\r\nVolume=90\r\n");
    }
    void TearDown() override { std::filesystem::current_path(m_previousDir); }

    void Start(const std::string& file)
    {
        m_flow.SetSessionFileName(file);
        m_flow.StartSession(m_fake.Services());
        m_flow.SetResult(0);
    }
    // One frame after `ms` of time, with `action` held down for it.
    void Frame(uint32_t ms, int action = -1)
    {
        m_clock.AdvanceMs(ms);
        m_fake.AdvanceMs(ms);  // the game clock, which the hero's play time follows
        if (action >= 0)
            m_fake.input.SetKeyState(action, 1);
        m_flow.RunFrame(m_fake.Services());
    }
    // The demo's screens and levels, as the build lays them out.
    void CopyDemoContent() const
    {
        const std::filesystem::path demo = std::filesystem::path(GLOWMARSH_INSTALL_DIR) / "Data";
        std::filesystem::copy(demo / "UI", m_folder / "Data/UI", std::filesystem::copy_options::recursive);
        std::filesystem::copy(demo / "Levels", m_folder / "Data/Levels", std::filesystem::copy_options::recursive);
    }
    std::string SettingsText() const
    {
        std::ifstream in(m_folder / "Data/config/Settings.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool ScoreIsEmptyRecord() const
    {
        const std::filesystem::path score = m_folder / "Data/Profiles/score.tmp";
        if (!std::filesystem::exists(score) || std::filesystem::file_size(score) != 16)
            return false;
        std::ifstream in(score, std::ios::binary);
        char bytes[16] = {1};
        in.read(bytes, 16);
        for (char b : bytes)
            if (b != 0)
                return false;
        return true;
    }

    static constexpr int kTurnRight = 262;
    static constexpr int kTurnLeft = 261;
    static constexpr int kJump = 263;
    static constexpr int kCam = 313;
    static constexpr int kEscape = 306;

    ManualClock m_clock{50000};
    ScopedTimerClock m_useClock{m_clock};
    TempFolder m_folder;
    std::filesystem::path m_previousDir;
    FakeServices m_fake;
    GameFlow m_flow;
};

// A movie of two key frames, each holding one TEXT2D per name.
inline std::string TextMovie(const std::string& movie, const std::vector<std::string>& names)
{
    std::string text = "<TORVFLASH>\n\t<MOVIE>\n\t\t<NAME>" + movie +
                       "</NAME>\n\t\t<ANIMATION>\n\t\t\t<FRAMECOUNT>40</FRAMECOUNT>\n";
    for (int frame : {1, 40}) {
        text += "\t\t\t<ANIMKEYFRAME>\n\t\t\t\t<FRAME>" + std::to_string(frame) + "</FRAME>\n";
        for (const std::string& name : names)
            text += "\t\t\t\t<TEXT2D>\n\t\t\t\t\t<NAME>" + name +
                    "</NAME>\n\t\t\t\t\t<TEXT>?</TEXT>\n\t\t\t\t\t<EOO>\n\t\t\t\t\t</EOO>\n\t\t\t\t</TEXT2D>\n";
        text += "\t\t\t\t<EOO>\n\t\t\t\t</EOO>\n\t\t\t</ANIMKEYFRAME>\n";
    }
    return text + "\t\t\t<EOO>\n\t\t\t</EOO>\n\t\t</ANIMATION>\n\t</MOVIE>\n</TORVFLASH>\n";
}

inline std::vector<std::string> TextsOf(MovieStage& stage, std::string_view movie, std::string_view name)
{
    std::vector<std::string> texts;
    stage.ResetFindMarks();
    while (tfShape* element = stage.FindNextElement(movie, name))
        texts.push_back(element->AsText() ? element->AsText()->Text() : "<not a text>");
    return texts;
}
