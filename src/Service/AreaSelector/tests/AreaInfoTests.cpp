// The area panel: what it shows, what it asks for, and the keys it takes.

#include "AreaSelector/AreaInfoItem.h"
#include "AreaSelector/AreaInfoWidget.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;

// Answers for one context alone. For others the empty result lets Qt fall back to the source text.
// Within that context each source except "Width:" becomes the height label.
class GermanLabels : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) != "AreaInfoWidget")
            return {};
        return QByteArray(source) == "Width:" ? QStringLiteral("Breite:") : QStringLiteral("Höhe:");
    }
    // A QTranslator without a loaded file counts as empty, and installing an empty one sends no
    // language change.
    bool isEmpty() const override { return false; }
};

// The members are built in the order they are declared, and each needs an earlier one: the item
// goes into the scene, the widget comes from the item, the fields from the widget. Moving one up
// would use an object that does not exist yet.
class AreaInfoTest : public testing::Test
{
protected:
    // The panel on a scene shown in a view, as on the selector's overlay.
    QGraphicsScene scene;
    QGraphicsView view{&scene};
    AreaInfoItem& item = *Added(new AreaInfoItem);
    AreaInfoWidget& widget = *item.GetWidget();
    // The fields are found by object name, so renaming one in the panel gives a null pointer here.
    QSpinBox* width = widget.findChild<QSpinBox*>(QStringLiteral("widthSpinBox"));
    QSpinBox* height = widget.findChild<QSpinBox*>(QStringLiteral("heightSpinBox"));
    QLabel* title = widget.findChild<QLabel*>(QStringLiteral("selectedObjectTitleLabel"));
    QSignalSpy requests{&item, &AreaInfoItem::RequestAreaChange};

    AreaInfoItem* Added(AreaInfoItem* added)
    {
        scene.addItem(added);
        return added;
    }

    // Without a name the area has no title. The paint device is null, so the panel has to work
    // from the area alone.
    void Show(const QRect& rect, const QString& name = {}) { item.UpdatePositions({Area(rect, name), nullptr}); }

    // Types through the selector's key path, as the overlay hands keys on.
    bool Type(Qt::Key key, const QString& text)
    {
        // A new key event counts as accepted. Ignoring it first makes the returned state tell
        // whether the panel took the key.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        press.ignore();
        item.OnKeyPressed(&press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        item.OnKeyReleased(&release);
        return press.isAccepted();
    }

    void FocusWidth()
    {
        // A field in an embedded widget gets the keyboard focus only while its view's window is
        // active, so that is awaited first.
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view, 5000));
        width->setFocus();
        // With the old number selected, the first typed digit replaces it instead of extending it.
        width->selectAll();
        ASSERT_TRUE(width->hasFocus());
    }
};

TEST_F(AreaInfoTest, ShowsTheAreaClampedToTheScreensWithoutAsking)
{
    EXPECT_NE(item.qt_metacast("IPositioningStrategy"), nullptr) << "found as a positioning strategy";
    EXPECT_NE(widget.qt_metacast("IPositioningStrategy"), nullptr);
    // The limits are read from the running platform's screen, which must be large enough for the
    // 640 x 480 shown below.
    const QRect screens = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(widget.objectName(), QStringLiteral("areaInfoWidget"));
    EXPECT_EQ(width->minimum(), 16);
    EXPECT_EQ(width->maximum(), screens.width());
    EXPECT_EQ(height->maximum(), screens.height());
    Show(QRect(0, 0, 640, 480));
    EXPECT_EQ(width->value(), 640);
    EXPECT_EQ(height->value(), 480);
    // Both ends of the range in one call: 10 is raised to the minimum 16, and 100000 is cut to the
    // screen's height.
    Show(QRect(0, 0, 10, 100000));
    EXPECT_EQ(width->value(), 16);
    EXPECT_EQ(height->value(), screens.height());
    // Filling in the fields from outside must not look like an edit, or the panel would ask to
    // change the very area it was told about.
    EXPECT_EQ(requests.count(), 0);
}

TEST_F(AreaInfoTest, TitleShowsOnlyWhenThereIsOneAndThePanelShrinks)
{
    Show(QRect(0, 0, 640, 480), QStringLiteral("A rather long window title for the panel"));
    // isHidden reports the label's own state, which isVisible would not while the panel is not on
    // a screen.
    EXPECT_FALSE(title->isHidden());
    EXPECT_EQ(title->text(), QStringLiteral("A rather long window title for the panel"));
    const int withTitle = widget.width();
    Show(QRect(0, 0, 640, 480));
    EXPECT_TRUE(title->isHidden());
    EXPECT_LT(widget.width(), withTitle);
}

TEST_F(AreaInfoTest, TypingIntoTheFocusedFieldAsksForTheSize)
{
    Show(QRect(0, 0, 500, 300));
    FocusWidth();
    EXPECT_TRUE(Type(Qt::Key_6, QStringLiteral("6")));
    EXPECT_TRUE(Type(Qt::Key_4, QStringLiteral("4")));
    EXPECT_TRUE(Type(Qt::Key_0, QStringLiteral("0")));
    ASSERT_FALSE(requests.isEmpty());
    // The digits replace the 500, giving 6, 64 and 640. The last request carries the finished
    // width together with the untouched height of 300.
    EXPECT_EQ(requests.last().at(0).toSize(), QSize(640, 300));
    EXPECT_EQ(width->value(), 640);
}

TEST_F(AreaInfoTest, ReadOnlyFieldsAndUnfocusedKeysChangeNothing)
{
    Show(QRect(0, 0, 500, 300));
    EXPECT_FALSE(Type(Qt::Key_7, QStringLiteral("7"))) << "no field has the focus: not consumed";
    item.SetSpinBoxesEditable(false);
    EXPECT_EQ(width->buttonSymbols(), QAbstractSpinBox::NoButtons);
    // Focus is given here so that the read-only state, and not a missing focus, is what stops the
    // keys.
    FocusWidth();
    Type(Qt::Key_7, QStringLiteral("7"));
    Type(Qt::Key_Up, QString());
    EXPECT_EQ(width->value(), 500);
    EXPECT_EQ(requests.count(), 0);
    item.SetSpinBoxesEditable(true);
    EXPECT_EQ(height->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
    EXPECT_FALSE(height->isReadOnly());
}

TEST_F(AreaInfoTest, LanguageChangeRetranslatesTheLabels)
{
    GermanLabels german;
    QCoreApplication::installTranslator(&german);
    // The labels change when the language change event is delivered, so pending events are
    // processed before looking.
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.findChild<QLabel*>(QStringLiteral("widthLabel"))->text(), QStringLiteral("Breite:"));
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.findChild<QLabel*>(QStringLiteral("heightLabel"))->text(), QStringLiteral("Height:"));
}
}
