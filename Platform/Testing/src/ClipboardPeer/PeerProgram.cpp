// A second X client for the clipboard tests.
//   offer <mime>=<file> ... [urls=<url>,<url>...]  owns the clipboard with those formats, prints
//                                                   "ready" and serves until stdin closes
//   read <mime> <file>                              waits (10 s at most) for the format, writes
//                                                   its bytes to the file, prints "done"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

namespace
{
// A file that cannot be opened gives empty bytes, just as an empty file does.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int Offer(QGuiApplication& app, const QStringList& items)
{
    auto* data = new QMimeData();
    for (const QString& item : items)
    {
        const int equals = item.indexOf('=');
        const QString key = item.left(equals);
        const QString value = item.mid(equals + 1);
        if (key == "urls")
        {
            QList<QUrl> urls;
            for (const QString& url : value.split(',', Qt::SkipEmptyParts))
                urls << QUrl(url);
            data->setUrls(urls);
        }
        else
        {
            data->setData(key, ReadFile(value));
        }
    }
    // The clipboard takes ownership of `data`, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    std::printf("ready\n");
    // Standard output to a pipe is buffered in blocks; without the flush the waiting test would
    // not see the line while this process serves.
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        // Zero means the other end closed the input, a negative value an error; both end the
        // program. Bytes that do arrive are read and dropped.
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    return app.exec();
}

int Read(QGuiApplication& app, const QString& mime, const QString& path)
{
    QTimer poll;
    // The exit code tells the outcome: 0 when the bytes were written, 2 when the format did not
    // turn up in time.
    QTimer::singleShot(10000, &app, [&] { app.exit(2); });
    // Looks again every 20 ms from inside the event loop, so the owner may offer the format after
    // this program has started.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        if (!data || !data->hasFormat(mime))
            return;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data->data(mime)) < 0)
            app.exit(3);
        // Closing flushes the file before "done" is printed, so whoever waits for that line can
        // read the bytes at once.
        file.close();
        std::printf("done\n");
        std::fflush(stdout);
        app.exit(0);
    });
    poll.start(20);
    return app.exec();
}
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Drops the program name, so args[0] is the command.
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 1 && args[0] == "offer")
        return Offer(app, args.mid(1));
    if (args.size() == 3 && args[0] == "read")
        return Read(app, args[1], args[2]);
    std::fprintf(stderr, "usage: offer <mime>=<file>... [urls=<url>,...] | read <mime> <file>\n");
    return 1;
}
