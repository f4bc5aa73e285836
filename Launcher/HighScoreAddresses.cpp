/*
 * Builds the high score site's addresses as text and sends nothing. NormaliseBase turns the
 * configured base into one that ends in a slash, and the builders append their path to it
 * directly, without checking it again. Query pairs then go through AddPair, which encodes the
 * values, so a player's name or other text cannot break the query apart.
 */
#include "Launcher/HighScoreAddresses.h"

#include "Launcher/ClockTime.h"
#include "Base/AsciiCase.h"

#include <cctype>

namespace high_score_addresses {

namespace {

// Takes an unsigned char because std::isalnum is undefined for negative values other than EOF,
// which a plain char above 0x7F may be.
bool IsUnreserved(unsigned char c)
{
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// "key=value" with the value encoded, after "?" or "&".
void AddPair(std::string& url, std::string_view key, std::string_view value)
{
    // The first pair finds no '?' and adds one; later pairs find it and add '&'. This relies on a
    // base without '?', which NormaliseBase ensures. The key goes in unencoded, so it must be
    // plain letters and digits.
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += key;
    url += '=';
    url += PercentEncode(value);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && EqualsIgnoreCase(text.substr(0, head.size()), head);
}

}  // namespace

std::string PercentEncode(std::string_view value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            out.push_back(c);
        } else {
            out.push_back('%');
            // High half first, then low: a space, 0x20, becomes %20, and the byte 0xE9 becomes
            // %E9. Text in UTF-8 is thus encoded byte by byte.
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

std::string NormaliseBase(std::string_view configured)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!configured.empty() && blank(configured.front()))
        configured.remove_prefix(1);
    while (!configured.empty() && blank(configured.back()))
        configured.remove_suffix(1);
    size_t hostAt = 0;
    if (StartsWithIgnoreCase(configured, "http://"))
        hostAt = 7;
    else if (StartsWithIgnoreCase(configured, "https://"))
        hostAt = 8;
    // A hostAt of 0 means neither scheme matched. A scheme with nothing or a slash after it has no
    // host, and a '?' or '#' would pull the appended path into the query or fragment. Blanks
    // inside are refused too, since only the ends were trimmed.
    const bool usable = hostAt > 0 && configured.size() > hostAt && configured[hostAt] != '/' &&
                        configured.find_first_of(" \t\r\n?#") == std::string_view::npos;
    if (!usable)
        return kDefaultBase;
    std::string base(configured);
    if (base.back() != '/')
        base.push_back('/');
    return base;
}

std::string Registration(const std::string& base, std::string_view webId, const RegistrationValues& values)
{
    std::string url = base + "highscore/highscore_register.php";
    AddPair(url, "wid", webId);
    AddPair(url, "pname", values.playerName);
    AddPair(url, "pwd", values.password);
    AddPair(url, "email", values.email);
    AddPair(url, "ctry", values.country);
    AddPair(url, "dob", values.dateOfBirth);
    AddPair(url, "gend", values.gender);
    return url;
}

std::string RegisteredPage(const std::string& base, std::string_view webId)
{
    std::string url = base + "highscore/highscore_webid.php";
    AddPair(url, "wid", webId);
    return url;
}

std::string Submission(const std::string& base, std::string_view webId, const std::vector<PendingUpload>& batch)
{
    std::string url = base + "highscore/highscore_submit.php";
    AddPair(url, "num", std::to_string(batch.size()));
    AddPair(url, "wid", webId);
    for (size_t j = 0; j < batch.size(); ++j) {
        // Keys are numbered from 1, so the second entry gives uid2, lid2, scr2 and tim2. An empty
        // batch gives num=0 and no entries.
        const std::string n = std::to_string(j + 1);
        AddPair(url, "uid" + n, RecordIdText(batch[j].recordId));
        AddPair(url, "lid" + n, RecordIdText(batch[j].levelId));
        AddPair(url, "scr" + n, std::to_string(batch[j].levelScore));
        AddPair(url, "tim" + n, FormatClockTime(batch[j].secondsPlayed));
    }
    return url;
}

std::string PlayerPage(const std::string& base, std::string_view webId)
{
    std::string url = base + "mywumpets/index.php";
    AddPair(url, "wid", webId);
    return url;
}

}  // namespace high_score_addresses
