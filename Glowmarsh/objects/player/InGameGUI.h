#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Glowmarsh/core/GameObject.h"
#include "torvStatic/Runtime/Stopwatch.h"

class MovieStage;
class tfShape;

// The head-up display of a level: heart, health dial and lives, the clock and the
// bonus clock, the power-up widgets, the bottom bar, the score, the message bar, the
// cursor and the score pop-ups. All of it lives in UI movies: the HUD loads them,
// shows and hides them by name and changes the elements it found in them. The movie
// stage owns the movies and draws them; the HUD keeps plain references.
//
// Owned by the hero, which feeds it through the setters and updates it once a frame;
// it does its work on every second update. Setters only store and mark.
class InGameGUI final : public GameObject {
public:
    static constexpr size_t kMessageCapacity = 127;
    static constexpr size_t kPopups = 18;
    static constexpr float kTimerBarHeight = 45.625f;
    static constexpr double kPopupMs = 1500.0;
    // The death scene's titles, which the HUD loads with the level for the hero to show.
    static constexpr std::string_view kRestoreHealthMovie = "ZEP_DEATH_RESTOREHEALTH";
    static constexpr std::string_view kLifeLostMovie = "ZEP_DEATH_LIFELOST";
    static constexpr std::string_view kLifeRestoredMovie = "ZEP_DEATH_LIFERESTORED";

    InGameGUI();

    void Load(const EngineServices& services) override;
    void Update(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;

    void SetMessage(std::string_view text);
    void SetMessageShown(bool shown) { m_messageShown = shown; }
    void SetHealth(float health) { m_health = health; m_marks.dial = true; }
    void SetLives(int8_t lives) { m_lives = lives; m_marks.lives = true; }
    void SetTimeLeft(int32_t ms) { m_timeLeftMs = ms; m_marks.clock = true; }
    void SetBonusTimeLeft(int32_t ms) { m_bonusLeftMs = ms; m_marks.bonusClock = true; }
    void SetScore(int32_t score) { m_score = score; m_marks.score = true; }
    void SetWumpetsSaved(int32_t saved) { m_saved = saved; m_marks.bottomBar = true; }
    void SetWumpetsTotal(int32_t total) { m_total = total; m_marks.bottomBar = true; }
    void SetPowerUp1Shown(bool shown) { m_pu1Shown = shown; }
    void RefreshPowerUp1Shown() { m_marks.pu1Shown = true; }
    void SetPowerUp2Shown(bool shown) { m_pu2Shown = shown; }
    void RefreshPowerUp2Shown() { m_marks.pu2Shown = true; }
    void SetPowerUp2Count(int32_t count) { m_pu2Count = count; }
    void RefreshPowerUp2Count() { m_marks.pu2Count = true; }
    void SetPowerUp2TimerActive(int32_t active) { m_pu2TimerActive = active; }
    void SetPowerUp2TimerDuration(int32_t ms) { m_pu2TimerDuration = ms; }
    void SetPowerUp2TimerElapsed(int32_t ms) { m_pu2TimerElapsed = ms; }
    void SetHealthPowerUpShown(bool shown) { m_healthShown = shown; }
    void RefreshHealthPowerUpShown() { m_marks.healthShown = true; }
    void SetHealthPowerUpCount(int32_t count) { m_healthCount = count; }
    void RefreshHealthPowerUpCount() { m_marks.healthCount = true; }
    void SetHealthItemCounter(int32_t counter) { m_healthItemCounter = counter; }
    void SetHealthRestored(float restored) { m_healthRestored = restored; }
    void SetPowerUp4Shown(bool shown) { m_pu4Shown = shown; }
    void RefreshPowerUp4Shown() { m_marks.pu4Shown = true; }
    void SetPowerUp4Count(int32_t count) { m_pu4Count = count; }
    void RefreshPowerUp4Count() { m_marks.pu4Count = true; }
    // Awards of 10, 20, 100, 250, 500 and 1000 points pop up; others do not.
    void ShowScorePopup(int32_t amount, MovieStage& stage);

    const std::string& Message() const { return m_message; }
    bool IsMessageShown() const { return m_messageShown; }
    bool IsPopupActive(size_t index) const { return m_popups[index].active; }
    static std::string_view PopupMovie(size_t index);
    float CursorAlpha() const { return m_cursorAlpha; }
    float HeartPhase() const { return m_heartPhase; }

private:
    // Up to six copies of one element name in one movie.
    struct Copies {
        std::array<tfShape*, 6> shapes{};
        template <typename F>
        void Each(F&& f) const
        {
            for (tfShape* shape : shapes)
                if (shape)
                    f(*shape);
        }
    };
    struct Popup {
        tfShape* anim = nullptr;
        bool active = false;
        Stopwatch clock;
    };
    struct Marks {
        bool heart = true, dial = false, pu2Shown = false, pu2Count = false, pu1Shown = false;
        bool healthShown = false, healthCount = false, pu4Shown = false, pu4Count = false;
        bool bottomBar = false, score = false, lives = true, clock = false, bonusClock = false;
    };

    static Copies Find(MovieStage& stage, std::string_view movie, std::string_view element, size_t copies);
    void FindElements(MovieStage& stage);
    void FirstUpdate(const EngineServices& services);
    void Cursor(const EngineServices& services);
    void Heart(float fps);
    void Clock(const EngineServices& services);
    void BonusClock();
    void PowerUps();
    void Pu2Look(bool shown);
    void TimerBar(float fraction);
    void BottomBarAndScore();
    void ExpirePopups(MovieStage& stage);
    void StartPopup(size_t index, MovieStage& stage);

    bool m_messageShown = false;
    std::string m_message;
    bool m_pu2Shown = false, m_pu1Shown = false, m_healthShown = false, m_pu4Shown = false;
    int32_t m_pu2Count = 0;
    int32_t m_pu2TimerActive = 0;
    int32_t m_pu2TimerElapsed = 0, m_pu2TimerDuration = 0;
    int32_t m_healthCount = 0;
    int32_t m_healthItemCounter = 0;
    float m_healthRestored = 0.0f;
    int32_t m_pu4Count = 0;
    Marks m_marks;
    float m_heartPhase = 0.0f;
    int32_t m_timeLeftMs = 999999999, m_bonusLeftMs = 999999999;
    int32_t m_minutes = 0, m_minutesShown = 999999999, m_seconds = 0, m_secondsShown = 999999999;
    int32_t m_bonusMinutes = 0, m_bonusMinutesShown = 999999999, m_bonusSeconds = 0, m_bonusSecondsShown = 999999999;
    int32_t m_score = 0;
    int32_t m_saved = 0, m_total = 0;
    float m_health = 0.0f;
    uint8_t m_add10Index = 0;
    std::array<uint8_t, 5> m_toggles{};  // 20, 100, 250, 500, 1000
    std::array<Popup, kPopups> m_popups;
    int8_t m_lives = 0;
    int32_t m_clockTick = 0, m_minuteTick = 0;
    bool m_firstUpdate = true;
    int32_t m_screenWidth = 800, m_screenHeight = 600;
    float m_cursorX = 0, m_cursorY = 0, m_previousCursorX = 0, m_previousCursorY = 0;
    bool m_cursorFaded = false;
    float m_cursorAlpha = 1.0f;
    Stopwatch m_cursorIdle;
    bool m_updateParity = true;

    Copies m_messageText, m_heart, m_dial, m_livesDigit;
    Copies m_secondHand, m_secondUnits, m_secondTens, m_minuteHand, m_minuteUnits, m_minuteTens;
    Copies m_bonusMinuteTens, m_bonusMinuteUnits, m_bonusSecondTens, m_bonusSecondUnits;
    Copies m_pu1Back, m_pu1Timer, m_pu1Icon;
    Copies m_pu2Back, m_pu2Timer, m_pu2Icon, m_pu2X, m_pu2CountTens, m_pu2CountUnits;
    Copies m_savedTens, m_savedUnits, m_totalTens, m_totalUnits;
    std::array<Copies, 7> m_scoreDigits;
    Copies m_cursor;
};
