#pragma once
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

class QNetworkReply;

// The launcher's HTTP GET to the online high-score service. A request runs beside the
// window's event handling, so the window stays responsive while the service answers;
// the answer is the first line of the body (see service_answer::FirstLine), and the
// request is closed as soon as that line is in, however long the body goes on. A
// request that gets no answer within the timeout fails like a refused one.
class HighScoreClient final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HighScoreClient)

public:
    static constexpr int kDefaultTimeoutMs = 30000;

    // ok: the service answered with `line`; otherwise `error` describes the failure.
    using Answer = std::function<void(bool ok, const std::string& line, const QString& error)>;

    explicit HighScoreClient(QObject* parent = nullptr);
    ~HighScoreClient() override;

    // One request at a time: a new one drops the answer of any still running.
    void Get(const std::string& url, Answer answer);
    void SetTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }

private:
    void OnReadyRead();
    void OnFinished();
    void Deliver(bool ok, const std::string& line, const QString& error);
    void Drop();

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    Answer m_answer;
    std::string m_body;
    int m_timeoutMs = kDefaultTimeoutMs;
};
