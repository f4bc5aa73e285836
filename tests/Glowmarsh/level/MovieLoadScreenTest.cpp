// The load screens find their elements in the real movies: both copies of each
// objectives text get it, and the loading bar steps once per redraw.
#include "Glowmarsh/level/MovieLoadScreen.h"
#include "Glowmarsh/FakeServices.h"
#include "Torv/torvStatic/Movie/MovieFixture.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Movie/tfProgress.h"
#include "torvStatic/Movie/tfShape2DText.h"

#include <gtest/gtest.h>

namespace {

std::string ProgressBar(std::string_view name)
{
    return "        <PROGRESS>\n          <NAME>" + std::string(name) + "</NAME>\n" +
           "          <EOO>\n          </EOO>\n        </PROGRESS>\n";
}

class MovieLoadScreenTest : public ::testing::Test {
protected:
    // The objectives movie holds the level name twice and the hint once.
    void WriteMovies(bool withBar)
    {
        // The hint sits between the two copies of the level name, so a fill that stopped at the
        // first match, or at the first other element, would show up.
        m_folder.Write("Data/UI/LevelMan/ZEP_LEVEL_OBJ.tfm",
                       Tabbed(MovieMarkup("ZEP_LEVEL_OBJ", KeyFrame(1, Text("LEVEL_OBJ_LEVELNNAME", "name") +
                                                                         Text("LEVEL_OBJ_HINT", "hint") +
                                                                         Text("LEVEL_OBJ_LEVELNNAME", "name")))));
        // Without the bar the movie still exists and loads a text under another name, which
        // differs from the case where no movie is written at all.
        m_folder.Write("Data/UI/LevelMan/ZEP_LEVEL_LOAD.tfm",
                       Tabbed(MovieMarkup("ZEP_LEVEL_LOAD", KeyFrame(1, withBar ? ProgressBar("LEVEL_LOAD_PROGRESS")
                                                                                : Text("SOMETHING_ELSE", "x")))));
    }

    // Collects the texts of the elements with this name, in the order they are found. The strings
    // are copies, so a later SetText doesn't change a list already returned.
    std::vector<std::string> TextsOf(std::string_view movie, std::string_view name)
    {
        std::vector<std::string> texts;
        // The search continues from call to call, so the marks are reset first; otherwise matches
        // found earlier could be missing from the list.
        m_services.movies.ResetFindMarks();
        // The walk ends when no match is left, or at the first element that isn't a text.
        while (tfShape* element = m_services.movies.FindNextElement(movie, name))
            if (tfShape2DText* text = element->AsText())
                texts.push_back(text->Text());
            else
                break;
        return texts;
    }

    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // services and outlives both them and the screen.
    InstallationFolder m_folder;
    FakeServices m_services;
    MovieLoadScreen m_screen;
};

// The movies must be on disk before SetUp. The hint is read back as well, to show that SetText
// changes only elements with the given name.
TEST_F(MovieLoadScreenTest, EveryCopyOfATextGetsItAndTheBarStepsPerRedraw)
{
    WriteMovies(true);
    m_screen.SetUp(m_services.Services());
    m_screen.SetText("LEVEL_OBJ_LEVELNNAME", "Glow Caverns");
    m_screen.SetText("LEVEL_OBJ_OBJECTIVE1", "not in this movie");  // skipped quietly
    EXPECT_EQ(TextsOf(MovieLoadScreen::kObjectivesMovie, "LEVEL_OBJ_LEVELNNAME"),
              (std::vector<std::string>{"Glow Caverns", "Glow Caverns"}));
    EXPECT_EQ(TextsOf(MovieLoadScreen::kObjectivesMovie, "LEVEL_OBJ_HINT"), std::vector<std::string>{"hint"});

    ASSERT_TRUE(m_screen.HasProgress());
    // The bar starts at 0 and moves by 1 per redraw, so two redraws give 2, still short of the
    // maximum of 4.
    m_screen.SetProgressRange(0.0f, 4.0f, 1.0f);
    m_screen.StepAndRedraw(m_services.Services());  // no window: steps, draws nothing
    m_screen.StepAndRedraw(m_services.Services());
    // Starts the search afresh, so the bar is found even if the screen has already looked it up.
    m_services.movies.ResetFindMarks();
    tfShape* bar = m_services.movies.FindNextElement(MovieLoadScreen::kLoadingMovie, "LEVEL_LOAD_PROGRESS");
    // Has to be an ASSERT, as the next line dereferences both pointers.
    ASSERT_TRUE(bar && bar->AsProgress());
    EXPECT_FLOAT_EQ(bar->AsProgress()->Value(), 2.0f);
}

// With no bar to drive, the range and redraw calls must do no harm, and the objectives movie must
// still take its text.
TEST_F(MovieLoadScreenTest, AMovieWithoutTheBarOrWithAnotherKindUnderItsNameIsSkipped)
{
    WriteMovies(false);
    m_screen.SetUp(m_services.Services());
    EXPECT_FALSE(m_screen.HasProgress());
    m_screen.SetProgressRange(0.0f, 4.0f, 1.0f);
    m_screen.StepAndRedraw(m_services.Services());
    m_screen.SetText("LEVEL_OBJ_HINT", "still fine");
    EXPECT_EQ(TextsOf(MovieLoadScreen::kObjectivesMovie, "LEVEL_OBJ_HINT"), std::vector<std::string>{"still fine"});
}

// WriteMovies isn't called, so neither movie is in the folder. Beyond the HasProgress check, the
// test passes if the calls simply return.
TEST_F(MovieLoadScreenTest, MissingMoviesLeaveNothingToFill)
{
    m_screen.SetUp(m_services.Services());
    EXPECT_FALSE(m_screen.HasProgress());
    m_screen.SetText("LEVEL_OBJ_LEVELNNAME", "nowhere");
    m_screen.StepAndRedraw(m_services.Services());
}

}  // namespace
