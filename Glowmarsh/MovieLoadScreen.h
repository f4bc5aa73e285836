#pragma once
#include <string_view>

#include "Glowmarsh/LevelLoadScreen.h"

class GameWindow;

// The load screens as the movie stage draws them: the movies "ZEP_CURSOR",
// "ZEP_LEVEL_OBJ" and "ZEP_LEVEL_LOAD", the objectives texts (each element name occurs
// twice in "ZEP_LEVEL_OBJ" and both copies get the text) and the progress element
// "LEVEL_LOAD_PROGRESS". Each redraw clears the frame, draws every shown movie and
// presents the frame in the window.
//
// The stage does not hand out its elements yet, so until it does the texts and the
// bar have nowhere to go; the movies are still loaded, shown and drawn.
class MovieLoadScreen final : public LevelLoadScreen {
public:
    static constexpr std::string_view kCursorMovie = "ZEP_CURSOR";
    static constexpr std::string_view kObjectivesMovie = "ZEP_LEVEL_OBJ";
    static constexpr std::string_view kLoadingMovie = "ZEP_LEVEL_LOAD";
    static constexpr std::string_view kProgressElement = "LEVEL_LOAD_PROGRESS";

    // The window whose frame a redraw presents; without one (tests, a run with no
    // window) nothing is drawn.
    void SetWindow(GameWindow* window) { m_window = window; }

    void SetUp(const EngineServices& services) override;
    void SetText(std::string_view element, std::string_view text) override;
    bool HasProgress() const override { return false; }
    void SetProgressRange(float minimum, float maximum, float step) override;
    void StepAndRedraw(const EngineServices& services) override;

private:
    GameWindow* m_window = nullptr;  // borrowed from the shell
    int m_screenWidth = 640;
    int m_screenHeight = 480;
};
