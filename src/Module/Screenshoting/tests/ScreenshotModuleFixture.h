/*
 * Sets up a complete module for each test and gives the tests places to look for its effects.
 * SetUp resolves the services, points the settings at a temporary folder, links module and
 * handler, and registers the presets in a storage from which ActivatePreset fetches them by id. A
 * test drives the module through a preset, the selector or the panel, and then reads what the
 * handler, the file manager, the sharing target and the notification recorder have noted. The
 * handler also acts: it deactivates the module from inside the call that reports the request.
 */
#pragma once

// The screenshot module built from the program's composition root (offscreen), with a handler
// that notes its requests and closes the module as the runner would, a file manager that notes
// the files shown, and a sharing manager whose one target keeps the file until the test ends it.

#include "Configurator/Configurator.h"
#include "Module/Module.h"

#include "AreaSelector/ISelector.h"
#include "Common/CursorPositionProvider.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "ScreenPainting/IPaintingController.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"
#include "Converting/Testing/Recorders.h"
#include "FS/IFileManager.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/App/SettingsWrapper.h"
#include "Korvel/Rv/CapturePreset/Storage.h"
#include "Korvel/Rv/Converter/IConverterFactory.h"
#include "Korvel/Rv/Converter/SimplePhotoConverter.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Sharing/AbstractSharingManager.h"
#include "Korvel/Rv/Sharing/SharingManager.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/IUiSettings.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/ioPath.h"
#include "MM/ISimpleAudioPlayer.h"
#include "Native/Privacy.h"
#include "ParentProvider/ParentProvider.h"
#include "Sharing/Testing/SharingTestSupport.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/MainMenuBar.h"
#include "Vistrel/IoCBuilder.h"

#include <Hypodermic/Container.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ScreenshotTesting
{
using namespace Korvel;

// The runner's screenshot handler as the module sees it: notes every request and, as the runner
// does, deactivates the module on each whether it is still active or not, from inside the
// module's own call, then activates the module it hands over to (counted here).
class RecordingHandler : public Rv::Module::Screenshoting::IHandler, public Rv::Module::AbstractHandler
{
public:
    void CloseRequest() override { Leave("CloseRequest"); }
    void EditorRequest() override { Leave("EditorRequest"); }
    void EditorRequest(const ioPath& path) override
    {
        editorPaths.push_back(path.utf8string());
        Leave("EditorRequest(path)");
    }

    // Not owned. While it is null, requests are noted but nothing is deactivated or counted as
    // handed over.
    Rv::Module::IModule* module = nullptr;
    std::vector<std::string> requests;
    std::vector<std::string> editorPaths;
    int handedOver = 0;

private:
    void Leave(const std::string& request)
    {
        // Noted before the module is closed, so that the order of the requests survives whatever
        // Deactivate sets off.
        requests.push_back(request);
        if (!module)
            return;
        // Runs while the module is still inside its call to the handler, so the module must bear
        // being deactivated at that point.
        module->Deactivate();
        ++handedOver;
    }
};

// A sharing target that notes the file it is given and waits for the test to end the share.
class WaitingTarget : public Rv::Service::Sharing::AbstractSharingManager
{
public:
    void ShareFile(const ioPath& file, const CutIntervals&) override
    {
        shared.push_back(file.utf8string());
        // File state is recorded at the moment of sharing, because the module removes the file
        // once the share ends and a test could not look at it afterwards.
        existedWhenShared = QFile::exists(QString::fromStdString(file.utf8string()));
        permissions = QFile::permissions(QString::fromStdString(file.utf8string()));
    }
    void Upload(const Rv::ConvertationContext&) override {}
    void Cancel() override {}
    void Reset() override {}
    // The tests emit SharingRequested with this same type to reach this target.
    Rv::Service::Sharing::Type GetType() const override { return Rv::Service::Sharing::Type::Telegram; }
    QString GetSharingName() const override { return QStringLiteral("Waiting"); }
    // Ends the share of the file received last. At least one ShareFile must have come before,
    // since back() on an empty vector is undefined.
    void Finish(bool success) { emit SharingFinished(ioPath(shared.back()), success); }

    std::vector<std::string> shared;
    bool existedWhenShared = false;
    QFile::Permissions permissions;
};

// Must stay equal to the key in PresetFactory.cpp; otherwise SetUp would reset, and StoredLastRect
// would read, a setting that the presets do not use.
inline const char LAST_RECT_KEY[] = "Rv/Screenshoting/Preset/LastRecordRect";
inline const QRect NO_LAST_RECT;

inline QRect StoredLastRect(const std::shared_ptr<App::ISettingsManager>& settings)
{
    return App::SettingsWrapper<QRect>(settings, LAST_RECT_KEY, NO_LAST_RECT).get();
}

class ScreenshotModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The privacy store is one instance for the whole process, so it is reset both before and
        // after a test to keep a refused permission from reaching the next one.
        Native::PrivacyStore::Instance().Reset();
        container = Rv::CreateIoCContainer(Rv::ContainerContext());
        paths = container->resolve<Rv::PathsSettings>();
        conversion = container->resolve<Rv::ConvertationSettings>();
        ui = container->resolve<Rv::IUiSettings>();
        settings = container->resolve<App::ISettingsManager>();
        // Every test starts before the first screenshot.
        App::SettingsWrapper<QRect>(settings, LAST_RECT_KEY, NO_LAST_RECT).forceSet(NO_LAST_RECT);
        // Just a path: the folder is not created here, so the first save of a test has to create
        // it.
        paths->SetScreenshotsFolderPath(folder.filePath(QStringLiteral("Screenshots")));
        paths->SetScreenshotsFileExt(QStringLiteral("png"));
        sharing = std::make_shared<Rv::Service::Sharing::SharingManager>(
            ui, container->resolve<Rv::UI::ParentProvider>(), container->resolve<Rv::ISimpleAudioPlayer>(), files,
            settings, container->resolve<Rv::IConverterFactory>(), container->resolve<Rv::SimplePhotoConverter>());
        // The target has to be registered before a test asks for a share, as it is how the test
        // sees the file and ends the share.
        sharing->RegisterSharingManagerInstance(target);
        configurator = container->resolve<Rv::Module::Screenshoting::Configurator>();
        module = std::make_shared<Rv::Module::Screenshoting::Module>(
            files, conversion, paths, sharing, configurator, container->resolve<Rv::IExternalStimulusHandler>(),
            settings, ui, container->resolve<Rv::UI::MainMenuBar>(), container->resolve<Rv::UI::CaptureTrayIcon>(),
            container->resolve<App::ICustomizationManager>());
        // The link goes both ways by raw pointer: the handler closes the module, and the module
        // reports to the handler.
        handler.module = module.get();
        module->SetHandler(&handler);
        module->RegisterCapturePresets(storage);
    }

    void TearDown() override
    {
        // Closed here, while the handler still exists: it is declared after the module and is
        // therefore destroyed first.
        if (module->IsActivated())
            module->Deactivate();
        Native::PrivacyStore::Instance().Reset();
    }

    void SetFastCapture(int value)
    {
        // The cast takes any number, which lets a test store a choice that the program does not
        // know.
        ui->SetOpenActionOnPhotoFastCaptureFinish(Rv::OpenActionForFastCapture(value));
    }

    bool ActivatePreset(const std::string& id)
    {
        auto preset = storage.Get(id);
        // EXPECT and an early return are used because the ASSERT macros of GoogleTest work just in
        // functions returning void. The result says that the preset was found and activated, not
        // that its handler carried it out.
        EXPECT_NE(preset, nullptr) << id;
        if (!preset)
            return false;
        preset->Activate();
        return true;
    }

    QStringList SavedFiles() const
    {
        // Sorted by name, and empty when the folder does not exist. A space sorts before a dot, so
        // "a 2.png" comes ahead of "a.png".
        return QDir(paths->GetScreenshotsFolderPath()).entryList(QDir::Files, QDir::Name);
    }

    // Declared first and so destroyed last: the directory and the files in it are removed after
    // the other members are gone.
    QTemporaryDir folder;
    std::shared_ptr<Hypodermic::Container> container;
    std::shared_ptr<Rv::PathsSettings> paths;
    std::shared_ptr<Rv::ConvertationSettings> conversion;
    std::shared_ptr<Rv::IUiSettings> ui;
    std::shared_ptr<App::ISettingsManager> settings;
    std::shared_ptr<ConvertingTesting::RecordingFileManager> files =
        std::make_shared<ConvertingTesting::RecordingFileManager>();
    std::shared_ptr<WaitingTarget> target = std::make_shared<WaitingTarget>();
    std::shared_ptr<Rv::Service::Sharing::SharingManager> sharing;
    std::shared_ptr<Rv::Module::Screenshoting::Configurator> configurator;
    std::shared_ptr<Rv::Module::Screenshoting::Module> module;
    RecordingHandler handler;
    Rv::CapturePreset::Storage storage;
    SharingTesting::ScopedNotificationRecorder notifications;
};
}
