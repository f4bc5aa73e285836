#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Glowmarsh/objects/minigames/SequenceRules.h"
#include "Glowmarsh/objects/minigames/SequenceTable.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "torvStatic/Runtime/Stopwatch.h"

struct EngineServices;
class MovieStage;
class SoundManager;
class tfShape;

// The sequence game's board on the 800 x 600 screen: sixteen icon slots that scroll from
// x = 850 leftwards over the hit zone at 400, the grades a press gives them, the gauge
// (the bat's height, 228 at the start of an attempt, lost at 64, won at 392) with its
// marker, the time bar and the splash a press flashes. Every element stands twice in
// its movie and both copies are driven alike; a copy the movie lacks is passed over.
class SequenceBoard final {
public:
    static constexpr size_t kSlots = 16;
    static constexpr float kStartX = 850.0f;
    static constexpr float kRetireX = 190.0f;   // at or left of this an icon leaves
    static constexpr float kMissedX = 365.0f;   // left of this an ungraded icon is missed
    static constexpr float kFadeSpan = 175.0f;  // from kRetireX to kMissedX
    static constexpr float kGaugeStart = 228.0f;
    static constexpr float kGaugeLost = 64.0f;
    static constexpr float kGaugeWon = 392.0f;
    static constexpr size_t kIconImages = 11;  // codes 0 to 10; the blank has none

    // The movie of slot 0 to 15: "ZEP_PUZSEQ_ICON_01" to "..._16".
    static std::string IconMovie(size_t slot);

    struct Slot {
        int32_t code = 200;  // no icon yet
        bool active = false;
        bool judged = false;
        uint32_t gradedElements = 0;
        std::array<tfShape*, 2> elements{};  // borrowed from the level's movies
    };

    // What one play update goes by.
    struct Step {
        float fps = 60.0f;
        float speed = 100.0f;
        float spacing = 58.0f;
        float screenWidth = 800.0f;
        double playElapsedMs = 0.0;
        float timeLimitMs = 90000.0f;
        std::optional<SequenceIcon> press;  // the control held this update
    };

    SequenceBoard();

    void FindElements(MovieStage& movies);
    void Forget();
    void LoadSounds(const EngineServices& services);
    void ReleaseSounds(const EngineServices& services);
    void SetIconImages(const std::array<uint32_t, kIconImages>& glNames) { m_images = glNames; }

    // The start of an attempt: gauge, speed-up and fall back to their start, every icon
    // element back at x = 850, opaque and without outline.
    void LayOut(MovieStage& movies);
    // One update of play. `table` gives the icons in order; null draws each one live
    // among the enabled icons (never a blank), with a random extra delay.
    void Play(const Step& step, const SequenceRules& rules, SequenceTable* table, SoundManager& sounds);
    void PauseClocks(bool paused);

    float Gauge() const { return m_gauge; }
    float IconStep() const { return m_iconStep; }
    const Slot& SlotAt(size_t index) const { return m_slots.at(index); }

private:
    void Launch(const Step& step, const SequenceRules& rules, SequenceTable* table);
    void MoveSlot(Slot& slot, const Step& step, const SequenceRules& rules, SoundManager& sounds);
    void Grade(Slot& slot, tfShape& element, SequenceGrade grade, const Step& step, const SequenceRules& rules,
               SoundManager& sounds);
    void ShowTimeBar(const Step& step) const;
    void FlashSplash(bool pressed);

    std::array<Slot, kSlots> m_slots;
    std::array<tfShape*, 2> m_batMarker{};
    std::array<tfShape*, 2> m_timeBar{};
    std::array<tfShape*, 2> m_splash{};
    std::array<uint32_t, kIconImages> m_images{};
    std::array<PieceSound, kSequenceGradeCount> m_gradeSounds{};
    float m_gauge = kGaugeStart;
    float m_fallSpeed = 0.0f;
    float m_speedFactor = 1.0f;
    float m_iconStep = 100.0f;
    size_t m_nextSlot = 0;
    double m_launchDelayMs = 0.0;
    Stopwatch m_launchTimer;
    Stopwatch m_splashTimer;
    bool m_splashActive = false;
};
