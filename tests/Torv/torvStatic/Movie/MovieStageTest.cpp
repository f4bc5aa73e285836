#include "torvStatic/Movie/MovieStage.h"

#include "Torv/torvStatic/Movie/MovieFixture.h"
#include "support/ManualClock.h"
#include "torvStatic/Movie/tfShape2DText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A stage with two overlapping movies: BOTTOM's panel covers (100..300, 100..300);
// TOP's face covers (250..450, 200..400) in its own frame, and TOP's position of
// 50, 0 shifts the points it is asked about, so it answers for x from 300 to 500.
class MovieStageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fixture.m_folder.Write("Data/UI/Bottom.tfm",
                                 Tabbed(MovieMarkup("ZEP_BOTTOM", KeyFrame(1, Rectangle("PANEL", 100, 100, 200, 200) +
                                                                                   Text("LABEL", "one")) +
                                                             KeyFrame(20, Rectangle("PANEL", 100, 100, 200, 200) +
                                                                              Text("LABEL", "one")))));
        std::string top = MovieMarkup("ZEP_TOP", KeyFrame(1, Rectangle("BUTTON_FACE", 250, 200, 200, 200) +
                                                                 Text("LABEL", "a") + Text("LABEL", "b")) +
                                                     KeyFrame(20, Rectangle("BUTTON_FACE", 250, 200, 200, 200)));
        top.insert(top.find("    <ANIMATION>"), "    <POSX>50</POSX>\n");
        m_fixture.m_folder.Write("Data/UI/Top.tfm", Tabbed(top));
        Load("Data\\UI\\Bottom.tfm");
        Load("Data\\UI\\Top.tfm");
        Draw();  // the boxes hit tests use are those of the last drawing
    }
    void TearDown() override { m_stage.UnloadAll(m_fixture.textures, m_fixture.sounds); }

    void Load(const char* path)
    {
        m_stage.LoadMovie("ignored", path, m_fixture.textures, m_fixture.sounds, m_fixture.input);
    }
    void Draw()
    {
        m_stage.ShowMovie("ZEP_BOTTOM");
        m_stage.ShowMovie("ZEP_TOP");
        m_stage.Render(800, 600, m_frameRate, m_fixture.textures, m_fixture.sounds);
        m_stage.HideAll();
    }
    std::string Hit(int x, int y)
    {
        std::string out = "garbage";
        m_stage.HitTest(x, y, out, m_fixture.input);
        return out;
    }

    MovieFixture m_fixture;
    ManualClock m_clock;
    FrameRateController m_frameRate{m_clock};
    MovieStage m_stage;
};

}  // namespace

TEST_F(MovieStageTest, HitsNameMovieAndElementAndFollowShowOrder)
{
    EXPECT_EQ(Hit(150, 150), "##!!@@") << "nothing shown";
    EXPECT_EQ(m_stage.LastHitText(), "");

    m_stage.ShowMovie("ZEP_TOP");
    m_stage.ShowMovie("ZEP_BOTTOM");
    struct Case {
        const char* what;
        int x, y;
        const char* expected;
    };
    const Case cases[] = {
        {"bottom only", 150, 150, "ZEP_BOTTOM | PANEL"},
        {"top only, shifted by its position", 400, 350, "ZEP_TOP | BUTTON_FACE"},
        {"top's box is shifted, not its drawing", 299, 350, "##!!@@"},
        {"overlap: the movie shown first answers", 300, 299, "ZEP_TOP | BUTTON_FACE"},
        {"nothing there", 10, 10, "##!!@@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Hit(c.x, c.y), c.expected);
        EXPECT_EQ(m_stage.LastHitText(), c.expected);
    }

    m_stage.HideMovie("ZEP_TOP");
    EXPECT_EQ(Hit(300, 299), "ZEP_BOTTOM | PANEL") << "a hidden movie answers nothing";
    m_stage.HideAll();
    EXPECT_EQ(Hit(150, 150), "##!!@@");
    EXPECT_EQ(m_stage.LastHitText(), "ZEP_BOTTOM | PANEL") << "kept while nothing is shown";
}

TEST_F(MovieStageTest, ShowingTwiceKeepsTheOrderAndNamesCompareExactly)
{
    m_stage.ShowMovie("ZEP_BOTTOM");
    m_stage.ShowMovie("ZEP_TOP");
    m_stage.ShowMovie("ZEP_BOTTOM");
    EXPECT_EQ(m_stage.ShownCount(), 2u);
    EXPECT_EQ(Hit(300, 299), "ZEP_BOTTOM | PANEL");

    m_stage.HideMovie("ZEP_BOTTOM");
    m_stage.ShowMovie("ZEP_BOTTOM");  // now last: on top, asked last
    EXPECT_EQ(Hit(300, 299), "ZEP_TOP | BUTTON_FACE");

    m_stage.ShowMovie("zep_bottom");
    m_stage.HideMovie("zep_top");
    m_stage.UnloadMovie("Zep_Top", m_fixture.textures, m_fixture.sounds);
    EXPECT_TRUE(m_stage.IsShown("ZEP_TOP"));
    EXPECT_FALSE(m_stage.IsShown("zep_top"));
    EXPECT_EQ(m_stage.LoadedCount(), 2u);
    EXPECT_EQ(m_stage.FindElement("zep_bottom", "PANEL"), nullptr);
}

TEST_F(MovieStageTest, FindNextElementWalksSameNamedElementsOnce)
{
    m_stage.ResetFindMarks();
    tfShape* first = m_stage.FindNextElement("ZEP_TOP", "LABEL");
    tfShape* second = m_stage.FindNextElement("ZEP_TOP", "LABEL");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(static_cast<tfShape2DText*>(first)->Text(), "a");
    EXPECT_EQ(static_cast<tfShape2DText*>(second)->Text(), "b");
    EXPECT_EQ(m_stage.FindNextElement("ZEP_TOP", "LABEL"), nullptr);
    EXPECT_EQ(m_stage.FindElement("ZEP_TOP", "LABEL"), first) << "FindElement always gives the first";
    EXPECT_EQ(m_stage.FindElement("ZEP_TOP", "label"), first) << "text names ignore case";

    // A movie that is not loaded sends the cursor past the tail until the reset.
    EXPECT_EQ(m_stage.FindElement("ZEP_NONE", "LABEL"), nullptr);
    EXPECT_EQ(m_stage.FindNextElement("ZEP_BOTTOM", "LABEL"), nullptr);
    m_stage.ResetFindMarks();
    EXPECT_NE(m_stage.FindNextElement("ZEP_BOTTOM", "LABEL"), nullptr);
}

TEST_F(MovieStageTest, UnloadingAShownMovieTakesItOffTheScreen)
{
    m_stage.ShowMovie("ZEP_BOTTOM");
    m_stage.ShowMovie("ZEP_TOP");
    m_stage.UnloadMovie("ZEP_TOP", m_fixture.textures, m_fixture.sounds);
    EXPECT_FALSE(m_stage.IsShown("ZEP_TOP"));
    EXPECT_EQ(m_stage.LoadedCount(), 1u);
    EXPECT_EQ(m_stage.FindElement("ZEP_TOP", "BUTTON_FACE"), nullptr);
    EXPECT_EQ(Hit(350, 350), "##!!@@");
    m_stage.Render(800, 600, m_frameRate, m_fixture.textures, m_fixture.sounds);

    // A file that cannot be read still gives a loaded movie, nameless and silent.
    Load("Data\\UI\\Missing.tfm");
    EXPECT_EQ(m_stage.LoadedCount(), 2u);
    m_stage.ShowMovie("");
    EXPECT_EQ(Hit(150, 150), "ZEP_BOTTOM | PANEL");
}

TEST(MovieStage, LongNamesAreCutToTheHitTextsCapacity)
{
    MovieFixture fixture;
    const std::string movieName(200, 'M'), elementName(200, 'E');
    fixture.m_folder.Write("Data/UI/Long.tfm",
                           Tabbed(MovieMarkup(movieName, KeyFrame(1, Rectangle(elementName, 0, 0, 50, 50)) +
                                                             KeyFrame(2, Rectangle(elementName, 0, 0, 50, 50)))));
    MovieStage stage;
    stage.LoadMovie("", "Data/UI/Long.tfm", fixture.textures, fixture.sounds, fixture.input);
    stage.ShowMovie(movieName);
    ManualClock clock;
    FrameRateController frameRate(clock);
    stage.Render(800, 600, frameRate, fixture.textures, fixture.sounds);
    std::string out;
    stage.HitTest(10, 10, out, fixture.input);
    EXPECT_EQ(out.size(), MovieStage::kHitTextCapacity);
    EXPECT_EQ(out.substr(0, 203), movieName + " | ");
    EXPECT_EQ(stage.LastHitText(), out.substr(0, MovieStage::kLastHitCapacity));
    stage.UnloadAll(fixture.textures, fixture.sounds);
}

// A title movie that is missing, cut inside its MOVIE tag or random bytes gives no
// movie; the loader says which file and why, and showing the name it was asked for
// says the same once instead of leaving the screen black without a word.
TEST_F(MovieStageTest, AMovieThatCannotBeLoadedIsSaidWithItsFileAndWhy)
{
    const std::string whole = Tabbed(MovieMarkup("ZEP_TITLE", KeyFrame(1, Rectangle("PANEL", 0, 0, 10, 10))));
    m_fixture.m_folder.Write("Data/UI/Cut.tfm", whole.substr(0, whole.find("<NAME>") + 4));
    m_fixture.m_folder.Write("Data/UI/Noise.tfm", std::string("\x13\x7f\xee\x01 garbage \x02\x80"));
    struct Case {
        const char* name;
        const char* path;
        const char* why;
    } const cases[] = {
        {"ZEP_GONE", "Data\\UI\\Gone.tfm", "is neither on disk nor in the content archive"},
        {"ZEP_CUT", "Data\\UI\\Cut.tfm", "holds no movie"},
        {"ZEP_NOISE", "Data\\UI\\Noise.tfm", "holds no movie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        m_stage.LoadMovie(c.name, c.path, m_fixture.textures, m_fixture.sounds, m_fixture.input);
        const std::string loaded = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(loaded.find(std::string("tfMovie: [") + c.path + "] " + c.why), std::string::npos) << loaded;
        ::testing::internal::CaptureStderr();
        m_stage.ShowMovie(c.name);
        m_stage.ShowMovie(c.name);
        const std::string shown = ::testing::internal::GetCapturedStderr();
        const std::string said =
            std::string("MovieStage: [") + c.path + "] movie " + c.name + " could not be loaded from it; nothing shown\n";
        EXPECT_EQ(shown, said);
        EXPECT_FALSE(m_stage.IsShown(c.name));
    }
    // A load that asked for a name and got a movie calling itself otherwise is said
    // too; a name no load asked for (a list of screens taken down and put back may hold
    // one a session never loads) is shown as nothing, without a word.
    m_fixture.m_folder.Write("Data/UI/Other.tfm",
                             Tabbed(MovieMarkup("ZEP_OTHER", KeyFrame(1, Rectangle("PANEL", 0, 0, 10, 10)))));
    m_stage.LoadMovie("ZEP_WANTED", "Data\\UI\\Other.tfm", m_fixture.textures, m_fixture.sounds, m_fixture.input);
    ::testing::internal::CaptureStderr();
    m_stage.ShowMovie("ZEP_WANTED");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "MovieStage: no movie named ZEP_WANTED is loaded; nothing shown\n");
    ::testing::internal::CaptureStderr();
    m_stage.ShowMovie("ZEP_NEVER_LOADED");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(m_stage.IsShown("ZEP_NEVER_LOADED"));
}

// With GLOWMARSH_LOOKUP_LOG set, the stage names each lookup that found nothing once: a
// movie file that gave no movie, a movie a load asked for shown but not there, an
// element no movie of that name holds, or one of a movie not loaded. The end of a walk
// over same-named elements is no miss, nor is a name in another case, nor a movie shown
// that no load asked for.
TEST_F(MovieStageTest, LookupsThatFindNothingAreLoggedOnceEach)
{
    const std::string log = (m_fixture.m_folder.Path() / "lookups.txt").string();
    setenv("GLOWMARSH_LOOKUP_LOG", log.c_str(), 1);
    ::testing::internal::CaptureStderr();
    m_stage.LoadMovie("ZEP_GONE", "Data\\UI\\Gone.tfm", m_fixture.textures, m_fixture.sounds, m_fixture.input);
    m_stage.ShowMovie("ZEP_GONE");
    m_stage.ShowMovie("ZEP_GONE");
    m_stage.ShowMovie("ZEP_NEVER_LOADED");
    ::testing::internal::GetCapturedStderr();
    m_stage.ResetFindMarks();
    while (m_stage.FindNextElement("ZEP_TOP", "LABEL")) {
    }
    EXPECT_NE(m_stage.FindElement("ZEP_TOP", "label"), nullptr);
    EXPECT_EQ(m_stage.FindElement("ZEP_TOP", "NO_SUCH"), nullptr);
    m_stage.ResetFindMarks();
    EXPECT_EQ(m_stage.FindNextElement("ZEP_TOP", "NO_SUCH"), nullptr);
    EXPECT_EQ(m_stage.FindNextElement("ZEP_ELSEWHERE", "PANEL"), nullptr);
    unsetenv("GLOWMARSH_LOOKUP_LOG");
    EXPECT_EQ(m_stage.FindElement("ZEP_TOP", "UNLOGGED"), nullptr);

    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"movie-file Data\\UI\\Gone.tfm", "movie ZEP_GONE",
                                               "element ZEP_TOP | NO_SUCH", "element ZEP_ELSEWHERE | PANEL"}));
}
