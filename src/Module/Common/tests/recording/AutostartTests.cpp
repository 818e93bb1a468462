// Launch at login through the General page: the program's application object (which the
// launch-at-login logic reaches) runs this test program.

#include "PagesTestSupport.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Rv/Application.h"

#include <QCheckBox>
#include <QDir>

QApplication* LumetraCreateTestApplication(int& argc, char** argv)
{
    return new Korvel::Rv::Application(argc, argv);
}

namespace
{
using namespace CommonModuleTesting;

QStringList AutostartEntries()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart")
        .entryList({"*.desktop"}, QDir::Files);
}

class Autostart : public SettingsPageRun
{
protected:
    void SetUp() override
    {
        SettingsPageRun::SetUp();
        auto* application = App::Application::Instance();
        ASSERT_TRUE(application);
        application->SetCustomizationManager(container->resolve<App::ICustomizationManager>(), true);
    }

    void ToggleAndEnd(QDialogButtonBox::StandardButton end)
    {
        OnPage(Rv::UI::General, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
            QTest::mouseClick(Child<QPushButton>(page, "advancedSettingsButton"), Qt::LeftButton);
            QTest::mouseClick(Child<QCheckBox>(page, "autostart"), Qt::LeftButton);
            ClickDialogButton(dialog, end);
        });
    }
};

// Cancel registers nothing; OK writes the XDG autostart entry, and a later OK with the box
// cleared removes it; the page shows the registration itself.
TEST_F(Autostart, OkWritesAndRemovesTheAutostartEntry)
{
    ASSERT_TRUE(AutostartEntries().isEmpty());
    ToggleAndEnd(QDialogButtonBox::Cancel);
    EXPECT_TRUE(AutostartEntries().isEmpty());
    ToggleAndEnd(QDialogButtonBox::Ok);
    ASSERT_EQ(AutostartEntries().size(), 1);
    OnPage(Rv::UI::General, [&](Rv::UI::SettingsDialog*, QWidget* page) {
        EXPECT_TRUE(Child<QCheckBox>(page, "autostart")->isChecked());
    });
    ToggleAndEnd(QDialogButtonBox::Ok);
    EXPECT_TRUE(AutostartEntries().isEmpty());
}
}
