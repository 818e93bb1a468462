#include "DialogStall.h"

#include "../Common/EventLoopStall.h"

#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/App/ResourcesPath.h>
#include <Korvel/Rv/ConvertationSettings/ConvertationSettingsController.h>
#include <Korvel/Rv/Converter/ConverterController.h>
#include <Korvel/Rv/Converter/ConverterFactory.h>
#include <Korvel/Rv/Module/Editing/UI/AbstractConvertDialog.h>
#include <Korvel/Rv/Module/Editing/UI/ConvertDialogFactory.h>
#include <Korvel/Rv/Project/MixedProjectStreamsBuilder.h>
#include <Korvel/Rv/Project/Project.h>
#include <Korvel/Rv/UserSettings/ConvertationSettings.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>
#include <Korvel/Time/SteadyClock.h>
#include <MMWidgets/MMPresetsWidget.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace ConvertBench
{
namespace
{
constexpr int SETTLE_MS = 300;
constexpr int LIMIT_MS = 60000;

// Runs `open` from the event loop and notes the longest gap between the ticks of a 1 ms timer
// until `settled` has held for a while, then runs `close`. Returns milliseconds.
double LongestStall(const std::function<void()>& open, const std::function<bool()>& settled,
                    const std::function<void()>& close)
{
    qint64 settledSince = -1;
    bool closed = false;
    const EventLoopStall stall([&](qint64 now) {
        if (closed)
            return;
        if (!settled())
            settledSince = -1;
        else if (settledSince < 0)
            settledSince = now;
        if ((settledSince >= 0 && now - settledSince > SETTLE_MS * 1000000LL) || now > LIMIT_MS * 1000000LL)
        {
            closed = true;
            close();
        }
    });
    QTimer::singleShot(50, open);
    while (!closed)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return stall.LongestMs();
}

// What the editor holds once a recording is open: the conversion settings over a store of their
// own, the program's catalogue of export formats (as the program gives it), and the recording's
// project and streams.
struct OpenRecording
{
    explicit OpenRecording(const QString& recording)
        : settings(std::make_shared<Korvel::Rv::ConvertationSettings>(stores.application))
        , controller(std::make_shared<Korvel::Rv::ConvertationSettingsController>(
              std::make_shared<Korvel::App::MemorySettingsManager>()))
        , project(std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(recording.toStdString())))
        , streams(std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>())
    {
        controller->SetPathToResources(Korvel::App::GetPathToResources());
        streams->SetProject(project);
    }

    const Korvel::Testing::SettingsStores stores;
    std::shared_ptr<Korvel::Rv::ConvertationSettings> settings;
    std::shared_ptr<Korvel::Rv::ConvertationSettingsController> controller;
    std::shared_ptr<Korvel::Rv::Project> project;
    std::shared_ptr<Korvel::Rv::MixedProjectStreamsBuilder> streams;
};
}

void ReportDialogStall(const QString& recording, double target)
{
    // The editor has the recording open already: its project and streams are there before the dialog.
    const OpenRecording editor(recording);

    QWidget page;
    page.resize(800, 600);
    page.show();

    QDialog* bare = nullptr;
    const double bareStall = LongestStall(
        [&] {
            bare = new QDialog(&page);
            bare->resize(500, 400);
            bare->exec();
        },
        [&] { return bare && bare->isVisible(); }, [&] { bare->reject(); });

    // As the video page does once the recording is shown: the dialog is made ahead, from the event
    // loop, and only given the recording and run when the user asks for the export.
    QElapsedTimer making;
    making.start();
    Korvel::Rv::Module::Editing::UI::AbstractConvertDialog* dialog =
        Korvel::Rv::Module::Editing::UI::ConvertDialogFactory(editor.controller, editor.settings, nullptr)
            .CreateConvertDialog(&page);
    const double madeAhead = static_cast<double>(making.nsecsElapsed()) / 1e6;
    QApplication::processEvents();

    const double exportStall = LongestStall(
        [&] {
            dialog->SetProject(editor.project, editor.streams);
            dialog->Exec();
        },
        [&] {
            const auto* chooser = page.findChild<Korvel::Rv::UI::MMPresetsWidget*>();
            return chooser && chooser->isVisible() && chooser->IsCopyCheckFinished();
        },
        [&] { dialog->Close(); });

    std::printf("GUI stall while the export dialog opens on the 30-minute 1080p recording: %.1f ms "
                "(bare dialog %.1f ms, target <= %.0f ms): %s\n",
                exportStall, bareStall, target, exportStall <= target ? "within target" : "OVER TARGET");
    std::printf("  the dialog made ahead, once, while the page is idle: %.1f ms\n", madeAhead);
    delete dialog;
}

void ReportSaveStall(const QString& recording, double target)
{
    // Another file: its check has not run in this process.
    const QString copy = recording + ".save.mkv";
    QFile::remove(copy);
    if (!QFile::copy(recording, copy))
    {
        std::printf("could not copy the recording for the Save row\n");
        return;
    }
    const OpenRecording editor(copy);

    QWidget page;
    page.resize(800, 600);
    page.show();
    Korvel::Rv::UI::MMPresetsWidget chooser(&page);
    chooser.SetConvertationSettings(editor.settings);
    chooser.SetConvertationSettingsController(editor.controller);
    chooser.show();
    QApplication::processEvents();

    Korvel::Rv::ConverterController engine(std::make_shared<Korvel::Rv::ConverterFactory>(
        std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>(), editor.settings,
        std::make_shared<Korvel::Time::SteadyClock>()));
    bool checkedAtSave = true;
    const double saveStall = LongestStall(
        [&] {
            chooser.SetProject(editor.project, editor.streams);
            checkedAtSave = chooser.IsCopyCheckFinished();
            // Save, pressed at once.
            Korvel::Rv::ConvertationContext context;
            context.source = editor.project->GetFilePath();
            context.target = Korvel::ioPath((copy + ".exported.mp4").toStdString());
            context.video.emplace();
            context.video->project = editor.project;
            context.video->preset = chooser.GetSelectedPreset();
            context.video->velocopyDisabled = chooser.IsVelocopyUsageDisabled();
            engine.Start(context);
        },
        [&] { return chooser.IsCopyCheckFinished(); }, [&] { engine.Stop(); });
    std::printf("GUI stall from Save with the copy check still running (%s at Save): %.1f ms (target <= %.0f ms): %s\n",
                checkedAtSave ? "answered" : "not answered", saveStall, target,
                saveStall <= target ? "within target" : "OVER TARGET");
    while (engine.IsConverting())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QFile::remove(copy + ".exported.mp4");
    QFile::remove(copy);
}
}
