#include "Vistrel/StyleSheet.h"

#include "Korvel/App/ILookAndFeelManager.h"

#include <QApplication>

namespace Korvel::Rv
{
void ApplyStyleSheet(QApplication& application, const App::ILookAndFeelManager& lookAndFeel)
{
    application.setStyleSheet(QString::fromUtf8(lookAndFeel.GetStyleSheet().c_str()));
}
}
