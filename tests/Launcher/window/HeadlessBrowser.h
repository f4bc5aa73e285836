#pragma once
// Headless Chromium for the tests that look at the launcher's score reports as a
// player's browser shows them.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>

namespace window_test {

// Headless Chromium, run on one page: a screenshot or the page's DOM as the browser
// built it. Empty `why` when it ran.
struct Browser {
    QString program = QStandardPaths::findExecutable("chromium");
    QString why;

    QByteArray Run(const QStringList& what, const std::filesystem::path& page)
    {
        if (program.isEmpty()) {
            why = "chromium is not installed (scripts/packages.txt lists it)";
            return {};
        }
        QTemporaryDir profile;
        QProcess process;
        process.setProcessChannelMode(QProcess::SeparateChannels);
        QStringList arguments = {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                                 "--user-data-dir=" + profile.path(), "--window-size=820,640"};
        arguments << what << QString::fromStdString("file://" + std::filesystem::absolute(page).string());
        process.start(program, arguments);
        if (!process.waitForStarted(30000) || !process.waitForFinished(90000) || process.exitCode() != 0) {
            why = "chromium could not start or failed: " + process.errorString() + " " +
                  QString::fromLocal8Bit(process.readAllStandardError().right(400));
            process.kill();
            return {};
        }
        why.clear();
        return process.readAllStandardOutput();
    }
    bool Screenshot(const std::filesystem::path& page, const std::filesystem::path& png)
    {
        Run({"--screenshot=" + QString::fromStdString(png.string())}, page);
        return why.isEmpty() && std::filesystem::exists(png);
    }
    QByteArray Dom(const std::filesystem::path& page) { return Run({"--dump-dom"}, page); }
};

}  // namespace window_test
