/*
 * Command line front end that builds a mission database from one text, or a twin from two. Each
 * input is read whole into memory, handed to a builder that fills a byte vector, and written out
 * by Write, whose result becomes the exit code. Nothing is written unless the build succeeds. The
 * exit code is 2 for wrong arguments and 1 for a failed read, build or write.
 */
#include "tools/missiondb/MissionText.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// MissionDbMaker <mission.txt> <mission.ldb>
// MissionDbMaker --twin <tutorial.txt> <mission.txt> <mission.ldbt>
// The second form builds the mission's tutorial twin (see BuildTutorialTwin).
namespace {

// Reports the failure itself, so callers just stop on nullopt. An empty file is not a failure: it
// gives an empty string.
std::optional<std::string> ReadText(const char* file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << file << ": cannot be read\n";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Write(const char* database, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(database, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write error shows in the check below.
    out.close();
    if (!out) {
        std::cerr << database << ": cannot be written\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The count is tested first so that argv[1] is known to exist.
    const bool twin = argc == 5 && std::string(argv[1]) == "--twin";
    if (!twin && argc != 3) {
        std::cerr << "usage: MissionDbMaker <mission text> <database.ldb>\n"
                     "       MissionDbMaker --twin <tutorial text> <mission text> <twin.ldbt>\n";
        return 2;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (twin) {
        // Both files are read before either result is tested, so one run reports both when neither
        // can be opened.
        const std::optional<std::string> tutorial = ReadText(argv[2]);
        const std::optional<std::string> mission = ReadText(argv[3]);
        if (!tutorial || !mission)
            return 1;
        if (!BuildTutorialTwin(*tutorial, *mission, bytes, error)) {
            std::cerr << argv[3] << ": " << error << "\n";
            return 1;
        }
        return Write(argv[4], bytes);
    }
    const std::optional<std::string> text = ReadText(argv[1]);
    if (!text)
        return 1;
    if (!BuildMissionDatabase(*text, bytes, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    return Write(argv[2], bytes);
}
