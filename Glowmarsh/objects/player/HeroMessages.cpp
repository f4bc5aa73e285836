// The hero's message handling: what each of its ids does at once, what it leaves as a
// request for the next frame, and the serving of those requests.
#include "Glowmarsh/objects/player/Hero.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Base/AsciiCase.h"
#include "Glowmarsh/core/MessageText.h"
#include "Glowmarsh/objects/player/HeroMessages.h"
#include "torvStatic/EngineServices.h"

namespace {

namespace M = HeroMessage;

float Token(const std::vector<std::string_view>& tokens, size_t index)
{
    return MessageText::ToNumber(tokens[index]);
}

int32_t WholeToken(const std::vector<std::string_view>& tokens, size_t index)
{
    return static_cast<int32_t>(Token(tokens, index));
}

// The prompt each prompt id shows, from kPullLeverPrompt on.
constexpr Hero::Prompt kPromptKinds[] = {
    Hero::Prompt::PullLever, Hero::Prompt::ToggleLever, Hero::Prompt::PushButton, Hero::Prompt::ToggleButton,
    Hero::Prompt::Kind5,     Hero::Prompt::Kind6,       Hero::Prompt::LightFuse,  Hero::Prompt::Defuse,
};

}  // namespace

bool Hero::HandleMessage(const GameMessage& message)
{
    const int32_t id = message.id;
    HeroRequests& r = m_requests;
    switch (id) {
    case MessageIds::kReset: case M::kNormalControl: r.reset = true; return true;
    case M::kScriptedControl: r.scripted = true; return true;
    case M::kNothing: return true;
    case M::kLoseLife: r.lifeLost = true; return true;
    case M::kNudgeUp: Nudge(Vector3(0.0f, m_verticalStep, 0.0f)); return true;
    case M::kNudgeDown: Nudge(Vector3(0.0f, -m_verticalStep, 0.0f)); return true;
    case M::kNudgePlusZ: Nudge(Vector3(0.0f, 0.0f, m_horizontalStep)); return true;
    case M::kNudgeMinusZ: Nudge(Vector3(0.0f, 0.0f, -m_horizontalStep)); return true;
    case M::kNudgeMinusX: Nudge(Vector3(-m_horizontalStep, 0.0f, 0.0f)); return true;
    case M::kNudgePlusX: Nudge(Vector3(m_horizontalStep, 0.0f, 0.0f)); return true;
    case M::kTurnQuarterBack: if (m_nudgesEnabled) TurnQuarterBack(); return true;
    case M::kTurnQuarter: if (m_nudgesEnabled) TurnQuarter(); return true;
    case M::kHorizontalStep: SetHorizontalStep(MessageText::ToNumber(message.Text())); return true;
    case M::kVerticalStep: SetVerticalStep(MessageText::ToNumber(message.Text())); return true;
    case M::kEnableNudges: EnableNudges(true); return true;
    case M::kDisableNudges: EnableNudges(false); return true;
    case M::kPushBack: r.pushBack = true; return true;
    case M::kControlsOn: SetControlEnabled(true); return true;
    case M::kControlsOff: SetControlEnabled(false); return true;
    case M::kCameraMode1: r.cameraMode1 = true; return true;
    case M::kCameraMode4: r.cameraMode4 = true; return true;
    case M::kCameraMode2: r.cameraMode2 = true; return true;
    case M::kCameraMode3: r.cameraMode3 = true; return true;
    case M::kRemovePowerUp3: RemovePowerUp(3); return true;
    case M::kRemovePowerUp2: RemovePowerUp(2); return true;
    case M::kRemovePowerUp1: RemovePowerUp(1); return true;
    case M::kAddPowerUp4: AddPowerUp(4); return true;
    case M::kRemovePowerUp4: RemovePowerUp(4); return true;
    case M::kHideMessage: HideMessage(); return true;
    default:
        break;
    }
    if (id == MessageIds::kBroadcast || (id >= M::kRestartPoint && id <= M::kLevelExit))
        return HandleArgumentMessage(id, message);
    return ForwardToManager(message);
}

// Texts "name arguments...". A text that lacks an argument can never gain it, so the
// message is dropped with a word on stderr rather than kept in a queue slot for ever.
// A text addressed to another name is consumed without effect (only the router's
// first-token delivery brings these ids here).
bool Hero::DropMalformed(int32_t id, std::string_view text) const
{
    std::fprintf(stderr, "%s: message %d dropped: its text \"%.*s\" lacks arguments\n", GetName().c_str(),
                 static_cast<int>(id), static_cast<int>(text.size()), text.data());
    return true;
}

bool Hero::HandleArgumentMessage(int32_t id, const GameMessage& message)
{
    const std::string_view text = message.Text();
    const std::vector<std::string_view> t = MessageText::Split(text);
    const auto need = [&t](size_t count) { return t.size() >= count; };
    if (id == MessageIds::kBroadcast) {  // "name x y z radius maximum": a blast; the name is not compared
        if (!need(6))
            return DropMalformed(id, text);
        m_requests.radialDamage = true;
        m_requests.damageAt = Vector3(Token(t, 1), Token(t, 2), Token(t, 3));
        m_requests.damageRadius = Token(t, 4);
        m_requests.damageMaximum = Token(t, 5);
        return true;
    }
    if (id == M::kAddPowerUp3 || id == M::kAddPowerUp2 || id == M::kAddPowerUp1) {  // any text
        if (t.empty())
            return DropMalformed(id, text);
        AddPowerUp(id == M::kAddPowerUp1 ? 1 : id == M::kAddPowerUp2 ? 2 : 3);
        return true;
    }
    if (t.empty())
        return DropMalformed(id, text);
    if (!EqualsIgnoreCase(t[0], GetName()))
        return true;
    // "name target flag text...": the prompt is everything after the flag.
    const auto promptText = [&](size_t flagIndex) {
        const size_t at = text.find(t[flagIndex], static_cast<size_t>(t[flagIndex - 1].data() - text.data()) +
                                                      t[flagIndex - 1].size());
        std::string_view rest = text.substr(at + t[flagIndex].size());
        const size_t start = rest.find_first_not_of(MessageText::kSeparators);
        return start == std::string_view::npos ? std::string_view() : rest.substr(start);
    };
    switch (id) {
    case M::kRestartPoint:
        if (!need(5)) return DropMalformed(id, text);
        SetRestartPoint(Token(t, 1), Token(t, 2), Token(t, 3), Token(t, 4));
        return true;
    case M::kPosition:
        if (!need(4)) return DropMalformed(id, text);
        SetPosition(Token(t, 1), Token(t, 2), Token(t, 3));
        return true;
    case M::kTilt:
        if (!need(4)) return DropMalformed(id, text);
        m_pitch = Token(t, 1);
        m_tiltY = Token(t, 2);
        m_roll = Token(t, 3);
        return true;
    case M::kFollowDistance:
        if (!need(2)) return DropMalformed(id, text);
        m_requests.followDistance = true;
        m_requests.distance = Token(t, 1);
        return true;
    case M::kPullLeverPrompt: case M::kToggleLeverPrompt: case M::kPushButtonPrompt: case M::kPromptKind5:
    case M::kPromptKind6: case M::kLightFusePrompt: case M::kDefusePrompt: {
        if (!need(3)) return DropMalformed(id, text);
        const std::string target(t[1]);
        SetUseTargetName(target.c_str());
        ShowPrompt(kPromptKinds[id - M::kPullLeverPrompt], t[2] != "0", promptText(2));
        return true;
    }
    case M::kMessageBar:
        if (!need(2)) return DropMalformed(id, text);
        ShowMessage(t[1] != "0", promptText(1));
        return true;
    case M::kRadarGoal: case M::kRadarReward: case M::kRadarMinion:
        if (!need(4)) return DropMalformed(id, text);
        AddRadarBlip(static_cast<HeroRadar::Kind>(id - M::kRadarGoal), Token(t, 1), Token(t, 2), Token(t, 3));
        return true;
    case M::kDelayedPoints:
        if (!need(2)) return DropMalformed(id, text);
        m_requests.delayedPoints = true;
        m_requests.delayedAmount = WholeToken(t, 1);
        return true;
    case M::kPoints:
        if (!need(2)) return DropMalformed(id, text);
        m_requests.points = true;
        m_requests.pointsAmount = WholeToken(t, 1);
        return true;
    case M::kSpendPoints: if (!need(2)) return DropMalformed(id, text); SpendPoints(WholeToken(t, 1)); return true;
    case M::kBonusSeconds: if (!need(2)) return DropMalformed(id, text); AddBonusSeconds(WholeToken(t, 1)); return true;
    case M::kDeductTime: if (!need(2)) return DropMalformed(id, text); DeductTime(WholeToken(t, 1)); return true;
    case M::kAddLives: if (!need(2)) return DropMalformed(id, text); AddLives(WholeToken(t, 1)); return true;
    case M::kRemoveLives: if (!need(2)) return DropMalformed(id, text); RemoveLives(WholeToken(t, 1)); return true;
    case M::kGlideTo: case M::kWalkTo: case M::kRunTo: {
        if (!need(5)) return DropMalformed(id, text);
        const float ms = static_cast<float>(std::atoi(std::string(t[4]).c_str()));  // read as an integer
        if (id == M::kGlideTo) GlideTo(Token(t, 1), Token(t, 2), Token(t, 3), ms);
        else if (id == M::kWalkTo) WalkTo(Token(t, 1), Token(t, 2), Token(t, 3), ms);
        else RunTo(Token(t, 1), Token(t, 2), Token(t, 3), ms);
        return true;
    }
    case M::kTurnTo:
        if (!need(3)) return DropMalformed(id, text);
        TurnTo(Token(t, 1), Token(t, 2));
        return true;
    case M::kWumpetsFreed: if (!need(2)) return DropMalformed(id, text); AddWumpetsFreed(WholeToken(t, 1)); return true;
    case M::kLevelExit: {
        if (!need(2)) return DropMalformed(id, text);
        const std::string code(t[1]);
        RequestLevelExit(code.c_str());
        return true;
    }
    default:
        return ForwardToManager(message);
    }
}

void Hero::ServeRequests(const EngineServices& services)
{
    HeroRequests& r = m_requests;
    if (std::exchange(r.reset, false)) {
        SetState(HeroState::Normal, services);
        m_nudgesEnabled = false;
    }
    if (std::exchange(r.radialDamage, false))
        TakeRadialDamage(r.damageAt, r.damageRadius, r.damageMaximum, services);
    if (std::exchange(r.scripted, false)) {
        SetState(HeroState::Scripted, services);
        m_nudgesEnabled = true;
    }
    if (std::exchange(r.lifeLost, false))
        SetState(HeroState::LifeLost, services);
    if (std::exchange(r.pushBack, false))
        SetState(HeroState::PushedBack, services);
    if (std::exchange(r.cameraMode1, false))
        SetCameraMode1(services.cameras);
    if (std::exchange(r.cameraMode4, false))
        m_camera.SetMode(HeroCamera::Mode::HandedOver);
    if (std::exchange(r.cameraMode2, false))
        SetCameraMode2(services.cameras);
    if (std::exchange(r.cameraMode3, false))
        m_camera.SetMode(HeroCamera::Mode::HandedOverStill);
    if (std::exchange(r.followDistance, false))
        SetFollowDistance(r.distance);
    if (std::exchange(r.points, false))
        AddPoints(r.pointsAmount, services);
    if (std::exchange(r.delayedPoints, false))
        AddPointsDelayed(r.delayedAmount, services);
    if (std::exchange(r.exit, false))
        CheckLevelExit(r.exitCode, services);
}
