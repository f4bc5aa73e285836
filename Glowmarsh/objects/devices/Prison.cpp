/*
 * Runs a cage of Wumpets that is either opened in time or sprung by its trap. Messages only raise
 * request flags; Update turns them into states through ApplyRequests and SetPrisonState, then
 * UpdatePiece advances the countdown, trap, gate and digits. Starting and finishing are separate:
 * Free and TimeOut set the gate or trap going, and only later do RunGate and KillPrisoners set
 * m_freed or m_killed and tell the hero. Whichever starts first blocks the other. Drawing and the
 * prisoners' own behaviour are left to m_view and m_prisoners.
 */
#include "Glowmarsh/objects/devices/Prison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Base/Content/DeviceContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/Frustum.h"

namespace {

constexpr float kPrisonVisibilityRadius = 10.0f;
constexpr float kPrisonVolume = 50.0f;
constexpr float kHeroRadius = 1.28925f;
// Widens the box on x and z, so the prisoners react to a hero well before it reaches the cage.
constexpr float kNearMargin = 50.0f;
constexpr float kCornerReach = 3.41425f;
constexpr float kBladeRest = 0.5f;
constexpr float kBladeKillHeight = 1.5f;
constexpr float kBladeTopSpeed = 1500.0f;
// Blade cages play their gate up to this frame instead of the end frame their models give.
constexpr int32_t kBladeGateEnd = 25;
constexpr int32_t kLockedBillboard = 1;
constexpr std::string_view kGateSoundName = "Prison11GateOpen";

std::string LostMessage(int prisoners)
{
    return prisoners == 1 ? "Too late: a caged Wumpet is lost"
                          : "Too late: " + std::to_string(prisoners) + " caged Wumpets are lost";
}

}  // namespace

Prison::Prison() : LevelPiece(PieceTraits{.typeId = LevelTypeIds::kPrison, .onState = kIdleToo})
{
    SetVisibilityRadius(kPrisonVisibilityRadius);
}

void Prison::SetKind(uint8_t kind)
{
    m_kindNumber = kind;
    // Null for a number that names no cage. Load and the methods below test for that, and Load
    // reads the result, so the kind has to be set before it.
    m_kind = PrisonKinds::Find(kind);
}

void Prison::Load(const EngineServices& services)
{
    if (m_kind) {
        const PrisonKind& kind = *m_kind;
        m_view.LoadCage(services, kind);
        m_prisoners.Load(services, kind, m_position, m_heading);
        m_gateSound.Load(services, kGateSoundName, kind.gateSoundPath, PieceSound::kPlayOnce);
        if (!kind.trapSoundName.empty())
            m_trapSound.Load(services, kind.trapSoundName, kind.trapSoundPath, PieceSound::kPlayOnce);
        m_fanfare.Load(services, "FanfarePuzzleSolve", DeviceContent::kPuzzleSolvedFile,
                       PieceSound::kPlayOnce);
    } else {
        std::fprintf(stderr, "Prison: [%s] kind %d is no cage: it draws nothing and holds no Wumpets\n",
                     GetName().c_str(), m_kindNumber);
    }
    // The same box serves all kinds. Collide takes its heights from here but its width from the
    // kind's halfSize.
    m_boxMin = Vector3(-6.25f, -2.0f, -6.25f);
    m_boxMax = Vector3(6.25f, 2.5f, 6.25f);
    m_view.LoadDigits(services);
    m_mapIcon.Load(services, "Data\\UI\\Map\\Images\\GreenDot.png");
    // Gives the digits their full time before the first update.
    FormDigits();
}

// ---------------------------------------------------------------- states

void Prison::SetPrisonState(int32_t code, SoundManager& sounds)
{
    switch (code) {
    // Idle changes nothing: a countdown that is running goes on.
    case kIdle:
    case kIdleToo:
        break;
    case kCounting:
        m_prisonState = code;
        StartCountdown();
        break;
    case kTimedOut:
        m_prisonState = code;
        TimeOut(sounds);
        break;
    case kFreed:
        // Free comes before the state is stored because it returns at once when the state is
        // already kFreed; the other way round the gate would not open.
        Free(sounds);
        m_prisonState = code;
        break;
    default:  // a code from a record or a message that names no state
        break;
    }
}

void Prison::StartCountdown()
{
    if (m_killed || m_freed)
        return;
    m_countdownClock.Start();
    // Stays set from here on: FormDigits and DigitColour read the clock only once this is true.
    m_countdownStarted = true;
    m_counting = true;
    m_prisonState = kCounting;
}

void Prison::TimeOut(SoundManager& sounds)
{
    // Once its gate has begun to open the cage is as good as freed: a time-out arriving
    // with the free, or the frame after, must not kill the Wumpets the hero is counting.
    if (m_freed || m_freeStarted || !m_kind)
        return;
    // The other kinds have no trap: for them a time-out is only a state, and no Wumpet is lost.
    if (m_kind->IsSpikeOrCrusher() || m_kind->IsBladeCage()) {
        m_trapStarted = true;
        if (m_kind->IsBladeCage())
            m_bladeSpeed = 1.0f;
        m_view.Trap().Play(1, m_kind->models->trapEndFrame, KeyFramePart::kPlayForwardAndHold, m_kind->trapSpeed);
        m_trapSound.Play(sounds, kPrisonVolume);
    }
}

void Prison::Free(SoundManager& sounds)
{
    // Nor can a trap that has begun to fall be outrun by the gate.
    if (m_killed || m_trapStarted || m_prisonState == kFreed || !m_kind)
        return;
    m_freeStarted = true;
    // The main cage's two leaves are turned by RunGate; the other gates are key-frame models that
    // only need to be set playing. In both cases the Wumpets count as freed only when RunGate sees
    // the gate move.
    if (m_kind->IsMainCage()) {
        m_gateOpening = true;
    } else {
        const int32_t end = m_kind->IsBladeCage() ? kBladeGateEnd : m_kind->models->gateEndFrame;
        m_view.Gate().Play(1, end, KeyFramePart::kPlayForwardAndHold, m_kind->gateSpeed);
        // Blade cage gates also fade away, but UpdatePiece holds the fade back until m_freed is
        // set.
        m_gateFading = m_kind->IsBladeCage();
    }
    // The countdown stops where it was: the digits keep the time the cage was freed at.
    m_countdownClock.Pause();
    m_gateSound.Play(sounds, kPrisonVolume);
}

void Prison::AddSeconds(int32_t seconds)
{
    if (m_prisonState == kCounting)
        m_countdownMs += static_cast<float>(seconds) * 1000.0f;
}

// ---------------------------------------------------------------- messages

// The cage's states are its own: on and off ask for idle at the next update and, like
// 10000, set or clear only the flag.
void Prison::HandleReset()
{
    ClearOnFlag();
}

void Prison::HandleOn()
{
    // Only noted here, since a state change may need the sound manager, which ApplyRequests
    // receives at the next update.
    m_requestIdleToo = true;
    SetOnFlag();
}

void Prison::HandleOff()
{
    m_requestIdle = true;
    ClearOnFlag();
}

bool Prison::HandleClassMessage(const GameMessage& message)
{
    // The class's own messages are told apart by their distance from the base of its id block, so
    // the same cases serve wherever the block begins.
    switch (message.id - Block().Base()) {
    case kStartOffset: m_requestCounting = true; return true;
    case kTimeOutOffset: m_requestTimedOut = true; return true;
    case kFreeOffset: m_requestFreed = true; return true;
    default: return ForwardToManager(message);  // an id of the block it gives no meaning
    }
}

// Answers whether a message would still have an effect, without changing anything. Its conditions
// mirror the early returns in StartCountdown, TimeOut and Free, so a change to those belongs here
// too.
bool Prison::WouldAct(int32_t messageId) const
{
    const bool ending = m_killed || m_freed || m_freeStarted || m_trapStarted || !m_kind;
    if (Classify(messageId) != BlockMessage::ClassSpecific)
        return true;
    switch (messageId - Block().Base()) {
    case kStartOffset: return !m_killed && !m_freed;
    case kTimeOutOffset: return !ending && m_prisonState != kTimedOut;
    // The main cage has no trap: timed out, it can still be freed.
    case kFreeOffset: return !ending && (m_prisonState != kTimedOut || m_kind->IsMainCage());
    default: return true;
    }
}

void Prison::ApplyRequests(SoundManager& sounds)
{
    struct Request {
        // A reference to the member flag, so clearing it in the loop clears the request itself.
        bool& pending;
        int32_t code;
    };
    // The order decides between requests of one update. Freed stands before timed out: when both
    // are pending, Free sets m_freeStarted first and TimeOut then springs no trap.
    const Request order[] = {{m_requestIdle, kIdle},     {m_requestIdleToo, kIdleToo}, {m_requestCounting, kCounting},
                             {m_requestFreed, kFreed},    {m_requestTimedOut, kTimedOut}};
    for (const Request& request : order)
        if (request.pending) {
            request.pending = false;
            SetPrisonState(request.code, sounds);
        }
}

// ---------------------------------------------------------------- update

void Prison::AfterHeroLookup(const EngineServices&)
{
    // Needs the hero, so it waits for the lookup instead of happening in Load. A cage without a
    // kind adds no Wumpets.
    if (GetHero() && m_kind)
        GetHero()->AddWumpetsToLevelTotal(m_kind->prisoners);
    // The time spent loading the level does not count.
    if (m_counting)
        m_countdownClock.Start();
}

void Prison::PauseClocks(bool paused)
{
    if (paused)
        m_countdownClock.Pause();
    else if (!m_freed && m_prisonState != kFreed)
        m_countdownClock.Resume();
}

void Prison::Update(const EngineServices& services)
{
    // Render flips the parity after each pass, so this runs before the plain pass and is skipped
    // before the blended one.
    if (!ParitySet())
        return;
    const bool running = BeginUpdate(services);
    // Requests are taken even while the game is paused; the trap, gate and countdown wait for
    // UpdatePiece.
    ApplyRequests(services.sounds);
    // The prisoners go on breathing and gesturing while the game is paused.
    m_prisoners.Update(services);
    if (running)
        UpdatePiece(services);
}

void Prison::UpdatePiece(const EngineServices& services)
{
    StepMove(services);
    // Tested before the trap runs, so a cage whose time is up springs its trap in the same update.
    if (m_prisonState == kCounting && !m_killed && m_countdownClock.ElapsedMs() > m_countdownMs) {
        SetPrisonState(kTimedOut, services.sounds);
        m_counting = false;
    }
    if (m_prisonState == kTimedOut)
        RunTrap(services);
    RunGate(services);
    if (m_freed && m_gateFading) {
        // The gate loses half its opacity scale a second: at 30 frames a second, 0.5 / 30 or about
        // 0.017 a frame.
        m_gateAlpha -= 0.5f / services.frameRate.GetFPS();
        if (m_gateAlpha <= 0.0f) {
            m_gateAlpha = 0.0f;
            m_gateFading = false;
        }
    }
    m_prisoners.RunWalkOut(m_position, m_heading);
    FormDigits();
}

void Prison::RunTrap(const EngineServices& services)
{
    if (!m_kind || !m_trapStarted)
        return;
    if (m_kind->IsSpikeOrCrusher()) {
        // A cage without its trap model kills at once.
        const KeyFramePart& trap = m_view.Trap();
        // The Wumpets die when the trap's animation reaches the kind's kill frame, not when the
        // time runs out.
        if (!m_killed && (!trap.IsLoaded() || trap.CurrentFrame() >= m_kind->models->killFrame))
            KillPrisoners(services);
    } else if (m_kind->IsBladeCage()) {
        if (!m_killed && m_bladeHeight < kBladeKillHeight)
            KillPrisoners(services);
        // The blades go on down to their rest and spin down after the kill.
        MoveBlades(services.frameRate.GetFPS());
    }
}

void Prison::MoveBlades(float fps)
{
    // The blades first gather speed at their starting height, multiplying it each frame until it
    // passes 1500. Only at that speed do they sink, by 5.5 units a second, to their rest at 0.5;
    // there the same factor divides the speed until it drops to 1 and is set to 0. At 60 frames a
    // second the factor is about 1.021, so going from 1 to 1500 takes nearly six seconds.
    const float factor = 1.0f + 1.28f / fps;
    if (m_bladeHeight <= kBladeRest && m_bladeSpeed > 1.0f) {
        m_bladeSpeed /= factor;
        if (m_bladeSpeed <= 1.0f)
            m_bladeSpeed = 0.0f;
        // With the speed at 0 and the height at rest neither branch applies again, so the blades
        // stay still.
        m_bladeHeight = kBladeRest;
    } else if (m_bladeHeight > kBladeRest) {
        m_bladeSpeed *= factor;
        if (m_bladeSpeed > kBladeTopSpeed) {
            m_bladeSpeed = kBladeTopSpeed;
            m_bladeHeight = std::max(m_bladeHeight - 5.5f / fps, kBladeRest);
        }
    }
}

// Callers test m_kind and m_killed first: the kind is used here unchecked, and the flag set at the
// end keeps the loss from being counted twice. The same flag stops the prisoners from being drawn.
void Prison::KillPrisoners(const EngineServices& services)
{
    m_prisoners.PlayDeathSounds(services.sounds);
    std::fprintf(stderr, "Prison: [%s] timed out: its %d Wumpets are lost\n", GetName().c_str(), m_kind->prisoners);
    if (LevelHero* hero = GetHero()) {
        // The player may be looking elsewhere: the message bar says what the trap did.
        hero->ShowMessage(true, LostMessage(m_kind->prisoners));
        hero->AddWumpetsLost(m_kind->prisoners, services);
    }
    m_killed = true;
    m_counting = false;
}

void Prison::RunGate(const EngineServices& services)
{
    if (!m_kind)
        return;
    bool trigger = false;
    if (m_kind->IsMainCage()) {
        if (m_gateOpening) {
            const float fps = services.frameRate.GetFPS();
            // The left leaf needs 2 seconds for its 150 degrees and the right one about 3.1 for
            // its 140. The right leaf therefore arrives last, and its arrival ends the opening.
            m_leftLeaf += 75.0f / fps;
            m_rightLeaf += 45.0f / fps;
            if (m_leftLeaf > 150.0f) {
                m_leftLeaf = 150.0f;
                if (m_rightLeaf > 140.0f) {
                    m_rightLeaf = 140.0f;
                    m_gateOpening = false;
                }
            }
        }
        // The Wumpets walk out before the gate is fully open: at 75 degrees a second the left leaf
        // passes 50 after two thirds of a second.
        trigger = !m_freed && m_leftLeaf >= 50.0f;
    } else if (m_view.Gate().IsLoaded()) {
        // A loaded gate rests on frame 1, so a later frame means Free has set it playing.
        trigger = !m_freed && m_view.Gate().CurrentFrame() > 1;
    } else {
        // Without its gate model a freed cage still counts as freed: the level stays winnable.
        trigger = !m_freed && m_freeStarted;
    }
    if (!trigger)
        return;
    // Set before anything else, as it keeps the trigger from firing again: the walk-out, fanfare
    // and count happen once.
    m_freed = true;
    m_counting = false;
    m_prisoners.StartWalkOut();
    m_fanfare.Play(services.sounds, kPrisonVolume);
    if (LevelHero* hero = GetHero())
        hero->AddWumpetsFreed(m_kind->prisoners);
}

void Prison::FormDigits()
{
    // A cage that never counted shows its whole countdown.
    const double elapsed = m_countdownStarted ? m_countdownClock.ElapsedMs() : 0.0;
    const double left = static_cast<double>(m_countdownMs) - elapsed;
    // Time overrun shows as 0. The cap is the largest int32_t, because converting a larger double
    // would be undefined.
    m_remainingMs = left > 0.0 ? static_cast<int32_t>(std::min(left, 2147483647.0)) : 0;
    m_digits = CountdownDigits::Form(m_remainingMs);
}

CountdownDigits::Colour Prison::DigitColour() const
{
    return CountdownDigits::ColourAt(m_countdownStarted ? m_countdownClock.ElapsedMs() : 0.0, m_countdownMs);
}

// ---------------------------------------------------------------- collision

bool Prison::Collide(Vector3& hero, SoundManager& sounds)
{
    const Vector3 d = hero - m_position;
    // With the margin this reaches 56.25 units from the centre on x and z, but only from 3 below
    // to 7.5 above.
    const bool near = d.x >= m_boxMin.x - kNearMargin && d.x <= m_boxMax.x + kNearMargin &&
                      d.y >= m_boxMin.y - 1.0f && d.y <= m_boxMax.y + 5.0f && d.z >= m_boxMin.z - kNearMargin &&
                      d.z <= m_boxMax.z + kNearMargin;
    if (near)
        m_prisoners.ReactToHero(hero, m_position, m_heading, m_prisonState == kTimedOut);
    m_prisoners.Collide(hero, sounds);
    if (!m_kind)
        return false;
    const float h = m_kind->halfSize;
    // Measured afresh after the prisoners' collision, so a hero moved by it is tested where it now
    // stands.
    const Vector3 at = hero - m_position;
    const bool inside = std::fabs(at.x) <= h && std::fabs(at.z) <= h && at.y >= m_boxMin.y && at.y <= m_boxMax.y;
    if (!inside) {
        // The billboard is taken down here, once the hero is outside the cage's box.
        if (m_lockedShown)
            ShowLocked(false);
        return false;
    }
    const bool big = m_kind->prisoners > 1;
    const float lockedReach = big ? 9.0f : 5.5f;
    bool inLockedZone = false;
    if (!m_alternativeOutline) {
        float forward = 0.0f;
        PushOutPlain(hero, forward);
        if (PathClamp::IsGridHeading(m_heading)) {
            // Both tests start from the hero's centre, but these two headings add the radius where
            // the others subtract it. For a big cage the zone ends at 9 + 1.28925 = 10.28925 ahead
            // in the usual case and at 7.71075 here.
            const bool farSide = big && (m_heading == 180.0f || m_heading == 270.0f);
            inLockedZone = (farSide ? forward + kHeroRadius : forward - kHeroRadius) < lockedReach;
        }
    } else {
        PushOutRounded(hero);
        const Vector3 now = hero - m_position;
        inLockedZone = std::fabs(now.x) <= lockedReach && std::fabs(now.z) <= lockedReach &&
                       now.y >= m_boxMin.y && now.y <= m_boxMax.y;
    }
    // The flag lets the billboard be asked for once per visit and not in each frame.
    if (inLockedZone && m_prisonState != kTimedOut && m_prisonState != kFreed && !m_lockedShown)
        ShowLocked(true);
    // The cage's floor: true is returned only when the hero had sunk below it and was lifted back.
    if (hero.y < m_position.y) {
        hero.y = m_position.y;
        return true;
    }
    return false;
}

void Prison::PushOutPlain(Vector3& hero, float& forward) const
{
    const float front = m_kind->prisoners > 1 ? 6.125f : 3.125f;
    // Headings are compared exactly, so only the four right angles pick an axis. At any other
    // heading the hero is not pushed and forward keeps the caller's value.
    float* axis = nullptr;
    float sign = 1.0f;
    if (m_heading == 0.0f)
        axis = &hero.z;
    else if (m_heading == 90.0f)
        axis = &hero.x;
    else if (m_heading == 180.0f)
        axis = &hero.z, sign = -1.0f;
    else if (m_heading == 270.0f)
        axis = &hero.x, sign = -1.0f;
    if (!axis)
        return;
    const float origin = axis == &hero.z ? m_position.z : m_position.x;
    forward = (*axis - origin) * sign;
    // Keeps the hero's near edge in front of the gate line. A single cage at heading 0 with the
    // hero 4 ahead gives 4 - 1.28925 = 2.71075, short of 3.125, so the hero is set 4.41425 ahead.
    // A hero behind the centre has a negative forward and is brought to the front as well.
    if (forward - kHeroRadius < front) {
        forward = front + kHeroRadius;
        *axis = origin + forward * sign;
    }
}

void Prison::PushOutRounded(Vector3& hero) const
{
    const bool big = m_kind->prisoners > 1;
    const float arm = big ? 6.125f : 3.625f;
    const float halfWidth = big ? 4.5f : 1.5f;
    const float corner = big ? 4.0f : 1.5f;
    const float r = kHeroRadius;
    const Vector3 d = hero - m_position;
    // The outline is a cross with rounded corners. The four sides are tried first, and only one
    // branch moves the hero. For a single cage, a hero 4 out on x has its edge at 2.71075, within
    // the arm of 3.625, and is set 4.91425 out.
    if (d.x - r >= 0.0f && d.x - r < arm && std::fabs(d.z) <= halfWidth) {
        hero.x = m_position.x + arm + r;
    } else if (d.x + r > -arm && d.x + r < 0.0f && std::fabs(d.z) <= halfWidth) {
        hero.x = m_position.x - (arm + r);
    } else if (d.z - r >= 0.0f && d.z - r < arm && std::fabs(d.x) <= halfWidth) {
        hero.z = m_position.z + arm + r;
    } else if (d.z + r > -arm && d.z + r < 0.0f && std::fabs(d.x) <= halfWidth) {
        hero.z = m_position.z - (arm + r);
    } else if (std::fabs(d.x) > corner && std::fabs(d.z) > corner) {
        // The centre of the rounding lies in the hero's own quarter of the cage.
        const Vector3 centre(m_position.x + (d.x > 0.0f ? corner : -corner), m_position.y,
                             m_position.z + (d.z > 0.0f ? corner : -corner));
        const Vector3 away = hero - centre;
        // The height difference is part of this length and is stretched with the rest, so the push
        // can also change the hero's height.
        const float length = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
        // The length is a divisor below, so 0 is ruled out.
        if (length > 0.0f && length < kCornerReach)
            hero = centre + away * (kCornerReach / length);
    }
}

void Prison::ShowLocked(bool show)
{
    if (LevelHero* hero = GetHero())
        hero->ShowBillboard(kLockedBillboard, show);
    // Set even without a hero, so Collide does not ask again.
    m_lockedShown = show;
}

// ---------------------------------------------------------------- drawing

void Prison::Render(const EngineServices& services, const Frustum& frustum)
{
    if (!frustum.IsSphereVisible(m_position.x, m_position.y, m_position.z, VisibilityRadius())) {
        // A trap or gate that has started goes on moving out of view.
        if ((m_prisonState == kTimedOut || m_prisonState == kFreed) && !m_paused && m_kind && !m_kind->IsMainCage())
            m_view.AnimateUnseen(services);
        // Both ways out flip the parity; a pass that did not would leave Update and the two kinds
        // of drawing out of step.
        m_parity.Flip();
        return;
    }
    if (m_parity.IsSet())
        DrawPlain(services, frustum);
    else
        DrawBlended(services, frustum);
    m_parity.Flip();
}

PiecePlacement Prison::ViewPlacement() const
{
    return {m_position, m_heading, GetColour()};
}

PrisonView::Cage Prison::ViewCage() const
{
    // The values follow the order of PrisonView::Cage's members, so the two must change together.
    return {m_kind, m_bladeHeight, m_bladeSpeed, m_leftLeaf, m_rightLeaf, m_gateAlpha, m_paused};
}

void Prison::DrawPlain(const EngineServices& services, const Frustum& frustum)
{
    m_view.DrawPlain(services, ViewPlacement(), ViewCage());
    if (!m_killed)
        m_prisoners.Render(services, frustum);
}

void Prison::DrawBlended(const EngineServices& services, const Frustum& frustum)
{
    // Here the prisoners come before the cage, so its blended parts are laid over them.
    if (!m_killed)
        m_prisoners.Render(services, frustum);
    m_view.DrawBlended(services, ViewPlacement(), ViewCage(), m_digits, DigitColour());
}

void Prison::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    if (!hero || m_prisonState == kTimedOut || m_prisonState == kFreed)
        return;
    // The more prisoners, the brighter the dot: one gives 0.5, three 0.75 and any other number 1.
    // A cage without a kind is drawn like a single one.
    const float shade = !m_kind || m_kind->prisoners == 1 ? 0.5f : m_kind->prisoners == 3 ? 0.75f : 1.0f;
    m_mapIcon.Draw(*this, hero->GetPosition(), 3.0f, shade, shade, shade, 1.0f);
}

void Prison::ReleaseResources(const EngineServices& services)
{
    m_prisoners.Unload(services);
    m_view.Release(services);
    // A sound that was loaded is stopped before its release; the trap sound may have no id, as not
    // every kind names one.
    for (PieceSound* sound : {&m_gateSound, &m_trapSound, &m_fanfare}) {
        if (sound->Id() != 0)
            services.sounds.StopSound(sound->Id());
        sound->Release(services);
    }
    m_mapIcon.Release(services);
}
