/*
 * Builds a level from its map file: LoadByName adds the folder and shows the surrounding movies,
 * LoadMapFile reads the bytes, and ParseMap takes the header, then turns the records into game
 * objects. SetUpLoadScreen comes before that, as it hands over the manager the objects go to. The
 * header is stored before the records are read because the builders receive it. A fault in the
 * records ends the reading but keeps the objects made so far, and its reason stays until the next
 * load clears it.
 */
#include "Glowmarsh/level/Level.h"

#include <cstdio>
#include <vector>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/core/SessionHero.h"
#include "Glowmarsh/level/LevelBuilderRegistry.h"
#include "Glowmarsh/level/LevelClassRegistry.h"
#include "Glowmarsh/level/LevelFileReader.h"
#include "Glowmarsh/level/LevelLoadScreen.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/level/MovieLoadScreen.h"
#include "Platform/GameFile.h"
#include "Base/AsciiCase.h"
#include "Base/DifficultyNames.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Runtime/Stopwatch.h"

namespace {

constexpr size_t kMaxPath = 259;

constexpr std::string_view kObjectiveElements[LevelHeader::kObjectiveLines] = {
    "LEVEL_OBJ_OBJECTIVE1", "LEVEL_OBJ_OBJECTIVE2", "LEVEL_OBJ_OBJECTIVE3", "LEVEL_OBJ_OBJECTIVEBONUS",
    "LEVEL_OBJ_HINT",
};

std::string LevelTimeText(int32_t seconds)
{
    char text[64];
    // Minutes are not split into hours: 125 seconds give "02:05" and 3661 give "61:01".
    std::snprintf(text, sizeof text, "Level Time: %02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string WumpetsText(int32_t count)
{
    if (count == 0)
        return "No Wumpets need to be freed";
    char text[64];
    std::snprintf(text, sizeof text, count == 1 ? "Free %d Wumpet" : "Free %d Wumpets", count);
    return text;
}

}  // namespace

Level::Level() : m_screen(std::make_unique<MovieLoadScreen>()), m_builders(&LevelBuilderRegistry::Standard()) {}

Level::~Level() = default;

void Level::SetLoadScreen(std::unique_ptr<LevelLoadScreen> screen)
{
    // The screen must not be null: SetUpLoadScreen and the loading code call it without a check.
    m_screen = std::move(screen);
}

void Level::SetUpLoadScreen(const EngineServices& services, GameObjectManager* manager)
{
    // The manager is borrowed and may be null; objects are then built and discarded, and no hero
    // is told the Wumpet count.
    m_manager = manager;
    m_screen->SetUp(services);
}

void Level::LoadByName(std::string_view name, const EngineServices& services)
{
    std::string path(kLevelFolder);
    path.append(name);
    path.resize(std::min(path.size(), kMaxPath));
    if (!EqualsIgnoreCase(name, "Credits.Map"))
        services.movies.ShowMovie(MovieNames::kAwardScores);
    LoadMapFile(path, services, true, Vector3(0.0f, 0.0f, 0.0f));
    services.movies.ShowMovie(MovieNames::kContinue);
    services.movies.ShowMovie(MovieNames::kCursor);
}

void Level::LoadMapFile(std::string_view path, const EngineServices& services, bool showTexts, const Vector3& offset)
{
    m_fault.clear();
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(path, bytes) || bytes.empty()) {
        m_fault = bytes.empty() && GameFileExists(path) ? "the file is empty" : "the file cannot be read";
        return;
    }
    m_source = std::string(path);
    ParseMap(bytes, services, showTexts, offset);
    // The source names the file in messages while ParseMap runs. Afterwards it goes back, so that
    // bytes parsed without a file are not reported under this one's name.
    m_source = "<memory>";
    services.gameClock.Resume();
    services.frameRate.Resume();
}

void Level::ParseMap(std::span<const uint8_t> bytes, const EngineServices& services, bool showTexts,
    const Vector3& offset)
{
    m_fault.clear();
    LevelFileReader reader(bytes);
    LevelHeader file;
    if (!reader.ReadHeader(file)) {
        Fault("the header is cut short (" + std::to_string(bytes.size()) + " bytes); nothing loaded");
        return;
    }
    TakeHeader(file, showTexts);
    // One step per record: with 40 objects the range runs from 0 to 40, and RunRecordLoop steps
    // the screen before each read.
    if (showTexts && m_screen->HasProgress())
        m_screen->SetProgressRange(0.0f, static_cast<float>(file.objectCount), 1.0f);
    m_skipped.clear();
    RunRecordLoop(reader, file.objectCount, services, showTexts, offset);
    // Runs after a fault in the records as well, because RunRecordLoop simply returns, so the
    // skipped classes met up to that point are still reported.
    ReportSkipped();
    // After the whole file the hero learns how many Wumpets the level wants freed.
    if (m_manager)
        if (GameObject* hero = m_manager->FindObject(kHeroName))
            if (SessionHero* session = hero->AsSessionHero())
                session->SetWumpetsRequired(m_header.wumpetsToFree);
}

void Level::TakeHeader(const LevelHeader& file, bool showTexts)
{
    // Without texts only the difficulty is taken. The name, level time and Wumpet count of the
    // earlier header stay, and ParseMap sends that earlier count to the hero again.
    m_header.difficulty = file.difficulty;
    if (!showTexts)
        return;
    m_header = file;
    FillObjectivesScreen();
}

void Level::FillObjectivesScreen()
{
    m_screen->SetText("LEVEL_OBJ_LEVELNNAME", m_header.name);
    // A difficulty with no row leaves the element's text as it was, as does an objective not
    // marked as shown.
    if (const difficulty_names::Row* difficulty = difficulty_names::Find(m_header.difficulty))
        m_screen->SetText("LEVEL_OBJ_LEVELDIFFICULTY", difficulty->objectivesText);
    m_screen->SetText("LEVEL_OBJ_LEVELTIME", LevelTimeText(m_header.levelTimeSeconds));
    m_screen->SetText("LEVEL_OBJ_WUMPSAVE", WumpetsText(m_header.wumpetsToFree));
    for (size_t i = 0; i < LevelHeader::kObjectiveLines; ++i)
        if (m_header.objectives[i].shown != 0)
            m_screen->SetText(kObjectiveElements[i], m_header.objectives[i].text);
}

// Each pass reads one record. The loop stops where the file no longer says what comes
// next: at its end, in a body cut short, or after an id whose body length is unknown,
// so no object is ever made of bytes that are not its own.
void Level::RunRecordLoop(LevelFileReader& reader, int32_t count, const EngineServices& services, bool showTexts,
    const Vector3& offset)
{
    for (int32_t pass = 0; pass < count; ++pass) {
        if (showTexts)
            m_screen->StepAndRedraw(services);
        LevelRecord record;
        // Taken before the read, so the message for an unknown type points at the record's start.
        const size_t at = reader.Position();
        switch (reader.ReadRecord(record)) {
        case LevelFileReader::Result::Record:
            Build(record, services, offset);
            continue;
        case LevelFileReader::Result::UnknownType:
            // The ambient sound stands in files as a bare id; the game flow makes it.
            if (record.typeId == LevelTypeIds::kAmbientSound)
                continue;
            // With 10 records and the fourth unknown, pass is 3 and 10 - 3 - 1 = 6 are left
            // unread.
            Fault("unknown type id " + std::to_string(record.typeId) + " at byte " + std::to_string(at) +
                  "; the " + std::to_string(count - pass - 1) + " records after it are not read");
            return;
        case LevelFileReader::Result::CutShort:
            Fault("record " + std::to_string(pass + 1) + " (type " + std::to_string(record.typeId) +
                  ") is cut short at the end of the file; not built");
            return;
        case LevelFileReader::Result::EndOfData:
            // pass is the number of records already handled, as this one was not there: 7 of 10
            // means the eighth read found the end.
            Fault("the file holds " + std::to_string(pass) + " of its " + std::to_string(count) + " records");
            return;
        }
    }
}

void Level::Build(const LevelRecord& record, const EngineServices& services, const Vector3& offset)
{
    // A type can be readable and still have no builder. Its record is then counted by class name,
    // giving entries such as "Name x3" in the report.
    const LevelBuilder builder = m_builders->Find(record.typeId);
    if (!builder) {
        const std::string_view className = LevelClassRegistry::FindType(record.typeId)->className;
        for (auto& [name, count] : m_skipped)
            if (name == className) {
                ++count;
                return;
            }
        m_skipped.emplace_back(className, 1);
        return;
    }
    std::unique_ptr<GameObject> object = builder(record, LevelBuildContext{services, m_manager, m_header, offset});
    if (!object || !m_manager)
        return;
    // The name is a copy, so it stays valid whatever AddObject does with the object it is given.
    const std::string name = object->GetName();
    m_manager->AddObject(name, object, record.typeId);
}

void Level::ReportSkipped() const
{
    if (m_skipped.empty())
        return;
    std::string list;
    for (const auto& [name, count] : m_skipped)
        list += (list.empty() ? "" : ", ") + std::string(name) + " x" + std::to_string(count);
    std::fprintf(stderr, "Level: [%s] records read whole and skipped, their classes not built yet: %s\n",
        m_source.c_str(), list.c_str());
}

// A load that stops short keeps what it made and says why, once on stderr and in
// LoadFault() for the caller that decides whether such a level can be played.
void Level::Fault(std::string reason)
{
    // Printed before the move, which would leave reason without a dependable value.
    std::fprintf(stderr, "Level: [%s] %s\n", m_source.c_str(), reason.c_str());
    m_fault = std::move(reason);
}
