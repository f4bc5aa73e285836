/*
 * Offers one invented account id at a time and remembers whether it was accepted. The driver
 * alternates NextRequest and OnAnswer until an id is accepted or no request comes back; m_webId
 * links the two and is the id RegisteredPage uses.
 */
#include "Launcher/OnlineRegistration.h"

#include "Launcher/ServiceAnswer.h"
#include "Launcher/ShortId.h"

std::optional<std::string> OnlineRegistration::MakeWebId(GuidSource& guids)
{
    const std::optional<RecordId> first = MakeShortId(guids);
    if (!first)
        return std::nullopt;
    const std::optional<RecordId> second = MakeShortId(guids);
    if (!second)
        return std::nullopt;
    return std::string(first->begin(), first->end()) + std::string(second->begin(), second->end());
}

OnlineRegistration::OnlineRegistration(std::string base, RegistrationValues values, GuidSource& guids)
    : m_base(std::move(base)), m_values(std::move(values)), m_guids(guids)
{
}

std::optional<std::string> OnlineRegistration::NextRequest()
{
    if (m_accepted || m_tries >= kMaxTries)
        return std::nullopt;
    const std::optional<std::string> webId = MakeWebId(m_guids);
    if (!webId)
        return std::nullopt;
    // Reached only with a whole id, so a failed MakeWebId uses up no try and leaves the previous
    // id in place.
    m_webId = *webId;
    ++m_tries;
    return high_score_addresses::Registration(m_base, m_webId, m_values);
}

bool OnlineRegistration::OnAnswer(std::string_view answerLine)
{
    // Before the first request m_webId is empty, so no answer can be accepted.
    m_accepted = !m_webId.empty() && service_answer::AcceptsRegistration(answerLine);
    return m_accepted;
}

std::string OnlineRegistration::RegisteredPage() const
{
    return high_score_addresses::RegisteredPage(m_base, m_webId);
}
