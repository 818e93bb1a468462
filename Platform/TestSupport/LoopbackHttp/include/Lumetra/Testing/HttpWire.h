#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class QTcpSocket;

namespace Lumetra::Testing
{
// One request as it came over the wire.
struct WireRequest
{
    QByteArray method;
    // Path and query as sent, percent-encoding untouched.
    QByteArray target;
    // Header names in lower case; a repeated header keeps its last value.
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
};

// Takes the first whole request (its head and a body of Content-Length bytes) off the front of
// `received`; nothing, and `received` untouched, while it has not all arrived.
std::optional<WireRequest> TakeRequest(QByteArray& received);

// Answers with `status` and closes the connection once the answer is written.
void WriteAnswer(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body,
                 const QList<QPair<QByteArray, QByteArray>>& headers = {});

// A field of an application/x-www-form-urlencoded body ("+" read as a space).
QString FormField(const QByteArray& body, const QString& name);
}
