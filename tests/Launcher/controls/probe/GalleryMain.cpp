// launcher_gallery: the launcher's skinned controls in every state, built for the tests
// and for a person to look at; not shipped. It finds the launcher's pictures in the
// build's installation folder, or in LAUNCHER_GALLERY_ROOT when that is set.
//   launcher_gallery                      shows the panel until it is closed
//   launcher_gallery --screenshot OUT.png writes the panel and the notices, then ends
// LAUNCHER_GALLERY_SCREENSHOT=OUT.png does the same as --screenshot.
#include "BuildPaths.h"
#include "GalleryWindow.h"

#include "Launcher/controls/BitmapLibrary.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const char* root = std::getenv("LAUNCHER_GALLERY_ROOT");
    BitmapLibrary::Shared().SetFolder(root ? root : GLOWMARSH_INSTALL_DIR);
    QString screenshot = qEnvironmentVariable("LAUNCHER_GALLERY_SCREENSHOT");
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0)
        screenshot = QString::fromLocal8Bit(argv[2]);

    GalleryWindow gallery;
    gallery.show();
    if (screenshot.isEmpty())
        return app.exec();
    if (!gallery.Screenshot().save(screenshot, "PNG")) {
        std::fprintf(stderr, "launcher_gallery: cannot write %s\n", qPrintable(screenshot));
        return 1;
    }
    return 0;
}
