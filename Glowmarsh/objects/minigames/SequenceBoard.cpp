/*
 * Runs the board of the icon game: launches icons into slots in turn, scrolls them left, grades
 * presses and misses, and moves the gauge with its marker, the time bar and the splash.
 * FindElements must have fetched the movie elements before anything shows, and LayOut puts them at
 * their start for an attempt. After that one Play per update does the rest, launching first, then
 * moving and grading each active slot. The gauge is the shared result: it sinks by a growing
 * amount per update, and the grades change it.
 */
#include "Glowmarsh/objects/minigames/SequenceBoard.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "Base/Content/MiniGameContent.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"

namespace {

constexpr float kGradeVolume = 50.0f;
// At a screen width of 800 this gives a thickness of 1, which the grade's own factor then scales.
constexpr float kThicknessPerWidth = 0.00125f;
constexpr int kLineNone = 0;
constexpr int kLineSolid = 1;
constexpr int kLiveDrawRange = 11;      // every icon but the blank
constexpr int kLiveExtraDelayMs = 500;  // a live draw waits up to this much longer
// The time bar: 512 wide, narrowed from both sides as the time runs out, reaching its
// narrowest at 1.3 times the limit.
constexpr float kBarWidth = 512.0f;
constexpr float kBarStretch = 1.3f;
constexpr float kBarCut = 0.18359375f;
constexpr float kBarEdgeU = 0.091796875f;
// The splash: opaque for 200 ms, then fading out until 500 ms.
constexpr double kSplashOpaqueMs = 200.0;
constexpr double kSplashEndMs = 500.0;
constexpr double kSplashFadeMs = kSplashEndMs - kSplashOpaqueMs;

constexpr std::string_view kBatMovie = MiniGameContent::Sequence::kBatMovie.name;
constexpr std::string_view kTimeMovie = MiniGameContent::Sequence::kTimeMovie.name;
constexpr std::string_view kSplashMovie = MiniGameContent::Sequence::kSplashMovie.name;

constexpr const auto& kGradeFiles = MiniGameContent::SoundFile::kGrades;
static_assert(kGradeFiles.size() == kSequenceGradeCount, "a sound for every grade");

// The marks make the second search go on from the first, so the two results are different copies.
// Without the reset, marks left by an earlier search could hide them. A copy that isn't found is
// null.
std::array<tfShape*, 2> FindBoth(MovieStage& movies, std::string_view movie, std::string_view element)
{
    movies.ResetFindMarks();
    tfShape* first = movies.FindNextElement(movie, element);
    return {first, movies.FindNextElement(movie, element)};
}

std::string IconElement(size_t slot)
{
    char name[32];
    std::snprintf(name, sizeof name, "PUZSEQ_ICON_%02zu_RECT", slot + 1);
    return name;
}

void SetAlphas(tfShape& element, float alpha)
{
    element.SetFillComponent(3, alpha);
    element.SetLineComponent(3, alpha);
}

// SetPosition takes the whole placement, so depth and alignment are handed back as they are.
void MoveTo(tfShape& element, float x, float y)
{
    element.SetPosition(0, x, y, element.Z(), element.Alignment());
}

void Reset(tfShape& element)
{
    MoveTo(element, SequenceBoard::kStartX, element.Y());
    SetAlphas(element, 1.0f);
    element.SetLineStyle(kLineNone);
}

// Depends on the order of SequenceIcon: the codes up to Unhappy count as missed when they pass
// ungraded.
bool IsMissable(int32_t code)
{
    return code <= static_cast<int32_t>(SequenceIcon::Unhappy);
}

// Also the bounds check for m_images, since the blank and the starting code 200 have no image.
bool IsShown(int32_t code)
{
    return code < static_cast<int32_t>(SequenceIcon::Blank);
}

}  // namespace

std::string SequenceBoard::IconMovie(size_t slot)
{
    char name[32];
    std::snprintf(name, sizeof name, "ZEP_PUZSEQ_ICON_%02zu", slot + 1);
    return name;
}

SequenceBoard::SequenceBoard()
{
    // The delay starts at 0, so the first Play after this, with any time elapsed, launches an
    // icon.
    m_launchTimer.Start();
}

void SequenceBoard::FindElements(MovieStage& movies)
{
    for (size_t i = 0; i < kSlots; ++i)
        m_slots[i].elements = FindBoth(movies, IconMovie(i), IconElement(i));
    m_batMarker = FindBoth(movies, kBatMovie, "PUZSEQ_BAT_BAT");
    m_timeBar = FindBoth(movies, kTimeMovie, "PUZSEQ_TIME_BAR");
    m_splash = FindBoth(movies, kSplashMovie, "PUZSEQ_SPLASH");
}

// The pointers belong to the movies, so they must be dropped before the movies go. With null
// elements Play still runs, but moves and grades nothing.
void SequenceBoard::Forget()
{
    for (Slot& slot : m_slots)
        slot.elements = {};
    m_batMarker = {};
    m_timeBar = {};
    m_splash = {};
}

void SequenceBoard::LoadSounds(const EngineServices& services)
{
    // The grade's number picks both its look and its file, so kGradeFiles must follow the enum's
    // order; the static_assert checks only the count.
    for (size_t i = 0; i < kSequenceGradeCount; ++i)
        m_gradeSounds[i].Load(services, SequenceRules::Look(static_cast<SequenceGrade>(i)).sound, kGradeFiles[i],
                              PieceSound::kPlayOnce);
}

void SequenceBoard::ReleaseSounds(const EngineServices& services)
{
    for (PieceSound& sound : m_gradeSounds) {
        sound.Stop(services.sounds);
        sound.Release(services);
    }
}

void SequenceBoard::LayOut(MovieStage& movies)
{
    m_gauge = kGaugeStart;
    m_speedFactor = 1.0f;
    m_fallSpeed = 0.0f;
    // Every element of each slot's name, not only the two the slot drives.
    for (size_t i = 0; i < kSlots; ++i) {
        m_slots[i].active = false;
        m_slots[i].judged = false;
        const std::string movie = IconMovie(i);
        const std::string element = IconElement(i);
        movies.ResetFindMarks();
        // Each element found is marked, so the loop walks through all of that name and ends on
        // null.
        while (tfShape* found = movies.FindNextElement(movie, element))
            Reset(*found);
    }
}

// Without this, time spent paused would count towards the next launch, and an icon would follow
// too closely on the one before.
void SequenceBoard::PauseClocks(bool paused)
{
    if (paused)
        m_launchTimer.Pause();
    else
        m_launchTimer.Resume();
}

void SequenceBoard::Play(const Step& step, const SequenceRules& rules, SequenceTable* table, SoundManager& sounds)
{
    m_speedFactor += rules.speedFactorRate / step.fps;
    // Distance per update: speed 100 at 60 fps and factor 1 moves an icon about 1.67. The factor
    // grows by speedFactorRate per second of play.
    m_iconStep = step.speed / step.fps * m_speedFactor;
    // m_fallSpeed is a drop per update, not per second, and it builds up over the attempt until
    // LayOut clears it.
    m_fallSpeed += rules.fallAcceleration / step.fps;
    m_gauge -= m_fallSpeed;

    if (m_launchTimer.ElapsedMs() > m_launchDelayMs)
        Launch(step, rules, table);
    ShowTimeBar(step);
    FlashSplash(step.press.has_value());
    for (Slot& slot : m_slots)
        if (slot.active && slot.elements[0])
            MoveSlot(slot, step, rules, sounds);
    // Comes after the slots so that the marker shows the gauge with this update's grades included.
    for (tfShape* marker : m_batMarker)
        if (marker)
            MoveTo(*marker, marker->X(), m_gauge);
}

void SequenceBoard::Launch(const Step& step, const SequenceRules& rules, SequenceTable* table)
{
    // Slots are reused in turn without asking whether the old icon has left, and the element isn't
    // moved here; it must already be back at 850. An icon travels 660, from 850 to 190, and
    // sixteen launches at a spacing of 58 cover 928, so the slot is free again by then.
    Slot& slot = m_slots[m_nextSlot];
    slot.active = true;
    slot.judged = false;
    if (table) {
        slot.code = static_cast<int32_t>(table->Next());
    } else {
        // Draws again until an enabled code comes up, so at least one of codes 0 to 10 must be
        // enabled or the loop doesn't end.
        int code = std::rand() % kLiveDrawRange;
        while (!rules.enabled[static_cast<size_t>(code)])
            code = std::rand() % kLiveDrawRange;
        slot.code = code;
    }
    if (IsShown(slot.code))
        for (tfShape* element : slot.elements)
            if (element)
                element->SetGlTexture(m_images[static_cast<size_t>(slot.code)]);
    m_nextSlot = (m_nextSlot + 1) % kSlots;
    // Without a speed nothing moves, and nothing more is launched.
    m_launchDelayMs = step.speed > 0.0f ? step.spacing / step.speed * 1000.0
                                        : std::numeric_limits<double>::infinity();
    // With spacing 58 and speed 100 the delay is 580 ms, and a live draw adds 0 to 499. The speed
    // factor isn't part of it, so icons spread apart as play speeds up. An infinite delay stays
    // infinite.
    if (!table)
        m_launchDelayMs += std::rand() % kLiveExtraDelayMs;
    m_launchTimer.Restart();
}

// Handles the two copies one after the other. The slot counts as judged only when both have been
// graded, so that the second copy gets its outline and grade too.
void SequenceBoard::MoveSlot(Slot& slot, const Step& step, const SequenceRules& rules, SoundManager& sounds)
{
    for (tfShape* element : slot.elements) {
        if (!element)
            continue;
        // All tests below use the position before this update's move.
        const float x = element->X();
        MoveTo(*element, x - m_iconStep, element->Y());
        const bool pressedItsControl = step.press && static_cast<int32_t>(*step.press) == slot.code;
        if (pressedItsControl && !slot.judged && IsShown(slot.code)) {
            // The right control pressed outside every grade window costs nothing; it only clears
            // the outline.
            if (const std::optional<SequenceGrade> grade = rules.GradeAt(x))
                Grade(slot, *element, *grade, step, rules, sounds);
            else
                element->SetLineStyle(kLineNone);
        } else if (slot.code == static_cast<int32_t>(SequenceIcon::Doom) && SequenceRules::kDoomWindow.Holds(x) &&
                   step.press && !slot.judged) {
            // Reached when a control is held while a Doom icon is inside its window, whichever
            // control it is.
            Grade(slot, *element, SequenceGrade::Doom, step, rules, sounds);
        }
        // A press grades both copies in one pass, so this holds at the second copy. A miss is
        // graded further down, so it is noticed here on the next update.
        if (slot.gradedElements > 1) {
            slot.judged = true;
            slot.gradedElements = 0;
        }
        // Opacity falls evenly over this stretch: 1 at 365, 0.5 at 277.5, 0 at 190.
        const bool fading = kRetireX < x && x < kMissedX;
        if (fading && !slot.judged && IsMissable(slot.code)) {
            SetAlphas(*element, (x - kRetireX) / kFadeSpan);
            Grade(slot, *element, SequenceGrade::No, step, rules, sounds);
        } else if (fading && IsShown(slot.code)) {
            SetAlphas(*element, (x - kRetireX) / kFadeSpan);
        } else if (x <= kRetireX) {
            // The loop must go on after this, because the second copy has to be reset as well for
            // the slot's next launch.
            slot.active = false;
            slot.judged = false;
            Reset(*element);
        } else if (slot.code == static_cast<int32_t>(SequenceIcon::Blank)) {
            // A blank takes up a slot and its spacing like any icon but is kept invisible; Reset
            // makes the element opaque again when it leaves.
            SetAlphas(*element, 0.0f);
        }
    }
}

void SequenceBoard::Grade(Slot& slot, tfShape& element, SequenceGrade grade, const Step& step,
                          const SequenceRules& rules, SoundManager& sounds)
{
    const SequenceGradeLook& look = SequenceRules::Look(grade);
    element.SetLineStyle(kLineSolid);
    element.SetLineThickness(step.screenWidth * kThicknessPerWidth * look.thicknessFactor);
    element.SetLineComponent(0, look.r);
    element.SetLineComponent(1, look.g);
    element.SetLineComponent(2, look.b);
    element.SetLineComponent(3, look.a);
    ++slot.gradedElements;
    // Applied once per copy, so an icon with both copies moves the gauge by twice the value in the
    // table.
    m_gauge += rules.gaugeChanges[static_cast<size_t>(grade)];
    m_gradeSounds[static_cast<size_t>(grade)].Play(sounds, kGradeVolume);
}

void SequenceBoard::ShowTimeBar(const Step& step) const
{
    const double r = step.timeLimitMs > 0.0f ? step.playElapsedMs / (kBarStretch * step.timeLimitMs) : 1.0;
    const float used = static_cast<float>(r);
    // The texture is cut by the same share as the width, so the picture is cropped, not squeezed.
    // At the limit itself used is about 0.77, the bar about 24 wide, and u runs from about 0.476
    // to 0.524.
    const float u0 = used / 2.0f + kBarEdgeU;
    const float u1 = 1.0f - used / 2.0f - kBarEdgeU;
    for (tfShape* bar : m_timeBar) {
        if (!bar)
            continue;
        bar->SetWidth(kBarWidth - (used + kBarCut) * kBarWidth);
        bar->SetUVCoord(0, u0, 0.0f);
        bar->SetUVCoord(1, u1, 0.0f);
        bar->SetUVCoord(2, u1, 1.0f);
        bar->SetUVCoord(3, u0, 1.0f);
    }
}

void SequenceBoard::FlashSplash(bool pressed)
{
    // A held control restarts the timer on every update, so the splash stays opaque until release
    // and fades from there.
    if (pressed) {
        for (tfShape* splash : m_splash)
            if (splash)
                splash->SetFillComponent(3, 0.0f);
        m_splashActive = true;
        m_splashTimer.Restart();
    }
    if (!m_splashActive)
        return;
    // Up to 200 ms the alpha is 1 or more; then it falls from 1 at 200 ms through 0.5 at 350 ms
    // towards 0 at 500 ms.
    const double e = m_splashTimer.ElapsedMs();
    if (e >= kSplashEndMs) {
        m_splashActive = false;
        return;
    }
    // Above 1 draws fully opaque, as does the very moment of the press.
    const double alpha = e < kSplashOpaqueMs ? (e > 0.0 ? kSplashOpaqueMs / e : 1.0) : (kSplashEndMs - e) / kSplashFadeMs;
    for (tfShape* splash : m_splash)
        if (splash)
            splash->SetFillComponent(3, static_cast<float>(alpha));
}
