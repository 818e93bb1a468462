/*
 * Opens rvm links through the desktop services and checks which settings page appears, or that no
 * dialog does. A helper closes the dialog again after reading its current tab.
 */
#include "CommonModuleFixture.h"

#include <QTabWidget>

namespace
{
using namespace CommonModuleTesting;

class RvmLinks : public CommonModuleFixture
{
protected:
    // The page the dialog shows when the link opens it, or -2 when no dialog opens.
    int PageOpenedBy(const QString& link)
    {
        // Differs from -1, which a tab widget without a current page reports.
        int page = -2;
        WithSettingsDialog([&] { QDesktopServices::openUrl(QUrl(link)); },
                           [&](Rv::UI::SettingsDialog* dialog) {
                               page = dialog->findChild<QTabWidget*>("tabWidget")->currentIndex();
                               dialog->reject();
                           });
        return page;
    }
};

TEST_F(RvmLinks, EachLinkOpensTheSettingsDialogOnItsPage)
{
    // The command ignores case but the page name does not: "showsettingsdialog/Video" opens Video,
    // while "/files" stays on General.
    const std::pair<const char*, int> table[] = {
        {"rvm://ShowSettingsDialog/Files", Rv::UI::Files},
        {"rvm://ShowSettingsDialog/Shortcuts", Rv::UI::Shortcuts},
        {"rvm://showsettingsdialog/Video", Rv::UI::Video},
        // Anything else keeps the page the dialog opens with.
        {"rvm://ShowSettingsDialog/files", Rv::UI::General},
        {"rvm://ShowSettingsDialog/General", Rv::UI::General},
        {"rvm://ShowSettingsDialog", Rv::UI::General},
        {"rvm://ShowSettingsDialog/Files/", Rv::UI::General},
    };
    for (const auto& [link, page] : table)
        EXPECT_EQ(PageOpenedBy(link), page) << link;
}

TEST_F(RvmLinks, ALinkWithAnotherCommandOpensNothing)
{
    bool opened = false;
    QTimer poll;
    // A modal dialog could hold up openUrl in its own loop; the timer still fires there, notes the
    // window and closes it, so the test fails instead of hanging.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget())
        {
            opened = true;
            modal->close();
        }
    });
    poll.start(10);
    QDesktopServices::openUrl(QUrl("rvm://ShowAboutBox/Files"));
    // Leaves time for a dialog that opens late.
    QTest::qWait(100);
    EXPECT_FALSE(opened);
}
}
