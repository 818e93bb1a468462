/*
 * Turns buffered bytes into requests and writes answers back as HTTP/1.1. The caller keeps one
 * buffer per connection, appends what arrives and asks again; parsing starts from the front each
 * time, so no state is kept between calls.
 */
#include "Lumetra/Testing/HttpWire.h"

#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace Lumetra::Testing
{
std::optional<WireRequest> TakeRequest(QByteArray& received)
{
    const int headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    WireRequest request;
    qint64 length = 0;
    // Splitting at the line feed leaves a carriage return at the line ends, which the trimming
    // below removes.
    const QList<QByteArray> lines = received.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (const QByteArray& line : lines.mid(1))
    {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.insert(name, value);
        if (name == "content-length")
            length = value.toLongLong();
    }
    const int bodyStart = headEnd + 4;
    // With the blank line found at 40, the body starts at 44; a length of 5 needs 49 bytes in the
    // buffer.
    if (received.size() < bodyStart + length)
        return std::nullopt;
    request.body = received.mid(bodyStart, int(length));
    // Bytes past the body belong to the next request and stay for the next call.
    received = received.mid(bodyStart + int(length));
    return request;
}

void WriteAnswer(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body,
                 const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + contentType +
                      "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    socket->write(head + "\r\n" + body);
    // Qt closes the socket only after the pending bytes are written.
    socket->disconnectFromHost();
}

QString FormField(const QByteArray& body, const QString& name)
{
    QByteArray text = body;
    // Must come before percent-decoding: "a%2Bb+c" becomes "a+b c", while the other order would
    // lose the escaped plus.
    text.replace('+', ' ');
    return QUrlQuery(QString::fromLatin1(text)).queryItemValue(name, QUrl::FullyDecoded);
}
}
