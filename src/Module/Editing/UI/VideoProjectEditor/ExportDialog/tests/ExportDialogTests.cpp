// The export dialog under the program's style sheet on an X server of its own, over recordings made
// with ffmpeg: the folder list, the output path and its extension, which names Save accepts and how
// long they may be, Save with a good and a bad folder, the ways out, the folder chooser, no
// project, and the wrapper once its dialog is gone.

#include "ExportDialogTestSupport.h"

#include <Korvel/Testing/LogCapture.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
using namespace ExportDialogTesting;

// One entry per key press, so a character of two UTF-16 units stays whole, as Type needs it.
QStringList Repeated(int count, const QString& character)
{
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << character;
    return keys;
}

using Korvel::Rv::Module::Editing::UI::ConvertDialogFactory;

// Builds a page widget with the wrapper on it for each test. Tests act through the wrapper as the
// page would, and reach into the dialog's child widgets by object name to play the user.
class ExportDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ApplyProgramStyle();
        recording = MMWidgetsTesting::Recording("export_dialog_clip", 2, true, 30, "640x360");
        ASSERT_FALSE(recording.empty()) << "ffmpeg could not make the recording";
        ASSERT_TRUE(folder.isValid());
        page.resize(400, 300);
        // The factory is a temporary and is gone after this statement; the wrapper and its dialog
        // live on with the shared services.
        wrapper.reset(ConvertDialogFactory(services.controller, services.settings, services.customization)
                          .CreateConvertDialog(&page));
        // The dialog is a child of the page and not of the wrapper, so the search starts at the
        // page.
        dialog = page.findChild<ConvertDialog*>("ConvertDialog");
        ASSERT_NE(dialog, nullptr);
    }

    // The wrapper has two owners, this pointer and the page as its Qt parent. Deleting it while
    // the page lives takes it off the page's list of children, so it is not deleted a second time.
    void TearDown() override { wrapper.reset(); }

    // Hands the dialog a project over `file` with its streams builder, as the page does.
    void Load(const std::string& file)
    {
        builder = std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>();
        auto project = std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(file));
        builder->SetProject(project);
        wrapper->SetProject(project, builder);
    }

    // The recording under another name in the test folder.
    std::string CopyNamed(const QString& baseName)
    {
        const QString path = folder.filePath(baseName + ".mp4");
        std::filesystem::copy_file(recording, path.toStdString(), std::filesystem::copy_options::overwrite_existing);
        return path.toStdString();
    }

    // Searches anew on each call and gives null for an unknown name. It needs a living dialog, so
    // it cannot be used after a test has deleted it.
    template <class Child>
    Child* Find(const char* name) const
    {
        return dialog->findChild<Child*>(QLatin1String(name));
    }

    QLineEdit* Name() const { return Find<QLineEdit>("fileNameLineEdit"); }
    QComboBox* Folders() const { return Find<QComboBox>("saveToComboBox"); }
    QPushButton* Save() const { return Find<QPushButton>("saveButton"); }
    QString Extension() const { return Find<QLabel>("extensionLabel")->text(); }
    // An id that is not in the list gives index -1, which clears the selection instead of choosing
    // a preset.
    void ChoosePreset(const char* id) const
    {
        auto* presets = Find<QComboBox>("presetsComboBox");
        presets->setCurrentIndex(presets->findData(QString(id)));
    }

    // Types `characters` one key press each, as a keyboard sends them (a character outside the
    // basic plane is one press with a two-unit text).
    void Type(const QStringList& characters) const
    {
        for (const QString& character : characters)
        {
            // The line edit inserts the event's text, so the key code can stay unknown for each
            // script.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(Name(), &press);
        }
    }

    Services services;
    QTemporaryDir folder;
    std::string recording;
    std::shared_ptr<Korvel::Rv::MixedProjectStreamsBuilder> builder;
    QWidget page;
    // Declared after `page`, so that it would also be destroyed before it if TearDown had not
    // emptied it.
    std::unique_ptr<AbstractConvertDialog> wrapper;
    ConvertDialog* dialog = nullptr;
};

// The folders are compared as text only, so none of them has to exist on disk.
TEST_F(ExportDialogTest, FolderListAddsEachFolderOnceAndOnlyTheUserChoiceIsAnnounced)
{
    QSignalSpy announced(wrapper.get(), &AbstractConvertDialog::OutputDirPathChanged);
    const QString first = folder.filePath("First");
    const QString second = folder.filePath("first");
    struct Case
    {
        QString given;
        int items;
        QString selected;
    };
    const std::vector<Case> cases{
        {first + "/", 1, first},
        {first, 1, first},                                       // the same folder after normalising
        {folder.filePath("First/../First"), 1, first},           // likewise
        {second, 2, second},                                     // another letter case is another folder
        {first, 2, first},                                       // selects without adding
    };
    // The cases build on one another: the list is not emptied between them, so `items` counts what
    // all steps so far have added.
    for (const Case& c : cases)
    {
        wrapper->SetOutputDirPath(c.given);
        EXPECT_EQ(Folders()->count(), c.items) << c.given.toStdString();
        EXPECT_EQ(Folders()->currentText(), c.selected) << c.given.toStdString();
    }
    EXPECT_EQ(announced.count(), 0) << "folders set by the page are not announced back";

    // The last case left entry 0 selected, so this is a real change and stands for the user's
    // choice.
    Folders()->setCurrentIndex(1);
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.at(0).at(0).toString(), second);
}

TEST_F(ExportDialogTest, OutputPathIsFolderNameAndTheExtensionOfTheChosenPreset)
{
    wrapper->SetOutputDirPath(folder.path());
    EXPECT_EQ(Extension(), ".mp4") << "the first preset is chosen before any project";
    Load(CopyNamed("holiday.part.2"));
    EXPECT_TRUE(wrapper->IsProjectLoaded());
    EXPECT_EQ(Name()->text(), "holiday.part.2") << "only the last extension is dropped";
    EXPECT_EQ(wrapper->GetOutputFilePath(), folder.path() + "/holiday.part.2.mp4");

    // Only the preset changes here; the name in the field stays and the path picks up the new
    // extension.
    ChoosePreset("webm_vp8");
    EXPECT_EQ(wrapper->GetOutputFilePath(), folder.path() + "/holiday.part.2.webm");
    const auto preset = wrapper->GetCurrentPreset();
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->GetId(), "webm_vp8");
    // `preset` still holds the first copy, so its address cannot be reused by the second and the
    // comparison is meaningful.
    EXPECT_NE(preset.get(), wrapper->GetCurrentPreset().get()) << "every answer is a copy of its own";
    ChoosePreset("gif");
    EXPECT_EQ(wrapper->GetOutputFilePath(), folder.path() + "/holiday.part.2.gif");
    ChoosePreset("mp3");
    EXPECT_EQ(Extension(), ".mp3");

    wrapper->UnloadProject();
    EXPECT_FALSE(wrapper->IsProjectLoaded());
    EXPECT_EQ(Folders()->count(), 1) << "the folders stay";
}

TEST_F(ExportDialogTest, SaveIsOfferedOnlyForANameThatGivesAVisibleFileOfItsOwn)
{
    wrapper->SetOutputDirPath(folder.path());
    // A usable name comes first, which leaves the missing project as the one reason for Save being
    // off.
    Name()->setText("clip");
    EXPECT_FALSE(Save()->isEnabled()) << "no project yet";
    Load(CopyNamed("clip"));
    struct Case
    {
        QString name;
        bool offered;
    };
    const std::vector<Case> cases{
        {"", false},     {"   ", false},    {"\t", false},   {".", false},     {"..", false},
        {" .. ", false}, {"...", false},    {"clip", true},  {"a.b", true},    {".. a", true},
        {"x.", true},    {" clip ", true},
    };
    // Each setText sends textChanged when the text differs, and that runs UpdateSaveButton before
    // the check. ".. a" passes because one character other than a dot or blank is enough.
    for (const Case& c : cases)
    {
        Name()->setText(c.name);
        EXPECT_EQ(Save()->isEnabled(), c.offered) << '"' << c.name.toStdString() << '"';
    }

    // Neither Return nor the button box's accept reaches Save with such a name.
    Name()->setText(" . ");
    Responder responder;
    QSignalSpy saved(wrapper.get(), &AbstractConvertDialog::SaveButtonClicked);
    bool stayed = false;
    WhenDialogRuns([&](ConvertDialog* shown) {
        QTest::keyClick(Name(), Qt::Key_Return);
        // Emitting the signal directly goes past the disabled button and reaches the name check in
        // OnSave itself.
        emit Find<QDialogButtonBox>("cancelSaveButtons")->accepted();
        stayed = shown->isVisible();
        // Ends the modal run; without it Exec below would not return.
        shown->reject();
    });
    EXPECT_EQ(wrapper->Exec(), 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(saved.count(), 0);
}

TEST_F(ExportDialogTest, TypedNamesStayWithinTheFileSystemLimitAndEndBetweenCharacters)
{
    wrapper->SetOutputDirPath(folder.path());
    Load(CopyNamed("limits"));
    const QString gothic = QString::fromUtf8("\xF0\x90\x8C\xB0");  // four bytes, two UTF-16 units
    const QString han = QString::fromUtf8("\xE6\xBC\xA2");         // three bytes
    struct Case
    {
        const char* what;
        QStringList keys;
        int expectedLength;  // in UTF-16 units
    };
    // Latin text stops at the field's 100 units. With ".mp4" there are 251 bytes for the name: 83
    // three-byte characters take 249, and an 84th would make 252. For the last case, 1 + 49 * 2
    // gives 99 units; the next pair would be cut in half at 100, and the validator refuses the
    // half.
    const std::vector<Case> cases{
        {"latin, up to 100 characters", Repeated(300, "a"), 100},
        {"three-byte script, up to 251 bytes", Repeated(120, han), 83},
        {"four-byte script after one letter, never half a pair", QStringList{"a"} + Repeated(80, gothic), 99},
    };
    for (const Case& c : cases)
    {
        Name()->clear();
        Type(c.keys);
        const QString name = Name()->text();
        EXPECT_EQ(name.size(), c.expectedLength) << c.what;
        // A lone surrogate has no UTF-8 form and would come back as a replacement character, so
        // the round trip shows it.
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name) << c.what << ": a lone surrogate";
        EXPECT_LE(name.toUtf8().size() + Extension().toUtf8().size(), 255) << c.what;
    }
}

TEST_F(ExportDialogTest, NamesTakenFromRecordingsAreCutToTheLimitOfTheChosenExtension)
{
    wrapper->SetOutputDirPath(folder.path());
    const QString gothic = QString::fromUtf8("\xF0\x90\x8C\xB0");
    const QString han = QString::fromUtf8("\xE6\xBC\xA2");
    const QString accented = QString::fromUtf8("e\xCC\x81");  // e and a combining acute accent
    struct Case
    {
        const char* what;
        QString stem;  // at most 251 bytes, so that the recording can exist
        int mp4Length;
        int webmLength;
    };
    // The first name has 3 + 62 * 4 = 251 bytes but 127 units, and 3 + 48 * 2 = 99 is the last
    // boundary within 100. The second has 2 + 83 * 3 = 251 bytes in 85 units: 255 with ".mp4", 256
    // with ".webm", so one character goes. The third has 1 + 83 * 2 = 167 units and keeps 1 + 49 *
    // 2 = 99, as the next accent would fall beyond 100.
    const std::vector<Case> cases{
        {"four-byte script, cut to 100 units between pairs", "aaa" + gothic.repeated(62), 99, 99},
        {"three-byte script of 251 bytes, one character less for .webm", "aa" + han.repeated(83), 85, 84},
        {"combining sequences stay whole", "a" + accented.repeated(83), 99, 99},
    };
    for (const Case& c : cases)
    {
        ASSERT_LE(c.stem.toUtf8().size(), 251) << c.what;
        // The round before ended on ".webm"; without going back, the name would be cut for the
        // longer extension at once and the first expectation would fail.
        ChoosePreset("mp4_h_264");
        Load(CopyNamed(c.stem));
        EXPECT_EQ(Name()->text(), c.stem.left(c.mp4Length)) << c.what;
        ChoosePreset("webm_vp8");
        const QString name = Name()->text();
        EXPECT_EQ(name, c.stem.left(c.webmLength)) << c.what;
        const QString file = QFileInfo(wrapper->GetOutputFilePath()).fileName();
        EXPECT_LE(file.toUtf8().size(), 255) << c.what;
        // Comparing after a trip through UTF-8 shows that the cut left no half of a pair.
        EXPECT_EQ(QString::fromUtf8(file.toUtf8()), file) << c.what;
    }
}

TEST_F(ExportDialogTest, SaveChecksTheFolderAndAnInvalidOneKeepsTheDialogOpen)
{
    const QString notAFolder = folder.filePath("a-file");
    // Opening for writing creates an empty regular file, and the temporary QFile closes it at the
    // end of the statement. Its path exists but is no folder.
    QFile(notAFolder).open(QIODevice::WriteOnly);
    const QString good = folder.filePath("good");
    QDir().mkpath(good);
    wrapper->SetOutputDirPath(good);
    // The folder set last is the selected one, so the first click on Save meets the file; `good`
    // waits in the list for the second.
    wrapper->SetOutputDirPath(notAFolder);
    Load(CopyNamed("clip"));
    Responder responder;
    QSignalSpy saved(wrapper.get(), &AbstractConvertDialog::SaveButtonClicked);
    QSignalSpy closed(wrapper.get(), &AbstractConvertDialog::CloseRequested);
    bool stayedAfterAlert = false;
    WhenDialogRuns([&](ConvertDialog* shown) {
        KeepScreenshot(shown, "ExportDialog");
        // The responder answers the alert, so the click returns with the dialog still in its modal
        // run.
        QTest::mouseClick(Save(), Qt::LeftButton);
        stayedAfterAlert = shown->isVisible() && saved.isEmpty();
        Folders()->setCurrentIndex(Folders()->findText(good));
        // This Save is accepted and so ends the run; no reject is needed here.
        QTest::mouseClick(Save(), Qt::LeftButton);
    });
    EXPECT_EQ(wrapper->Exec(), 1);
    EXPECT_TRUE(stayedAfterAlert);
    // Has to be an assertion: with no alert noted, the search below would return end() and `alert`
    // could not be read.
    ASSERT_EQ(responder.Count("AlertBox"), 1);
    const auto alert = std::find_if(responder.requests.begin(), responder.requests.end(),
                                    [](const ModalRequest& request) { return request.kind == "AlertBox"; });
    EXPECT_TRUE(alert->text.contains(notAFolder)) << alert->text.toStdString();
    EXPECT_EQ(saved.count(), 1);
    // Accepting is not a way out in the sense of CloseRequested, so the page hears of the save
    // alone.
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ExportDialogTest, EveryWayOutEmitsCloseRequestedOnceAndEndsWithZero)
{
    wrapper->SetOutputDirPath(folder.path());
    Load(CopyNamed("clip"));
    const std::vector<std::pair<const char*, std::function<void(ConvertDialog*)>>> ways{
        {"Cancel", [this](ConvertDialog*) { QTest::mouseClick(Find<QPushButton>("cancelButton"), Qt::LeftButton); }},
        {"Escape", [](ConvertDialog* shown) { QTest::keyClick(shown, Qt::Key_Escape); }},
        {"close button", [](ConvertDialog* shown) { shown->close(); }},
        {"Close() of the page", [this](ConvertDialog*) { wrapper->Close(); }},
    };
    // The same dialog is run again for each way, which also shows that it can be reopened after
    // being closed. New spies in each round keep the counts apart.
    for (const auto& [what, leave] : ways)
    {
        QSignalSpy closed(wrapper.get(), &AbstractConvertDialog::CloseRequested);
        QSignalSpy saved(wrapper.get(), &AbstractConvertDialog::SaveButtonClicked);
        WhenDialogRuns(leave);
        EXPECT_EQ(wrapper->Exec(), 0) << what;
        // Lets events still queued after the run be handled, so that a late second CloseRequested
        // would be counted.
        QApplication::processEvents();
        EXPECT_EQ(closed.count(), 1) << what;
        EXPECT_EQ(saved.count(), 0) << what;
    }
    QSignalSpy closed(wrapper.get(), &AbstractConvertDialog::CloseRequested);
    wrapper->Close();
    EXPECT_EQ(closed.count(), 0) << "closing a hidden dialog says nothing";
}

TEST_F(ExportDialogTest, BrowseAddsTheChosenFolderAndACancelledChooserChangesNothing)
{
    wrapper->SetOutputDirPath(folder.path());
    Responder responder;
    QSignalSpy announced(wrapper.get(), &AbstractConvertDialog::OutputDirPathChanged);
    auto* browse = Find<QPushButton>("browseButton");

    // `chosenFolder` is still empty, which the responder gives as a cancelled chooser. click()
    // needs an enabled button but no visible dialog, so no modal run is involved.
    browse->click();
    EXPECT_EQ(responder.Count("FileDialog"), 1);
    EXPECT_EQ(responder.requests.back().title, "Save to");
    EXPECT_EQ(responder.requests.back().text, folder.path()) << "the chooser starts at the selected folder";
    EXPECT_EQ(Folders()->count(), 1);
    EXPECT_EQ(announced.count(), 0);

    const QString chosen = folder.filePath("chosen");
    QDir().mkpath(chosen);
    responder.chosenFolder = chosen;
    browse->click();
    EXPECT_EQ(Folders()->count(), 2);
    EXPECT_EQ(Folders()->currentText(), chosen);
    // Exactly one: adding and selecting the folder is silent, and OnBrowse announces it once.
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.at(0).at(0).toString(), chosen);
}

TEST_F(ExportDialogTest, WithoutAProjectTheDialogLogsAnErrorAndRefusesToSave)
{
    wrapper->SetOutputDirPath(folder.path());
    Korvel::Testing::LogCapture log;
    EXPECT_NO_THROW(wrapper->SetProject(nullptr, nullptr));
    EXPECT_FALSE(wrapper->IsProjectLoaded());
    // The message comes from SetProject; unloading when nothing was loaded adds no error of its
    // own.
    EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 1u);

    Load(CopyNamed("clip"));
    // A valid streams builder does not help: the null project alone decides, and the loaded one is
    // dropped.
    wrapper->SetProject(nullptr, builder);
    EXPECT_FALSE(wrapper->IsProjectLoaded()) << "an empty project unloads the one before";
    // SetProject has emptied the name. With a usable one back in the field, only the missing
    // project can keep Save off.
    Name()->setText("clip");
    EXPECT_FALSE(Save()->isEnabled());

    Responder responder;
    QSignalSpy saved(wrapper.get(), &AbstractConvertDialog::SaveButtonClicked);
    bool stayed = false;
    WhenDialogRuns([&](ConvertDialog* shown) {
        // Goes past the disabled button again, this time to the project check in OnSave.
        emit Find<QDialogButtonBox>("cancelSaveButtons")->accepted();
        stayed = shown->isVisible();
        shown->reject();
    });
    EXPECT_EQ(wrapper->Exec(), 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(saved.count(), 0);
}

TEST_F(ExportDialogTest, TheDialogHasAFixedSizeAndTheWrapperOutlivesIt)
{
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);

    wrapper->SetOutputDirPath(folder.path());
    // Deleting the dialog by hand takes it off the page and clears the wrapper's QPointer. The
    // fixture's `dialog` dangles from here on, so the rest of the test uses the wrapper alone.
    delete dialog;
    EXPECT_TRUE(wrapper->GetOutputFilePath().isEmpty());
    EXPECT_FALSE(wrapper->IsProjectLoaded());
    EXPECT_FALSE(wrapper->GetCurrentPreset());
    // Returns at once without a modal loop, so nothing has to end the run.
    EXPECT_EQ(wrapper->Exec(), 0);
    EXPECT_NO_THROW(wrapper->Close());
    // The project is handed to the wrapper, which drops it as there is no dialog to take it.
    EXPECT_NO_THROW(Load(CopyNamed("clip")));
}

TEST_F(ExportDialogTest, DestroyingTheWrapperDeletesItsDialog)
{
    QPointer<ConvertDialog> watched(dialog);
    wrapper.reset();
    // The destructor only schedules the deletion, so the dialog is still there right after
    // reset(). Waiting runs the event loop that carries it out, for at most two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 2000));
}
}
