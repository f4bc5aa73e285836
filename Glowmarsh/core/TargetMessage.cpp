/*
 * Builds and posts the message one object sends to another by name. Target and parameter are cut
 * to their record widths when stored, and Fire joins them and hands the text to the sender.
 */
#include "Glowmarsh/core/TargetMessage.h"

#include <cstdio>

#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/GameObject.h"

std::string_view TargetMessage::UpToNul(std::string_view text)
{
    // Without a NUL, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

void TargetMessage::SetTarget(std::string_view target)
{
    m_target.assign(UpToNul(target).substr(0, kTargetCapacity));
}

void TargetMessage::SetParameter(std::string_view parameter)
{
    m_parameter.assign(UpToNul(parameter).substr(0, kParameterCapacity));
}

void TargetMessage::AppendParameter(std::string_view more)
{
    // Cannot wrap below zero, as no setter stores more than the capacity; 50 characters held leave
    // room for 3.
    const size_t room = kParameterCapacity - m_parameter.size();
    m_parameter.append(UpToNul(more).substr(0, room));
}

std::string TargetMessage::ComposeText() const
{
    return m_parameter.empty() ? m_target : m_target + " " + m_parameter;
}

bool TargetMessage::Fire(GameObject& sender, float dueMs) const
{
    if (!m_enabled || m_target.empty())
        return false;
    const std::string text = ComposeText();
    if (text.size() > static_cast<size_t>(GameMessage::kTextCapacity))
        std::fprintf(stderr, "TargetMessage: [%s] text \"%s\" of message %d cut to %d characters\n",
                     sender.GetName().c_str(), text.c_str(), m_id, GameMessage::kTextCapacity);
    return sender.PostMessageAt(m_id, dueMs, text);
}
