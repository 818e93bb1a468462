/*
 * Checks how ChooseFileFromFilesystem picks its start folder, remembers the chosen one and handles
 * the cursor, without a real dialog on screen. A scoped responder answers the request and notes
 * what was asked; the tests then compare these notes with the value stored in the INI file. The
 * name passed to the chooser selects the key, "Open" giving "OpenPath" and "OpenMask" giving
 * "OpenMaskPath". The tests share the application's settings, so the first one needs a store
 * without a remembered folder for its names.
 */
#include <Korvel/App/Application.h>
#include <Korvel/App/CustomizationManager.h>
#include <Korvel/App/SettingsManager.h>
#include <Korvel/Util/ModalResponder.h>
#include <Korvel/VovudEro/PicKitUtil/QtUtils.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
using Korvel::Util::ModalAnswer;
using Korvel::Util::ModalRequest;
using Korvel::Util::ScopedModalResponder;

namespace
{
// What the open dialog was asked, and the cursor over the application while it ran.
struct DialogRun
{
    // A copy, because the handler gets the request by reference and the tests read it after the
    // dialog has ended.
    ModalRequest request;
    // Also false when there was no override cursor at all.
    bool arrowCursor = false;
};

// Answers every file dialog with the given path (empty: cancelled) and records the runs.
Korvel::Util::ModalResponder::Handler AnswerWith(const QString& path, std::vector<DialogRun>& runs)
{
    // The path is captured by value, but the runs by reference, so the vector must outlive the
    // responder; the tests declare it first.
    return [path, &runs](const ModalRequest& request) -> std::optional<ModalAnswer> {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        runs.push_back({request, cursor && cursor->shape() == Qt::ArrowCursor});
        return ModalAnswer::Text(path);
    };
}

// The value under the key in the application's INI file, as the next start of the program reads it.
QVariant StoredInIniFile(const QString& key)
{
    auto store = std::dynamic_pointer_cast<Korvel::App::SettingsManager>(
        Korvel::App::Application::Instance()->GetSettingsManager());
    // Writes out pending values first; without this the file could still lack the folder just
    // chosen.
    store->Flush();
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Korvel/Lumetra.ini";
    // A missing key gives an invalid value, which reads as an empty string in the comparisons.
    return QSettings(file, QSettings::IniFormat).value(key);
}

TEST(PicKitUtilOpenImage, TheChosenFolderIsRememberedAndTheNextDialogStartsThere)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The folder is never created: the chooser is expected to remember the path as text, whether
    // or not it exists.
    const QString shots = QDir(folder.path()).filePath("shots");
    QWidget parent;
    std::vector<DialogRun> runs;
    {
        const ScopedModalResponder responder(AnswerWith(shots + "/first.png", runs));
        EXPECT_EQ(VovudEro::ChooseFileFromFilesystem(&parent, "Open"), shots + "/first.png");
    }
    // Stops the test here if no dialog ran, since the lines below index into the vector.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].request.kind, "FileDialog");
    EXPECT_EQ(runs[0].request.title, "Open File");
    // Nothing is remembered yet, so the dialog starts in the user's pictures folder.
    EXPECT_EQ(runs[0].request.text, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    EXPECT_TRUE(runs[0].arrowCursor);
    // Null means that the arrow set for the dialog has been taken off again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(StoredInIniFile("OpenPath").toString(), shots);

    // Cancelled: nothing is stored; the next dialog still starts in the remembered folder.
    {
        const ScopedModalResponder responder(AnswerWith(QString(), runs));
        EXPECT_TRUE(VovudEro::ChooseFileFromFilesystem(nullptr, "Open").isEmpty());
    }
    {
        const ScopedModalResponder responder(AnswerWith(folder.path() + "/second.jpg", runs));
        EXPECT_EQ(VovudEro::ChooseFileFromFilesystem(&parent, "Open"), folder.path() + "/second.jpg");
    }
    ASSERT_EQ(runs.size(), 3u);
    // Run 1 was cancelled and run 2 chose another folder, yet both start in "shots": a run's start
    // folder comes from the choice before it, and a cancelled run leaves that as it was.
    EXPECT_EQ(runs[1].request.text, shots);
    EXPECT_EQ(runs[2].request.text, shots);
    EXPECT_EQ(StoredInIniFile("OpenPath").toString(), folder.path());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Another name has a folder of its own.
    {
        const ScopedModalResponder responder(AnswerWith(QString(), runs));
        VovudEro::ChooseFileFromFilesystem(&parent, "OpenBackground");
    }
    EXPECT_EQ(runs.back().request.text, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

// A product whose images live in a folder of their own.
class OwnImagesFolderProduct : public Korvel::App::CustomizationManager
{
public:
    OwnImagesFolderProduct() : CustomizationManager("NoSuchCustomization.ini") {}
    int GetStoreType() const override { return 1; }
    std::string GetOrganizationName() const override { return "Korvel"; }
    std::string GetApplicationName() const override { return "Lumetra"; }
};

TEST(PicKitUtilOpenImage, AProductWithItsOwnImagesFolderAlwaysStartsThereAndCreatesIt)
{
    auto* application = Korvel::App::Application::Instance();
    // This replaces the manager for the whole application, so it has to be undone before the test
    // ends.
    application->SetCustomizationManager(std::make_shared<OwnImagesFolderProduct>(), false);
    // Built from the names above, application first and then organization.
    const QString ownFolder =
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QDir::separator() + "Lumetra Korvel";
    // Removes what an earlier run left, so that the check for the folder at the end proves the
    // chooser created it. Everything inside that folder is deleted.
    QDir(ownFolder).removeRecursively();
    std::vector<DialogRun> runs;
    {
        const ScopedModalResponder responder(AnswerWith("/tmp/elsewhere/picked.png", runs));
        EXPECT_EQ(VovudEro::ChooseFileFromFilesystem(nullptr, "OpenMask"), "/tmp/elsewhere/picked.png");
        // The second call follows a choice in /tmp/elsewhere and so shows whether that choice
        // moves the start folder.
        VovudEro::ChooseFileFromFilesystem(nullptr, "OpenMask");
    }
    // Placed before the first ASSERT, which would leave the test early and let later tests run
    // with this product.
    application->SetCustomizationManager(nullptr, false);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].request.text, ownFolder);
    EXPECT_EQ(runs[1].request.text, ownFolder) << "the remembered folder does not count for this product";
    EXPECT_TRUE(QFileInfo(ownFolder).isDir());
    // Remembered all the same.
    EXPECT_EQ(StoredInIniFile("OpenMaskPath").toString(), "/tmp/elsewhere");
}

TEST(PicKitUtilOpenImage, TheOverrideCursorGoesAlsoWhenTheDialogThrows)
{
    // The return type is spelled out because the body only throws and gives nothing to deduce it
    // from.
    const ScopedModalResponder responder([](const ModalRequest&) -> std::optional<ModalAnswer> {
        throw std::runtime_error("dialog failed");
    });
    // The exception has to pass through the chooser to the caller; the next check shows that the
    // cursor was restored on the way out.
    EXPECT_THROW(VovudEro::ChooseFileFromFilesystem(nullptr, "Open"), std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(PicKitUtilOpenImage, AParentThatIsGoneOpensTheDialogWithoutOne)
{
    std::vector<DialogRun> runs;
    QPointer<QWidget> parent = new QWidget;
    // QPointer turns null by itself when its widget is deleted, so the chooser is called with no
    // parent rather than a dangling one.
    delete parent.data();
    const ScopedModalResponder responder(AnswerWith(QString(), runs));
    EXPECT_TRUE(VovudEro::ChooseFileFromFilesystem(parent, "Open").isEmpty());
    // An empty result alone could also mean that no dialog was opened; the count shows that one
    // ran.
    EXPECT_EQ(runs.size(), 1u);
}
}
