#pragma once

// The desktop's own page for assistive technologies, where the user lets programs read the parts
// of other programs' windows. The program that shows it is one of a fixed list of the desktops'
// settings programs, looked up on PATH; nothing of the user's input reaches its command line.

#include <QString>
#include <QStringList>

#include <optional>

namespace Native
{
struct SettingsPageCommand
{
    QString program;
    QStringList arguments;
};

// The command that opens the page on this desktop (XDG_CURRENT_DESKTOP first, then any known
// settings program found); none when no such program is installed.
std::optional<SettingsPageCommand> AccessibilitySettingsPage();
// Starts that program detached; false, with a log line, when there is none or it cannot start.
bool OpenAccessibilitySettingsPage();
}
