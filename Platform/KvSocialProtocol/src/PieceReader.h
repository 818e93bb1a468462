#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Korvel::Social
{
// One file opened for reading, read a piece at a time on the thread pool, so that reading a large
// piece never holds up the thread that sends it. Each answer comes back on the thread that asked,
// and only while the `receiver` given lives. The file stays open while the reader or a read of it
// lives.
class PieceReader
{
public:
    // Opens `path`; IsOpen() tells whether that worked (a regular file only).
    explicit PieceReader(const QString& path);

    bool IsOpen() const;
    qint64 Size() const;
    // `done` gets the `length` bytes from `offset`, or nothing when they could not all be read.
    void Read(qint64 offset, qint64 length, QObject& receiver, std::function<void(std::optional<QByteArray>)> done) const;

private:
    struct Descriptor;
    std::shared_ptr<const Descriptor> m_file;
    qint64 m_size = -1;
};
}
