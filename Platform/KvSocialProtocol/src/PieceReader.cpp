/*
 * Opens the file once and reads pieces of it on the global thread pool, passing each result
 * through a queued call to the thread of the receiver. The open descriptor is shared: every pool
 * job holds a reference, so it is closed after the last job even when the reader went first.
 */
#include "PieceReader.h"

#include <QFile>
#include <QPointer>
#include <QThreadPool>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvel::Social
{
// Owns the file descriptor; copying is ruled out because two copies would close the same number
// twice.
struct PieceReader::Descriptor
{
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    // The bytes from `offset` on; fewer than `length` at the end of the file or on an error.
    QByteArray Read(qint64 offset, qint64 length) const
    {
        QByteArray bytes(int(length), Qt::Uninitialized);
        qint64 done = 0;
        while (done < length)
        {
            // pread takes its position as an argument and leaves the file's own alone, so several
            // pool threads can read through one descriptor at the same time.
            const ssize_t got = ::pread(fd, bytes.data() + done, size_t(length - done), off_t(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            // 0 is the end of the file. Asking for 10 bytes at offset 95 of a 100-byte file yields
            // 5, then 0, and the short result is later answered with nothing.
            if (got <= 0)
                break;
            done += got;
        }
        bytes.truncate(int(done));
        return bytes;
    }

    const int fd;
};

PieceReader::PieceReader(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Owned before the checks below, so it is closed in any case. If those fail, m_size stays -1
    // and IsOpen() is false.
    m_file = std::make_shared<const Descriptor>(fd);
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        m_size = qint64(info.st_size);
}

bool PieceReader::IsOpen() const
{
    return m_file && m_size >= 0;
}

qint64 PieceReader::Size() const
{
    return m_size;
}

void PieceReader::Read(qint64 offset, qint64 length, QObject& receiver,
                       std::function<void(std::optional<QByteArray>)> done) const
{
    // The courier lives on the asking thread until it delivered; the receiver may go before that.
    auto* courier = new QObject;
    courier->moveToThread(receiver.thread());
    QThreadPool::globalInstance()->start(
        [file = m_file, offset, length, courier, alive = QPointer<QObject>(&receiver), done = std::move(done)]() mutable {
            QByteArray bytes = file ? file->Read(offset, length) : QByteArray();
            QMetaObject::invokeMethod(
                courier,
                [courier, alive, done = std::move(done), bytes = std::move(bytes), length]() {
                    courier->deleteLater();
                    // Tested on the receiver's own thread, the one it is normally destroyed on, so
                    // it cannot go between the test and the call.
                    if (alive)
                        done(bytes.size() == length ? std::optional<QByteArray>(bytes) : std::nullopt);
                },
                Qt::QueuedConnection);
        });
}
}
