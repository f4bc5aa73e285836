#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class RecordingSteps;
class SessionHost;
class WriteGate;

// A game's result the launcher does not record is never deleted. Its bytes are copied to
// the first free Data\Profiles\score.tmp.unrecorded-N, a name no launcher reads, and only
// then does score.tmp go. A copy already holding the same bytes (kept by a launcher killed
// before it had finished keeping) is the copy: a result is kept aside once. Where no copy can be written, or score.tmp cannot be read, or
// it could not have been removed once recorded, score.tmp stays where it is, and the
// take-over before the next game meets it again.
// Either way one box says what happened and where the result is. The watch over a game
// and the take-over of what a game left keep their results here alike.
//
// Borrowed, owned by the main window: the window, and the play road's steps of recording
// and hold on the folder, asked before each write.
class UnrecordedResult final {
public:
    // The copies tried before a result is left in place.
    static constexpr int kMostCopies = 999;

    enum class Kept {
        Aside,    // in its copy; score.tmp is gone
        InPlace,  // score.tmp stays as it was
        Stopped,  // the folder's hold was lost midway: nothing more was written or said;
                  // whoever holds it next meets the result (and any copy of it) again
    };
    // When score.tmp, holding a result whose recording was left stale or untrusted, goes.
    enum class ResultGoes {
        WithItsCopy,  // once the copy is written: the journal met again keeps it again from its plan
        Last,         // by RemoveKept, after the journal: only score.tmp links an untrusted journal to its copy
    };

    UnrecordedResult(SessionHost& host, RecordingSteps& steps, WriteGate& gate)
        : m_host(host), m_steps(steps), m_gate(gate)
    {
    }
    UnrecordedResult(const UnrecordedResult&) = delete;
    UnrecordedResult& operator=(const UnrecordedResult&) = delete;

    // Not recorded for `why` ("it is cut short"): kept, and a note says why and where.
    Kept Keep(std::string_view why) const;
    // Kept as Keep does, the note saying `note` (whole sentences) and where it is.
    Kept KeepNoted(std::string_view note) const;
    // Refused by the files (`refusal`: the lines naming each file and what failed):
    // kept, and an error box says so and where the result is.
    Kept KeepRefused(std::string_view refusal) const;
    // Refused because it could not have been removed once recorded: no copy is tried
    // (both would stay), it stays in place, and an error box says so.
    Kept KeepInPlace(std::string_view refusal) const;
    // A result whose recording was left stale or untrusted (`result`: as its journal
    // holds it, or as score.tmp held it): kept, the note saying `note` (whole sentences)
    // and where it is. score.tmp goes with its copy (`goes`) only while it holds these
    // very bytes; another result in its place is its own case. InPlace: no copy could be
    // written, and the result stays where it was (score.tmp, or the journal alone).
    Kept KeepJournalled(std::span<const uint8_t> result, std::string_view note, ResultGoes goes) const;
    // score.tmp goes, when it holds `result`, which a copy keeps. False when the folder's
    // hold was lost first.
    bool RemoveKept(std::span<const uint8_t> result) const;

    // A result found under another name than score.tmp (`gamePath`), not recorded for
    // `why`: its bytes copied aside as Keep copies score.tmp's, then `gamePath` goes.
    // InPlace: no copy could be written, and it stays where it is.
    Kept KeepFile(std::string_view gamePath, std::string_view why) const;

private:
    // The copy's game path; nothing when score.tmp is left in place.
    std::optional<std::string> SetAside() const;
    // `bytes` kept in the copy that holds them already or else in the first free copy's
    // name, then score.tmp removed when `resultGoes`. The copy's game path; nothing (and
    // no copy written now) when either failed.
    std::optional<std::string> CopyAside(std::span<const uint8_t> bytes, bool resultGoes) const;
    // The copy holding `bytes` already, or the first free copy's name (`fresh`); nothing
    // when every name is taken by other bytes.
    static std::optional<std::string> CopyFor(std::span<const uint8_t> bytes, bool& fresh);
    static std::string WhereKept(const std::optional<std::string>& copy);
    // The box of a result not recorded: the note, then where the result is.
    void ShowNote(std::string_view note, const std::string& where) const;
    // Kept as `copy` says, or Stopped when the folder's hold was lost meanwhile.
    Kept Outcome(const std::optional<std::string>& copy) const;

    SessionHost& m_host;
    RecordingSteps& m_steps;
    WriteGate& m_gate;
};
