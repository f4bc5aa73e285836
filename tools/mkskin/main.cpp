// mkskin: draws the launcher's placeholder pictures, one PNG per id of its bitmap table.
//   mkskin OUT_FOLDER
//   mkskin --reports INSTALL_FOLDER
// Writes OUT_FOLDER/<id>.png for every row; or the pictures the score reports show, where
// their pages look for them in an installation folder: the award pictures (the same as
// the launcher's award icons) and the divider bar. Exit status 0 when all were written,
// 1 when one could not be, 2 for bad arguments.
#include "Launcher/LauncherBitmaps.h"
#include "tools/mkskin/SkinArt.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

bool Save(const QImage& image, const QString& file)
{
    if (!QDir().mkpath(QFileInfo(file).path()) || !image.save(file, "PNG")) {
        std::fprintf(stderr, "mkskin: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

// The pictures of the score pages in Data/Profiles: "Images\BronzeAward.png" and the
// others beside them, "../../Help/Images/Bars/Divider_*.png" above.
int DrawReportArt(const QString& install)
{
    const struct {
        uint16_t bitmap;
        const char* file;
    } awards[] = {{launcher_bitmaps::kBronzeAward, "BronzeAward.png"},
                  {launcher_bitmaps::kSilverAward, "SilverAward.png"},
                  {launcher_bitmaps::kGoldAward, "GoldAward.png"},
                  {launcher_bitmaps::kGreenAward, "QuillonAward.png"}};
    for (const auto& award : awards)
        if (!Save(DrawSkinArt(*FindLauncherBitmap(award.bitmap)), install + "/Data/Profiles/Images/" + award.file))
            return 1;
    const QString bars = install + "/Help/Images/Bars/";
    const bool written = Save(DrawDivider(DividerPart::LeftEnd, 100, 16), bars + "Divider_End_L.png") &&
                         Save(DrawDivider(DividerPart::Middle, 16, 16), bars + "Divider_Skin.png") &&
                         Save(DrawDivider(DividerPart::RightEnd, 100, 16), bars + "Divider_End_R.png");
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool reports = argc == 3 && std::strcmp(argv[1], "--reports") == 0;
    if ((argc != 2 && !reports) || std::strcmp(argv[1], "--help") == 0) {
        std::fputs("usage: mkskin OUT_FOLDER\n"
                   "       mkskin --reports INSTALL_FOLDER\n"
                   "Draws every picture of the launcher's bitmap table as OUT_FOLDER/<id>.png, or the\n"
                   "score reports' award pictures and divider bar into the installation folder.\n",
                   argc == 2 ? stdout : stderr);
        return argc == 2 ? 0 : 2;
    }
    // Text needs the font database, which needs an application; no screen is wanted.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (reports)
        return DrawReportArt(QString::fromLocal8Bit(argv[2]));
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
