// The hero's message handling: what each of its ids does at once, what it leaves as a
// request for the next frame, and the serving of those requests.
#include "Glowmarsh/objects/player/HeroParts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Base/AsciiCase.h"
#include "Glowmarsh/core/MessageText.h"
#include "Glowmarsh/objects/player/HeroMessages.h"
#include "torvStatic/EngineServices.h"

namespace {

namespace HeroId = HeroMessage;

// The prompt each prompt id shows, from kPullLeverPrompt on.
constexpr Hero::Prompt kPromptKinds[] = {
    Hero::Prompt::PullLever, Hero::Prompt::ToggleLever, Hero::Prompt::PushButton, Hero::Prompt::ToggleButton,
    Hero::Prompt::Kind5,     Hero::Prompt::Kind6,       Hero::Prompt::LightFuse,  Hero::Prompt::Defuse,
};

}  // namespace

// One message whose text carries arguments ("name arguments..."): its words, read once,
// and one short handler per message kind that applies them to the hero. The table says
// how many words each kind needs and whether the first must be the hero's name.
class Hero::ArgumentMessage {
public:
    // The words are views into the text, not copies, so the message must outlive this object.
    // HandleArgumentMessage keeps to that by using it as a temporary within one statement.
    ArgumentMessage(Hero& hero, int32_t id, std::string_view text)
        : m_hero(hero), m_id(id), m_text(text), m_words(MessageText::Split(text))
    {
    }

    bool Handle(const GameMessage& message);

private:
    using Handler = void (ArgumentMessage::*)();
    // One message kind. The word count is a minimum: extra words are accepted, and the prompt and
    // message-bar kinds use them as their text.
    struct Row {
        int32_t id;
        size_t words;  // the name included
        bool named;    // a text for another name is consumed without effect
        Handler apply;
    };
    static const Row kRows[];
    static const Row* FindRow(int32_t id);

    // No bounds check here. Handle compares the word count with the row before it calls the
    // handler, so a handler may read only indices below its row's count. One that needs another
    // word needs a higher count in the table.
    float Number(size_t index) const { return MessageText::ToNumber(m_words[index]); }
    // Cuts toward zero, so "2.9" gives 2.
    int32_t Whole(size_t index) const { return static_cast<int32_t>(Number(index)); }
    // The flag index must be at least 1, since the search starts from the word before the flag.
    std::string_view TextAfter(size_t flagIndex) const;

    void Blast();
    void AddPowerUp();
    void SetRestartPoint();
    void SetPosition();
    void SetTilt();
    void SetFollowDistance();
    void ShowPrompt();
    void ShowMessage();
    void AddRadarBlip();
    void Points();
    void Count();
    void ScriptedMove();
    void TurnTo();
    void LevelExit();

    Hero& m_hero;
    const int32_t m_id;
    const std::string_view m_text;
    const std::vector<std::string_view> m_words;
};

// Returns true when the message is consumed. State changes and some other effects need
// EngineServices, which is not passed in here, so they are left as flags in HeroRequests for
// ServeRequests. A flag does not count: two lost-life messages before the next serving cost the
// hero one LifeLost.
bool Hero::HandleMessage(const GameMessage& message)
{
    const int32_t id = message.id;
    HeroRequests& r = m_parts->requests;
    switch (id) {
    case MessageIds::kReset: case HeroId::kNormalControl: r.reset = true; return true;
    case HeroId::kScriptedControl: r.scripted = true; return true;
    case HeroId::kNothing: return true;
    case HeroId::kLoseLife: r.lifeLost = true; return true;
    case HeroId::kNudgeUp: Nudge(Vector3(0.0f, m_verticalStep, 0.0f)); return true;
    case HeroId::kNudgeDown: Nudge(Vector3(0.0f, -m_verticalStep, 0.0f)); return true;
    case HeroId::kNudgePlusZ: Nudge(Vector3(0.0f, 0.0f, m_horizontalStep)); return true;
    case HeroId::kNudgeMinusZ: Nudge(Vector3(0.0f, 0.0f, -m_horizontalStep)); return true;
    case HeroId::kNudgeMinusX: Nudge(Vector3(-m_horizontalStep, 0.0f, 0.0f)); return true;
    case HeroId::kNudgePlusX: Nudge(Vector3(m_horizontalStep, 0.0f, 0.0f)); return true;
    // A quarter turn that arrives while nudges are off is still consumed; it just does nothing.
    case HeroId::kTurnQuarterBack: if (m_nudgesEnabled) TurnQuarterBack(); return true;
    case HeroId::kTurnQuarter: if (m_nudgesEnabled) TurnQuarter(); return true;
    case HeroId::kHorizontalStep: SetHorizontalStep(MessageText::ToNumber(message.Text())); return true;
    case HeroId::kVerticalStep: SetVerticalStep(MessageText::ToNumber(message.Text())); return true;
    case HeroId::kEnableNudges: EnableNudges(true); return true;
    case HeroId::kDisableNudges: EnableNudges(false); return true;
    case HeroId::kPushBack: r.pushBack = true; return true;
    case HeroId::kControlsOn: SetControlEnabled(true); return true;
    case HeroId::kControlsOff: SetControlEnabled(false); return true;
    case HeroId::kCameraMode1: r.cameraMode1 = true; return true;
    case HeroId::kCameraMode4: r.cameraMode4 = true; return true;
    case HeroId::kCameraMode2: r.cameraMode2 = true; return true;
    case HeroId::kCameraMode3: r.cameraMode3 = true; return true;
    case HeroId::kRemovePowerUp3: RemovePowerUp(3); return true;
    case HeroId::kRemovePowerUp2: RemovePowerUp(2); return true;
    case HeroId::kRemovePowerUp1: RemovePowerUp(1); return true;
    case HeroId::kAddPowerUp4: AddPowerUp(4); return true;
    case HeroId::kRemovePowerUp4: RemovePowerUp(4); return true;
    case HeroId::kHideMessage: HideMessage(); return true;
    default:
        break;
    }
    // The range takes in ids that the switch has already answered; those have returned, so only
    // the others get here. A new id with arguments must lie within this range or be tested here as
    // well, or its row in kRows is never reached.
    if (id == MessageIds::kBroadcast || (id >= HeroId::kRestartPoint && id <= HeroId::kLevelExit))
        return HandleArgumentMessage(id, message);
    return ForwardToManager(message);
}

// Texts "name arguments...". A text that lacks an argument can never gain it, so the
// message is dropped with a word on stderr rather than kept in a queue slot for ever.
// A text addressed to another name is consumed without effect (only the router's
// first-token delivery brings these ids here).
bool Hero::DropMalformed(int32_t id, std::string_view text) const
{
    // The text is a view without a closing zero, so it is printed by length.
    std::fprintf(stderr, "%s: message %d dropped: its text \"%.*s\" lacks arguments\n", GetName().c_str(),
                 static_cast<int>(id), static_cast<int>(text.size()), text.data());
    // True marks the message as consumed, which is what gets it out of the queue. Callers return
    // this value directly.
    return true;
}

bool Hero::HandleArgumentMessage(int32_t id, const GameMessage& message)
{
    return ArgumentMessage(*this, id, message.Text()).Handle(message);
}

// The ids of the range that no row names go on to the manager, once the text is the hero's.
bool Hero::ArgumentMessage::Handle(const GameMessage& message)
{
    // The order of the tests matters. Empty text is refused first, because the next test reads
    // word 0. The name comes before the word count, so a short text meant for another object is
    // consumed quietly instead of being reported as malformed. The word count comes last and
    // protects the handler's reads.
    const Row* row = FindRow(m_id);
    if (m_words.empty())
        return m_hero.DropMalformed(m_id, m_text);
    // An id without a row is checked for the name too, so only texts addressed to the hero are
    // forwarded to the manager.
    if ((!row || row->named) && !EqualsIgnoreCase(m_words[0], m_hero.GetName()))
        return true;
    if (!row)
        return m_hero.ForwardToManager(message);
    if (m_words.size() < row->words)
        return m_hero.DropMalformed(m_id, m_text);
    (this->*row->apply)();
    return true;
}

// A blast's name is not compared, and any text adds a power-up.
const Hero::ArgumentMessage::Row Hero::ArgumentMessage::kRows[] = {
    {MessageIds::kBroadcast, 6, false, &ArgumentMessage::Blast},
    {HeroId::kAddPowerUp3, 1, false, &ArgumentMessage::AddPowerUp},
    {HeroId::kAddPowerUp2, 1, false, &ArgumentMessage::AddPowerUp},
    {HeroId::kAddPowerUp1, 1, false, &ArgumentMessage::AddPowerUp},
    {HeroId::kRestartPoint, 5, true, &ArgumentMessage::SetRestartPoint},
    {HeroId::kPosition, 4, true, &ArgumentMessage::SetPosition},
    {HeroId::kTilt, 4, true, &ArgumentMessage::SetTilt},
    {HeroId::kFollowDistance, 2, true, &ArgumentMessage::SetFollowDistance},
    {HeroId::kPullLeverPrompt, 3, true, &ArgumentMessage::ShowPrompt},
    {HeroId::kToggleLeverPrompt, 3, true, &ArgumentMessage::ShowPrompt},
    {HeroId::kPushButtonPrompt, 3, true, &ArgumentMessage::ShowPrompt},
    {HeroId::kPromptKind5, 3, true, &ArgumentMessage::ShowPrompt},
    {HeroId::kPromptKind6, 3, true, &ArgumentMessage::ShowPrompt},
    {HeroId::kLightFusePrompt, 3, true, &ArgumentMessage::ShowPrompt},
    {HeroId::kDefusePrompt, 3, true, &ArgumentMessage::ShowPrompt},
    {HeroId::kMessageBar, 2, true, &ArgumentMessage::ShowMessage},
    {HeroId::kRadarGoal, 4, true, &ArgumentMessage::AddRadarBlip},
    {HeroId::kRadarReward, 4, true, &ArgumentMessage::AddRadarBlip},
    {HeroId::kRadarMinion, 4, true, &ArgumentMessage::AddRadarBlip},
    {HeroId::kDelayedPoints, 2, true, &ArgumentMessage::Points},
    {HeroId::kPoints, 2, true, &ArgumentMessage::Points},
    {HeroId::kSpendPoints, 2, true, &ArgumentMessage::Count},
    {HeroId::kBonusSeconds, 2, true, &ArgumentMessage::Count},
    {HeroId::kDeductTime, 2, true, &ArgumentMessage::Count},
    {HeroId::kAddLives, 2, true, &ArgumentMessage::Count},
    {HeroId::kRemoveLives, 2, true, &ArgumentMessage::Count},
    {HeroId::kWumpetsFreed, 2, true, &ArgumentMessage::Count},
    {HeroId::kGlideTo, 5, true, &ArgumentMessage::ScriptedMove},
    {HeroId::kWalkTo, 5, true, &ArgumentMessage::ScriptedMove},
    {HeroId::kRunTo, 5, true, &ArgumentMessage::ScriptedMove},
    {HeroId::kTurnTo, 3, true, &ArgumentMessage::TurnTo},
    {HeroId::kLevelExit, 2, true, &ArgumentMessage::LevelExit},
};

// Null means that no row has the id, which Handle treats as a message for the manager and not as
// an error. If an id were listed twice, the first row would be used.
const Hero::ArgumentMessage::Row* Hero::ArgumentMessage::FindRow(int32_t id)
{
    const auto found = std::find_if(std::begin(kRows), std::end(kRows), [id](const Row& row) { return row.id == id; });
    return found == std::end(kRows) ? nullptr : found;
}

// "name target flag text...": the prompt is everything after the flag.
std::string_view Hero::ArgumentMessage::TextAfter(size_t flagIndex) const
{
    // Looks for the flag only from the end of the word before it, as the same characters may occur
    // earlier. In "Hero lever1 1 Pull it" with flag index 2, a search from the start would stop
    // inside "lever1"; starting after that word finds the real flag and yields "Pull it". The
    // pointer difference is valid because the words point into m_text.
    const std::string_view before = m_words[flagIndex - 1];
    const size_t at = m_text.find(m_words[flagIndex], static_cast<size_t>(before.data() - m_text.data()) + before.size());
    const std::string_view rest = m_text.substr(at + m_words[flagIndex].size());
    const size_t start = rest.find_first_not_of(MessageText::kSeparators);
    // Nothing but separators after the flag gives an empty text. Separators inside the prompt are
    // kept as they were written.
    return start == std::string_view::npos ? std::string_view() : rest.substr(start);
}

// "name x y z radius maximum", served at the next frame.
void Hero::ArgumentMessage::Blast()
{
    // Damage needs EngineServices for the state change, so the blast is stored. There is one slot:
    // a second blast before the serving replaces the first. Word 0 is not read, in keeping with
    // the row's unnamed flag.
    HeroRequests& r = m_hero.m_parts->requests;
    r.radialDamage = true;
    r.damageAt = Vector3(Number(1), Number(2), Number(3));
    r.damageRadius = Number(4);
    r.damageMaximum = Number(5);
}

void Hero::ArgumentMessage::AddPowerUp()
{
    // Three is the remainder case, which holds because only the three power-up rows lead here.
    // Power-up 4 carries no text and is added directly in HandleMessage.
    m_hero.AddPowerUp(m_id == HeroId::kAddPowerUp1 ? 1 : m_id == HeroId::kAddPowerUp2 ? 2 : 3);
}

void Hero::ArgumentMessage::SetRestartPoint()
{
    m_hero.SetRestartPoint(Number(1), Number(2), Number(3), Number(4));
}

void Hero::ArgumentMessage::SetPosition()
{
    m_hero.SetPosition(Number(1), Number(2), Number(3));
}

void Hero::ArgumentMessage::SetTilt()
{
    // Written straight into the fields, at once. Losing a life with others in reserve sets pitch
    // and roll back to zero but leaves m_tiltY.
    m_hero.m_pitch = Number(1);
    m_hero.m_tiltY = Number(2);
    m_hero.m_roll = Number(3);
}

void Hero::ArgumentMessage::SetFollowDistance()
{
    // The flag says that the distance is meant; without it ServeRequests never reads the number.
    m_hero.m_parts->requests.followDistance = true;
    m_hero.m_parts->requests.distance = Number(1);
}

void Hero::ArgumentMessage::ShowPrompt()
{
    const std::string target(m_words[1]);
    m_hero.SetUseTargetName(target.c_str());
    // The id's offset from kPullLeverPrompt is the index into kPromptKinds, so the ids must stay
    // consecutive and in the array's order. Any flag word other than exactly "0" shows the prompt.
    m_hero.ShowPrompt(kPromptKinds[m_id - HeroId::kPullLeverPrompt], m_words[2] != "0", TextAfter(2));
}

void Hero::ArgumentMessage::ShowMessage()
{
    // There is no target word in this kind, so the flag is word 1 and the text starts right after
    // it.
    m_hero.ShowMessage(m_words[1] != "0", TextAfter(1));
}

// The three radar ids follow the blips' order: goal, reward, minion.
static_assert(static_cast<LevelHero::RadarBlip>(HeroId::kRadarReward - HeroId::kRadarGoal) ==
              LevelHero::RadarBlip::Reward);
static_assert(static_cast<LevelHero::RadarBlip>(HeroId::kRadarMinion - HeroId::kRadarGoal) ==
              LevelHero::RadarBlip::Minion);

void Hero::ArgumentMessage::AddRadarBlip()
{
    // The cast from id offset to blip kind rests on the two assertions above; renumbering the
    // radar ids breaks the build instead of showing the wrong blip.
    m_hero.ShowOnRadar(static_cast<RadarBlip>(m_id - HeroId::kRadarGoal), Number(1), Number(2), Number(3));
}

// Both kinds of points wait for the next frame.
void Hero::ArgumentMessage::Points()
{
    // The two kinds have separate flags and amounts, so one of each can wait for the same frame
    // without overwriting the other.
    HeroRequests& r = m_hero.m_parts->requests;
    if (m_id == HeroId::kDelayedPoints) {
        r.delayedPoints = true;
        r.delayedAmount = Whole(1);
    } else {
        r.points = true;
        r.pointsAmount = Whole(1);
    }
}

// "name n": the counts that change at once.
void Hero::ArgumentMessage::Count()
{
    // These calls need no EngineServices, which lets them act at once. A new count needs a row in
    // kRows as well as a case here; with the row alone it would be consumed without effect.
    const int32_t n = Whole(1);
    switch (m_id) {
    case HeroId::kSpendPoints: m_hero.SpendPoints(n); break;
    case HeroId::kBonusSeconds: m_hero.AddBonusSeconds(n); break;
    case HeroId::kDeductTime: m_hero.DeductTime(n); break;
    case HeroId::kAddLives: m_hero.AddLives(n); break;
    case HeroId::kRemoveLives: m_hero.RemoveLives(n); break;
    case HeroId::kWumpetsFreed: m_hero.AddWumpetsFreed(n); break;
    default: break;
    }
}

// "name x y z ms", the time read as an integer.
void Hero::ArgumentMessage::ScriptedMove()
{
    // atoi needs a closing zero, which a view does not have, hence the copy. Decimals are dropped,
    // so "1500.7" gives 1500, and a word that is not a number gives 0.
    const float ms = static_cast<float>(std::atoi(std::string(m_words[4]).c_str()));
    // The last branch stands for kRunTo, the only other id whose row leads here.
    if (m_id == HeroId::kGlideTo)
        m_hero.GlideTo(Number(1), Number(2), Number(3), ms);
    else if (m_id == HeroId::kWalkTo)
        m_hero.WalkTo(Number(1), Number(2), Number(3), ms);
    else
        m_hero.RunTo(Number(1), Number(2), Number(3), ms);
}

void Hero::ArgumentMessage::TurnTo()
{
    m_hero.TurnTo(Number(1), Number(2));
}

void Hero::ArgumentMessage::LevelExit()
{
    // Copied for the same reason: c_str needs a string that ends with a zero.
    const std::string code(m_words[1]);
    m_hero.RequestLevelExit(code.c_str());
}

void Hero::ServeRequests(const EngineServices& services)
{
    // Serves what HandleMessage and the argument handlers left behind. Each exchange clears its
    // flag before the work starts, so a request raised again during that work is kept and not
    // wiped out. The order is fixed by this code, not by the order in which the messages came.
    HeroRequests& r = m_parts->requests;
    // Served first, so it cannot undo other requests of the same pass: a reset and a lost life
    // together end in Dying, not in Normal.
    if (std::exchange(r.reset, false)) {
        SetState(HeroState::Normal, services);
        m_nudgesEnabled = false;
    }
    if (std::exchange(r.radialDamage, false))
        TakeRadialDamage(r.damageAt, r.damageRadius, r.damageMaximum, services);
    // After the reset, so if both are waiting the hero ends up Scripted with nudges on. Nudges
    // follow these two requests: reset turns them off, scripted control turns them on.
    if (std::exchange(r.scripted, false)) {
        SetState(HeroState::Scripted, services);
        m_nudgesEnabled = true;
    }
    if (std::exchange(r.lifeLost, false))
        SetState(HeroState::LifeLost, services);
    if (std::exchange(r.pushBack, false))
        SetState(HeroState::PushedBack, services);
    // Camera requests come after the state changes, because losing a life with others in reserve
    // sets camera mode 1 itself, and a mode asked for in the same pass is then applied on top.
    // Among themselves they run 1, 4, 2, 3, so mode 3 has the last word.
    if (std::exchange(r.cameraMode1, false))
        SetCameraMode1(services.cameras);
    if (std::exchange(r.cameraMode4, false))
        m_parts->camera.SetMode(HeroCamera::Mode::HandedOver);
    if (std::exchange(r.cameraMode2, false))
        SetCameraMode2(services.cameras);
    if (std::exchange(r.cameraMode3, false))
        m_parts->camera.SetMode(HeroCamera::Mode::HandedOverStill);
    if (std::exchange(r.followDistance, false))
        SetFollowDistance(r.distance);
    if (std::exchange(r.points, false))
        AddPoints(r.pointsAmount, services);
    if (std::exchange(r.delayedPoints, false))
        AddPointsDelayed(r.delayedAmount, services);
    // Served last, so points waiting in the same pass are added before a win settles the score,
    // and a blast or a lost life has already had its effect.
    if (std::exchange(r.exit, false))
        CheckLevelExit(r.exitCode, services);
}
