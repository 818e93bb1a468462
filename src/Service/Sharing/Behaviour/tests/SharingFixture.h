/*
 * Gives the sharing tests a common environment: a visible main window registered as parent,
 * settings, and doubles that record sounds and file manager calls. Members are built for each
 * test, then SetUp shows the window and switches sounds on. A derived SetUp has to call this one
 * first.
 */
#pragma once

#include <Korvel/Rv/UserSettings/UiSettings.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>
#include <ParentProvider/ParentProvider.h>
#include <Sharing/Testing/SharingTestSupport.h>

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace SharingBehaviourTesting
{
using namespace SharingTesting;
using namespace Korvel;

// A main window the windows belong to, the recorders, and the program's theme.
class SharingFixture : public testing::Test
{
protected:
    // Runs once per suite, before its first test creates any widget.
    static void SetUpTestSuite() { ApplyProgramStyle(QStringLiteral(LUMETRA_SOURCE_DIR)); }

    void SetUp() override
    {
        mainWindow.resize(700, 450);
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
        parents->PushParent(&mainWindow);
        uiSettings->SetSoundNotificationEnabled(true);
    }

    QWidget mainWindow;
    // Must stay above uiSettings, whose initializer reads it.
    Korvel::Testing::SettingsStores stores;
    std::shared_ptr<Rv::IUiSettings> uiSettings = std::make_shared<Rv::UiSettings>(stores.application);
    std::shared_ptr<Rv::UI::ParentProvider> parents = std::make_shared<Rv::UI::ParentProvider>();
    std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
    std::shared_ptr<RecordingFileManager> files = std::make_shared<RecordingFileManager>();
    std::shared_ptr<App::ICustomizationManager> customization = Customization();
    ScopedNotificationRecorder notifications;
};
}
