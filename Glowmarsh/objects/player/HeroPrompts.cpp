// What the hero shows over the level: the use key's prompts and their target, the
// message bar and the billboards.
#include "Glowmarsh/objects/player/HeroParts.h"

#include <cstddef>
#include <string_view>

void Hero::SetUseTargetName(const char* name)
{
    if (name)
        m_useTarget.assign(std::string_view(name).substr(0, kUseTargetCapacity));
}

void Hero::ShowPrompt(Prompt kind, bool show, std::string_view text)
{
    const size_t k = static_cast<size_t>(kind);
    const bool fuse = kind == Prompt::LightFuse || kind == Prompt::Defuse;
    const bool on = show && !m_inCinematic;
    // A prompt taken away leaves a message that came after it (a lost cage's) standing.
    if (on) {
        m_parts->hud.SetMessage(text);
        m_promptText = m_parts->hud.Message();
    } else if (m_parts->hud.Message() == m_promptText) {
        m_parts->hud.SetMessage("");
    }
    m_promptShown = on;
    m_useAvailable = on;
    if (fuse) {
        m_promptKinds[static_cast<size_t>(Prompt::LightFuse)] = false;
        m_promptKinds[static_cast<size_t>(Prompt::Defuse)] = false;
    }
    m_promptKinds[k] = on;
}

void Hero::DropPrompts()
{
    m_promptShown = false;
    m_promptKinds.fill(false);
    if (m_parts->hud.Message() == m_promptText)
        m_parts->hud.SetMessage("");
}

void Hero::ShowMessage(bool show, std::string_view text)
{
    m_parts->hud.SetMessage(show && !m_inCinematic ? text : "");
}

void Hero::ShowBillboard(int32_t kind, bool show)
{
    if (show)
        m_billboardKind = kind;
    else if (m_billboardKind == kind)
        m_billboardKind = 0;
}

int32_t Hero::ShowNoJumpBillboard(bool show)
{
    const int32_t before = m_billboardKind;
    if (show && m_billboardKind == 0)
        m_billboardKind = 7;
    else if (!show && m_billboardKind == 7)
        m_billboardKind = 0;
    return before;
}
