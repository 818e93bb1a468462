/*
 * Opens five pages of the settings dialog in turn and checks that the visible direct children of
 * each lie wholly inside it. When a folder is given in the environment, the same run also saves
 * pictures.
 */
#include "PagesTestSupport.h"

#include <QDir>
#include <QPixmap>

namespace
{
using namespace CommonModuleTesting;

class PageScreenshots : public SettingsPageRun
{
};

// Every page of the dialog lays its controls out within the dialog; with
// LUMETRA_SCREENSHOT_DIR set, the dialog is saved on each page for a look.
TEST_F(PageScreenshots, EachPageFitsTheDialog)
{
    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    for (int page : {Rv::UI::General, Rv::UI::Files, Rv::UI::Shortcuts, Rv::UI::Video, Rv::UI::TimerOptions})
    {
        OnPage(page, [&](Rv::UI::SettingsDialog* dialog, QWidget* widget) {
            for (QWidget* child : widget->findChildren<QWidget*>())
            {
                // Deeper widgets are placed relative to their own parent, so only direct children
                // are measured; hidden ones take no room.
                if (!child->isVisibleTo(widget) || child->parentWidget() != widget)
                    continue;
                // Brings the child's rectangle into the page's coordinates, the ones rect() uses.
                const QRect inPage(child->mapTo(widget, QPoint(0, 0)), child->size());
                EXPECT_TRUE(widget->rect().contains(inPage)) << child->objectName().toStdString();
            }
            if (!folder.isEmpty())
                dialog->grab().save(QDir(folder).filePath(QStringLiteral("settings-page-%1.png").arg(page)));
            if (auto* advanced = widget->findChild<QPushButton*>("advancedSettingsButton"); advanced && !folder.isEmpty())
            {
                // The advanced section is only pictured, not measured.
                advanced->click();
                dialog->grab().save(QDir(folder).filePath(QStringLiteral("settings-page-%1-advanced.png").arg(page)));
            }
        });
    }
}
}
