#pragma once

class QWidget;

namespace Korvel::Util
{
// The window that dialogs built without a parent (alerts that libraries raise on their own)
// are parented to. The parent provider keeps it in line with the window in front.
class SpontaneousDialog
{
public:
    static void SetMainWindow(QWidget* window);
    // The window last set, or null when none was set or it has been destroyed.
    static QWidget* GetMainWindow();
};
}
