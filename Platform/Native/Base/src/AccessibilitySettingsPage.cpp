#include "Native/AccessibilitySettingsPage.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <glog/logging.h>

#include <vector>

namespace Native
{
namespace
{
struct KnownPage
{
    const char* desktop; // as XDG_CURRENT_DESKTOP names it
    const char* program;
    QStringList arguments;
};

const std::vector<KnownPage>& KnownPages()
{
    static const std::vector<KnownPage> pages = {
        {"GNOME", "gnome-control-center", {QStringLiteral("universal-access")}},
        {"Unity", "gnome-control-center", {QStringLiteral("universal-access")}},
        {"Cinnamon", "cinnamon-settings", {QStringLiteral("universal-access")}},
        {"KDE", "systemsettings", {QStringLiteral("kcm_access")}},
        {"XFCE", "xfce4-accessibility-settings", {}},
        {"MATE", "mate-at-properties", {}},
    };
    return pages;
}

std::optional<SettingsPageCommand> Installed(const KnownPage& page)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(page.program));
    if (program.isEmpty())
        return std::nullopt;
    return SettingsPageCommand{program, page.arguments};
}
}

std::optional<SettingsPageCommand> AccessibilitySettingsPage()
{
    const QStringList desktops = QProcessEnvironment::systemEnvironment()
                                     .value(QStringLiteral("XDG_CURRENT_DESKTOP"))
                                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& desktop : desktops)
        for (const KnownPage& page : KnownPages())
            if (desktop.compare(QLatin1String(page.desktop), Qt::CaseInsensitive) == 0)
                if (auto command = Installed(page))
                    return command;
    for (const KnownPage& page : KnownPages())
        if (auto command = Installed(page))
            return command;
    return std::nullopt;
}

bool OpenAccessibilitySettingsPage()
{
    const auto command = AccessibilitySettingsPage();
    if (!command)
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": this desktop has no accessibility settings page";
        return false;
    }
    if (!QProcess::startDetached(command->program, command->arguments))
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": cannot start " << command->program.toStdString();
        return false;
    }
    LOG(INFO) << __PRETTY_FUNCTION__ << ": opened " << command->program.toStdString() << " "
              << command->arguments.join(' ').toStdString();
    return true;
}
}
