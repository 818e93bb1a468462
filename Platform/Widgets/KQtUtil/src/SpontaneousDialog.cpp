/*
 * Keeps one main window for the process without owning it; the getter returns null once it is
 * destroyed.
 */
#include "Korvel/Util/SpontaneousDialog.h"

#include <QPointer>
#include <QWidget>

namespace Korvel::Util
{
namespace
{
QPointer<QWidget>& MainWindow()
{
    static QPointer<QWidget> window;
    return window;
}
}

void SpontaneousDialog::SetMainWindow(QWidget* window)
{
    MainWindow() = window;
}

QWidget* SpontaneousDialog::GetMainWindow()
{
    return MainWindow().data();
}
}
