// The conversion dialog: the description line and its style value, progress and time texts,
// closing by Escape or the close button only asking the owner, and a language change renewing
// the button texts alone.

#include <ConvertationDialog/ConvertationDialog.h>
#include <Korvel/Util/WidgetStyle.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::UI::ConvertationDialog;

QString Text(const ConvertationDialog& dialog, const char* name)
{
    if (auto* label = dialog.findChild<QLabel*>(name))
        return label->text();
    return dialog.findChild<QPushButton*>(name)->text();
}

// Every text of the context "ConvertationDialog" in capitals.
class ShoutingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QString::fromLatin1(context) == "ConvertationDialog" ? QString::fromUtf8(source).toUpper() : QString();
    }
    bool isEmpty() const override { return false; }
};

TEST(ConvertationDialog, TheDescriptionLineShowsOnlyWithText)
{
    ConvertationDialog dialog(nullptr);
    dialog.show();
    auto* description = dialog.findChild<QLabel*>("progressDescriptionLabel");
    EXPECT_FALSE(description->isVisible());
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(&dialog, "progressDescription"), "no");
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(&dialog, "mode"), "progress");

    dialog.SetProgressDescription("Uploading afterwards");
    EXPECT_TRUE(description->isVisible());
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(&dialog, "progressDescription"), "yes");

    dialog.SetMode(ConvertationDialog::Success);
    EXPECT_EQ(dialog.findChild<QStackedWidget*>("stackedWidget")->currentIndex(), 1);
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(&dialog, "mode"), "success");

    dialog.Reset();
    EXPECT_EQ(dialog.findChild<QStackedWidget*>("stackedWidget")->currentIndex(), 0);
    EXPECT_FALSE(description->isVisible());
    EXPECT_EQ(Korvel::Util::GetWidgetStyle(&dialog, "progressDescription"), "no");
}

TEST(ConvertationDialog, StaysAWindowOfItsOwnUnderAParent)
{
    QWidget owner;
    owner.show();
    ConvertationDialog dialog(&owner);
    EXPECT_TRUE(dialog.isWindow());
    EXPECT_TRUE(dialog.isModal());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    // The owners move it between parents keeping its flags.
    dialog.setParent(nullptr, dialog.windowFlags());
    dialog.setParent(&owner, dialog.windowFlags());
    EXPECT_TRUE(dialog.isWindow());
}

TEST(ConvertationDialog, ProgressAndTimesAsTexts)
{
    ConvertationDialog dialog(nullptr);
    auto* bar = dialog.findChild<QProgressBar*>("progressBar");
    const std::pair<float, int> table[] = {{0.5f, 50}, {1.0f, 100}, {0.999f, 99}, {0.0f, 0}};
    for (const auto& [progress, shown] : table)
    {
        dialog.SetProgress(progress);
        EXPECT_EQ(bar->value(), shown) << progress;
    }
    dialog.SetTimes(QTime(1, 2, 3), QTime(0, 0, 59));
    EXPECT_EQ(Text(dialog, "elapsedTimeLabel"), "Time Elapsed: 01:02:03");
    EXPECT_EQ(Text(dialog, "remainedTimeLabel"), "Time Remaining: 00:00:59");
    dialog.Reset();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(Text(dialog, "elapsedTimeLabel"), "Time Elapsed: 00:00:00");
}

TEST(ConvertationDialog, EscapeAndTheCloseButtonOnlyAskTheOwner)
{
    ConvertationDialog dialog(nullptr);
    QSignalSpy requests(&dialog, &ConvertationDialog::CloseRequest);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const auto mode : {ConvertationDialog::Progress, ConvertationDialog::Success})
    {
        dialog.SetMode(mode);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        QTest::qWait(20);
        EXPECT_TRUE(dialog.isVisible()) << mode;
    }
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[0][0].toInt(), 0);
    EXPECT_EQ(requests[1][0].toInt(), 0);
    EXPECT_EQ(requests[2][0].toInt(), 1);
    EXPECT_EQ(requests[3][0].toInt(), 1);
}

TEST(ConvertationDialog, ALanguageChangeRenewsTheButtonsOnly)
{
    ConvertationDialog dialog(nullptr);
    dialog.SetSaveFormatText("Save as: MP4");
    dialog.SetSuccessText("Saved");
    dialog.SetTimes(QTime(0, 0, 5), QTime(0, 0, 6));
    ShoutingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(dialog, "cancelButton"), "CANCEL");
    EXPECT_EQ(Text(dialog, "successButton"), "VIEW IN FOLDER");
    EXPECT_EQ(Text(dialog, "saveFormatLabel"), "Save as: MP4");
    EXPECT_EQ(Text(dialog, "successText"), "Saved");
    EXPECT_EQ(Text(dialog, "elapsedTimeLabel"), "Time Elapsed: 00:00:05");
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(dialog, "cancelButton"), "Cancel");
}
}
