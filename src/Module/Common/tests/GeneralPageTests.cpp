/*
 * Drives the General page of the settings dialog with simulated mouse clicks and checks what
 * reaches the settings objects, the store files on disk and the window stack. The fixture first
 * gives the switches known values, then a test opens the page through OnPage, clicks in its
 * callback, and reads the files once the dialog has closed. Modal questions raised on the way are
 * answered by a responder that records their kind. The faked accessibility status outlives a
 * single test, so set-up and tear-down both put it back to granted.
 */
#include "PagesTestSupport.h"

#include "Common/PrivacyMonitor.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/App/OpenglSwitch.h"
#include "Korvel/Rv/CaptureSettings/CaptureGeneralSettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/IUserSettingsController.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "Native/Privacy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QX11Info>

#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

namespace
{
using namespace CommonModuleTesting;

// Compared with the kind that a modal request reports to the responder.
const QString ACCESSIBILITY_DIALOG = "AccessibilityRequestDialog";

QString OpenglFile()
{
    // Lies beside the product store file, but the requested OpenGL implementation has this file to
    // itself, under a key without a group.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Korvel/opengl.ini";
}

class GeneralPage : public SettingsPageRun
{
protected:
    void SetUp() override
    {
        // The base runs first because the lines below already resolve services from its container.
        SettingsPageRun::SetUp();
        auto user = container->resolve<Rv::IUserSettingsController>();
        ui = user->GetUiSettings();
        product = user->GetProductSettings();
        captureGeneral = CaptureSettings()->GetGeneralSettings();
        privacy = container->resolve<Rv::PrivacyMonitor>();
        // Status changes come in pairs in these tests: set the faked status, then call
        // CheckPrivacyAccess so that the monitor takes note of it.
        Util::SetPrivacyStatusForTests(ACCESSIBILITY, static_cast<Util::AccessStatus>(Native::kAccessGranted));
        privacy->CheckPrivacyAccess(ACCESSIBILITY);

        // A click only toggles a box, so the expected results hold only from these starting
        // values. Each one is the opposite of what a single click on its control leaves: the
        // countdown starts shown, and one click on "disableCountDown" stores false.
        ui->SetShowCountdownWindow(true);
        ui->SetShowCapturePanel(true);
        ui->SetCaptureFrameBlinkingDisabled(false);
        ui->SetSoundNotificationEnabled(true);
        ui->SetSelectingWindowPanesEnabled(false);
        captureGeneral->SetStreamsWriteMode(Rv::StreamsWriteModeMixed);
        product->SetAutoUpdateCheckEnabled(true);
        product->SetDownloadUpdatesInBackground(true);
        product->SetAllowSendStatistics(false);
        product->SetExtendedLogsEnabled(false);
        // StoreHolds polls the file, so the test body starts only once this value is on disk. If
        // it never arrives, the fatal assertion skips the body, while TearDown still runs.
        ASSERT_TRUE(StoreHolds(ProductStoreFile(), {{"Settings/Product/AllowSendStatistics", "false"}}));
    }

    void TearDown() override
    {
        // Some tests end with the permission refused; this keeps that from reaching whatever runs
        // next in the process.
        Util::SetPrivacyStatusForTests(ACCESSIBILITY, static_cast<Util::AccessStatus>(Native::kAccessGranted));
        SettingsPageRun::TearDown();
    }

    // Changes every switch of both sections (not the language and the extended logs, which take
    // effect at once).
    static void EditEverything(QWidget* page)
    {
        // Each section is opened before its boxes are clicked. The two exclude each other, which
        // the visibility check after the second button confirms.
        QTest::mouseClick(Child<QPushButton>(page, "basicSettingsButton"), Qt::LeftButton);
        for (const char* box : {"disableCountDown", "hideCaptureControlPanel", "disableCaptureFrameBlinking",
                                "allowSelectingWindowPanes", "separateStreams", "soundNotification"})
            QTest::mouseClick(Child<QCheckBox>(page, box), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(page, "advancedSettingsButton"), Qt::LeftButton);
        EXPECT_FALSE(Child<QWidget>(page, "basicSettingsFrame")->isVisible());
        // The order matters: by the end the frame around "downloadUpdatesInBackground" is
        // disabled, and Qt ignores clicks on a disabled box, so that box is clicked while its
        // frame is still enabled.
        for (const char* box : {"useSoftwareOpenGL", "downloadUpdatesInBackground", "checkUpdates", "sendStatistic"})
            QTest::mouseClick(Child<QCheckBox>(page, box), Qt::LeftButton);
        EXPECT_FALSE(Child<QWidget>(page, "downloadUpdatesInBackgroundFrame")->isEnabled());
    }

    static constexpr auto ACCESSIBILITY = static_cast<Util::PrivacyType>(Native::kPrivacyAccessibility);
    // The page works on these same settings, so tests use them to prepare a state and to see a
    // change while the dialog is still open.
    std::shared_ptr<Rv::IUiSettings> ui;
    std::shared_ptr<Rv::ProductSettings> product;
    std::shared_ptr<Rv::CaptureGeneralSettings> captureGeneral;
    std::shared_ptr<Rv::PrivacyMonitor> privacy;
};

// The same clicks run twice, first cancelled and then accepted. The second pass counts on the
// first having stored nothing, since leftover changes would make its clicks toggle the boxes back.
TEST_F(GeneralPage, OkStoresEveryControlAndCancelLeavesTheFilesAsTheyWere)
{
    const QString files[] = {ApplicationStoreFile(), ProductStoreFile(), OpenglFile()};
    std::vector<QByteArray> before;
    // FileBytes gives an empty array for a file that cannot be opened, so a file that is missing
    // before and after compares as unchanged.
    for (const QString& file : files)
        before.push_back(FileBytes(file));
    OnPage(Rv::UI::General, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        EditEverything(page);
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    // Gives a delayed write time to happen; comparing at once could pass before a wrong write
    // reached the disk.
    QTest::qWait(200);
    for (std::size_t index = 0; index < before.size(); ++index)
        EXPECT_EQ(FileBytes(files[index]), before[index]) << files[index].toStdString();

    // The module offers the restart that software OpenGL needs; the answer is No.
    QStringList asked;
    // Every modal request gets the same answer, whatever its kind, and the recorded list later
    // proves that the restart question was the only one and came once.
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
        asked << request.kind;
        return Util::ModalAnswer::Button(QMessageBox::No);
    });
    OnPage(Rv::UI::General, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        EditEverything(page);
        // The gdi, Aero and DirectX rows are another system's; here they are not shown.
        for (const char* row : {"gdiControlsFrame", "aeroControlsFrame", "directXControlsFrame"})
            EXPECT_FALSE(Child<QWidget>(page, row)->isVisibleTo(page)) << row;
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(StoreHolds(ApplicationStoreFile(), {{"Settings/Ui/ShowCountdownWindow", "false"},
                                                    {"Settings/Ui/ShowCapturePanel", "false"},
                                                    {"Settings/Ui/CaptureFrameBlinkingDisabled", "true"},
                                                    {"Settings/Ui/SelectingWindowPanesEnabled", "true"},
                                                    {"Settings/Ui/SoundNotificationEnabled", "false"},
                                                    {"Settings/CaptureGeneral/StreamsWriteMode", "1"},
                                                    {"Settings/CaptureVideo/VideoCaptureMethod", "<none>"}}));
    EXPECT_TRUE(StoreHolds(ProductStoreFile(), {{"Settings/Product/AutoUpdateCheckEnabled", "false"},
                                                {"Settings/Product/DownloadUpdatesInBackground", "false"},
                                                {"Settings/Product/AllowSendStatistics", "true"}}));
    // Declining the restart does not withdraw the choice: the request stays recorded.
    EXPECT_TRUE(StoreHolds(OpenglFile(), {{"Requested", "1"}}));
    EXPECT_EQ(asked, QStringList{"OpenglSwitch"});
    // Requests the implementation already in use, replacing the switch recorded above.
    App::OpenglSwitchHelper::requestImplementationSwitch(App::OpenglSwitchHelper::currentImplementation());
}

// The extended logs switch takes effect at once, also when the dialog is cancelled.
TEST_F(GeneralPage, ExtendedLogsAreAppliedAtOnce)
{
    OnPage(Rv::UI::General, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        QTest::mouseClick(Child<QPushButton>(page, "advancedSettingsButton"), Qt::LeftButton);
        QTest::mouseClick(Child<QCheckBox>(page, "useExtendentLogCheckBox"), Qt::LeftButton);
        // Read before the dialog closes, so the change cannot have come from OK or Cancel.
        EXPECT_TRUE(product->IsExtendedLogsEnabled());
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    // Cancel does not roll the switch back, and the value reaches the file as well.
    EXPECT_TRUE(StoreHolds(ProductStoreFile(), {{"Settings/Product/ExtendedLogsEnabled", "true"}}));
}

// Window panes need the accessibility permission: refused, the box stays unchecked while the
// wish is recorded and the request dialog shows; a later grant checks the box.
TEST_F(GeneralPage, WindowPanesFollowTheAccessibilityPermission)
{
    // Refused before the page opens, because the fixture has just granted it.
    Util::SetPrivacyStatusForTests(ACCESSIBILITY, static_cast<Util::AccessStatus>(Native::kAccessRefused));
    privacy->CheckPrivacyAccess(ACCESSIBILITY);
    QStringList asked;
    Util::ScopedModalResponder responder([&](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
        asked << request.kind;
        // Stands for a user who declines the request, so the click below returns without anybody
        // at the screen.
        return Util::ModalAnswer::Button(QDialog::Rejected);
    });
    OnPage(Rv::UI::General, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* box = Child<QCheckBox>(page, "allowSelectingWindowPanes");
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(asked, QStringList{ACCESSIBILITY_DIALOG});

        // The page stays open during both status changes. The box shows the recorded wish combined
        // with the permission: wish and grant give checked, wish and refusal give unchecked.
        Util::SetPrivacyStatusForTests(ACCESSIBILITY, static_cast<Util::AccessStatus>(Native::kAccessGranted));
        privacy->CheckPrivacyAccess(ACCESSIBILITY);
        EXPECT_TRUE(box->isChecked());
        Util::SetPrivacyStatusForTests(ACCESSIBILITY, static_cast<Util::AccessStatus>(Native::kAccessRefused));
        privacy->CheckPrivacyAccess(ACCESSIBILITY);
        EXPECT_FALSE(box->isChecked());
        // OK is pressed while the box is unchecked only for lack of permission. The wish must
        // survive that, so the setting is still enabled afterwards.
        ClickDialogButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(ui->IsSelectingWindowPanesEnabled());
    // A newly opened page follows the same rule: the setting is on, the permission refused, the
    // box unchecked.
    OnPage(Rv::UI::General, [&](Rv::UI::SettingsDialog*, QWidget* page) {
        EXPECT_FALSE(Child<QCheckBox>(page, "allowSelectingWindowPanes")->isChecked());
    });
    // Only the click asks; losing the permission again and reopening the page do not.
    EXPECT_EQ(asked.size(), 1);
}

// The window manager's stacking list of client windows, bottom to top.
std::vector<xcb_window_t> ClientStacking()
{
    xcb_connection_t* connection = QX11Info::connection();
    const QByteArray name = "_NET_CLIENT_LIST_STACKING";
    // The 0 asks the server to create the atom if it does not exist yet, so a null reply means
    // that the request failed. Replies are allocated by xcb and belong to the caller, hence the
    // calls to free.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr);
    std::vector<xcb_window_t> windows;
    if (!atom)
        return windows;
    // The length is counted in 32-bit units, so up to 4096 window ids are read. The other 0 leaves
    // the property in place.
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, QX11Info::appRootWindow(), atom->atom, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    free(atom);
    // An empty list makes the caller's search fail, and its polling simply tries again.
    if (!property)
        return windows;
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(property));
    // The value length is in bytes: 12 bytes make three windows. The ids point into the reply, so
    // they are copied before it is freed.
    windows.assign(ids, ids + xcb_get_property_value_length(property) / sizeof(xcb_window_t));
    free(property);
    return windows;
}

// The accessibility request opens over the settings dialog (a modal window that stays on top),
// as its child, above it in the window manager's stacking and active.
TEST_F(GeneralPage, TheAccessibilityRequestOpensOverTheSettingsDialog)
{
    Util::SetPrivacyStatusForTests(ACCESSIBILITY, static_cast<Util::AccessStatus>(Native::kAccessRefused));
    privacy->CheckPrivacyAccess(ACCESSIBILITY);
    // Filled in by the timer callback and judged outside it. A fatal assertion leaves only the
    // callback, and these starting values then make the later checks fail.
    QWidget* parent = nullptr;
    bool above = false;
    bool active = false;
    OnPage(Rv::UI::General, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        // Queued before the click, because the click does not return while the request's modal
        // loop runs. The callback is run by that loop and can inspect the open window.
        QTimer::singleShot(0, [&] {
            QWidget* request = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    // The settings dialog is modal too and may be the active one at first, so the
                    // class name decides which window this is.
                    request = QApplication::activeModalWidget();
                    return request && request->inherits("Korvel::Rv::UI::AccessibilityRequestDialog");
                },
                WAIT_MS));
            parent = request->parentWidget();
            // The window manager restacks in its own time, hence the polling. The list runs from
            // bottom to top, so a later position means higher up. Both windows must be found
            // first, as a missing request would sit at end() and seem to be above.
            above = QTest::qWaitFor(
                [&] {
                    const std::vector<xcb_window_t> stacking = ClientStacking();
                    const auto dialogAt = std::find(stacking.begin(), stacking.end(), dialog->winId());
                    const auto requestAt = std::find(stacking.begin(), stacking.end(), request->winId());
                    return dialogAt != stacking.end() && requestAt != stacking.end() && requestAt > dialogAt;
                },
                WAIT_MS);
            active = QTest::qWaitForWindowActive(request, WAIT_MS);
            // For looking at it: the screen into $LUMETRA_SCREENSHOT_DIR when that is set.
            if (const QByteArray folder = qgetenv("LUMETRA_SCREENSHOT_DIR"); !folder.isEmpty())
            {
                QTest::qWait(300);
                QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(folder) +
                                                                     "/accessibility-request.png");
            }
            // Ends the modal loop and lets the blocked click return.
            static_cast<QDialog*>(request)->reject();
        });
        QTest::mouseClick(Child<QCheckBox>(page, "allowSelectingWindowPanes"), Qt::LeftButton);
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
        // The pointer is only compared, and that happens while the dialog still exists.
        EXPECT_EQ(parent, dialog);
    });
    EXPECT_TRUE(above);
    EXPECT_TRUE(active);
}

// A test language, built with lrelease now, chosen in the list: it is applied and stored at
// once, the pages and tabs take its texts, and a locale that is not listed selects nothing and
// stores nothing.
class GeneralPageLanguage : public GeneralPage
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.isValid());
        ASSERT_TRUE(QDir(resources.path()).mkpath("translations"));
        const QString source = resources.filePath("test.ts");
        QFile ts(source);
        ASSERT_TRUE(ts.open(QIODevice::WriteOnly));
        // One message for each context that the test reads back. Context and source must match the
        // program's texts exactly, or the lookup falls back to the source text.
        ts.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS><TS version="2.1" language="de_DE">
<context><name>SettingsDialog</name>
<message><source>General</source><translation>Allgemein</translation></message></context>
<context><name>GeneralSettingsTab</name>
<message><source>Disable countdown</source><translation>Countdown aus</translation></message></context>
<context><name>FilesTabWidget</name>
<message><source>Browse</source><translation>Durchsuchen</translation></message></context>
<context><name>ShortcutsTabWidget</name>
<message><source>Reset to Default</source><translation>Standard</translation></message></context>
<context><name>VideoTabWidget</name>
<message><source>48 kHz, mono, 16-bit</source><translation>48 kHz, Mono</translation></message></context>
</TS>
)");
        // Flushes the text to disk before lrelease reads it.
        ts.close();
        // Blocks until lrelease ends. A tool that cannot be started or crashes gives a negative
        // result, so the check for 0 covers that too.
        const int built = QProcess::execute(
            "lrelease", {source, "-qm", resources.filePath("translations/Vistrel_de_DE.qm")});
        ASSERT_EQ(built, 0) << "lrelease failed";
        // Set ahead of the base set-up, so that everything created there already sees the test
        // translations.
        qputenv("KORVEL_RESOURCES_DIR", resources.path().toUtf8());
        GeneralPage::SetUp();
    }

    void TearDown() override
    {
        // The active language and the stored one are separate and both are put back: the test
        // leaves the manager on "xx_XX" and the store on "de_DE".
        container->resolve<App::ILookAndFeelManager>()->SetLocale("en_US");
        product->SetCurrentLocale("en_US");
        qunsetenv("KORVEL_RESOURCES_DIR");
        GeneralPage::TearDown();
    }

    QTemporaryDir resources;
};

TEST_F(GeneralPageLanguage, ATestLanguageRetranslatesThePagesAtOnce)
{
    OnPage(Rv::UI::General, [&](Rv::UI::SettingsDialog* dialog, QWidget* page) {
        auto* list = Child<QComboBox>(page, "languageList");
        // The locale is the item's data, not its text; findData gives -1 when the list lacks it.
        const int german = list->findData("de_DE");
        ASSERT_GE(german, 0);
        list->setCurrentIndex(german);
        auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
        // Only the first text is waited for; once the tab has changed, the others are expected to
        // have changed as well.
        EXPECT_TRUE(QTest::qWaitFor([&] { return tabs->tabText(0) == "Allgemein"; }, WAIT_MS));
        EXPECT_EQ(Child<QLabel>(page, "disableCountDownLabel")->text(), "Countdown aus");
        // These pages are not the one on show, so this proves that pages in the background are
        // retranslated too.
        EXPECT_EQ(Child<QPushButton>(tabs->widget(Rv::UI::Files), "selectDirectoryResultsSave")->text(), "Durchsuchen");
        EXPECT_EQ(Child<QPushButton>(tabs->widget(Rv::UI::Shortcuts), "resetButton")->text(), "Standard");
        // Entries of a combo box are texts set one by one, so they need renewing as well as the
        // labels.
        EXPECT_EQ(Child<QComboBox>(tabs->widget(Rv::UI::Video), "audioBox")->itemText(4), "48 kHz, Mono");
        EXPECT_EQ(list->currentIndex(), german);
        EXPECT_EQ(product->GetCurrentLocale(), "de_DE");

        // The language manager switches to a locale the list does not hold: nothing is selected,
        // nothing reported.
        container->resolve<App::ILookAndFeelManager>()->SetLocale("xx_XX");
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->currentIndex() == -1; }, WAIT_MS));
        // Clearing the selection also changes the index, and that change must not be stored as a
        // locale.
        EXPECT_EQ(product->GetCurrentLocale(), "de_DE");
        ClickDialogButton(dialog, QDialogButtonBox::Cancel);
    });
    // Cancel does not bring the former language back.
    EXPECT_EQ(product->GetCurrentLocale(), "de_DE");
}
}
