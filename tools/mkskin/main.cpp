// mkskin: draws the launcher's placeholder pictures, one PNG per id of its bitmap table.
//   mkskin OUT_FOLDER
// Writes OUT_FOLDER/<id>.png for every row. Exit status 0 when all were written, 1 when
// one could not be, 2 for bad arguments.
#include "Launcher/LauncherBitmaps.h"
#include "tools/mkskin/SkinArt.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs("usage: mkskin OUT_FOLDER\n"
                   "Draws every picture of the launcher's bitmap table as OUT_FOLDER/<id>.png.\n",
                   argc == 2 ? stdout : stderr);
        return argc == 2 ? 0 : 2;
    }
    // Text needs the font database, which needs an application; no screen is wanted.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "mkskin: cannot make the folder %s\n", argv[1]);
        return 1;
    }
    for (const BitmapResource& row : LauncherBitmaps()) {
        const QString file = folder + QStringLiteral("/%1.png").arg(row.id);
        if (!DrawSkinArt(row).save(file, "PNG")) {
            std::fprintf(stderr, "mkskin: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
