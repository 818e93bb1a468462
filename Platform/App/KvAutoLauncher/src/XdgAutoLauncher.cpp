#include "Korvel/Util/XdgAutoLauncher.h"

#include "Korvel/Util/DesktopEntryExec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <glog/logging.h>

#include <stdexcept>

namespace Korvel::Util
{
namespace
{
const QString GROUP = QStringLiteral("[Desktop Entry]");

QString SanitizedId(const QString& appId)
{
    QString id = appId;
    for (QChar& ch : id)
    {
        const bool allowed = (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
                             (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                             (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('.') ||
                             ch == QLatin1Char('-') || ch == QLatin1Char('_');
        if (!allowed)
            ch = QLatin1Char('_');
    }
    return id;
}

QString DisplayName(const QString& appId)
{
    const QString name = QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    return name.isEmpty() ? appId : name;
}

std::runtime_error Failure(const QString& what)
{
    return std::runtime_error(what.toStdString());
}
}

XdgAutoLauncher::XdgAutoLauncher(QString autostartFolder)
    : m_folder(std::move(autostartFolder))
{
}

XdgAutoLauncher::~XdgAutoLauncher() = default;

QString XdgAutoLauncher::Folder() const
{
    if (!m_folder.isEmpty())
        return m_folder;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

QString XdgAutoLauncher::EntryPath(const QString& appId) const
{
    return Folder() + QLatin1Char('/') + SanitizedId(appId) + QStringLiteral(".desktop");
}

bool XdgAutoLauncher::Add(const QString& appId, const QString& executable, const QStringList& arguments)
{
    if (appId.trimmed().isEmpty())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": empty application id";
        return false;
    }
    const QString program = executable.isEmpty() ? QCoreApplication::applicationFilePath() : executable;
    if (program.isEmpty())
        throw Failure(QStringLiteral("No program to start at login for ") + appId);

    const QString folder = Folder();
    if (!QDir().mkpath(folder))
        throw Failure(QStringLiteral("Cannot create the autostart folder ") + folder);

    const QString path = EntryPath(appId);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString());
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << GROUP << '\n'
           << "Type=Application\n"
           << "Name=" << DisplayName(appId).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n'
           << "Exec=" << DesktopEntryExec::Compose(program, arguments) << '\n'
           << "Terminal=false\n"
           << "X-GNOME-Autostart-enabled=true\n";
    stream.flush();
    if (!file.commit())
        throw Failure(QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString());
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << path.toStdString();
    return true;
}

bool XdgAutoLauncher::Remove(const QString& appId)
{
    const QString path = EntryPath(appId);
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.remove())
        throw Failure(QStringLiteral("Cannot remove ") + path + QStringLiteral(": ") + file.errorString());
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << path.toStdString();
    return true;
}

bool XdgAutoLauncher::IsRegistered(const QString& appId) const
{
    QFile file(EntryPath(appId));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    bool inGroup = false;
    bool sawGroup = false;
    bool enabled = true;
    while (!stream.atEnd())
    {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')))
        {
            inGroup = line == GROUP;
            sawGroup = sawGroup || inGroup;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Hidden") && value == QLatin1String("true"))
            enabled = false;
        if (key == QLatin1String("X-GNOME-Autostart-enabled") && value == QLatin1String("false"))
            enabled = false;
    }
    return sawGroup && enabled;
}

std::shared_ptr<IAutoLauncher> GetDefaultImplAutoLauncher()
{
    return std::make_shared<XdgAutoLauncher>();
}

IAutoLauncher::~IAutoLauncher() = default;
}
