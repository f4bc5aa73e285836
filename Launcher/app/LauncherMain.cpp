// The launcher: one at a time. A second one started while one runs touches no file and
// has no window: it asks the first to bring its window forward, and ends.
#include "Launcher/window/LauncherWindow.h"

#include "Platform/GameFile.h"
#include "Platform/FileLock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include <chrono>
#include <iostream>
#include <string>

namespace {

constexpr const char* kLockName = "ZEP Launcher";
constexpr int kKnockTimeoutMs = 2000;

// Beside the lock file: where the launcher that holds the lock listens for a second one.
QString ForwardSocketPath()
{
    return QString::fromStdString(FileLock::RuntimeLockPath(kLockName) + ".forward");
}

// The second launcher's knock; false when the first one did not take it.
bool AskTheFirstToComeForward(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QLocalSocket socket;
    socket.connectToServer(ForwardSocketPath());
    if (!socket.waitForConnected(kKnockTimeoutMs))
        return false;
    socket.write("forward\n");
    // The first launcher answers the connection itself and hangs up at once, so the wait
    // may end on the hang-up: what counts is that nothing is left unsent.
    socket.waitForBytesWritten(kKnockTimeoutMs);
    const bool sent = socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

}  // namespace

int main(int argc, char** argv)
{
    // Before any file is touched: a file-size limit fails a write, which the launcher
    // reports, rather than ending it without a word.
    TreatFileSizeLimitAsWriteError();
    FileLock lock(FileLock::RuntimeLockPath(kLockName), std::chrono::milliseconds(0));
    const FileLock::Outcome outcome = lock.Acquire();
    if (outcome != FileLock::Outcome::Held) {
        if (outcome == FileLock::Outcome::Busy) {
            const bool knocked = AskTheFirstToComeForward(argc, argv);
            std::cerr << "Launcher: another launcher is running; "
                      << (knocked ? "its window is brought forward\n" : "its window could not be brought forward\n");
            return 0;
        }
        std::cerr << "Launcher: the single-instance lock " << lock.Path() << " cannot be taken (it "
                  << lock.Problem() << "); starting without it\n";
    }
    QApplication application(argc, argv);
    // Listening before the window is built: a second launcher started while a large
    // player file still loads waits in the socket's queue instead of finding no one.
    QLocalServer forward;
    if (lock.IsHeld()) {
        // A socket left by a launcher that was killed would keep the name taken.
        QLocalServer::removeServer(ForwardSocketPath());
        if (!forward.listen(ForwardSocketPath()))
            std::cerr << "Launcher: " << forward.errorString().toStdString()
                      << "; a second launcher cannot bring this window forward\n";
    }
    LauncherWindow window;
    window.show();
    if (forward.isListening()) {
        QObject::connect(&forward, &QLocalServer::newConnection, &window, [&forward, &window] {
            while (QLocalSocket* knock = forward.nextPendingConnection())
                knock->deleteLater();
            std::cerr << "Launcher: a second launcher was started; this window comes forward\n";
            window.showNormal();
            window.raise();
            window.activateWindow();
        });
    }
    return application.exec();
}
