#include "Style/RvStyle.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

using Korvel::Rv::UI::RvStyle;

class RvStyleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        style = new RvStyle;
        QApplication::setStyle(style);
    }
    void TearDown() override { QApplication::setStyle(QStyleFactory::create("Fusion")); }

    int Controllers(QWidget* widget) const
    {
        return widget->findChildren<QWidget*>("layoutController", Qt::FindDirectChildrenOnly).size();
    }

    RvStyle* style = nullptr;
};

TEST_F(RvStyleTest, TagsButtonBoxButtonsWithRoleAndStandardButtonOnce)
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton* custom = box.addButton("Details", QDialogButtonBox::ActionRole);
    style->polish(&box);
    style->polish(&box);

    QPushButton* ok = box.button(QDialogButtonBox::Ok);
    QPushButton* cancel = box.button(QDialogButtonBox::Cancel);
    EXPECT_EQ("AcceptRole", ok->property("RvStyle_buttonRole").toString());
    EXPECT_EQ("Ok", ok->property("RvStyle_standardButton").toString());
    EXPECT_EQ("RejectRole", cancel->property("RvStyle_buttonRole").toString());
    EXPECT_EQ("Cancel", cancel->property("RvStyle_standardButton").toString());
    EXPECT_EQ("ActionRole", custom->property("RvStyle_buttonRole").toString());
    EXPECT_EQ("", custom->property("RvStyle_standardButton").toString());
    EXPECT_TRUE(ok->property("RvStyle_QDialogButtonBox_applied").toBool());
    EXPECT_TRUE(box.property("RvStyle_QDialogButtonBox_applied").toBool());
    EXPECT_EQ(1, Controllers(&box));
}

TEST_F(RvStyleTest, NamesEveryRoleAndStandardButton)
{
    EXPECT_EQ("InvalidRole", Korvel::Rv::UI::ButtonRoleName(-1));
    EXPECT_EQ("ApplyRole", Korvel::Rv::UI::ButtonRoleName(8));
    EXPECT_EQ("", Korvel::Rv::UI::ButtonRoleName(9));
    EXPECT_EQ("RestoreDefaults", Korvel::Rv::UI::StandardButtonName(0x8000000));
    EXPECT_EQ("NoToAll", Korvel::Rv::UI::StandardButtonName(0x20000));
    EXPECT_EQ("", Korvel::Rv::UI::StandardButtonName(0));
}

TEST_F(RvStyleTest, MarksTheDefaultButtonOfAMessageBox)
{
    QMessageBox withDefault(QMessageBox::Question, "", "Save?", QMessageBox::Save | QMessageBox::Discard);
    withDefault.setDefaultButton(QMessageBox::Discard);
    style->polish(&withDefault);
    EXPECT_EQ("Yes", withDefault.button(QMessageBox::Discard)->property("RvStyle_defaultButton").toString());
    EXPECT_EQ("No", withDefault.button(QMessageBox::Save)->property("RvStyle_defaultButton").toString());

    QMessageBox withoutDefault(QMessageBox::Question, "", "Save?", QMessageBox::Save | QMessageBox::Discard);
    style->polish(&withoutDefault);
    for (QAbstractButton* button : withoutDefault.buttons())
        EXPECT_EQ("NotApplicable", button->property("RvStyle_defaultButton").toString());
}

TEST_F(RvStyleTest, MessageBoxCapabilitiesFollowItsContents)
{
    QMessageBox box(QMessageBox::Warning, "", "Disk full", QMessageBox::Ok);
    box.setContentsMargins(4, 5, 6, 7);
    const QMargins before = box.layout()->contentsMargins();
    style->polish(&box);

    EXPECT_TRUE(box.property("RvStyle_hasIcon").toBool());
    EXPECT_FALSE(box.property("RvStyle_hasInformativeText").toBool());
    EXPECT_FALSE(box.property("RvStyle_hasCheckBox").toBool());
    EXPECT_FALSE(box.property("RvStyle_hasDetailedText").toBool());
    EXPECT_EQ(QMargins(0, 0, 0, 0), box.contentsMargins());
    EXPECT_EQ(before + QMargins(4, 5, 6, 7), box.layout()->contentsMargins());
    EXPECT_EQ(1, Controllers(&box));

    box.setInformativeText("Free some space.");
    style->polish(&box);
    EXPECT_TRUE(box.property("RvStyle_hasInformativeText").toBool());
    EXPECT_EQ(QMargins(0, 0, 0, 0), box.contentsMargins());
    EXPECT_EQ(1, Controllers(&box));
}

TEST_F(RvStyleTest, ProgressDialogsLoseSideMarginsAndVerticalSpacing)
{
    QProgressDialog progress;
    QWidget plain;
    for (QStyle::PixelMetric metric : {QStyle::PM_LayoutLeftMargin, QStyle::PM_LayoutRightMargin,
                                       QStyle::PM_LayoutBottomMargin, QStyle::PM_LayoutVerticalSpacing})
    {
        EXPECT_EQ(0, style->pixelMetric(metric, nullptr, &progress));
        EXPECT_EQ(style->baseStyle()->pixelMetric(metric, nullptr, &plain), style->pixelMetric(metric, nullptr, &plain));
    }
    EXPECT_EQ(style->baseStyle()->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, &progress),
              style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, &progress));
}

TEST_F(RvStyleTest, MiddleClickOnASliderGrooveJumpsThere)
{
    EXPECT_EQ(int(Qt::LeftButton | Qt::MiddleButton), style->styleHint(QStyle::SH_Slider_AbsoluteSetButtons));

    QSlider slider(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(200, 30);
    slider.show();
    QTest::mouseClick(&slider, Qt::MiddleButton, Qt::NoModifier, QPoint(150, 15));
    EXPECT_GT(slider.value(), 60);
}
