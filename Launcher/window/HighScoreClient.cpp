/*
 * Runs one GET at a time and hands its result to a callback at most once. Get() connects the
 * reply's signals and starts the deadline; whichever of the signal handlers or the timer first has
 * a result goes through Deliver(), which closes the request before it calls the answer. An empty
 * m_reply means that no request is open, and the handlers then return at once. Cancel() and the
 * destructor close the request without an answer.
 */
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

bool SameService(const QUrl& a, const QUrl& b)
{
    // Scheme and port count as well as the host: a change from http to https is another service,
    // and so is a port written out against none, for which port() gives -1.
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port() == b.port();
}

}  // namespace

HighScoreClient::HighScoreClient(QObject* parent) : QObject(parent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { Deliver(false, {}, QString::fromUtf8(launcher_texts::kServiceTimedOut)); });
}

HighScoreClient::~HighScoreClient()
{
    Drop();
}

void HighScoreClient::Get(const std::string& url, Answer answer)
{
    Drop();
    m_answer = std::move(answer);
    m_body.clear();
    m_url = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode);
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Glowmarsh Launcher"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Under this policy Qt holds a redirect back until redirectAllowed is emitted, so OnRedirected
    // decides before the new address is asked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &HighScoreClient::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HighScoreClient::OnFinished);
    connect(m_reply, &QNetworkReply::redirected, this, &HighScoreClient::OnRedirected);
    m_deadline.start(m_deadlineMs);
}

void HighScoreClient::Cancel()
{
    m_answer = nullptr;
    Drop();
}

void HighScoreClient::OnRedirected(const QUrl& target)
{
    if (!m_reply)
        return;
    // m_url stays the address first asked for, so each hop in a chain of redirects is compared
    // with that one, not with the hop before.
    if (!SameService(m_url, m_url.resolved(target))) {
        Deliver(false, {}, QString::fromUtf8(launcher_texts::kServiceRedirected));
        return;
    }
    emit m_reply->redirectAllowed();
}

std::optional<QString> HighScoreClient::StatusFailure() const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status, as after a failed connection, is no status failure: OnFinished then goes on to
    // the reply's error.
    if (!status.isValid())
        return std::nullopt;
    const int code = status.toInt();
    if (code >= 200 && code <= 299)
        return std::nullopt;
    return QString::fromUtf8(launcher_texts::kServiceStatus).arg(code);
}

void HighScoreClient::OnReadyRead()
{
    if (!m_reply)
        return;
    if (const std::optional<QString> failure = StatusFailure()) {
        Deliver(false, {}, *failure);
        return;
    }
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
    // Comes before error(), because Qt reports a status such as 404 as an error too, and the
    // status text would not be shown.
    if (const std::optional<QString> failure = StatusFailure()) {
        Deliver(false, {}, *failure);
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        // Nothing here cancels a request it still waits for: a cancelled one ran out of time.
        const bool timedOut = m_reply->error() == QNetworkReply::OperationCanceledError;
        // Only the connection's failures are told in the system's words:
        // the others name the request's address, which carries the player's data.
        const bool connection = m_reply->error() < QNetworkReply::ContentAccessDenied &&
                                m_reply->error() != QNetworkReply::UnknownNetworkError &&
                                m_reply->error() != QNetworkReply::UnknownProxyError;
        // The time-out is tested first: OperationCanceledError also lies below ContentAccessDenied
        // and would pass for a connection failure.
        const QString words = timedOut     ? QString::fromUtf8(launcher_texts::kServiceTimedOut)
                              : connection ? m_reply->errorString()
                                           : QString::fromUtf8(launcher_texts::kServiceFailed);
        Deliver(false, {}, words);
        return;
    }
    const QByteArray rest = m_reply->readAll();
    m_body.append(rest.constData(), static_cast<size_t>(std::min<qsizetype>(rest.size(), 2 * service_answer::kMaxLineLength)));
    // The end of the body also ends the line: one without a line feed, even an empty one, is
    // delivered as a success.
    Deliver(true, service_answer::FirstLine(m_body), {});
}

void HighScoreClient::Deliver(bool ok, const std::string& line, const QString& error)
{
    // The answer may call Get() again, as HighScorePress does to offer the next id. So it is moved
    // out and the old request dropped before the call; dropping afterwards would close the new
    // request.
    Answer answer = std::move(m_answer);
    m_answer = nullptr;
    Drop();
    if (answer)
        answer(ok, line, error);
}

void HighScoreClient::Drop()
{
    m_deadline.stop();
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    // abort() emits finished at once, which must not come back into OnFinished. The deletion is
    // put off because this can run inside one of the reply's own signals.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}
