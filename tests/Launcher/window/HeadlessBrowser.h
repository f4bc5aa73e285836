#pragma once
// Headless Chromium for the tests that look at the launcher's score reports as a
// player's browser shows them.
#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/HangBound.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace window_test {

// Headless Chromium, started once for the object's life and driven over its DevTools
// pipe: each page opened in the same tab, then a screenshot of it or its DOM as the
// browser built it. A start costs seconds of CPU, far more than a page; the pictures are
// those of `chromium --screenshot` at the same size (the tab's viewport is set to it).
// Empty `why` when the last call ran.
class Browser {
public:
    static constexpr int kWidth = 820;
    static constexpr int kHeight = 640;

    Browser() = default;
    ~Browser() { Close(); }
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    QString why;

    bool Screenshot(const std::filesystem::path& page, const std::filesystem::path& png)
    {
        if (!Open(page))
            return false;
        const std::optional<QJsonObject> shot = Call("Page.captureScreenshot", {{"format", "png"}});
        if (!shot)
            return false;
        const QByteArray bytes = QByteArray::fromBase64(shot->value("data").toString().toLatin1());
        std::ofstream(png, std::ios::binary).write(bytes.constData(), bytes.size());
        return std::filesystem::exists(png) && std::filesystem::file_size(png) > 0;
    }

    QByteArray Dom(const std::filesystem::path& page)
    {
        if (!Open(page))
            return {};
        const std::optional<QJsonObject> value = Call(
            "Runtime.evaluate", {{"expression", "document.documentElement.outerHTML"}, {"returnByValue", true}});
        if (!value)
            return {};
        return value->value("result").toObject().value("value").toString().toUtf8();
    }

private:
    using Clock = std::chrono::steady_clock;

    // The page in the browser's one tab, once its load event has come.
    bool Open(const std::filesystem::path& page)
    {
        if (!Started())
            return false;
        m_loaded = false;
        const QString url = QString::fromStdString("file://" + std::filesystem::absolute(page).string());
        const std::optional<QJsonObject> navigated = Call("Page.navigate", {{"url", url}});
        if (!navigated)
            return false;
        if (navigated->contains("errorText"))
            return Fail("the page did not open: " + navigated->value("errorText").toString());
        return m_loaded || Receive([&](const QJsonObject&) { return m_loaded; }, HangBound::OneWait()).has_value()
               || Fail("the page did not load");
    }

    // Starts the browser on the first call: its pipe on descriptors 3 (commands) and 4
    // (answers and events), one tab attached, its viewport the screenshots' size.
    bool Started()
    {
        if (m_process.state() != QProcess::NotRunning)
            return true;
        if (m_tried)
            return Fail(why.isEmpty() ? QString("the browser has ended") : why);
        m_tried = true;
        const QString program = QStandardPaths::findExecutable("chromium");
        if (program.isEmpty())
            return Fail("chromium is not installed (scripts/packages.txt lists it)");
        // One stream both ways: the browser reads its commands from descriptor 3 and
        // writes its answers and events to 4, both its end of the pair. A socket rather
        // than pipes, so that a write to a browser that has ended fails instead of
        // raising SIGPIPE.
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return Fail("no socket pair");
        const int browserEnd = ends[1];
        m_process.setChildProcessModifier([browserEnd] {
            // Copied above the standard and the target descriptors first; the copies
            // survive the exec.
            const int end = ::fcntl(browserEnd, F_DUPFD, 10);
            ::dup2(end, 3);
            ::dup2(end, 4);
        });
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(m_profile.filePath("stderr.txt"));
        m_process.start(program, {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                                  "--user-data-dir=" + m_profile.path(),
                                  QString("--window-size=%1,%2").arg(kWidth).arg(kHeight),
                                  "--remote-debugging-pipe", "about:blank"});
        ::close(browserEnd);
        m_socket = ends[0];
        if (!m_process.waitForStarted(30000))
            return Fail("chromium could not start: " + m_process.errorString());

        const std::optional<QJsonObject> target = Call("Target.createTarget", {{"url", "about:blank"}});
        if (!target)
            return false;
        const std::optional<QJsonObject> attached =
            Call("Target.attachToTarget", {{"targetId", target->value("targetId")}, {"flatten", true}});
        if (!attached)
            return false;
        m_session = attached->value("sessionId").toString();
        return Call("Page.enable", {}).has_value()
               && Call("Emulation.setDeviceMetricsOverride",
                       {{"width", kWidth}, {"height", kHeight}, {"deviceScaleFactor", 1}, {"mobile", false}})
                      .has_value();
    }

    // Sends a command (to the tab once one is attached) and waits for its result.
    std::optional<QJsonObject> Call(const QString& method, const QJsonObject& params,
                                    std::chrono::milliseconds limit = HangBound::OneWait())
    {
        QJsonObject command{{"id", ++m_lastId}, {"method", method}, {"params", params}};
        if (!m_session.isEmpty())
            command["sessionId"] = m_session;
        QByteArray bytes = QJsonDocument(command).toJson(QJsonDocument::Compact);
        bytes.append('\0');
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t count = ::send(m_socket, bytes.constData() + sent,
                                         static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
            if (count <= 0) {
                Fail(method + ": the browser's pipe is closed");
                return std::nullopt;
            }
            sent += count;
        }
        const int id = m_lastId;
        const std::optional<QJsonObject> answer =
            Receive([id](const QJsonObject& message) { return message.value("id").toInt() == id; }, limit);
        if (!answer) {
            Fail(method + ": " + why);
            return std::nullopt;
        }
        if (answer->contains("error")) {
            Fail(method + ": " + QJsonDocument(answer->value("error").toObject()).toJson(QJsonDocument::Compact));
            return std::nullopt;
        }
        why.clear();
        return answer->value("result").toObject();
    }

    // Reads the browser's messages until one that `wanted` takes, noting the tab's load
    // events on the way (they may come before the navigation's own answer).
    std::optional<QJsonObject> Receive(const std::function<bool(const QJsonObject&)>& wanted,
                                       std::chrono::milliseconds limit)
    {
        const Clock::time_point deadline = Clock::now() + limit;
        for (;;) {
            for (qsizetype end = m_pending.indexOf('\0'); end >= 0; end = m_pending.indexOf('\0')) {
                const QJsonObject message = QJsonDocument::fromJson(m_pending.left(end)).object();
                m_pending.remove(0, end + 1);
                if (message.value("method").toString() == "Page.loadEventFired")
                    m_loaded = true;
                if (wanted(message))
                    return message;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd answers{m_socket, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&answers, 1, static_cast<int>(left.count())) <= 0) {
                why = "no answer from the browser in time";
                return std::nullopt;
            }
            char buffer[65536];
            const ssize_t count = ::read(m_socket, buffer, sizeof buffer);
            if (count <= 0) {
                why = "the browser has ended";
                return std::nullopt;
            }
            m_pending.append(buffer, count);
        }
    }

    bool Fail(const QString& reason)
    {
        why = reason;
        // The browser's last words, when it has ended.
        QFile errors(m_profile.filePath("stderr.txt"));
        if (m_process.state() == QProcess::NotRunning && errors.open(QIODevice::ReadOnly))
            why += " " + QString::fromLocal8Bit(errors.readAll().right(400));
        return false;
    }

    void Close()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_session.clear();
            QJsonObject close{{"id", ++m_lastId}, {"method", "Browser.close"}};
            QByteArray bytes = QJsonDocument(close).toJson(QJsonDocument::Compact);
            bytes.append('\0');
            if (::send(m_socket, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL) < 0
                || !m_process.waitForFinished(20000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

    QTemporaryDir m_profile;
    QProcess m_process;
    int m_socket = -1;  // our end of the browser's pipe
    QByteArray m_pending;
    QString m_session;
    int m_lastId = 0;
    bool m_loaded = false;
    bool m_tried = false;
};

}  // namespace window_test
