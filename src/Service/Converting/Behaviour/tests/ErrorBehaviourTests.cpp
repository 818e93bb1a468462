// A failed export as the user sees it: the message chosen by error code, the error sound, and a
// full disk whose alert leads to the settings page Files by its link and by its relabelled Ok.

#include "BehaviourFixture.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Rv/Module/Common/IModule.h>
#include <Korvel/Rv/Module/Common/RVMPtotocolHandler.h>
#include <Korvel/Util/ModalResponder.h>
#include <Lumetra/Testing/SmallFileSystem.h>

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>
#include <fstream>

namespace
{
using namespace BehaviourTesting;
namespace fs = std::filesystem;

// Code and codec are the two inputs the tests vary; the remaining arguments are fixed filler. The
// codec counts where one code covers several messages, as in the two CODEC_UNAVAILABLE rows of the
// table below.
Proc::ProcessingError ErrorOf(Proc::TranscodingErrors code, const std::string& codec = std::string())
{
    return Proc::ProcessingError(code, "test failure", codec, 1, "file.cpp", "Function");
}

// The common module as far as the program's own links reach it: the settings pages it is asked
// to open.
class SettingsPageRecorder : public Rv::Module::Common::IModule
{
public:
    // Pages are kept in call order with repeats, so comparing the list with a one-element vector
    // proves that the page was asked for exactly once.
    void ShowSettingsDialog(Rv::UI::SettingDialogPage page) override { pages.push_back(page); }
    void ShowAboutDialog() override {}
    void ShowUpdatesDialog() override {}
    void HideAllActiveWindows() override {}
    bool ProcessAction(const std::string&) override { return false; }
    void SetRunner(Rv::Module::IModuleRunner*) override {}
    void SetHandler(Rv::Module::IHandler*) override {}
    void AttachExtension(const std::shared_ptr<Rv::Extension::IExtension>&) override {}
    bool IsActivated() const override { return true; }
    void Activate() override {}
    void Activate(const Rv::Module::ActivationContext&) override {}
    void Deactivate() override {}
    bool CanBeDeactivated() const override { return true; }
    void RegisterCapturePresets(Rv::CapturePreset::IStorage&) override {}
    void PublishPresetStorage(const Rv::CapturePreset::IStorage&) override {}
    bool CanQuit() const override { return true; }

    std::vector<Rv::UI::SettingDialogPage> pages;
};

// The program's handler of its "rvm" links, over the recorder.
struct ProgramLinks
{
    // Qt keeps URL handlers per scheme for the whole process and calls the slot by its name, so a
    // renamed Handle would still compile here but no longer be reached. The destructor withdraws
    // the entry before the members it points to are destroyed.
    ProgramLinks() { QDesktopServices::setUrlHandler("rvm", &handler, "Handle"); }
    ~ProgramLinks() { QDesktopServices::unsetUrlHandler("rvm"); }
    SettingsPageRecorder module;
    // Takes the address of the recorder, which is declared first so that it is built before the
    // handler and destroyed after it.
    Rv::Module::Common::RVMPtotocolHandler handler{&module};
};

TEST_F(BehaviourFixture, TheAlertTextFollowsTheErrorCode)
{
    // Nothing is exported in this test. The call is needed because it creates the error strategy,
    // which is then called directly.
    MakeRegistry(std::make_shared<ScriptedFactory>());
    const QString diskSpace = "Not Enough Disk Space. Free more disk space and try again. Or set a different disk "
                              "drive for storing output videos in <a href='rvm://ShowSettingsDialog/Files'>File "
                              "Preferences</a>. ";
    // The same code appears twice with different codecs: AMR-NB gets the advice about the audio
    // codec, while "aac" falls back to the general text, as a muxer failure does.
    const struct
    {
        Proc::ProcessingError error;
        QString text;
    } table[] = {
        {ErrorOf(Proc::TRANSCODING_ERROR_NO_AUDIO_FOR_AUDIO_EXPORT),
         "This recording cannot be saved as an audio file, as it was captured without sound"},
        {ErrorOf(Proc::TRANSCODING_ERROR_CODEC_UNAVAILABLE, Conf::IFormatCodecAudio::CODEC_ID_AMR_NB),
         "The selected audio codec is not supported. Please choose a different audio codec."},
        {ErrorOf(Proc::TRANSCODING_ERROR_CODEC_UNAVAILABLE, "aac"), "Conversion failed."},
        {ErrorOf(Proc::TRANSCODING_ERROR_NO_SPACE_LEFT), diskSpace},
        {ErrorOf(Proc::TRANSCODING_ERROR_MUXER_FAILURE), "Conversion failed."},
    };
    std::vector<Korvel::Util::ModalRequest> asked;
    // Answers each alert in place of a person, so no window waits for input. The answer is Cancel
    // because Ok on the full-disk alert stands for File Preferences and would lead on to the
    // settings page.
    Korvel::Util::ScopedModalResponder responder([&](const Korvel::Util::ModalRequest& request) {
        asked.push_back(request);
        return std::optional<Korvel::Util::ModalAnswer>(Korvel::Util::ModalAnswer{QMessageBox::Cancel});
    });
    for (const auto& row : table)
    {
        // Emptied for each row, so the size check below means one alert per failure and asked[0]
        // belongs to this row.
        asked.clear();
        error->Process(VideoRequest(source, In("out.mp4")), row.error);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, row.text) << row.error.GetErrorCode();
        EXPECT_EQ(asked[0].level, 1);
    }
    // The player's list is not emptied between rows: five rows must have left five sounds.
    EXPECT_EQ(player->played.size(), std::size(table)) << "each failure plays the error sound";

    // With sounds off the alert is still raised and answered by the responder, but the count must
    // stay at five.
    uiSettings->SetSoundNotificationEnabled(false);
    error->Process(VideoRequest(source, In("out.mp4")), ErrorOf(Proc::TRANSCODING_ERROR_UNKNOWN));
    EXPECT_EQ(player->played.size(), std::size(table)) << "a sound played while sounds are off";
}

// A real export onto a disk that fills up on the way.
class FullDiskTest : public BehaviourFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it fills in the folder from which In() builds the
        // mount point.
        BehaviourFixture::SetUp();
        mountPoint = In("small");
        disk = std::make_unique<Lumetra::Testing::SmallFileSystem>(QString::fromStdString(mountPoint), "2m");
        if (!disk->Mounted())
            GTEST_SKIP() << "a tmpfs cannot be mounted here";
        // All but 64 kB taken.
        std::ofstream filler(mountPoint + "/filler", std::ios::binary);
        const std::string block(64 << 10, 'x');
        // 2 MiB is 32 blocks of 64 KiB. Writing 31 of them takes 1984 of 2048 KiB, so the export
        // can start its file but soon runs out of room.
        for (int part = 0; part < 2 * 16 - 1; ++part)
            filler << block;
    }
    void TearDown() override
    {
        // The base tear-down drops the registry with its converter first, so the export's objects
        // are gone before the disk under them is removed.
        BehaviourFixture::TearDown();
        disk.reset();
    }

    // Runs the export and, once the alert shows, `onAlert` with it.
    void ExportUntilTheAlert(const std::function<void(QMessageBox*)>& onAlert)
    {
        // The steps are queued before ConvertFile, since a dialog with its own loop may hold that
        // call; the script's timer then goes on inside the loop.
        MakeRegistry(std::make_shared<SlowedRealFactory>());
        Script script;
        // Waits for the alert to be the active window, not merely visible, because onAlert may
        // send it real pointer input.
        script.Then("alert", [] { return VisibleMessageBox() && VisibleMessageBox()->isActiveWindow(); }, [&] {
            QMessageBox* box = VisibleMessageBox();
            EXPECT_TRUE(box->text().startsWith("Not Enough Disk Space.")) << box->text().toStdString();
            EXPECT_EQ(box->button(QMessageBox::Ok)->text(), "File Preferences");
            EXPECT_EQ(VisibleConvertationDialog(), nullptr) << "the progress dialog stayed under the alert";
            SaveScreenshot(box, "ConvertationError-disk-full");
            onAlert(box);
        });
        // Has nothing to do itself; it keeps RunScript from finishing until onAlert's action has
        // really closed the alert.
        script.Then("alert closed", [] { return VisibleMessageBox() == nullptr; }, [] {});
        registry->ConvertFile(VideoRequest(source, mountPoint + "/Video.mp4"));
        RunScript(script);
        // The reason arrives through the ConvertingFinished signal, which may come after the alert
        // has closed. The assertion also guards the reasons[0] below.
        ASSERT_TRUE(SpinUntil([&] { return !reasons.empty(); }));
        EXPECT_EQ(reasons[0], IConverterObserver::Failed);
        EXPECT_FALSE(fs::exists(mountPoint + "/Video.mp4")) << "the partial file stayed";
        ASSERT_EQ(player->played.size(), 1u);
        EXPECT_EQ(fs::path(player->played[0]).filename(), "error.wav");
        EXPECT_TRUE(fs::exists(player->played[0])) << "no sound file where the settings look";
    }

    std::string mountPoint;
    std::unique_ptr<Lumetra::Testing::SmallFileSystem> disk;
    // As a member it registers the link handler before SetUp and keeps it until after TearDown, so
    // it is there whenever the alert follows a link.
    ProgramLinks links;
};

TEST_F(FullDiskTest, TheLinkClosesTheAlertAndOpensTheFilesPage)
{
    // The signal is emitted directly instead of clicking on the text, so the mouse flag is checked
    // separately. Links must not open externally, as QLabel would then open them itself and not
    // emit linkActivated. The foreign link comes first, while the box is still open to show that
    // it was ignored.
    ExportUntilTheAlert([](QMessageBox* box) {
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text().contains("href"))
            {
                EXPECT_TRUE(label->textInteractionFlags() & Qt::LinksAccessibleByMouse);
                EXPECT_FALSE(label->openExternalLinks());
                emit label->linkActivated("https://elsewhere.example");
                EXPECT_TRUE(box->isVisible()) << "another link closed the alert";
                emit label->linkActivated("rvm://ShowSettingsDialog/Files");
            }
    });
    // A single entry also shows that the foreign link opened no page.
    EXPECT_EQ(links.module.pages, std::vector<Rv::UI::SettingDialogPage>{Rv::UI::Files});
}

TEST_F(FullDiskTest, TheFilePreferencesButtonOpensTheFilesPage)
{
    // The button keeps its Ok role under the new label, so it is looked up by role. The click is
    // real input and is handled once the step has returned.
    ExportUntilTheAlert([this](QMessageBox* box) { Click(box->button(QMessageBox::Ok)); });
    EXPECT_EQ(links.module.pages, std::vector<Rv::UI::SettingDialogPage>{Rv::UI::Files});
}
}
