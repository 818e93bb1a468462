#pragma once

class QApplication;

namespace Korvel::App
{
class ILookAndFeelManager;
}

namespace Korvel::Rv
{
// Sets the look-and-feel manager's style sheet as the application's style sheet. The text is
// UTF-8 (up to the first NUL character).
void ApplyStyleSheet(QApplication& application, const App::ILookAndFeelManager& lookAndFeel);
}
