#pragma once
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>

class QNetworkReply;

// The launcher's HTTP GET to the online high-score service. A request runs beside the
// window's event handling, so the window stays responsive while the service answers;
// the answer is the first line of the body (see service_answer::FirstLine), and the
// request is closed as soon as that line is in, however long the body goes on.
//
// Only a success status (2xx) is an answer; any other status fails the request, and so
// does a redirect to another host (the request carries the player's data, which goes
// nowhere but the configured service), silence longer than the timeout and a request
// not done by its deadline, however slowly the service keeps sending. A failure's text
// is the launcher's own words (or the system's for a connection that failed): never
// the service's text, nor the request's address.
class HighScoreClient final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HighScoreClient)

public:
    static constexpr int kDefaultTimeoutMs = 30000;
    static constexpr int kDefaultDeadlineMs = 60000;

    // ok: the service answered with `line`; otherwise `error` describes the failure.
    using Answer = std::function<void(bool ok, const std::string& line, const QString& error)>;

    explicit HighScoreClient(QObject* parent = nullptr);
    ~HighScoreClient() override;

    // One request at a time: a new one drops the answer of any still running.
    void Get(const std::string& url, Answer answer);
    void SetTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    void SetDeadlineMs(int deadlineMs) { m_deadlineMs = deadlineMs; }
    // Drops the request in flight without an answer.
    void Cancel();

private:
    void OnReadyRead();
    void OnFinished();
    void OnRedirected(const QUrl& target);
    // The status failure, once the service's status line is in; nothing for a success.
    std::optional<QString> StatusFailure() const;
    void Deliver(bool ok, const std::string& line, const QString& error);
    void Drop();

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    QTimer m_deadline;
    Answer m_answer;
    std::string m_body;
    int m_timeoutMs = kDefaultTimeoutMs;
    int m_deadlineMs = kDefaultDeadlineMs;
};
