#pragma once
// A stand-in for the online high-score service, started by a test on 127.0.0.1 (a port
// the system picks) and gone with the test. It answers every GET with the body its
// responder gives, and keeps each request with its query decoded, in arrival order.
// A hostile service is scripted through its status line, added headers (a redirect)
// and a body dripped a byte at a time.
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ServedRequest {
    std::string target;  // as sent: "/highscore/highscore_submit.php?num=10&..."
    std::string path;    // "/highscore/highscore_submit.php"
    std::map<std::string, std::string> query;  // decoded; a key sent twice would show once
    size_t pairs = 0;                          // key=value pairs in the query, as sent
    std::chrono::steady_clock::time_point at;
};

class LoopbackService final : public QObject {
public:
    // The body to answer with; nothing keeps the connection open without an answer.
    using Responder = std::function<std::optional<std::string>(const ServedRequest&)>;

    explicit LoopbackService(Responder responder) : m_responder(std::move(responder))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { OnConnection(); });
    }

    bool Listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/"; }
    const std::vector<ServedRequest>& Requests() const { return m_requests; }
    // Called with each request before it is answered.
    std::function<void(const ServedRequest&)> onRequest;
    std::string status = "200 OK";  // the status line's code and words
    std::string headers;            // lines ending in CR LF, added to each answer
    // When set, the body goes a byte at a time at this interval, without a length.
    std::optional<std::chrono::milliseconds> drip;

    // A base address where nothing listens: a port that was free a moment ago.
    static std::string RefusingBase()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return "http://127.0.0.1:" + std::to_string(port) + "/";
    }

    static std::string Decode(const std::string& raw)
    {
        std::string value;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '%' && i + 2 < raw.size()) {
                value.push_back(static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                value.push_back(raw[i]);
            }
        }
        return value;
    }

private:
    void OnConnection()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            auto buffer = std::make_shared<std::string>();
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                const QByteArray bytes = socket->readAll();
                buffer->append(bytes.constData(), static_cast<size_t>(bytes.size()));
                if (buffer->find("\r\n\r\n") != std::string::npos && !buffer->empty()) {
                    Answer(*socket, *buffer);
                    buffer->clear();
                }
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void Answer(QTcpSocket& socket, const std::string& head)
    {
        ServedRequest request;
        const size_t space = head.find(' ');
        const size_t end = head.find(' ', space + 1);
        request.target = head.substr(space + 1, end - space - 1);
        const size_t question = request.target.find('?');
        request.path = request.target.substr(0, question);
        if (question != std::string::npos) {
            const std::string query = request.target.substr(question + 1);
            size_t at = 0;
            while (at <= query.size()) {
                size_t amp = query.find('&', at);
                if (amp == std::string::npos)
                    amp = query.size();
                const std::string pair = query.substr(at, amp - at);
                const size_t equals = pair.find('=');
                request.query[Decode(pair.substr(0, equals))] =
                    equals == std::string::npos ? "" : Decode(pair.substr(equals + 1));
                ++request.pairs;
                at = amp + 1;
            }
        }
        request.at = std::chrono::steady_clock::now();
        m_requests.push_back(request);
        if (onRequest)
            onRequest(request);
        const std::optional<std::string> body = m_responder(request);
        if (!body)
            return;
        const std::string start = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\n" + headers;
        if (drip) {
            Drip(socket, start + "Connection: close\r\n\r\n", *body);
            return;
        }
        const std::string response = start + "Content-Length: " + std::to_string(body->size()) +
                                     "\r\nConnection: close\r\n\r\n" + *body;
        socket.write(response.data(), static_cast<qint64>(response.size()));
        socket.disconnectFromHost();
    }

    void Drip(QTcpSocket& socket, const std::string& start, const std::string& body)
    {
        socket.write(start.data(), static_cast<qint64>(start.size()));
        auto* timer = new QTimer(&socket);
        auto sent = std::make_shared<size_t>(0);
        QObject::connect(timer, &QTimer::timeout, &socket, [&socket, timer, sent, body] {
            if (*sent >= body.size()) {
                timer->stop();
                socket.disconnectFromHost();
                return;
            }
            socket.write(body.data() + (*sent)++, 1);
        });
        timer->start(*drip);
    }

    QTcpServer m_server;
    Responder m_responder;
    std::vector<ServedRequest> m_requests;
};
