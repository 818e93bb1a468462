#include "ControlsSupport.h"

#include <Korvel/Util/WidgetStyle.h>
#include <Korvel/VovudEro/PicKitUtil/StyleFix.h>

#include <Lumetra/Testing/OnScreen.h>

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

namespace VovudEro = Korvel::VovudEro;
using namespace PicKitUtilTesting;

namespace
{
const QPoint WINDOW(100, 100);
const QColor BACKGROUND(0x26, 0x28, 0x2c);
const QColor HOVER(0x4f, 0x7f, 0xc4);

QString Hover(const QWidget* widget)
{
    return Korvel::Util::GetWidgetStyle(widget, "hover");
}

// Two buttons A and B in hover group "g", a button of its own, and a red button with the
// disabled look at one third, on a window of the program's theme.
class PicKitUtilControlsStyleFix : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_input.Available())
            GTEST_SKIP() << "no XTEST on this display";
        UseProgramStyleSheet();
        m_window.resize(400, 100);
        m_a = Button(QRect(10, 10, 80, 40));
        m_b = Button(QRect(110, 10, 80, 40));
        m_single = Button(QRect(210, 10, 80, 40));
        m_faded = Button(QRect(310, 10, 80, 40));
        m_faded->setStyleSheet(QStringLiteral("background-color: #ff0000; border: none;"));
        VovudEro::StyleFix::Instance().TrackHover(m_a, QStringLiteral("g")).TrackHover(m_b, QStringLiteral("g"));
        VovudEro::StyleFix::Instance().TrackHover(m_single, QString());
        VovudEro::StyleFix::Instance().TrackOpacity(m_faded, 1.0 / 3);
        m_input.Move(QPoint(20, 20));
        ShowAt(m_window, WINDOW);
    }

    void TearDown() override { qApp->setStyleSheet(QString()); }

    QToolButton* Button(const QRect& geometry)
    {
        auto* button = new QToolButton(&m_window);
        button->setGeometry(geometry);
        return button;
    }

    static QPoint Centre(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

    QWidget m_window;
    QToolButton* m_a = nullptr;
    QToolButton* m_b = nullptr;
    QToolButton* m_single = nullptr;
    QToolButton* m_faded = nullptr;
    Lumetra::Testing::UserInput m_input;
};

TEST_F(PicKitUtilControlsStyleFix, EnteringPaintsOneButtonLeavingOrClickingClearsTheGroup)
{
    m_input.Move(Centre(m_a));
    ASSERT_TRUE(WaitForPixel(Centre(m_a), HOVER));
    EXPECT_EQ(Hover(m_a), "true");
    EXPECT_FALSE(Near(ScreenPixel(Centre(m_b)), HOVER));

    // B carries a stale look; leaving A clears both.
    Korvel::Util::ApplyWidgetStyle(m_b, "true", "hover");
    ASSERT_TRUE(WaitForPixel(Centre(m_b), HOVER));
    m_input.Move(QPoint(60, 300));
    EXPECT_TRUE(WaitForPixelNot(Centre(m_a), HOVER));
    EXPECT_TRUE(WaitForPixelNot(Centre(m_b), HOVER));
    EXPECT_EQ(Hover(m_b), "false");

    // Clicking B clears A's look as well, although the pointer stays on B.
    m_input.Move(Centre(m_b));
    ASSERT_TRUE(WaitForPixel(Centre(m_b), HOVER));
    Korvel::Util::ApplyWidgetStyle(m_a, "true", "hover");
    m_input.Click(Centre(m_b));
    EXPECT_TRUE(WaitForPixelNot(Centre(m_b), HOVER));
    EXPECT_TRUE(WaitForPixelNot(Centre(m_a), HOVER));

    // A button of no group toggles only itself.
    m_input.Move(Centre(m_single));
    ASSERT_TRUE(WaitForPixel(Centre(m_single), HOVER));
    Korvel::Util::ApplyWidgetStyle(m_a, "true", "hover");
    m_input.Move(QPoint(60, 300));
    EXPECT_TRUE(WaitForPixelNot(Centre(m_single), HOVER));
    EXPECT_EQ(Hover(m_a), "true");
}

TEST_F(PicKitUtilControlsStyleFix, NothingChangesWhileAPopUpIsOpenOrTheButtonIsDisabled)
{
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    menu.addAction(QStringLiteral("Two"));
    menu.popup(QPoint(100, 300));
    ASSERT_TRUE(WaitFor([&] { return menu.isVisible() && QApplication::activePopupWidget() == &menu; }));
    m_input.Move(Centre(m_a));
    RunEvents(400);
    EXPECT_NE(Hover(m_a), "true");
    EXPECT_FALSE(Near(ScreenPixel(Centre(m_a)), HOVER));
    // The menu's grab keeps the pointer's crossing from the button; an enter that does reach it
    // while the menu is open is passed on untouched.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(Centre(m_a)));
    EXPECT_FALSE(VovudEro::StyleFix::Instance().eventFilter(m_a, &enter));
    EXPECT_NE(Hover(m_a), "true");
    menu.close();
    m_input.Move(QPoint(60, 300));
    RunEvents(200);

    m_single->setEnabled(false);
    m_input.Move(Centre(m_single));
    RunEvents(400);
    EXPECT_NE(Hover(m_single), "true");
    EXPECT_FALSE(Near(ScreenPixel(Centre(m_single)), HOVER));
}

TEST_F(PicKitUtilControlsStyleFix, ADisabledButtonIsDrawnAtItsOpacityUntilEnabledAgain)
{
    const QColor red(255, 0, 0);
    ASSERT_TRUE(WaitForPixel(Centre(m_faded), red));
    m_faded->setEnabled(false);
    const QColor third(255 / 3 + BACKGROUND.red() * 2 / 3, BACKGROUND.green() * 2 / 3, BACKGROUND.blue() * 2 / 3);
    EXPECT_TRUE(WaitForPixel(Centre(m_faded), third, 10)) << ScreenPixel(Centre(m_faded)).name().toStdString();
    m_faded->setEnabled(true);
    EXPECT_TRUE(WaitForPixel(Centre(m_faded), red));
    EXPECT_EQ(m_faded->graphicsEffect(), nullptr);

    // Disabled before it is first shown: the effect comes with the Show event.
    QToolButton hidden(&m_window);
    hidden.setEnabled(false);
    VovudEro::StyleFix::Instance().TrackOpacity(&hidden, 0.5);
    EXPECT_EQ(hidden.graphicsEffect(), nullptr);
    hidden.show();
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(hidden.graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.5);

    // Opacity 1 never makes an effect; a button with the hover look only keeps its enable changes.
    VovudEro::StyleFix::Instance().TrackOpacity(&hidden, 1);
    hidden.setEnabled(true);
    hidden.setEnabled(false);
    EXPECT_EQ(hidden.graphicsEffect(), nullptr);
    m_single->setEnabled(false);
    EXPECT_EQ(m_single->graphicsEffect(), nullptr);
    EXPECT_FALSE(m_single->isEnabled());
}

TEST_F(PicKitUtilControlsStyleFix, ADeletedMemberLeavesBothMapsAndOnlyButtonsAreTracked)
{
    QToolButton* b = m_b;
    delete m_b;
    m_b = nullptr;
    EXPECT_FALSE(VovudEro::StyleFix::Instance().IsTracked(b));
    EXPECT_EQ(VovudEro::StyleFix::Instance().GroupMembers("g"), QVector<QWidget*>{m_a});

    // Leaving A reaches only what is left of the group.
    m_input.Move(Centre(m_a));
    ASSERT_TRUE(WaitForPixel(Centre(m_a), HOVER));
    m_input.Move(QPoint(60, 300));
    EXPECT_TRUE(WaitForPixelNot(Centre(m_a), HOVER));

    QLabel label;
    VovudEro::StyleFix::Instance().TrackHover(&label, "g");
    EXPECT_FALSE(VovudEro::StyleFix::Instance().IsTracked(&label));
    VovudEro::StyleFix::Instance().TrackHover(nullptr, "g");
    EXPECT_EQ(VovudEro::StyleFix::Instance().GroupMembers("g").size(), 1);
}
}
