#pragma once
#include "Launcher/RecordId.h"
#include "Base/SettingsContract.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the launcher sends with its registration, as the registration dialog collected
// it: UTF-8 text, any of it possibly empty but the name.
struct RegistrationValues {
    std::string playerName;
    std::string password;     // no control sets it: always empty
    std::string email;
    std::string country;
    std::string dateOfBirth;  // "day-month-year" as typed
    std::string gender;       // "1" male, "2" female, "0" not said
};

// One score record as the service receives it.
struct PendingUpload {
    RecordId recordId{};
    RecordId levelId{};
    int32_t levelScore = 0;
    int32_t secondsPlayed = 0;  // (limit − left) / 1000 + 1
};

// The web addresses of the online high-score service: the requests the launcher makes
// and the pages it opens, each the service's base address followed by a path and a
// query. Every value of a query is percent-encoded (UTF-8), so a name with "&", "="
// blanks or letters beyond ASCII reaches the service exactly as typed and can never
// add or change a key of the query.
namespace high_score_addresses {

// The service's base address when the settings file names none.
inline constexpr const char* kDefaultBase = settings::kHighScoreSite.launcherDefault;

// `value` with every byte but A-Z a-z 0-9 - . _ ~ as %XX.
std::string PercentEncode(std::string_view value);
// The settings file's base address made usable: trimmed, ending in "/"; the default
// when it is not an http or https address of a host.
std::string NormaliseBase(std::string_view configured);

std::string Registration(const std::string& base, std::string_view webId, const RegistrationValues& values);
std::string RegisteredPage(const std::string& base, std::string_view webId);
std::string Submission(const std::string& base, std::string_view webId, const std::vector<PendingUpload>& batch);
std::string PlayerPage(const std::string& base, std::string_view webId);

}  // namespace high_score_addresses
