/*
 * Ties each format's name to the function that runs it, in one constant table built at compile
 * time. Callers either walk the whole table as a span or look up a single row by its name, and
 * then call the body through the row's pointer. Both ways lead to the same rows, which live as
 * long as the process, so what is handed out needs no freeing.
 */
#include "fuzz/FuzzFormats.h"

#include "fuzz/FuzzBodies.h"

#include <array>

namespace {

// The array's length is deduced from the rows, so each row spells out FuzzFormat and a new one
// needs no count changed. Names must stay unique, since the lookup stops at the first match.
constexpr std::array kFormats = {
    FuzzFormat{"archive", &FuzzArchive, "the content archive Data.ccf"},
    FuzzFormat{"level", &FuzzLevel, "level files Data\\Levels\\*.map (and their text dump)"},
    FuzzFormat{"phn", &FuzzPhnTrack, "mouth tracks Data\\Models\\Common\\MouthShapes\\*.phn"},
    FuzzFormat{"movie", &FuzzMovieMarkup, "UI movies *.tfm, loose and from the archive"},
    FuzzFormat{"compiled-movie", &FuzzCompiledMovie, "compiled UI movies *.tfmc"},
    FuzzFormat{"font", &FuzzFont, "fonts *.ftp with their glyph sheets *.png"},
    FuzzFormat{"model", &FuzzModel, "models *.c3d (static and key-framed) and the MD2 layout"},
    FuzzFormat{"image", &FuzzImage, "PNG textures, font sheets and movie images"},
    FuzzFormat{"playlist", &FuzzStoryPlaylist, "story playlists Data\\Levels\\*.bml"},
    FuzzFormat{"settings", &FuzzSettings, "the settings file Data\\config\\Settings.ini, both programs"},
    FuzzFormat{"request", &FuzzSessionRequest, "the hand-over request Data\\Profiles\\temp.tmp"},
    FuzzFormat{"result", &FuzzSessionResult, "the level result Data\\Profiles\\score.tmp"},
    FuzzFormat{"players", &FuzzPlayers, "the launcher's players Data\\Profiles\\U.dbf"},
    FuzzFormat{"scores", &FuzzScores, "the launcher's score log Data\\Profiles\\UL.dbf"},
    FuzzFormat{"missions", &FuzzMissionDatabase, "mission databases Data\\Levels\\*.ldb"},
    FuzzFormat{"camera", &FuzzCameraFile, "cinematic camera files the levels name (the demo's Data\\Levels\\*.cam)"},
    FuzzFormat{"sound", &FuzzSound, "sound files Data\\Sound\\*.ogg, *.wav and music modules, as samples, streams and music"},
    FuzzFormat{"report-frame", &FuzzReportFrame, "the score reports' frame Data\\Profiles\\Head.dat and Tail.dat"},
    FuzzFormat{"service-answer", &FuzzServiceAnswer, "the high-score service's answers to a registration and a sending"},
    FuzzFormat{"text", &FuzzTextFile, "multi-line text files a movie's MULTILINETEXT names"},
    FuzzFormat{"skin", &FuzzSkinPicture, "the launcher's skin pictures Resources\\Launcher\\*.png"},
    FuzzFormat{"twin", &FuzzTutorialTwin, "a mission's tutorial twin Data\\Levels\\*.ldbt, taken by the play road on tut.tmp"},
    FuzzFormat{"sequence", &FuzzSequenceFile, "the sequence game's files Data\\Levels\\*.seq"},
    FuzzFormat{"takeover", &FuzzTakeOver,
               "a claim Data\\Profiles\\started.tmp and a result score.tmp a game left unwatched, taken over"},
    FuzzFormat{"journal", &FuzzJournal,
               "a recording's journal Data\\Profiles\\recording.tmp, met beside what a launcher stopped in its recording left"},
};

}  // namespace

std::span<const FuzzFormat> FuzzFormats()
{
    // The view points into static storage, so it stays valid after the return, with the rows in
    // table order.
    return kFormats;
}

// Names are compared whole and case-sensitively: "movie" finds the markup row and never
// "compiled-movie", while "Movie" finds nothing.
const FuzzFormat* FindFuzzFormat(std::string_view name)
{
    // Taken by reference because the row's address is returned; a copy's address would dangle once
    // the loop ended.
    for (const FuzzFormat& format : kFormats)
        if (format.name == name)
            return &format;
    // An empty name ends here too, as no row has one, so callers check for null before using the
    // body.
    return nullptr;
}
