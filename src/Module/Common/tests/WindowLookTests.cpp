#include "CommonModuleFixture.h"

#include "Korvel/Util/ModalResponder.h"

#include <QDialogButtonBox>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>

namespace
{
using namespace CommonModuleTesting;

// Saves the window's picture into $LUMETRA_SCREENSHOT_DIR when it is set (for looking at it).
void Keep(QWidget* window, const QString& name)
{
    const QByteArray folder = qgetenv("LUMETRA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

class WindowLook : public CommonModuleFixture
{
};

// Puts every text of the settings dialog's context in brackets.
class BracketTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        return QByteArray(context) == "SettingsDialog" ? QStringLiteral("[%1]").arg(QString::fromUtf8(source))
                                                       : QString();
    }
};

TEST_F(WindowLook, ALanguageChangeRetranslatesEveryTab)
{
    WithSettingsDialog([&] { module->ShowSettingsDialog(Rv::UI::KeepCurrent); },
                       [&](Rv::UI::SettingsDialog* dialog) {
                           BracketTranslator translator;
                           QCoreApplication::installTranslator(&translator);
                           auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
                           // The language change is posted to every widget.
                           EXPECT_TRUE(QTest::qWaitFor([&] { return tabs->tabText(0) == "[General]"; }, WAIT_MS));
                           EXPECT_EQ(tabs->tabText(2), "[Keyboard\nShortcuts]");
                           EXPECT_EQ(tabs->tabText(6), "[Timer\nOptions]");
                           EXPECT_EQ(tabs->tabText(7), "[Sharing]");
                           EXPECT_EQ(dialog->windowTitle(), "Lumetra");
                           QCoreApplication::removeTranslator(&translator);
                           EXPECT_TRUE(QTest::qWaitFor([&] { return tabs->tabText(0) == "General"; }, WAIT_MS));
                           dialog->reject();
                       });
}

// The settings dialog: eight tabs down the left edge with their texts, OK and Cancel over the
// bottom right corner, a fixed size, the product's name as its title.
TEST_F(WindowLook, SettingsDialogFrame)
{
    WithSettingsDialog([&] { module->ShowSettingsDialog(Rv::UI::Video); },
                       [&](Rv::UI::SettingsDialog* dialog) {
                           Keep(dialog, "settings-dialog");
                           auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
                           ASSERT_NE(tabs, nullptr);
                           EXPECT_EQ(tabs->tabPosition(), QTabWidget::West);
                           EXPECT_EQ(tabs->tabBar()->objectName(), "SettingsDialogTabBar");
                           QStringList texts;
                           for (int tab = 0; tab < tabs->count(); ++tab)
                               texts << tabs->tabText(tab);
                           EXPECT_EQ(texts, (QStringList{"General", "Files", "Keyboard\nShortcuts", "Video",
                                                         "Web Camera", "Effects", "Timer\nOptions", "Sharing"}));
                           EXPECT_EQ(tabs->currentIndex(), Rv::UI::Video);
                           EXPECT_EQ(dialog->windowTitle(), "Lumetra");
                           EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
                           EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
                           auto* buttons = dialog->findChild<QDialogButtonBox*>("buttons");
                           ASSERT_NE(buttons, nullptr);
                           const QRect box(buttons->mapTo(dialog, QPoint()), buttons->size());
                           EXPECT_GT(box.left(), dialog->width() / 2);
                           EXPECT_GT(box.top(), dialog->height() / 2);
                           dialog->reject();
                       });
}

TEST_F(WindowLook, AboutBox)
{
    QString title;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !title.isEmpty())
            return;
        title = modal->windowTitle();
        Keep(modal, "about-box");
        modal->close();
    });
    poll.start(20);
    EXPECT_TRUE(module->ProcessAction("ActionAbout"));
    EXPECT_EQ(title, "About Korvel Lumetra");
}
}
