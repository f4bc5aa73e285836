#include "Launcher/window/HighScoreClient.h"

#include "Launcher/LauncherTexts.h"
#include "Launcher/ServiceAnswer.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

namespace {

// The answer line is complete once its line feed, or its longest length, is in.
bool LineComplete(const std::string& body)
{
    const std::string line = service_answer::FirstLine(body);
    return !line.empty() && (line.back() == '\n' || line.size() >= service_answer::kMaxLineLength);
}

}  // namespace

HighScoreClient::HighScoreClient(QObject* parent) : QObject(parent) {}

HighScoreClient::~HighScoreClient()
{
    Drop();
}

void HighScoreClient::Get(const std::string& url, Answer answer)
{
    Drop();
    m_answer = std::move(answer);
    m_body.clear();
    QNetworkRequest request(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Glowmarsh Launcher"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(m_timeoutMs);
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &HighScoreClient::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HighScoreClient::OnFinished);
}

void HighScoreClient::OnReadyRead()
{
    if (!m_reply)
        return;
    // Only what the answer line can need is kept: a body of any size costs no memory.
    const qint64 room = static_cast<qint64>(2 * service_answer::kMaxLineLength) - static_cast<qint64>(m_body.size());
    const QByteArray bytes = m_reply->read(std::max<qint64>(room, 0));
    m_body.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (LineComplete(m_body) || m_body.size() >= 2 * service_answer::kMaxLineLength)
        Deliver(true, service_answer::FirstLine(m_body), {});
}

void HighScoreClient::OnFinished()
{
    if (!m_reply)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        // Nothing here cancels a request it still waits for: a cancelled one ran out of time.
        const bool timedOut = m_reply->error() == QNetworkReply::OperationCanceledError;
        Deliver(false, {}, timedOut ? QString::fromUtf8(launcher_texts::kServiceTimedOut) : m_reply->errorString());
        return;
    }
    const QByteArray rest = m_reply->readAll();
    m_body.append(rest.constData(), static_cast<size_t>(std::min<qsizetype>(rest.size(), 2 * service_answer::kMaxLineLength)));
    Deliver(true, service_answer::FirstLine(m_body), {});
}

void HighScoreClient::Deliver(bool ok, const std::string& line, const QString& error)
{
    Answer answer = std::move(m_answer);
    m_answer = nullptr;
    Drop();
    if (answer)
        answer(ok, line, error);
}

void HighScoreClient::Drop()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}
