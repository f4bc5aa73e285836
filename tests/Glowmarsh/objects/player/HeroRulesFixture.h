#pragma once
// A level for the hero's rules: a temporary installation folder holding the demo's
// screens and the hero's sounds (as test tones), the flow's level screens loaded on the
// movie stage, a probe floor, and the hero with the level's header values. Frames run
// on the object harness's manual clock.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "support/TempFolder.h"
#include "support/WaveCapture.h"

class HeroRulesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The hero at the origin facing -z (heading 0) with `records` beside it; the first
    // frame starts the level's clock, at clockStartMs.
    void LoadLevel(const std::string& header, const std::string& records = "");
    // An armed exit box across the floor at z, 10 wide and 2 deep.
    static std::string ExitAt(float z);

    bool Shown(std::string_view movie);
    std::vector<std::string> Texts(std::string_view movie, std::string_view element);
    // Whether the hero's sound of that name is playing; false without a sound device.
    bool Playing(std::string_view soundName);
    bool HasSound() const { return m_sound; }
    std::filesystem::path ScoreFile() const { return m_folder / "Data/Profiles/score.tmp"; }
    // The four fields of score.tmp; false when it is not there whole.
    bool ReadScore(std::array<int32_t, 4>& fields) const;
    // Frames until the state code is `state` again and the death scene is done.
    bool RunDeathScene(uint32_t deadlineMs = 60000);

    // The sounds play into a file (set up before the device opens), so they play
    // wherever the tests run.
    WaveCapture m_capture;
    TempFolder m_folder;
    ObjectHarness harness;
    Hero* hero = nullptr;
    double clockStartMs = 0.0;

private:
    std::filesystem::path m_previousDir;
    bool m_sound = false;
};
