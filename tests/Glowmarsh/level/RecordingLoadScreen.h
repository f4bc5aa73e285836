/*
 * Stands in for a real load screen by counting calls and keeping their arguments in public fields
 * that a test reads afterwards. It draws nothing, and nothing is cleared between calls, so a
 * second SetUp adds to the same record.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Glowmarsh/level/LevelLoadScreen.h"

// A load screen that records what the Level asks of it.
class RecordingLoadScreen final : public LevelLoadScreen {
public:
    struct Range {
        float minimum, maximum, step;
    };

    void SetUp(const EngineServices&) override { ++setUps; }
    void SetText(std::string_view element, std::string_view text) override
    {
        // Stored as owned strings, since the views may not outlive the call.
        texts.emplace_back(std::string(element), std::string(text));
    }
    bool HasProgress() const override { return hasProgress; }
    void SetProgressRange(float minimum, float maximum, float step) override { ranges.push_back({minimum, maximum, step}); }
    void StepAndRedraw(const EngineServices&) override { ++redraws; }

    // The last text given to an element, or "(unchanged)".
    std::string TextOf(const std::string& element) const
    {
        // Searches from the newest entry back, so a later text for the same element wins.
        for (auto it = texts.rbegin(); it != texts.rend(); ++it)
            if (it->first == element)
                return it->second;
        return "(unchanged)";
    }

    // Set by the test before the call to choose the answer HasProgress gives.
    bool hasProgress = true;
    int setUps = 0;
    int redraws = 0;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<Range> ranges;
};
