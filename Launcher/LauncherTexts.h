#pragma once

// The launcher's own texts: its window title, the captions and texts of its message
// boxes, the fixed entries of its lists and the web addresses its buttons open.
namespace launcher_texts {

inline constexpr const char* kWindowTitle = "ZEP Launcher";
inline constexpr const char* kApplicationName = "Launcher";  // caption of the plain notes

inline constexpr const char* kSelectMission = "<Select Mission>";
inline constexpr const char* kSelectLevel = "<Select Level>";

inline constexpr const char* kErrorCaption = "Error!";
inline constexpr const char* kNameErrorCaption = "ERROR!";
inline constexpr const char* kEnterName = "Please enter your name.";
inline constexpr const char* kNameCharacters =
    "Please use only letters, digits, spaces and common signs in your name.";
inline constexpr const char* kNoUserDatabase = "Could not find User Database";
inline constexpr const char* kNoLevelDatabase = "Could not open Level Database File";
// Followed by lines naming the database and what is wrong with it.
inline constexpr const char* kDamagedMission = "The mission database is damaged and cannot be played:";
inline constexpr const char* kStartMission = "Please start a Mission in the New Game section";
inline constexpr const char* kSelectMissionAndLevel = "Please select a Mission and a Level to play.";
inline constexpr const char* kSelectLevelToPlay = "Please select a Level to play.";
// Followed by a line saying why.
inline constexpr const char* kGameNotStarted = "The game could not be started:";
inline constexpr const char* kRequestNotWritten =
    "The game was not started: its request Data\\Profiles\\temp.tmp could not be written.";
inline constexpr const char* kGameAlreadyRunning =
    "The game is already running. Please end it before starting another game from here.";
// Followed by a line naming the file and what went wrong with it.
inline constexpr const char* kResultNotRecorded = "The result of the game was not recorded:";
// After the lines of kResultNotRecorded, followed by a line naming the player file and why.
inline constexpr const char* kProgressNotPutBack =
    "The player was moved on to the next level without its score, and could not be put back:";
inline constexpr const char* kGameStillRunning =
    "The game is still running. The launcher stays open to record its result: close it once the game has ended.";
// Followed by the player's name and a full stop: a result left in score.tmp with its
// claim, recorded by a later look. Its game may have ended while no launcher watched it,
// or under a launcher that could not record it then (killed inside its recording, or
// refused by the files), which no file tells apart.
inline constexpr const char* kUnwatchedResultRecorded =
    "A game's result was found that no launcher had recorded. It has now been recorded for ";
// Followed by the player's name and a full stop: a level on its own or the credits
// that ended without a score, which records nothing.
inline constexpr const char* kUnwatchedResultNoScore =
    "A game's result was found that no launcher had recorded. It holds no score: nothing was recorded for ";
// Followed by why, and where the result is kept.
inline constexpr const char* kUnwatchedResultAside = "A game's result was found that was not recorded: ";
// Why a result is not recorded, after kUnwatchedResultAside.
inline constexpr const char* kResultCutShort = "it is cut short";
inline constexpr const char* kResultUnreadable = "it cannot be read";
inline constexpr const char* kResultSecond = "it is a second result of one game";
inline constexpr const char* kResultUnclaimed = "no launcher started its game, or its game gave a result before";
// Where a result not recorded is: followed by the copy's name and a full stop, or the
// whole sentence when no copy could be written.
inline constexpr const char* kResultKeptAs = "It is kept as ";
inline constexpr const char* kResultLeftInPlace =
    "No copy of it could be kept: it stays as Data\\Profiles\\score.tmp, and the launcher tries again before "
    "the next game starts.";
inline constexpr const char* kResultLeftInJournal =
    "No copy of it could be kept: it stays in Data\\Profiles\\recording.tmp, and the launcher tries again before "
    "the next game starts.";
// Why a result was not recorded, in the box of kResultNotRecorded: the result and its
// claim could not have been removed once recorded, and would have been recorded again.
inline constexpr const char* kFolderReadOnly =
    "The folder Data\\Profiles is read-only, so the result could not be removed once recorded.";
inline constexpr const char* kFolderUnchangeable =
    "The folder Data\\Profiles cannot be changed, so the result could not be removed once recorded.";
inline constexpr const char* kResultStaysInPlace =
    "It stays as Data\\Profiles\\score.tmp, and the launcher tries again before the next game starts.";
// Followed by the player's name and a full stop.
inline constexpr const char* kResultRecordedFor = "The result of the game has been recorded for ";
inline constexpr const char* kKeptResultRecorded =
    "The game's result kept in Data\\Profiles\\score.tmp has now been recorded for ";
inline constexpr const char* kRecordingCompleted =
    "A recording of a game's result was stopped before its end; it has now been completed, once, for ";
// After a line saying what was recorded, followed by a line for each file that stays.
inline constexpr const char* kRecordedButLeft =
    "It leaves what could not be removed, and no game starts until it is gone (the launcher tries again at its "
    "next start and before the next game):";
// Followed by a line naming the file and what went wrong with it, then kNoGameUntilRecorded.
inline constexpr const char* kRecordingUnfinished =
    "A recording of a game's result was stopped before its end, and cannot be completed now:";
inline constexpr const char* kNoGameUntilRecorded =
    "No game starts until it is: the launcher tries again at its next start and before the next game.";
// Why a result is not recorded, after kUnwatchedResultAside: its journal was stale, by
// the player file or by the score log.
inline constexpr const char* kRecordingStale =
    "its recording was begun, but its player's progress has changed since";
inline constexpr const char* kRecordingStaleLog =
    "its recording was begun, but the score log Data\\Profiles\\UL.dbf has changed since";
// A result whose journal cannot be read, followed by where it is kept: what the journal
// wrote before it was left cannot be told.
inline constexpr const char* kRecordingUnreadable =
    "A game's result was found whose recording was begun and left behind, and cannot be read: it may have been "
    "recorded already, in whole or in part, and nothing more is written for it.";
// A stale recording's result whose score record stays in the log (another record follows
// it), followed by where it is kept.
inline constexpr const char* kRecordingStaleRecorded =
    "A game's result was found whose recording was begun and left unfinished: its score record is in "
    "Data\\Profiles\\UL.dbf, but its player's progress has changed since, so the player was not moved on for it.";
// A journal that cannot be read, without a result beside it.
inline constexpr const char* kRecordingUnreadableRemoved =
    "A recording of a game's result was left behind that cannot be read. It has been removed, and nothing more "
    "was written for it: the players' progress and scores stay as they are.";
// After a file's name: a recording refused as another program wrote it meanwhile.
inline constexpr const char* kChangedMeanwhile = ": the file was changed by another program while the result was recorded";
// Why a result was not recorded, in the box of kResultNotRecorded, after the file's
// name: removing it is refused though the folder takes changes.
inline constexpr const char* kFileProtected =
    " is protected from removal (marked so, or another user's file in a folder that lets only a file's owner "
    "remove it), so the result could not be removed once recorded.";
// After the player's name: a result cut short moved the player on without its score.
inline constexpr const char* kMovedOnWithoutScore =
    " has been moved on to the next level; the score of this level was not recorded: the game's result is cut short.";
inline constexpr const char* kCompletedWithoutScore =
    " has completed the mission; the result of its last part was not recorded: the game's result is cut short.";
inline constexpr const char* kGameEndedUnplayed =
    "The game ended before it began to play. Its messages tell why (is there a display?).";
inline constexpr const char* kMissionCompleteTitle = "Mission Complete";
inline constexpr const char* kMissionCompleteHint =
    "Click on the New Game button to replay this mission or to play another mission.";

// Another launcher holds Data\Profiles (a launcher of another user, or one started
// with another runtime folder): this one writes nothing there.
inline constexpr const char* kAnotherLauncherRecording =
    "Another launcher is recording a game's result in Data\\Profiles, or has a game in play. This launcher "
    "changes nothing there: close it, and start it again once the other one is done.";
// The folder's lock file cannot serve (it cannot be opened, or is no regular file): no
// launcher could tell another writes Data\Profiles, so this one writes nothing there.
// Between them stand the file's path and why ("is a symbolic link").
inline constexpr const char* kLockFileUnusableLead = "The lock file ";
inline constexpr const char* kLockFileUnusable =
    ", so this launcher cannot make sure that no other launcher writes Data\\Profiles at the same time, and "
    "changes nothing there. Remove that file while no launcher and no game runs (every launcher makes it "
    "again), or let every player read it; then start the launcher again.";
// No lock file can be made (a folder this user may not write), or the system refuses to
// lock it (a network file system without its lock service): after kLockFileUnusableLead,
// the file's path and why ("cannot be made: Permission denied").
inline constexpr const char* kLockFileUnavailable =
    ", so this launcher cannot make sure that no other launcher writes Data\\Profiles at the same time, and "
    "changes nothing there. Let every player make files in Data\\Profiles (or make that file there for "
    "every player to read and write), or keep the folder on a file system that can lock files; then start the "
    "launcher again.";
// The lock file was removed or replaced while this launcher held it, and cannot be taken
// again: after kLockFileUnusableLead and the file's path comes kFolderLockLost, then why
// (kFolderLockLostToAnother, or "it " and the lock's problem), then kFolderLockLostTail.
inline constexpr const char* kFolderLockLost = " was removed or replaced while this launcher held it, and ";
inline constexpr const char* kFolderLockLostToAnother = "another launcher holds it now";
inline constexpr const char* kFolderLockLostTail =
    ". This launcher writes nothing more in Data\\Profiles until it has the folder again; a recording it had "
    "begun is finished by whichever launcher holds the folder next.";
// A new player refused because the folder's lock file was removed or replaced between the
// read of the player file and the write: another launcher may have written it meanwhile.
inline constexpr const char* kPlayerNotCreatedHoldLost =
    "The player was not created: this launcher's lock file in Data\\Profiles was removed or replaced "
    "before the player could be written, so another launcher may have written the player file meanwhile. "
    "Nothing was written; create the player again.";
// The game's lock cannot be looked at: no launcher can tell whether a game is in play,
// so this one leaves the game's files alone. Between them stand the file's path and why.
inline constexpr const char* kGameLockInDoubtLead =
    "This launcher cannot tell whether a game is in play: the game's lock file ";
inline constexpr const char* kGameLockInDoubt =
    ". It leaves the game's claim, its result and any recording in Data\\Profiles alone until that file can "
    "serve. Remove it while no game runs (the launcher makes it again), or let every player read it.";
// The game's lock file cannot serve every player: a game started now could not be seen
// by a launcher of another player. After the file's path and why.
inline constexpr const char* kGameLockFileLead = "The game's lock file ";
inline constexpr const char* kGameLockCannotServe =
    ", so a launcher of another player could not see the game in play. Remove that file while no game "
    "runs (the launcher makes it again), or let every player read and write it.";
// Another program holds the game's lock file in a way that lets no game lock it (a shared
// lock, which a launcher's look passes): a game started now could not take its lock, and
// no launcher would see it in play. After kGameLockFileLead and the file's path.
inline constexpr const char* kGameLockLetsNoGameLock =
    " is held by another program that lets no game lock it, so a game started now could not be seen in play by "
    "any launcher. End that program, or remove that file while no game runs (the launcher makes it again); then "
    "press Play again.";
// Why a result is not recorded, after kUnwatchedResultAside: a launcher was stopped
// while it checked the result's removal. Followed by the name it stays under, then
// kProbeNameTaken, or kProbeNotPutBack and the system's reason.
inline constexpr const char* kResultUnderProbe = "it was left under the name ";
inline constexpr const char* kProbeNameTaken =
    " by a launcher stopped before it recorded it, and a newer result has taken the name score.tmp since";
inline constexpr const char* kProbeNotPutBack =
    " by a launcher stopped before it recorded it, and it cannot be put back as score.tmp: ";
// Where a result found under another name is when no copy could be written: followed
// by that name and a full stop.
inline constexpr const char* kResultStaysAs = "No copy of it could be kept: it stays as ";

// The scores page and the online high scores.
inline constexpr const char* kEnterRegistrationName = "Please enter Your Name and Click on Register.";
inline constexpr const char* kRegistrationErrorCaption = "Error";
inline constexpr const char* kRegistrationRefused =
    "The high-score service did not accept the registration. Please try again later.";
inline constexpr const char* kServiceTimedOut = "The high-score service did not answer in time.";
inline constexpr const char* kServiceStatus = "The high-score service refused the request (HTTP status %1).";
inline constexpr const char* kServiceRedirected =
    "The high-score service sent the request on to another address; it was not followed.";
inline constexpr const char* kServiceFailed = "The high-score service could not be used.";
// %1: the number of scores sent.
inline constexpr const char* kNoScoreAccepted =
    "The high-score service accepted none of the %1 scores sent. They stay unsent and go again at the next upload.";
// An account the service made while another launcher held Data\Profiles: %1 its id, %2
// the player's name, %3 the file of this user's own that keeps it until it is stored.
inline constexpr const char* kAccountKept =
    "The high-score service has made the online account %1 for %2, but another launcher is writing in "
    "Data\\Profiles, so it could not be stored in the player's record yet. It is kept in %3, and stored as soon "
    "as this launcher can write there again (at its next action there, or when it is closed), or else by the "
    "next launcher you start here.";
// The same when that file could not be written either (%3 says why): the account waits
// in this launcher's memory only, and goes with it.
inline constexpr const char* kAccountKeptInMemory =
    "The high-score service has made the online account %1 for %2, but another launcher is writing in "
    "Data\\Profiles, so it could not be stored in the player's record yet, nor kept in a file: %3. This "
    "launcher keeps it and stores it as soon as it can write there again: at its next action there, or when it "
    "is closed.";
// After the line saying why U.dbf refused a kept account's id: it stays kept.
inline constexpr const char* kAccountStaysKept =
    "The online account %1 made for %2 stays kept, and the launcher tries again to store it at its next action "
    "in Data\\Profiles.";
// A kept account found needless at the hold that would store it.
inline constexpr const char* kAccountNotNeeded =
    "The online account %1 made for %2 was not stored: %2 has an online account by now, made by another "
    "launcher, and keeps that one.";
inline constexpr const char* kAccountPlayerGone =
    "The online account %1 made for %2 was not stored: the player file no longer holds that player.";
// The launcher closes while it cannot write Data\Profiles: %3 the file that keeps the
// account, which outlives the launcher.
inline constexpr const char* kAccountLeftKept =
    "The online account %1 made for %2 could not be stored in the player's record before this launcher "
    "closed: it cannot write in Data\\Profiles now. It stays kept in %3, and the next launcher you start here "
    "stores it.";
// The same for an account kept in memory only: it goes with the launcher, and the player
// should know its id.
inline constexpr const char* kAccountLost =
    "The online account %1 made for %2 could not be stored in the player's record before this launcher "
    "closed: another launcher is writing in Data\\Profiles. The next upload registers %2 again.";
// Followed by a line for each kept account's file that cannot be read, naming it and why.
inline constexpr const char* kKeptAccountUnreadable =
    "A file that keeps an online account until it is stored in the player's record cannot be read. It is left "
    "as it is, and nothing is stored from it:";

// A page, help file or report nothing opened. Followed by a line naming it and a line
// saying why.
inline constexpr const char* kCannotOpen = "This could not be opened:";

// The About box, opened from the window's context menu (the window has no system menu).
inline constexpr const char* kAboutEntry = "About ZEP Launcher...";
inline constexpr const char* kAboutCaption = "About ZEP Launcher";
inline constexpr const char* kAboutText = "ZEP Launcher, the launcher of Glowmarsh\nMade by the Glowmarsh team";

// The maker's site and shop. The paths below them are the launcher's own.
inline constexpr const char* kMakerSite = "https://www.glowmarsh.example/";
inline constexpr const char* kShopSite = "https://shop.glowmarsh.example/";
inline constexpr const char* kMakerSiteShown = "www.glowmarsh.example";

}  // namespace launcher_texts
