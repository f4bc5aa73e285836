#pragma once
#include <array>
#include <string_view>

#include "Glowmarsh/level/LevelLoadScreen.h"

class GameWindow;
class tfProgress;
class tfShape;

// The load screens as the movie stage draws them: the movies "ZEP_CURSOR",
// "ZEP_LEVEL_OBJ" and "ZEP_LEVEL_LOAD", the objectives texts (each element name occurs
// twice in "ZEP_LEVEL_OBJ" and both copies get the text) and the progress element
// "LEVEL_LOAD_PROGRESS". Each redraw clears the frame, draws every shown movie and
// presents the frame in the window.
// An element a movie lacks (or holds as another kind) is skipped.
class MovieLoadScreen final : public LevelLoadScreen {
public:
    static constexpr std::string_view kObjectivesMovie = "ZEP_LEVEL_OBJ";
    static constexpr std::string_view kLoadingMovie = "ZEP_LEVEL_LOAD";
    static constexpr std::string_view kProgressElement = "LEVEL_LOAD_PROGRESS";

    // The window whose frame a redraw presents; without one (tests, a run with no
    // window) nothing is drawn.
    void SetWindow(GameWindow* window) { m_window = window; }

    void SetUp(const EngineServices& services) override;
    void SetText(std::string_view element, std::string_view text) override;
    bool HasProgress() const override { return m_progress != nullptr; }
    void SetProgressRange(float minimum, float maximum, float step) override;
    void StepAndRedraw(const EngineServices& services) override;

private:
    static constexpr size_t kTextElements = 9;
    struct TextCopies {
        std::string_view name;
        std::array<tfShape*, 2> copies{};  // owned by the movie; null where it has none
    };

    GameWindow* m_window = nullptr;  // borrowed from the shell
    std::array<TextCopies, kTextElements> m_texts{};
    tfProgress* m_progress = nullptr;  // owned by the movie "ZEP_LEVEL_LOAD"
    int m_screenWidth = 640;
    int m_screenHeight = 480;
};
