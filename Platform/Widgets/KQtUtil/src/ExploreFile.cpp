/*
 * Shows a file or folder in the desktop's file manager. It first asks the file manager service on
 * the session bus, which can point out the item itself, and otherwise opens the containing folder
 * through QDesktopServices. The result is false when the path does not exist or both ways fail.
 */
#include "Korvel/Util/ExploreFile.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <glog/logging.h>

namespace Korvel::Util
{
namespace
{
const char* const kService = "org.freedesktop.FileManager1";
const char* const kObject = "/org/freedesktop/FileManager1";
const int kTimeoutMs = 5000;

bool FileManagerIsReachable(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QString service = QString::fromLatin1(kService);
    if (bus.interface()->isServiceRegistered(service).value())
        return true;
    // A file manager that is not running may still be started by the bus on the first call, so the
    // activatable names count too.
    const QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(service);
}

bool ShowItemsOverDBus(const QString& absolutePath)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!FileManagerIsReachable(bus))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kObject),
                                                       QString::fromLatin1(kService), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(absolutePath).toString()} << QString();
    // Blocks the calling thread for up to five seconds. A timeout arrives as an error message as
    // well, and leads to the fallback.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << reply.errorName().toStdString() << " "
                     << reply.errorMessage().toStdString();
        return false;
    }
    return true;
}
}

bool ExploreFile(const Korvel::ioPath& path)
{
    const QFileInfo info(QString::fromStdString(path.utf8string()));
    if (!info.exists())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no such file " << path.utf8string();
        return false;
    }
    // File URLs need an absolute path, so a relative one is resolved against the current
    // directory.
    const QString absolute = info.absoluteFilePath();
    if (ShowItemsOverDBus(absolute))
        return true;
    // A folder is opened itself, a file through its parent: /a/b.txt opens /a.
    const QString folder = info.isDir() ? absolute : info.absolutePath();
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return true;
    LOG(ERROR) << __PRETTY_FUNCTION__ << ": cannot show " << absolute.toStdString();
    return false;
}
}
