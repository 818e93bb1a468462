// Areas, the weak positioning context and the style's defaults.

#include "FakeCanvas.h"

#include "AreaSelector/DesktopAreaSelectorStyle.h"
#include "AreaSelector/SightStyles.h"
#include "AreaSelector/WeakPositioningContext.h"

#include <QApplication>
#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;

TEST(AreaTest, EmptyAreaAndEquality)
{
    const Area empty;
    // The two-point constructor takes inclusive corners, so (0, 0) to (-1, -1) has width and
    // height 0, just like a default QRect.
    EXPECT_EQ(empty.rect, QRect(QPoint(0, 0), QPoint(-1, -1)));
    EXPECT_TRUE(empty.rect.isNull());
    EXPECT_TRUE(empty.title.isNull());
    EXPECT_EQ(empty, Area(QRect()));
    // A null QString equals an empty one, so leaving the title out and passing "" give equal
    // areas; isNull() above is what tells the two apart.
    EXPECT_EQ(Area(QRect(1, 2, 3, 4)), Area(QRect(1, 2, 3, 4), QStringLiteral("")));
    EXPECT_NE(Area(QRect(1, 2, 3, 4)), Area(QRect(1, 2, 3, 4), QStringLiteral("x")));
    // Payloads compare by pointer, not by value: two separate ints that both hold 1 make the areas
    // differ.
    const auto payload = std::make_shared<int>(1);
    EXPECT_NE(Area(QRect(1, 2, 3, 4), {}, payload), Area(QRect(1, 2, 3, 4), {}, std::make_shared<int>(1)));
    EXPECT_EQ(Area(QRect(1, 2, 3, 4), {}, payload), Area(QRect(1, 2, 3, 4), {}, payload));
}

TEST(WeakPositioningContextTest, KeepsTheAreaButNotTheCanvas)
{
    const WeakPositioningContext none;
    EXPECT_TRUE(none.IsExpired());
    EXPECT_TRUE(none.Lock().area.rect.isNull());
    EXPECT_EQ(none.Lock().paintDevice, nullptr);

    auto canvas = std::make_shared<FakeCanvas>();
    // The context passed in is a temporary, so after this statement the local canvas is the sole
    // strong owner and reset() below is enough to expire it. What Lock() returns holds the canvas
    // too, but just until its own statement ends.
    const WeakPositioningContext context({Area(QRect(5, 6, 7, 8), QStringLiteral("t")), canvas});
    EXPECT_FALSE(context.IsExpired());
    EXPECT_EQ(context.Lock().paintDevice, canvas);
    canvas.reset();
    EXPECT_TRUE(context.IsExpired());
    EXPECT_EQ(context.Lock().paintDevice, nullptr);
    // The area outlives the canvas, title included, so a valid area does not mean there is still a
    // canvas: check paintDevice for that.
    EXPECT_EQ(context.Lock().area, Area(QRect(5, 6, 7, 8), QStringLiteral("t")));
}

TEST(StyleTest, DefaultsWithoutAStyleSheet)
{
    // Values are read by the names a style sheet uses after qproperty-; an unknown name would give
    // an invalid QVariant, whose toInt() is 0. The defaults show only while the application has no
    // style sheet, so the tests below clear theirs again.
    const DesktopAreaSelectorStyle style;
    EXPECT_EQ(style.objectName(), QStringLiteral("desktopAreaSelectorStyle"));
    EXPECT_EQ(style.property("backgroundColor").value<QColor>(), QColor(0, 0, 0, 90));
    EXPECT_EQ(style.property("defaultBorderColor").value<QColor>(), QColor(0xfb, 0xb8, 0x4b));
    EXPECT_EQ(style.property("defaultBorderWidth").toInt(), 4);
    EXPECT_EQ(style.property("markerSize").toSize(), QSize(9, 9));
    EXPECT_EQ(style.property("centerDragImageSize").toSize(), QSize(50, 50));
    EXPECT_TRUE(style.property("centerDragImage").value<QImage>().isNull());
    EXPECT_EQ(style.property("areaShadowColor").value<QColor>(), QColor(0, 0, 0, 75));
    EXPECT_EQ(style.property("pointingAreaDecoration").toInt(), DesktopAreaSelectorStyle::FILL_WHOLE_SCREEN);
    EXPECT_EQ(style.property("selectedAreaDecoration").toInt(), DesktopAreaSelectorStyle::SHADOW_AROUND_AREA);

    const MagnifierSightStyle magnifier;
    EXPECT_EQ(magnifier.objectName(), QStringLiteral("magnifierSightStyle"));
    EXPECT_EQ(magnifier.magnifierColor, QColor(180, 180, 180, 120));
    const PickerSightStyle picker;
    EXPECT_EQ(picker.objectName(), QStringLiteral("pickerSightStyle"));
    EXPECT_EQ(picker.secondCircleRadius, 22);
}

TEST(StyleTest, AStyleSheetReplacesDefaultsByObjectName)
{
    qApp->setStyleSheet(QStringLiteral("#desktopAreaSelectorStyle { qproperty-defaultBorderWidth: 6; "
                                       "qproperty-defaultBorderColor: #102030; }"
                                       "#magnifierSightStyle { qproperty-magnifierBorderWidth: 5; }"));
    // Both styles have to be built while the sheet is set. It is cleared before the checks, so the
    // values must be in the fields by then and survive the clearing.
    const DesktopAreaSelectorStyle style;
    const MagnifierSightStyle magnifier;
    qApp->setStyleSheet(QString());
    EXPECT_EQ(style.defaultBorderWidth, 6);
    EXPECT_EQ(style.defaultBorderColor, QColor(0x10, 0x20, 0x30));
    // The sheet does not name this property, so it keeps its default although two others of the
    // same object were replaced.
    EXPECT_EQ(style.markerBorderWidth, 3);
    EXPECT_EQ(magnifier.magnifierBorderWidth, 5);
}

// The theme's rules, with its picture read from the source tree instead of the resources.
TEST(StyleTest, TheThemeGivesTheMoveHandleItsPicture)
{
    QFile file(QStringLiteral(LUMETRA_SOURCE_DIR "/resources/themes/DarkRv/style.qss"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString sheet = QString::fromUtf8(file.readAll());
    sheet.replace(QStringLiteral(":/themes"), QStringLiteral(LUMETRA_SOURCE_DIR "/resources/themes"));
    qApp->setStyleSheet(sheet);
    const DesktopAreaSelectorStyle style;
    qApp->setStyleSheet(QString());
    // Without a sheet the image is null, so this size shows that the theme's rule was applied and
    // its picture loaded.
    EXPECT_EQ(style.centerDragImage.size(), QSize(50, 50));
    EXPECT_EQ(style.centerDragImageSize, QSize(50, 50));
    EXPECT_EQ(style.defaultBorderColor, QColor(0xfb, 0xb8, 0x4b));
}
}
