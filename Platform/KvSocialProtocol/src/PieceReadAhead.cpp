/*
 * Holds a single piece in m_ahead, and a Take gets it only if offset and length both match
 * exactly; otherwise a new read is started. The callback given to the file holds its piece weakly,
 * so putting another piece in m_ahead is what cancels interest in the earlier one.
 */
#include "PieceReadAhead.h"

#include <utility>

namespace Korvel::Social
{
PieceReadAhead::PieceReadAhead(const QString& path, QObject& receiver) : m_file(path), m_receiver(receiver) {}

bool PieceReadAhead::IsOpen() const
{
    return m_file.IsOpen();
}

qint64 PieceReadAhead::Size() const
{
    return m_file.Size();
}

void PieceReadAhead::Take(qint64 offset, qint64 length, Delivery done)
{
    const bool readAhead = m_ahead && m_ahead->offset == offset && m_ahead->length == length && !m_ahead->taken;
    const std::shared_ptr<Piece> piece = readAhead ? m_ahead : Read(offset, length);
    piece->taken = true;
    if (!piece->read)
    {
        piece->waiting = std::move(done);
        // The piece must be kept here while its read runs: nothing else owns it once this returns,
        // and the callback would find it gone and drop the answer.
        m_ahead = piece;
        return;
    }
    done(std::move(piece->bytes));
}

void PieceReadAhead::ReadAhead(qint64 offset, qint64 length)
{
    m_ahead = Read(offset, length);
}

std::shared_ptr<PieceReadAhead::Piece> PieceReadAhead::Read(qint64 offset, qint64 length)
{
    auto piece = std::make_shared<Piece>();
    piece->offset = offset;
    piece->length = length;
    m_file.Read(offset, length, m_receiver, [wanted = std::weak_ptr<Piece>(piece)](std::optional<QByteArray> bytes) {
        const std::shared_ptr<Piece> piece = wanted.lock();
        if (!piece)
            return;
        piece->read = true;
        piece->bytes = std::move(bytes);
        // Emptied before the call, so `done` may itself call Take or ReadAhead.
        if (piece->waiting)
            std::exchange(piece->waiting, nullptr)(std::move(piece->bytes));
    });
    return piece;
}
}
