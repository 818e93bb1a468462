#include "AccessibilityRequestDialog/AccessibilityRequestDialog.h"

#include "Korvel/App/ILinksOpener.h"
#include "Korvel/App/LookAndFeelManager.h"
#include "Lumetra/Testing/TestEnvironment.h"
#include "Korvel/Testing/Settings/TestCustomization.h"
#include "Native/Privacy.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gmock/gmock.h>

#include <functional>

namespace
{
using namespace Korvel;
using Rv::UI::AccessibilityRequestDialog;
using testing::_;

class MockLinksOpener : public App::ILinksOpener
{
public:
    MOCK_METHOD(bool, OpenLink, (URLKeys), (override));
    MOCK_METHOD(bool, OpenUrl, (const QString&), (override));
};

class NamedCustomization : public Testing::TestCustomization
{
public:
    explicit NamedCustomization(std::string name)
        : TestCustomization("Application", "Product")
        , m_name(std::move(name))
    {
    }
    std::string GetProductNameWithOrganization() const override { return m_name; }

private:
    std::string m_name;
};

QString PlainText(const QLabel* label)
{
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Runs `answer` on the dialog once it is up modally.
void AnswerWhenShown(const std::function<void(AccessibilityRequestDialog&)>& answer)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* dialog = qobject_cast<AccessibilityRequestDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start(10);
}

// An XFCE desktop whose PATH is one folder of the test's own: without its accessibility settings
// program until InstallSettingsPage() puts a stand-in there, which notes how it was started.
class XfceDesktop
{
public:
    XfceDesktop()
        : m_savedPath(qgetenv("PATH"))
        , m_savedDesktop(qgetenv("XDG_CURRENT_DESKTOP"))
    {
        qputenv("PATH", QFile::encodeName(m_folder.path()));
        qputenv("XDG_CURRENT_DESKTOP", "XFCE");
    }
    ~XfceDesktop()
    {
        qputenv("PATH", m_savedPath);
        qputenv("XDG_CURRENT_DESKTOP", m_savedDesktop);
    }

    void InstallSettingsPage() const
    {
        QFile program(m_folder.filePath("xfce4-accessibility-settings"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\necho started > \"" + QFile::encodeName(StartedMark()) + "\"\n");
        program.close();
        program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString StartedMark() const { return m_folder.filePath("started"); }

private:
    QTemporaryDir m_folder;
    QByteArray m_savedPath;
    QByteArray m_savedDesktop;
};

class AccessibilityRequest : public testing::Test
{
protected:
    void SetUp() override { Native::PrivacyStore::Instance().Reset(); }
    void TearDown() override { Native::PrivacyStore::Instance().Reset(); }

    XfceDesktop desktop;
    std::shared_ptr<MockLinksOpener> links = std::make_shared<testing::StrictMock<MockLinksOpener>>();
    AccessibilityRequestDialog dialog{std::make_shared<NamedCustomization>("Korvel <b>Lumetra</b>"), links};
};

struct AnswerCase
{
    const char* name;
    std::function<void(AccessibilityRequestDialog&)> answer;
    int result;
    int settingsRequests;
};

class AccessibilityAnswer : public AccessibilityRequest, public testing::WithParamInterface<AnswerCase>
{
};

TEST_P(AccessibilityAnswer, GivesTheResultAndOpensTheSettingsOnlyWhenAsked)
{
    AnswerWhenShown(GetParam().answer);
    EXPECT_EQ(dialog.ShowDialog(), GetParam().result);
    EXPECT_EQ(Native::PrivacyStore::Instance().OpenSettingsCount(Native::kPrivacyAccessibility),
              GetParam().settingsRequests);
}

void Click(AccessibilityRequestDialog& dialog, const char* button)
{
    dialog.findChild<QPushButton*>(button)->click();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AccessibilityAnswer,
    testing::Values(AnswerCase{"Deny", [](auto& d) { Click(d, "denyButton"); }, QDialog::Rejected, 0},
                    AnswerCase{"CloseButton", [](auto& d) { Click(d, "closeButton"); }, QDialog::Rejected, 0},
                    AnswerCase{"Escape", [](auto& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected, 0},
                    // Without a settings page on this desktop the button only closes the request.
                    AnswerCase{"PreferencesButtonWithoutASettingsPage", [](auto& d) { Click(d, "preferencesButton"); },
                               QDialog::Accepted, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The button says what it does: it closes where the desktop has no accessibility settings page,
// and opens the page where there is one.
TEST_F(AccessibilityRequest, ThePreferencesButtonOpensTheDesktopsPageWhereThereIsOne)
{
    EXPECT_EQ(dialog.findChild<QPushButton*>("preferencesButton")->text(), "Close");

    desktop.InstallSettingsPage();
    AccessibilityRequestDialog onXfce(std::make_shared<NamedCustomization>("Lumetra"), links);
    EXPECT_EQ(onXfce.findChild<QPushButton*>("preferencesButton")->text(), "Open System Preferences");
    AnswerWhenShown([](AccessibilityRequestDialog& shown) { Click(shown, "preferencesButton"); });
    EXPECT_EQ(onXfce.ShowDialog(), QDialog::Accepted);
    EXPECT_EQ(Native::PrivacyStore::Instance().OpenSettingsCount(Native::kPrivacyAccessibility), 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return QFile::exists(desktop.StartedMark()); }, 20000))
        << "the desktop's settings program was started";
}

TEST_F(AccessibilityRequest, TheHelpLinkOpensItsPageAndTheDialogStays)
{
    EXPECT_CALL(*links, OpenLink(URLKeys::HELP_ACCESSIBILITY_ACCESS_URL)).WillOnce(testing::Return(true));
    bool stillShown = false;
    AnswerWhenShown([&stillShown](AccessibilityRequestDialog& shown) {
        emit shown.findChild<QLabel*>("linkLabel")->linkActivated("stub");
        stillShown = shown.isVisible();
        Click(shown, "denyButton");
    });
    EXPECT_EQ(dialog.ShowDialog(), QDialog::Rejected);
    EXPECT_TRUE(stillShown);
}

TEST_F(AccessibilityRequest, TheProductNameIsShownLiterally)
{
    EXPECT_EQ(PlainText(dialog.findChild<QLabel*>("descriptionLabel")),
              "Korvel <b>Lumetra</b> can automatically select main window panes only (no frames, menus or browser "
              "tabs).");
    EXPECT_EQ(PlainText(dialog.findChild<QLabel*>("secondInstructionPointLabel")),
              "Add Korvel <b>Lumetra</b> to the list of trusted applications.");
}
}

namespace
{
// The English catalogue the library carries speaks of the desktop's settings; the look-and-feel
// manager installs it for the program's default language, and the dialog takes it over on the
// language change without being built again.
TEST_F(AccessibilityRequest, TheEnglishCatalogueGivesTheLinuxWording)
{
    desktop.InstallSettingsPage();
    App::LookAndFeelManager lookAndFeel(Korvel::ioPath(Lumetra::Testing::TemporaryHome()), "",
                                        {"RvUiAccessibilityRequestDialog"}, {});
    lookAndFeel.SetLocaleAndTheme("en_US", "NoTheme");
    ASSERT_EQ(lookAndFeel.GetInstalledTranslatorCount(), 1u);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    EXPECT_EQ(dialog.findChild<QPushButton*>("preferencesButton")->text(), "Open Settings");
    EXPECT_EQ(PlainText(dialog.findChild<QLabel*>("firstInstructionPointLabel")),
              "Turn on assistive technologies in your desktop's accessibility settings.");
    EXPECT_EQ(PlainText(dialog.findChild<QLabel*>("secondInstructionPointLabel")),
              "Restart Korvel <b>Lumetra</b> and the programs whose panes you want to select.");
}
}
