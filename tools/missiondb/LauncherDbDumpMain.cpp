#include "tools/missiondb/LauncherDbDump.h"

#include <iostream>

// LauncherDbDump <file>...: prints each .ldb, U.dbf or UL.dbf as a table.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: LauncherDbDump <file.ldb | U.dbf | UL.dbf>...\n";
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::string error;
        if (argc > 2)
            std::cout << argv[i] << ":\n";
        if (!DumpLauncherFile(argv[i], std::cout, error)) {
            std::cerr << error << "\n";
            status = 1;
        }
    }
    return status;
}
