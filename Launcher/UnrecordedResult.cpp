#include "Launcher/UnrecordedResult.h"

#include "Handover/SessionResult.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/RecordingSteps.h"
#include "Launcher/WriteGate.h"
#include "Launcher/SessionHost.h"

#include "Platform/GameFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include <strings.h>

namespace {

// Where the copies lie, beside score.tmp.
constexpr const char* kCopiesFolder = "Data\\Profiles";
constexpr std::string_view kCopySuffix = ".unrecorded-";

std::string CopyName(int n)
{
    return std::string(SessionResult::kFile) + std::string(kCopySuffix) + std::to_string(n);
}

// The numbers of the copies among the folder's names, matched ignoring case as a copy's
// name is when it is opened. The folder is listed once for them: a look at each of the
// numbers in turn lists it again for every name missing, a thousand times a keeping.
std::set<int> CopyNumbersIn(const std::vector<std::string>& names)
{
    const std::string prefix = SessionResult::kFileName + std::string(kCopySuffix);
    std::set<int> numbers;
    for (const std::string& name : names) {
        if (name.size() <= prefix.size() || ::strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) != 0)
            continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        int n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (error == std::errc() && end == digits.data() + digits.size() && digits.front() != '0')
            numbers.insert(n);
    }
    return numbers;
}

}  // namespace

UnrecordedResult::Kept UnrecordedResult::Keep(std::string_view why) const
{
    return KeepNoted(std::string(launcher_texts::kUnwatchedResultAside) + std::string(why) + ".");
}

UnrecordedResult::Kept UnrecordedResult::KeepNoted(std::string_view note) const
{
    const std::optional<std::string> copy = SetAside();
    if (m_gate.Stopped())
        return Kept::Stopped;
    ShowNote(note, WhereKept(copy));
    return Outcome(copy);
}

UnrecordedResult::Kept UnrecordedResult::KeepRefused(std::string_view refusal) const
{
    const std::optional<std::string> copy = SetAside();
    if (m_gate.Stopped())
        return Kept::Stopped;
    m_host.ShowError(std::string(launcher_texts::kResultNotRecorded) + "\n" + std::string(refusal) + "\n" +
                     WhereKept(copy));
    return Outcome(copy);
}

UnrecordedResult::Kept UnrecordedResult::KeepInPlace(std::string_view refusal) const
{
    m_host.ShowError(std::string(launcher_texts::kResultNotRecorded) + "\n" + std::string(refusal) + "\n" +
                     launcher_texts::kResultStaysInPlace);
    return Kept::InPlace;
}

UnrecordedResult::Kept UnrecordedResult::KeepJournalled(std::span<const uint8_t> result, std::string_view note,
                                                        ResultGoes goes) const
{
    std::vector<uint8_t> inPlace;
    const bool resultIsThere = ReadGameFile(SessionResult::kFile, inPlace) && std::ranges::equal(inPlace, result);
    const std::optional<std::string> copy = CopyAside(result, goes == ResultGoes::WithItsCopy && resultIsThere);
    if (m_gate.Stopped())
        return Kept::Stopped;
    const std::string where = copy || resultIsThere ? WhereKept(copy) : launcher_texts::kResultLeftInJournal;
    ShowNote(note, where);
    return Outcome(copy);
}

UnrecordedResult::Kept UnrecordedResult::KeepFile(std::string_view gamePath, std::string_view why) const
{
    std::vector<uint8_t> bytes;
    std::optional<std::string> copy = ReadGameFile(gamePath, bytes) ? CopyAside(bytes, false) : std::nullopt;
    if (m_gate.Stopped())
        return Kept::Stopped;
    // Both kept would make the next look keep it once more.
    if (copy && !RemoveGameFile(gamePath)) {
        RemoveGameFile(*copy);
        copy.reset();
    }
    const std::string where =
        copy ? WhereKept(copy) : std::string(launcher_texts::kResultStaysAs) + std::string(gamePath) + ".";
    ShowNote(std::string(launcher_texts::kUnwatchedResultAside) + std::string(why) + ".", where);
    return Outcome(copy);
}

bool UnrecordedResult::RemoveKept(std::span<const uint8_t> result) const
{
    if (!m_gate.MayWrite())
        return false;
    std::vector<uint8_t> inPlace;
    if (ReadGameFile(SessionResult::kFile, inPlace) && std::ranges::equal(inPlace, result))
        m_steps.Remove(SessionResult::kFile);
    return m_steps.Pass(RecordingSteps::Stop::KeptResultRemoved, m_gate);
}

std::optional<std::string> UnrecordedResult::SetAside() const
{
    // A file that cannot be read is never copied as nothing: it stays for a later look.
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(SessionResult::kFile, bytes))
        return std::nullopt;
    return CopyAside(bytes, true);
}

std::optional<std::string> UnrecordedResult::CopyFor(std::span<const uint8_t> bytes, bool& fresh)
{
    const std::set<int> taken = CopyNumbersIn(GameFolderNames(kCopiesFolder));
    std::optional<std::string> free;
    for (int n = 1; n <= kMostCopies; ++n) {
        const std::string copy = CopyName(n);
        std::vector<uint8_t> existing;
        if (!taken.contains(n)) {
            if (!free)
                free = copy;
        } else if (ReadGameFile(copy, existing) && std::ranges::equal(existing, bytes)) {
            fresh = false;
            return copy;
        }
    }
    fresh = true;
    return free;
}

std::optional<std::string> UnrecordedResult::CopyAside(std::span<const uint8_t> bytes, bool resultGoes) const
{
    bool fresh = false;
    const std::optional<std::string> copy = CopyFor(bytes, fresh);
    if (!copy || !m_gate.MayWrite() || (fresh && !ReplaceGameFile(*copy, bytes)))
        return std::nullopt;
    // On the disk before the result goes: a power cut never loses both.
    m_steps.Flush(kCopiesFolder);
    // Stopped here, both stay: the next holder finds the copy holding these bytes and
    // keeps the result in it once.
    if (!m_steps.Pass(RecordingSteps::Stop::CopyWritten, m_gate) || !resultGoes)
        return copy;
    // Both kept would make the next look keep (or record) it once more.
    if (!m_steps.Remove(SessionResult::kFile)) {
        if (fresh)
            RemoveGameFile(*copy);
        return std::nullopt;
    }
    m_steps.Pass(RecordingSteps::Stop::KeptResultRemoved, m_gate);
    return copy;
}

void UnrecordedResult::ShowNote(std::string_view note, const std::string& where) const
{
    m_host.ShowBox(launcher_texts::kApplicationName, std::string(note) + " " + where, SessionHost::Icon::Exclamation);
}

UnrecordedResult::Kept UnrecordedResult::Outcome(const std::optional<std::string>& copy) const
{
    if (m_gate.Stopped())
        return Kept::Stopped;
    return copy ? Kept::Aside : Kept::InPlace;
}

std::string UnrecordedResult::WhereKept(const std::optional<std::string>& copy)
{
    return copy ? std::string(launcher_texts::kResultKeptAs) + *copy + "." : launcher_texts::kResultLeftInPlace;
}
