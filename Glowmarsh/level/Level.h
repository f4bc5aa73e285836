#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Glowmarsh/level/LevelHeader.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "torvStatic/Maths/Vector3.h"

class GameObjectManager;
class LevelBuilderRegistry;
class LevelFileReader;
class LevelLoadScreen;
struct EngineServices;

// Turns a level file into live objects of the session's manager and shows the player
// what the level asks of them: while a file loads with its texts shown, the header
// fills the objectives screen and the loading bar advances record by record.
//
// Owned by the game flow for the whole run. Keeps no list of the objects it creates;
// they belong to the manager from the moment they are added.
class Level final {
public:
    static constexpr std::string_view kLevelFolder = "Data\\Levels\\";
    static constexpr std::string_view kHeroName = "SuperWumpet";

    Level();
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // The screens (the movie stage's by default) and the builders (the game's own by
    // default); tests hand in their own.
    void SetLoadScreen(std::unique_ptr<LevelLoadScreen> screen);
    void SetBuilders(const LevelBuilderRegistry& builders) { m_builders = &builders; }

    // Once per session before any loading: the screens and the session's manager.
    void SetUpLoadScreen(const EngineServices& services, GameObjectManager* manager);
    // "Data\Levels\" + name with the texts shown and no offset; the award-scores movie
    // first (not for the credits), the continue and cursor movies after.
    void LoadByName(std::string_view name, const EngineServices& services);
    // Reads the whole file and parses it; a file that cannot be read or is empty
    // creates nothing and leaves the clocks paused. LoadFault() tells whether it loaded whole.
    void LoadMapFile(std::string_view path, const EngineServices& services, bool showTexts, const Vector3& offset);
    // The header, then the record loop. Never reads outside the bytes: a load that
    // runs into the end of the data, a body cut short or a type id the format does not
    // know stops there, keeping the objects made so far, with one line on stderr.
    void ParseMap(std::span<const uint8_t> bytes, const EngineServices& services, bool showTexts,
        const Vector3& offset);

    // The header values as the Level holds them (copied from the last file read with
    // its texts shown; the difficulty from the last file read at all).
    const LevelHeader& Header() const { return m_header; }
    uint8_t Difficulty() const { return m_header.difficulty; }
    const std::string& Name() const { return m_header.name; }
    const LevelHeader::ObjectiveLine& Objective(size_t line) const { return m_header.objectives.at(line); }
    int32_t WumpetsToFree() const { return m_header.wumpetsToFree; }
    // Why the last load did not give the whole level its file describes ("the file is
    // empty", "record 3 (type 952) is cut short at the end of the file", ...); empty when it did.
    const std::string& LoadFault() const { return m_fault; }

private:
    void TakeHeader(const LevelHeader& file, bool showTexts);
    void FillObjectivesScreen();
    void RunRecordLoop(LevelFileReader& reader, int32_t count, const EngineServices& services, bool showTexts,
        const Vector3& offset);
    void Build(const LevelRecord& record, const EngineServices& services, const Vector3& offset);
    void ReportSkipped() const;
    void Fault(std::string reason);

    std::unique_ptr<LevelLoadScreen> m_screen;
    const LevelBuilderRegistry* m_builders;
    GameObjectManager* m_manager = nullptr;  // the session's; not owned
    LevelHeader m_header;
    std::string m_source = "<memory>";  // names the file in log lines
    std::string m_fault;
    // Records of classes without a builder, by class name, counted over one load.
    std::vector<std::pair<std::string_view, int>> m_skipped;
};
