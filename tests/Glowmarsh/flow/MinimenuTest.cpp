// The minimenu on its own: its 750 ms gate, its refusal to open over a pause it did not
// make, and the cursor movie it hides and gives back.
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/flow/GameActions.h"
#include "Glowmarsh/flow/Minimenu.h"
#include "Glowmarsh/flow/ScreenCursor.h"
#include "Glowmarsh/flow/SessionContext.h"
#include "GameFlowSession.h"

namespace {

class MinimenuWithMovies : public GameFlowSession {
protected:
    void SetUp() override
    {
        GameFlowSession::SetUp();
        CopyDemoContent();
        Minimenu::LoadMovies(m_fake.Services());
        m_fake.movies.LoadMovie(MovieNames::kCursor, "Data\\UI\\Common\\ZEP_Cursor.tfm", m_fake.textures,
                                m_fake.sounds, m_fake.input);
        m_cursor.Take(m_fake.Services(), false);
    }
    void TearDown() override
    {
        m_fake.movies.UnloadAll(m_fake.textures, m_fake.sounds);
        GameFlowSession::TearDown();
    }
    // Escape held for one update of the menu after `ms`.
    void Escape(uint32_t ms)
    {
        m_clock.AdvanceMs(ms);
        m_fake.input.SetKeyState(GameAction::kEscape, 1);
        m_menu.Update(m_fake.Services(), true);
        m_fake.input.SetKeyState(GameAction::kEscape, 0);
    }
    // The next frame's start, which serves the pause requests.
    void Serve() { m_context.pause.Serve(m_fake.Services(), m_menu, nullptr); }

    SessionContext m_context;
    ScreenCursor m_cursor;
    Minimenu m_menu{m_context, m_cursor};
};

TEST_F(MinimenuWithMovies, EscapeCountsOnlyPast750MsSinceTheLastPauseChange)
{
    Escape(700);
    EXPECT_FALSE(m_menu.IsOpen());  // the gate runs from the menu's making

    Escape(100);
    ASSERT_TRUE(m_menu.IsOpen());
    EXPECT_FALSE(m_context.pause.IsPaused());  // asked for, served by the next frame
    Serve();
    EXPECT_TRUE(m_context.pause.IsPaused());

    Escape(700);
    EXPECT_TRUE(m_menu.IsOpen());  // the pause closed the gate again
    Escape(100);
    EXPECT_FALSE(m_menu.IsOpen());
    Serve();
    EXPECT_FALSE(m_context.pause.IsPaused());
    EXPECT_EQ(m_menu.Choice(m_fake.Services()), std::nullopt);  // nothing to choose while shut
}

// Paused from outside (the window lost focus), the game keeps the menu shut.
TEST_F(MinimenuWithMovies, DoesNotOpenOverAPauseItDidNotMake)
{
    m_context.pause.RequestPause();
    Serve();
    Escape(1000);
    EXPECT_FALSE(m_menu.IsOpen());
    EXPECT_FALSE(m_fake.movies.IsShown(Minimenu::kMovie));

    m_context.pause.RequestResume();
    Serve();
    Escape(1000);
    EXPECT_TRUE(m_menu.IsOpen());
}

TEST_F(MinimenuWithMovies, ClosingGivesTheCursorMovieBackAsItWas)
{
    for (bool cursorShown : {false, true}) {
        SCOPED_TRACE(cursorShown ? "cursor shown before" : "cursor hidden before");
        if (cursorShown)
            m_fake.movies.ShowMovie(MovieNames::kCursor);
        else
            m_fake.movies.HideMovie(MovieNames::kCursor);

        Escape(1000);
        ASSERT_TRUE(m_menu.IsOpen());
        for (const std::string_view movie : {Minimenu::kBlackOut50Movie, Minimenu::kMovie, MovieNames::kCursor})
            EXPECT_TRUE(m_fake.movies.IsShown(movie)) << movie;
        Serve();

        Escape(1000);
        ASSERT_FALSE(m_menu.IsOpen());
        EXPECT_FALSE(m_fake.movies.IsShown(Minimenu::kMovie));
        EXPECT_FALSE(m_fake.movies.IsShown(Minimenu::kBlackOut50Movie));
        EXPECT_TRUE(m_fake.movies.IsShown(Minimenu::kBlackIn50Movie));
        EXPECT_EQ(m_fake.movies.IsShown(MovieNames::kCursor), cursorShown);
        Serve();
        m_fake.movies.HideMovie(Minimenu::kBlackIn50Movie);
    }
}

}  // namespace
