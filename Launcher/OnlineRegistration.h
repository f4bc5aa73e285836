#pragma once
#include "Launcher/GuidSource.h"
#include "Launcher/HighScoreAddresses.h"

#include <optional>
#include <string>
#include <string_view>

// The registration of a player's online account: the launcher invents an account id
// (`WebId`), asks the service to accept it and tries a fresh one while the service
// refuses, up to kMaxTries ids: a service that refuses every id ends the registration
// instead of keeping the launcher asking for ever. It only plans and reads answers;
// its driver makes the requests.
class OnlineRegistration final {
public:
    static constexpr int kMaxTries = 5;

    // 16 characters from "0"-"9" and "A"-"Z": two ShortIds, each from its own GUID.
    // Nothing when no GUID can be made.
    static std::optional<std::string> MakeWebId(GuidSource& guids);

    OnlineRegistration(std::string base, RegistrationValues values, GuidSource& guids);

    // A fresh WebId and the request that offers it; nothing once kMaxTries ids were
    // refused, or when no id could be made.
    std::optional<std::string> NextRequest();
    // True when the answer accepts the id of the last request.
    bool OnAnswer(std::string_view answerLine);

    int Tries() const { return m_tries; }
    bool Accepted() const { return m_accepted; }
    const std::string& WebId() const { return m_webId; }
    // The page the service shows a newly registered player.
    std::string RegisteredPage() const;

private:
    std::string m_base;
    RegistrationValues m_values;
    GuidSource& m_guids;
    std::string m_webId;
    int m_tries = 0;
    bool m_accepted = false;
};
