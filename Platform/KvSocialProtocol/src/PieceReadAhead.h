#pragma once

#include "PieceReader.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Korvel::Social
{
// Reads the pieces of a file one ahead of their sender: while one piece is on its way, the next
// one is read, so that it is at hand when the service has taken the one before. A piece asked for
// that was not read ahead (the service held less or more than was sent) is read then; each call
// drops what an earlier one asked for and has not had yet. A piece read ahead is handed out once.
// Answers come on the thread of `receiver`, only while both it and the read-ahead live.
class PieceReadAhead
{
public:
    using Delivery = std::function<void(std::optional<QByteArray>)>;

    PieceReadAhead(const QString& path, QObject& receiver);

    bool IsOpen() const;
    qint64 Size() const;
    // `done` gets the `length` bytes from `offset` (nothing when they could not all be read): at
    // once when they were read ahead, else as soon as they are read.
    void Take(qint64 offset, qint64 length, Delivery done);
    // Starts reading the `length` bytes from `offset`, for a Take to come.
    void ReadAhead(qint64 offset, qint64 length);

private:
    struct Piece
    {
        qint64 offset = 0;
        qint64 length = 0;
        bool read = false;
        // Asked for by a Take: never handed out again.
        bool taken = false;
        std::optional<QByteArray> bytes;
        Delivery waiting;
    };

    std::shared_ptr<Piece> Read(qint64 offset, qint64 length);

    const PieceReader m_file;
    QObject& m_receiver;
    // The piece read ahead or being read; a read that is no longer this one is dropped.
    std::shared_ptr<Piece> m_ahead;
};
}
