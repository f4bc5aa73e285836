#include "tools/missiondb/MissionText.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

// MissionDbMaker <mission.txt> <mission.ldb>
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: MissionDbMaker <mission text> <database.ldb>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<uint8_t> bytes;
    std::string error;
    if (!BuildMissionDatabase(text.str(), bytes, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
