// The launcher: one at a time. A second one started while one runs ends at once,
// before it has a window, and touches no file.
#include "Launcher/window/LauncherWindow.h"

#include "Platform/InstanceLock.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    static constexpr const char* kLockName = "ZEP Launcher";
    InstanceLock lock(kLockName);
    if (!lock.TryAcquire()) {
        if (InstanceLock::IsHeldElsewhere(kLockName)) {
            std::cerr << "Launcher: another launcher is running\n";
            return 0;
        }
        std::cerr << "Launcher: the single-instance lock " << InstanceLock::LockFilePath(kLockName)
                  << " cannot be taken; starting without it\n";
    }
    QApplication application(argc, argv);
    LauncherWindow window;
    window.show();
    return application.exec();
}
