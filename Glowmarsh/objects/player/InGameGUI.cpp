/*
 * Turns the values that the setters store into rotations, sizes, colours and digit cells on movie
 * elements. Load has to come first: it loads the movies, looks up the elements, creates the tick
 * sounds and sets the marks that make the first drawing complete. Update then passes the stored
 * values to one helper per group of widgets, while SetMessage and ShowScorePopup change elements
 * or movies at once. Some marks are cleared once drawn; the clocks' marks stay set and a
 * comparison with the last shown value saves the redraw. Unload drops the element references and
 * releases the sounds.
 */
#include "Glowmarsh/objects/player/InGameGUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/piece/Angles.h"
#include "Glowmarsh/objects/player/HudDigits.h"
#include "Platform/IniFile.h"
#include "Platform/MessageBox.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "Base/Content/MiniGameContent.h"
#include "Base/SettingsContract.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Movie/tfMultiLineText.h"
#include "torvStatic/Movie/tfShape.h"

namespace {

using HudDigits::Strip;

// Pairs the name a movie is addressed by on the stage with the path it is loaded from.
struct MovieFile {
    std::string_view name;
    const char* file;
};
constexpr MovieFile kMovies[] = {
    {MovieNames::kHudMessage, "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_MESSAGE.tfm"},
    {MovieNames::kHudBottomBar, "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_BOTTOMBAR.tfm"},
    {MovieNames::kHudHeart, "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_HEART.tfm"},
    {MovieNames::kHudTime, "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_TIME.tfm"},
    {MovieNames::kHudPowerUp1, "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_PU1.tfm"},
    {MovieNames::kHudPowerUp2, "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_PU2.tfm"},
    {MovieNames::kHudPoints, "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_POINTS.tfm"},
    {MovieNames::kHudRadar, "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_RADAR.tfm"},
    {MiniGameContent::Bat::kSightMovie, "data\\UI\\LevelDesigner\\ZEP_Lvl_Design_Target.tfm"},
};
// Loaded after the pop-ups, so Load's order is kMovies, the pop-ups, then these.
constexpr MovieFile kLaterMovies[] = {
    {MovieNames::kMap, "data\\UI\\Map\\ZEP_Map.tfm"},
    {InGameGUI::kRestoreHealthMovie, "Data\\UI\\Death\\ZEP_Death_RestoreHealth.tfm"},
    {InGameGUI::kLifeLostMovie, "Data\\UI\\Death\\ZEP_Death_LifeLost.tfm"},
    {InGameGUI::kLifeRestoredMovie, "Data\\UI\\Death\\ZEP_Death_LifeRestored.tfm"},
};

// The pop-up movies in their order: eight for 10 points, then a pair per amount.
constexpr std::string_view kPopupMovies[InGameGUI::kPopups] = {
    "ZEP_INGAMEGUI_ADD10_1", "ZEP_INGAMEGUI_ADD10_2", "ZEP_INGAMEGUI_ADD10_3", "ZEP_INGAMEGUI_ADD10_4",
    "ZEP_INGAMEGUI_ADD10_5", "ZEP_INGAMEGUI_ADD10_6", "ZEP_INGAMEGUI_ADD10_7", "ZEP_INGAMEGUI_ADD10_8",
    "ZEP_INGAMEGUI_ADD20_1", "ZEP_INGAMEGUI_ADD20_2", "ZEP_INGAMEGUI_ADD100_1", "ZEP_INGAMEGUI_ADD100_2",
    "ZEP_INGAMEGUI_ADD250_1", "ZEP_INGAMEGUI_ADD250_2", "ZEP_INGAMEGUI_ADD500_1", "ZEP_INGAMEGUI_ADD500_2",
    "ZEP_INGAMEGUI_ADD1000_1", "ZEP_INGAMEGUI_ADD1000_2",
};
// Must stay in step with kPopupMovies: Load joins name and file by index, so an entry moved in one
// table alone would load the wrong picture under a name.
constexpr const char* kPopupFiles[InGameGUI::kPopups] = {
    "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add10_1.tfm", "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add10_2.tfm",
    "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add10_3.tfm", "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add10_4.tfm",
    "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add10_5.tfm", "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add10_6.tfm",
    "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add10_7.tfm", "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add10_8.tfm",
    "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add20_1.tfm", "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add20_2.tfm",
    "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add100_1.tfm", "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add100_2.tfm",
    "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add250_1.tfm", "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add250_2.tfm",
    "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add500_1.tfm", "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add500_2.tfm",
    "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add1000_1.tfm", "data\\UI\\InGameGUI\\ZEP_INGAMEGUI_Add1000_2.tfm",
};
// The first pop-up of each paired amount, in the toggles' order.
constexpr struct {
    // The points awarded; ShowScorePopup looks for an exact match.
    int32_t amount;
    // Index in kPopupMovies of the pair's first movie. For 250 it is 12, so the pair is 12 and 13,
    // chosen by adding the amount's toggle of 0 or 1.
    size_t first;
} kPairs[] = {{20, 8}, {100, 10}, {250, 12}, {500, 14}, {1000, 16}};

// Shown one by one on the first update. The message bar is not in the list because Update shows or
// hides it by its own flag, and the pop-ups appear with their awards.
constexpr std::string_view kShownInOrder[] = {
    MovieNames::kHudBottomBar, MovieNames::kHudHeart, MovieNames::kHudTime, MovieNames::kHudPowerUp1,
    MovieNames::kHudPowerUp2, MovieNames::kHudPoints, MovieNames::kHudRadar, MovieNames::kCountDown,
};

// Highest place first, so index 0 is the millions and index 6 the units. BottomBarAndScore relies
// on this order when it fills the digits from the back.
constexpr std::string_view kScoreNames[7] = {
    "INGAMEGUI_POINTS_SCORE_MILLIONS", "INGAMEGUI_POINTS_SCORE_HUNDTHOUS", "INGAMEGUI_POINTS_SCORE_TENTHOUS",
    "INGAMEGUI_POINTS_SCORE_THOUSANDS", "INGAMEGUI_POINTS_SCORE_HUNDREDS", "INGAMEGUI_POINTS_SCORE_TENS",
    "INGAMEGUI_POINTS_SCORE_UNITS",
};

// Two-digit displays show 0..99; a value the strips cannot show is held at its end.
int32_t TwoDigits(int32_t value)
{
    return value < 0 ? 0 : value > 99 ? 99 : value;
}

// Reads the setting as text, handing the key's game default to the reader, and converts the
// leading digits, so "1024" becomes 1024.
int32_t SettingInt(const settings::Key& key)
{
    return std::atoi(IniFile::ReadString(kSettingsFile, key.section, key.name, key.gameDefault,
                                         settings::kGameBuffer).c_str());
}

}  // namespace

InGameGUI::InGameGUI()
{
    SetName("InGameGUI");
}

// The index must be below kPopups: 0 to 7 are the 10-point movies, 8 to 17 the pairs.
std::string_view InGameGUI::PopupMovie(size_t index)
{
    return kPopupMovies[index];
}

// Collects the copies of one element by asking the stage repeatedly with the same names. Slots
// past the requested number stay null, and Copies::Each skips null slots, so callers need no check
// for an element that was not found.
InGameGUI::Copies InGameGUI::Find(MovieStage& stage, std::string_view movie, std::string_view element, size_t copies)
{
    Copies found;
    // The stage remembers what it has handed out between calls, so each search begins with fresh
    // marks.
    stage.ResetFindMarks();
    // The second bound keeps a request for more than six copies inside the array.
    for (size_t i = 0; i < copies && i < found.shapes.size(); ++i)
        found.shapes[i] = stage.FindNextElement(movie, element);
    return found;
}

// Movies come first because FindElements searches inside them.
void InGameGUI::Load(const EngineServices& services)
{
    MovieStage& stage = services.movies;
    for (const MovieFile& movie : kMovies)
        stage.LoadMovie(movie.name, movie.file, services.textures, services.sounds, services.input);
    for (size_t i = 0; i < kPopups; ++i)
        stage.LoadMovie(kPopupMovies[i], kPopupFiles[i], services.textures, services.sounds, services.input);
    for (const MovieFile& movie : kLaterMovies)
        stage.LoadMovie(movie.name, movie.file, services.textures, services.sounds, services.input);
    FindElements(stage);

    // CreateSound gives the id, but the two calls after it take none and work on the current
    // sound. Each sound therefore has to be set up completely before the next one is created.
    m_clockTick = services.sounds.CreateSound(1);
    services.sounds.LoadCurrentAs("data\\Sound\\GUI\\ClockTick.ogg", "ClockTick");
    services.sounds.SetCurrentPlayMode(1);
    m_minuteTick = services.sounds.CreateSound(1);
    services.sounds.LoadCurrentAs("data\\Sound\\GUI\\MinuteTick.ogg", "MinuteTick");
    services.sounds.SetCurrentPlayMode(1);

    m_cursorIdle.Start();
    m_screenWidth = SettingInt(settings::kWidth);
    m_screenHeight = SettingInt(settings::kHeight);
    // Every mark set: the first acting update draws everything.
    m_marks = Marks{true, true, true, true, true, true, true, true, true, true, true, true, true, true};
}

// Needs the movies loaded. Most elements are looked up twice over, the bottom bar and score digits
// six times, and each pop-up's animation once. The cursor is missing here because Load does not
// load its movie; FirstUpdate finds it.
void InGameGUI::FindElements(MovieStage& stage)
{
    m_messageText = Find(stage, MovieNames::kHudMessage, "INGAMEGUI_MESSAGE_TEXT", 2);
    m_heart = Find(stage, MovieNames::kHudHeart, "INGAMEGUI_HEART_HEART", 2);
    m_dial = Find(stage, MovieNames::kHudHeart, "INGAMEGUI_HEART_DIAL", 2);
    m_livesDigit = Find(stage, MovieNames::kHudHeart, "INGAMEGUI_HEART_LIVES", 2);
    const std::string_view time = MovieNames::kHudTime;
    m_secondHand = Find(stage, time, "INGAMEGUI_TIME_SECONDS", 2);
    m_secondUnits = Find(stage, time, "INGAMEGUI_TIME_LCD_SECONDUNITS", 2);
    m_secondTens = Find(stage, time, "INGAMEGUI_TIME_LCD_SECONDTENS", 2);
    m_minuteHand = Find(stage, time, "INGAMEGUI_TIME_HAND", 2);
    m_minuteUnits = Find(stage, time, "INGAMEGUI_TIME_LCD_MINUTEUNITS", 2);
    m_minuteTens = Find(stage, time, "INGAMEGUI_TIME_LCD_MINUTETENS", 2);
    m_bonusMinuteTens = Find(stage, time, "INGAMEGUI_TIME_LCD_BONUSMINUTETENS", 2);
    m_bonusMinuteUnits = Find(stage, time, "INGAMEGUI_TIME_LCD_BONUSMINUTEUNITS", 2);
    m_bonusSecondTens = Find(stage, time, "INGAMEGUI_TIME_LCD_BONUSSECONDTENS", 2);
    m_bonusSecondUnits = Find(stage, time, "INGAMEGUI_TIME_LCD_BONUSSECONDUNITS", 2);
    m_pu1Back = Find(stage, MovieNames::kHudPowerUp1, "INGAMEGUI_PU1_BACK", 2);
    m_pu1Timer = Find(stage, MovieNames::kHudPowerUp1, "INGAMEGUI_PU1_TIMER", 2);
    m_pu1Icon = Find(stage, MovieNames::kHudPowerUp1, "INGAMEGUI_PU1_ICON", 2);
    m_pu2Back = Find(stage, MovieNames::kHudPowerUp2, "INGAMEGUI_PU2_BACK", 2);
    m_pu2Timer = Find(stage, MovieNames::kHudPowerUp2, "INGAMEGUI_PU2_TIMER", 2);
    m_pu2Icon = Find(stage, MovieNames::kHudPowerUp2, "INGAMEGUI_PU2_ICON", 2);
    m_pu2X = Find(stage, MovieNames::kHudPowerUp2, "INGAMEGUI_PU2_X", 2);
    m_pu2CountTens = Find(stage, MovieNames::kHudPowerUp2, "INGAMEGUI_PU2_COUNTTENS", 2);
    m_pu2CountUnits = Find(stage, MovieNames::kHudPowerUp2, "INGAMEGUI_PU2_COUNTUNITS", 2);
    const std::string_view bar = MovieNames::kHudBottomBar;
    m_savedTens = Find(stage, bar, "INGAMEGUI_BB_WUMPSAVEDTENS", 6);
    m_savedUnits = Find(stage, bar, "INGAMEGUI_BB_WUMPSAVEDUNITS", 6);
    m_totalTens = Find(stage, bar, "INGAMEGUI_BB_WUMPTOTALTENS", 6);
    m_totalUnits = Find(stage, bar, "INGAMEGUI_BB_WUMPTOTALUNITS", 6);
    for (size_t i = 0; i < m_scoreDigits.size(); ++i)
        m_scoreDigits[i] = Find(stage, MovieNames::kHudPoints, kScoreNames[i], 6);
    for (size_t i = 0; i < kPopups; ++i)
        m_popups[i].anim = Find(stage, kPopupMovies[i], "POINTS_ANIM", 1).shapes[0];
}

// Forgets the elements without deleting them, as the stage owns them.
void InGameGUI::Unload(const EngineServices& services)
{
    for (Copies* copies : {&m_messageText, &m_heart, &m_dial, &m_livesDigit, &m_secondHand, &m_secondUnits,
                           &m_secondTens, &m_minuteHand, &m_minuteUnits, &m_minuteTens, &m_bonusMinuteTens,
                           &m_bonusMinuteUnits, &m_bonusSecondTens, &m_bonusSecondUnits, &m_pu1Back, &m_pu1Timer,
                           &m_pu1Icon, &m_pu2Back, &m_pu2Timer, &m_pu2Icon, &m_pu2X, &m_pu2CountTens,
                           &m_pu2CountUnits, &m_savedTens, &m_savedUnits, &m_totalTens, &m_totalUnits, &m_cursor})
        *copies = Copies{};
    for (Copies& digit : m_scoreDigits)
        digit = Copies{};
    for (Popup& popup : m_popups)
        popup.anim = nullptr;
    // Both sounds are stopped before either is released. An id of 0 stands for no sound, which
    // also makes a second Unload pass over them.
    for (int32_t* id : {&m_clockTick, &m_minuteTick})
        if (*id != 0)
            services.sounds.StopSound(*id);
    for (int32_t* id : {&m_clockTick, &m_minuteTick}) {
        if (*id != 0)
            services.sounds.ReleaseSound(*id);
        *id = 0;
    }
}

// Writes the text to the elements at once, but the bar itself appears or disappears at the next
// acting update. Called before Load it finds no elements, so the text is merely stored. An empty
// text hides the bar.
void InGameGUI::SetMessage(std::string_view text)
{
    // Longer text is cut: of 130 characters the first 127 are kept.
    m_message.assign(text.substr(0, kMessageCapacity));
    m_messageText.Each([&](tfShape& shape) {
        if (tfMultiLineText* lines = shape.AsMultiLineText())
            lines->SetText(m_message);
    });
    SetMessageShown(!m_message.empty());
}

// Runs once, before the first drawing, for the work that needs movies Load does not load itself,
// such as the cursor.
void InGameGUI::FirstUpdate(const EngineServices& services)
{
    MovieStage& stage = services.movies;
    stage.HideMovie(MovieNames::kCursor);
    for (std::string_view movie : kShownInOrder)
        stage.ShowMovie(movie);
    m_cursor = Find(stage, MovieNames::kCursor, "CURSOR", 2);
    // Mouse pixels are scaled to a picture 800 wide and 600 high: on a screen 1024 wide the
    // divisor is 1.28, so pixel 512 becomes 400. Current and previous position start equal, so the
    // first Cursor call sees no movement.
    m_cursorX = m_previousCursorX = services.input.GetMouseX() / (m_screenWidth * 0.00125f);
    m_cursorY = m_previousCursorY = services.input.GetMouseY() / (m_screenHeight * 0.0016666667f);
    // Counts as already faded, so the idle time does not start a fade before the cursor has moved
    // or a button is held.
    m_cursorFaded = true;
    m_firstUpdate = false;
}

void InGameGUI::Update(const EngineServices& services)
{
    if (m_firstUpdate)
        FirstUpdate(services);
    // The flag starts true, so the first call acts and leaves it false; the second sets it back to
    // true and returns, and the third acts again.
    if (!m_updateParity) {
        m_updateParity = true;
        return;
    }
    Cursor(services);
    if (m_messageShown)
        services.movies.ShowMovie(MovieNames::kHudMessage);
    else
        services.movies.HideMovie(MovieNames::kHudMessage);
    Heart(services.frameRate.GetFPS());
    // Full health of 100 gives 0 degrees, 50 gives -67.5 and 0 gives -135.
    if (m_marks.dial)
        m_dial.Each([&](tfShape& s) { s.SetRotation(0.0f, (m_health - 100.0f) * 1.35f, 0.0f); });
    if (m_marks.lives) {
        m_marks.lives = false;
        // There is a single digit for the lives, so 12 shows as 9 and a negative count as 0.
        const int32_t lives = std::clamp<int32_t>(m_lives, 0, 9);
        m_livesDigit.Each([&](tfShape& s) { HudDigits::Show(&s, Strip::Lives, lives); });
    }
    if (m_marks.clock)
        Clock(services);
    if (m_marks.bonusClock)
        BonusClock();
    PowerUps();
    BottomBarAndScore();
    ExpirePopups(services.movies);
    m_updateParity = false;
}

// Fades the cursor when it rests and restores it on movement or a held button. Movement is judged
// from the positions kept by the previous calls, before the new position is set, so it is noticed
// one acting update later.
void InGameGUI::Cursor(const EngineServices& services)
{
    const auto colour = [this](float alpha) {
        m_cursorAlpha = alpha;
        m_cursor.Each([alpha](tfShape& s) { s.SetFillColour(1.0f, 1.0f, 1.0f, alpha); });
    };
    if (m_cursorX == m_previousCursorX && m_cursorY == m_previousCursorY) {
        const double idle = m_cursorIdle.ElapsedMs();
        if (!m_cursorFaded && idle > 2000.0) {
            // The fade starts after 2 seconds of rest and takes 2 more: at 3000 ms alpha is 0.5,
            // at 4000 ms it is 0. The flag then stops further colour writes until the cursor
            // wakes.
            const float alpha = 1.0f - static_cast<float>(idle - 2000.0) * 0.0005f;
            colour(alpha);
            if (alpha <= 0.0f)
                m_cursorFaded = true;
        }
    } else {
        m_cursorIdle.Restart();
        m_cursorFaded = false;
        colour(1.0f);
    }
    // A held button counts as activity even when the mouse rests. Coming after the idle test, it
    // overrides a fade step made in the same call. One held button is enough, hence the break.
    for (int button : {1, 3, 2}) {
        if (services.input.IsMouseButtonDown(button)) {
            m_cursorIdle.Restart();
            m_cursorFaded = false;
            colour(1.0f);
            break;
        }
    }
    m_previousCursorX = m_cursorX;
    m_previousCursorY = m_cursorY;
    const float x = services.input.GetMouseX() / (m_screenWidth * 0.00125f);
    // The mouse counts down from the top, the elements up from the bottom: on a screen 600 high,
    // mouse row 150 becomes 450.
    const float y = 600.0f - services.input.GetMouseY() / (m_screenHeight * 0.0016666667f);
    m_cursor.Each([&](tfShape& s) {
        s.SetPositionComponent(0, x);
        s.SetPositionComponent(1, y);
    });
    if (m_cursor.shapes[0])
        m_cursorX = m_cursor.shapes[0]->X();
    if (m_cursor.shapes[1])
        m_cursorY = m_cursor.shapes[1]->Y();
}

// Makes the heart beat faster as health falls, by advancing the phase further per call.
void InGameGUI::Heart(float fps)
{
    // The phase stays between 0 and pi, where the sine is 0 to 1, so the size swings between 70
    // and 80.
    const float size = (std::sin(m_heartPhase) * 0.125f + 0.875f) * 80.0f;
    m_heart.Each([size](tfShape& s) {
        s.SetWidth(size);
        s.SetHeight(size);
    });
    // At 60 frames per second, full health adds pi/80 per call, so a beat takes 80 calls; at zero
    // health it adds pi/20 and takes 20.
    m_heartPhase += ((2.25f - m_health * 0.01f * 2.25f) + 0.75f) * Angles::kPi / fps;
    // The sine is 0 at both ends of the range, so taking off pi does not make the size jump. The
    // remainder is kept to hold the rhythm.
    if (m_heartPhase > Angles::kPi)
        m_heartPhase -= Angles::kPi;
}

// Splits the time into minutes and seconds and redraws each part when it differs from what is
// shown: 125000 ms gives 2 and 5. The shown values start at 999999999, which no result can equal,
// so the first call draws both.
void InGameGUI::Clock(const EngineServices& services)
{
    // A negative time (after a lost level) shows zero; more than 99 minutes shows 99.
    const int32_t s = std::max(m_timeLeftMs, 0) / 1000;
    m_minutes = s / 60;
    m_seconds = s % 60;
    if (m_seconds != m_secondsShown) {
        // Six degrees per second make a full turn in 60; 5 seconds give -30.
        m_secondHand.Each([&](tfShape& e) { e.SetRotation(0.0f, m_seconds * -6.0f, 0.0f); });
        m_secondUnits.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::Clock, m_seconds % 10); });
        m_secondTens.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::Clock, m_seconds / 10); });
        services.sounds.PlaySound(m_clockTick);
        services.sounds.SetSoundVolumeByName("ClockTick", 25.0f);
        m_secondsShown = m_seconds;
    }
    if (m_minutes != m_minutesShown) {
        // The dial covers 30 minutes, from 112.5 degrees at 0 to -22.5 at 30. Longer times leave
        // the hand at the 30-minute end and make no minute tick.
        if (m_minutes < 31) {
            m_minuteHand.Each([&](tfShape& e) { e.SetRotation(0.0f, 112.5f - m_minutes * 4.5f, 0.0f); });
            services.sounds.PlaySound(m_minuteTick);
            services.sounds.SetSoundVolumeByName("MinuteTick", 66.0f);
        } else {
            m_minuteHand.Each([](tfShape& e) { e.SetRotation(0.0f, -22.5f, 0.0f); });
        }
        const int32_t shown = TwoDigits(m_minutes);
        m_minuteUnits.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::Clock, shown % 10); });
        m_minuteTens.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::Clock, shown / 10); });
        // Keeps the real minutes, not the two-digit value, because the comparison above uses the
        // real ones.
        m_minutesShown = m_minutes;
    }
}

// Works like Clock with its own stored values, but has digits alone: no hands and no ticks.
void InGameGUI::BonusClock()
{
    const int32_t s = std::max(m_bonusLeftMs, 0) / 1000;
    m_bonusMinutes = s / 60;
    m_bonusSeconds = s % 60;
    if (m_bonusSeconds != m_bonusSecondsShown) {
        m_bonusSecondUnits.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::BonusClock, m_bonusSeconds % 10); });
        m_bonusSecondTens.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::BonusClock, m_bonusSeconds / 10); });
        m_bonusSecondsShown = m_bonusSeconds;
    }
    if (m_bonusMinutes != m_bonusMinutesShown) {
        const int32_t shown = TwoDigits(m_bonusMinutes);
        m_bonusMinuteUnits.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::BonusClock, shown % 10); });
        m_bonusMinuteTens.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::BonusClock, shown / 10); });
        m_bonusMinutesShown = m_bonusMinutes;
    }
}

// Sets the look of the widget that power-up 2 and the health item share. When not shown, the icon
// stays visible but dark, while the background and the count become transparent.
void InGameGUI::Pu2Look(bool shown)
{
    const float back = shown ? 0.25f : 0.0f;
    const float grey = shown ? 1.0f : 0.33f;
    const float digits = shown ? 1.0f : 0.0f;
    m_pu2Back.Each([&](tfShape& e) { e.SetFillColour(1.0f, 1.0f, 1.0f, back); });
    // The bar is collapsed in both states, so TimerBar has to run after this to make it visible
    // again.
    m_pu2Timer.Each([](tfShape& e) { e.SetHeight(0.0f); });
    m_pu2Icon.Each([&](tfShape& e) { e.SetFillColour(grey, grey, grey, 1.0f); });
    for (Copies* copies : {&m_pu2X, &m_pu2CountTens, &m_pu2CountUnits})
        copies->Each([&](tfShape& e) { e.SetFillColour(1.0f, 1.0f, 1.0f, digits); });
}

// Draws the share that is left, where fraction is the share used up: 0 is a full bar and 1 an
// empty one. A timer at 5000 of 20000 ms gives 0.25, so the height is about 34.2 of 45.625.
void InGameGUI::TimerBar(float fraction)
{
    m_pu2Timer.Each([fraction](tfShape& e) {
        e.SetFillColour(1.0f, 1.0f, 1.0f, 0.9f);
        e.SetHeight(kTimerBarHeight - fraction * kTimerBarHeight);
        // The two corners at the far end of the texture move with the height, so the picture is
        // cropped instead of squashed.
        e.SetUVCoord(2, 1.0f, 1.0f - fraction);
        e.SetUVCoord(3, 0.0f, 1.0f - fraction);
    });
}

// The order matters because power-up 2 and the health item draw on the same elements. Health comes
// second, so when both are marked in one update, as after Load, its look and count are the ones
// that remain.
void InGameGUI::PowerUps()
{
    if (m_marks.pu2Shown) {
        m_marks.pu2Shown = false;
        Pu2Look(m_pu2Shown);
    }
    if (m_marks.pu2Count) {
        m_marks.pu2Count = false;
        const int32_t count = TwoDigits(m_pu2Count);
        m_pu2CountTens.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::PowerUpCount, count / 10); });
        m_pu2CountUnits.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::PowerUpCount, count % 10); });
    }
    // A timer of no length is already over.
    if (m_pu2TimerActive == 1)
        TimerBar(m_pu2TimerDuration > 0 ? static_cast<float>(m_pu2TimerElapsed) / m_pu2TimerDuration : 1.0f);
    if (m_marks.pu1Shown) {
        m_marks.pu1Shown = false;
        const float grey = m_pu1Shown ? 1.0f : 0.33f;
        m_pu1Back.Each([&](tfShape& e) { e.SetFillColour(1.0f, 1.0f, 1.0f, m_pu1Shown ? 0.25f : 0.0f); });
        // Power-up 1 has no countdown here: its bar is either full or gone.
        m_pu1Timer.Each([&](tfShape& e) { e.SetHeight(m_pu1Shown ? kTimerBarHeight : 0.0f); });
        m_pu1Icon.Each([&](tfShape& e) { e.SetFillColour(grey, grey, grey, 1.0f); });
    }
    if (m_marks.healthShown) {
        m_marks.healthShown = false;
        Pu2Look(m_healthShown);
    }
    // The bar empties as health is restored and is used up at 50 points: 20 restored gives 0.4,
    // which leaves 60 percent of the height.
    if (m_healthItemCounter > 0)
        TimerBar(m_healthRestored * 0.02f);
    if (m_marks.healthCount) {
        m_marks.healthCount = false;
        const int32_t count = TwoDigits(m_healthCount);
        m_pu2CountTens.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::PowerUpCount, count / 10); });
        m_pu2CountUnits.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::PowerUpCount, count % 10); });
    }
}

void InGameGUI::BottomBarAndScore()
{
    if (m_marks.bottomBar) {
        const int32_t saved = TwoDigits(m_saved);
        const int32_t total = TwoDigits(m_total);
        m_savedTens.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::BottomBar, saved / 10); });
        m_savedUnits.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::BottomBar, saved % 10); });
        m_totalTens.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::BottomBar, total / 10); });
        m_totalUnits.Each([&](tfShape& e) { HudDigits::Show(&e, Strip::BottomBar, total % 10); });
    }
    if (m_marks.score) {
        // Seven digits can show at most 9999999; a negative score shows as 0.
        int32_t rest = std::clamp(m_score, 0, 9999999);
        // Takes the digits from the units upwards, which is from the back of the array. For 1234
        // the places get 4, 3, 2 and 1, and the three highest get 0, so leading zeros are drawn.
        for (size_t i = m_scoreDigits.size(); i-- > 0;) {
            const int32_t digit = rest % 10;
            rest /= 10;
            m_scoreDigits[i].Each([&](tfShape& e) { HudDigits::Show(&e, Strip::Score, digit); });
        }
    }
}

// Runs on acting updates, so a pop-up goes at the first of these after its 1500 ms have passed.
// Clearing the flag keeps the movie from being hidden again on later updates.
void InGameGUI::ExpirePopups(MovieStage& stage)
{
    for (size_t i = 0; i < kPopups; ++i) {
        Popup& popup = m_popups[i];
        if (popup.active && popup.clock.ElapsedMs() > kPopupMs) {
            stage.HideMovie(kPopupMovies[i]);
            popup.active = false;
        }
    }
}

// The animation is restarted before the movie is shown, so that a pop-up used before begins at its
// start. A pop-up whose animation was not found is still shown and timed.
void InGameGUI::StartPopup(size_t index, MovieStage& stage)
{
    Popup& popup = m_popups[index];
    if (popup.anim)
        popup.anim->Restart();
    stage.ShowMovie(kPopupMovies[index]);
    popup.clock.Start();
    popup.active = true;
}

void InGameGUI::ShowScorePopup(int32_t amount, MovieStage& stage)
{
    if (amount == 10) {
        StartPopup(m_add10Index, stage);
        // Moves through the eight copies in turn, with 7 followed by 0, so quick awards of 10 can
        // be on screen together. The ninth reuses the first copy.
        m_add10Index = static_cast<uint8_t>((m_add10Index + 1) % 8);
        return;
    }
    for (size_t i = 0; i < std::size(kPairs); ++i) {
        if (kPairs[i].amount != amount)
            continue;
        // The pair's movies take turns: the first award of 250 starts index 12, the second 13, the
        // third 12 again. Each amount has its own toggle at the same index as in kPairs.
        StartPopup(kPairs[i].first + m_toggles[i], stage);
        m_toggles[i] ^= 1;
        return;
    }
}
