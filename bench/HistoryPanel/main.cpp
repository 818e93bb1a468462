// bench_history_panel [--files N] [--repetitions R]: see CMakeLists.txt.

#include <Korvel/Rv/Module/Editing/HistoryPanelController.h>
#include <Korvel/Rv/Module/Editing/MediaSourcePreviewLoader.h>
#include <Korvel/Rv/Module/Editing/MediaSourcePreviewLoaderCacheWrapper.h>

#include <FS/DirectoryChecker.h>
#include <Korvel/Rv/Tracking/IStatisticsManager.h>
#include <Korvel/Rv/UserSettings/UiSettings.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using namespace Korvel::Rv;
using namespace Korvel::Rv::Module::Editing;

// Shared by all preview requests, so the one that fills the cache and those timed against it ask
// for the same size.
const QSize PREVIEW_SIZE(80, 80);

// Takes its own copy, so sorting leaves the caller's order alone. For an even count it returns the
// upper of the two middle values, for example the third smallest of four. The list must not be
// empty; main ensures that by raising the repetitions to at least 1.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Fills the controller's statistics parameter with calls that do nothing, so no tracking work
// enters the timings.
class NoStatistics : public Tracking::IStatisticsManager
{
public:
    void AttachAllTopLevelWindows() override {}
    void AttachQObject(QObject*) override {}
    void AttachQObject(QObject*, QObject*) override {}
    void AttachInstances() override {}
};

// Keeps the excluded list in memory; nothing else is asked of it here.
class MemorySettings : public IUiSettings
{
public:
    // Observers are dropped, so a change of the excluded projects is stored but nobody is told of
    // it.
    void RegisterEventHandler(IUiSettingsObserver*) override {}
    void UnregisterEventHandler(IUiSettingsObserver*) override {}
    bool IsShowCountdownWindow() const override { return false; }
    void SetShowCountdownWindow(bool) override {}
    std::chrono::microseconds GetCountdownDuration() const override { return {}; }
    void SetCountdownDuration(std::chrono::microseconds) override {}
    bool IsCaptureFrameBlinkingDisabled() const override { return false; }
    void SetCaptureFrameBlinkingDisabled(bool) override {}
    bool IsShowCapturePanel() const override { return false; }
    void SetShowCapturePanel(bool) override {}
    bool IsSoundNotificationEnabled() const override { return false; }
    void SetSoundNotificationEnabled(bool) override {}
    bool IsSoundNotificationEnabled(SoundNotificationType) const override { return false; }
    Korvel::ioPath GetSoundNotificationPath(SoundNotificationType) const override { return {}; }
    bool IsSelectingWindowPanesEnabled() const override { return false; }
    void SetSelectingWindowPanesEnabled(bool) override {}
    OpenActionForFastCapture GetOpenActionOnVideoFastCaptureFinish() const override { return {}; }
    void SetOpenActionOnVideoFastCaptureFinish(OpenActionForFastCapture) override {}
    OpenActionForFastCapture GetOpenActionOnPhotoFastCaptureFinish() const override { return {}; }
    void SetOpenActionOnPhotoFastCaptureFinish(OpenActionForFastCapture) override {}
    bool IsFitVideoToPlayerEnabled() const override { return false; }
    void SetFitVideoToPlayerEnabled(bool) override {}
    QList<ExcludedProjectInfo> GetExcludedProjects() const override { return m_excluded; }
    void SetExcludedProjects(const QList<ExcludedProjectInfo>& projects) override { m_excluded = projects; }

private:
    // Starts empty, and main makes a new settings object for each round, so exclusions cannot
    // carry over from one round to the next.
    QList<ExcludedProjectInfo> m_excluded;
};

void MakeFiles(const QString& folder, const QString& suffix, int count)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i)
    {
        // The number is padded to five digits, as in file00007.mp4, so names sort in numeric order
        // up to 99999. Opening for writing is enough to create an empty file, which the QFile
        // closes when it goes out of scope.
        QFile file(folder + QString("/file%1.%2").arg(i, 5, 10, QChar('0')).arg(suffix));
        file.open(QIODevice::WriteOnly);
    }
}

bool MakeRecording(const QString& path)
{
    // execute() blocks until ffmpeg ends and returns its exit code, or a negative value if it
    // cannot be started or crashes. A machine without ffmpeg therefore gives false here too. The
    // clip has 10 * 30 = 300 frames.
    return QProcess::execute("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                        "testsrc2=size=1920x1080:rate=30:duration=10", "-c:v", "libx264", "-preset",
                                        "ultrafast", "-pix_fmt", "yuv420p", path})
           == 0;
}

// Both folders have to exist under root, and the checkers belong to the caller, who decides how
// long the watching lasts.
void StartCheckers(const QString& root, DirectoryChecker& videos, DirectoryChecker& shots)
{
    videos.StartWatching(root + "/videos", {"*.mp4"}, nullptr, 0);
    shots.StartWatching(root + "/shots", {"*.png"}, nullptr, 0);
}

int LaidOutTiles(QWidget* panel)
{
    // Finds the tiles by object name, so renaming the frame or the tiles in the panel would make
    // this return 0. Grid entries without a widget, such as spacers, are skipped, and a missing
    // frame or grid also counts as 0.
    auto* frame = panel->findChild<QWidget*>("historyItemsFrame");
    auto* grid = frame ? frame->findChild<QGridLayout*>() : nullptr;
    int tiles = 0;
    for (int i = 0; grid && i < grid->count(); ++i)
    {
        QWidget* widget = grid->itemAt(i)->widget();
        if (widget && widget->objectName().startsWith("HistoryPanelItem_"))
            ++tiles;
    }
    return tiles;
}

// Waits for one preview signal of `source`; false after 60 s.
template <class Source>
bool WaitForPreview(Source& source, const std::function<void()>& request)
{
    QEventLoop loop;
    bool loaded = false;
    // Connected before the request goes out, because the answer may come while request() is still
    // running. With loop as the context object, a signal from another thread is queued and
    // delivered once the loop runs.
    const auto connection = QObject::connect(&source, &Source::MediaSourcePreviewLoaded, &loop, [&] {
        loaded = true;
        loop.quit();
    });
    // Bound to the loop, so a timer that is still pending when the function returns does nothing.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    request();
    // A quit() sent before exec() has no effect. If the answer has already come, entering the loop
    // would mean waiting for the full timeout.
    if (!loaded)
        loop.exec();
    // The source outlives this call while the lambda refers to locals, so the connection must not
    // outlast them.
    QObject::disconnect(connection);
    return loaded;
}

// The caller decides whether the target is met, since one target is a ratio and the other a time
// in milliseconds.
void Report(const char* what, double ours, const char* referenceName, double reference, const char* target, bool met)
{
    std::printf("%-40s %9.3f ms  %s %9.3f ms  ratio %7.3f  target %s  %s\n", what, ours, referenceName, reference,
                ours / reference, target, met ? "met" : "MISSED");
}
}

int main(int argc, char** argv)
{
    int files = 2000;
    int repetitions = 7;
    // Stops one short of the end, so an option without a value is ignored, as are unknown
    // arguments. Text that is not a number reads as 0 and is raised to 1.
    for (int i = 1; i + 1 < argc; ++i)
    {
        if (std::strcmp(argv[i], "--files") == 0)
            files = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--repetitions") == 0)
            repetitions = std::max(1, std::atoi(argv[++i]));
    }
    // Has to be set before QApplication is built, which is when Qt picks its platform plug-in. A
    // display or a platform chosen by the user is left as it is.
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    // Sends cache files into the temporary folder, which is deleted with its content at the end.
    // The user's own cache is then neither read nor filled.
    setenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + "/cache").constData(), 1);
    QApplication application(argc, argv);

    const QString root = home.path();
    // An odd count gives the videos one more: 2001 files become 1001 videos and 1000 screenshots.
    MakeFiles(root + "/videos", "mp4", files - files / 2);
    MakeFiles(root + "/shots", "png", files / 2);
    std::printf("%d files (%d videos, %d screenshots), median of %d runs\n", files, files - files / 2, files / 2,
                repetitions);

    // The checkers' own listing of both folders.
    std::vector<double> listing;
    for (int i = 0; i < repetitions; ++i)
    {
        // New checkers for each round, so no round can profit from an earlier one's listing. The
        // time covers the two StartWatching calls and not the clean-up.
        DirectoryChecker videos;
        DirectoryChecker shots;
        QElapsedTimer timer;
        timer.start();
        StartCheckers(root, videos, shots);
        listing.push_back(Milliseconds(timer));
    }

    // OpenProjects over started checkers, until the first chunk of tiles is laid out.
    std::vector<double> opening;
    int laidOut = 0;
    for (int i = 0; i < repetitions; ++i)
    {
        DirectoryChecker videos;
        DirectoryChecker shots;
        StartCheckers(root, videos, shots);
        // The checkers, controller and panel are all set up before the timer starts, so the figure
        // is for OpenProjects alone.
        HistoryPanelController controller(std::make_shared<MemorySettings>(), std::make_shared<NoStatistics>(), nullptr,
                                          nullptr);
        // Declared after the controller and so destroyed before it.
        std::unique_ptr<QWidget> panel(controller.GetHistoryPanelWidget());
        QElapsedTimer timer;
        timer.start();
        controller.OpenProjects(videos, shots);
        opening.push_back(Milliseconds(timer));
        // No event loop has run since OpenProjects returned, so this counts the tiles laid out
        // within the call itself, and the counting is not timed.
        laidOut = LaidOutTiles(panel.get());
        // Ends the loading of previews before the panel, controller and checkers are torn down at
        // the end of the round.
        controller.InterruptPreviewsLoading();
    }
    const double listed = Median(listing);
    const double opened = Median(opening);
    std::printf("laid-out tiles after OpenProjects: %d\n", laidOut);
    Report("OpenProjects (45 tiles laid out)", opened, "checker listing", listed, "<= 3.0", opened <= 3 * listed);

    // Previews of a 1080p recording: fresh extractions, then answers from the disk cache.
    const QString recording = root + "/videos/recording1080p.mp4";
    if (!MakeRecording(recording))
    {
        std::fprintf(stderr, "ffmpeg could not make the 1080p recording\n");
        return 1;
    }
    std::vector<double> extraction;
    {
        MediaSourcePreviewLoader loader;
        // Each request waits for its preview before the next goes out, so extractions never
        // overlap and each time stands for one of them.
        for (int i = 0; i < repetitions; ++i)
        {
            QElapsedTimer timer;
            timer.start();
            if (!WaitForPreview(loader, [&] { loader.AddLoadPreviewTask(recording, PREVIEW_SIZE); }))
            {
                std::fprintf(stderr, "no preview was extracted\n");
                return 1;
            }
            extraction.push_back(Milliseconds(timer));
        }
    }
    const QString cacheFolder = root + "/cache/ProjectPreviewCache";
    {
        // Fills the folder and is destroyed before the timed wrapper is built, so the answers
        // below cannot come from this object's memory. Its result is not checked here; a cache
        // that cannot answer at once is caught in the loop below.
        MediaSourcePreviewLoaderCacheWrapper filling(cacheFolder);
        WaitForPreview(filling, [&] { filling.AddLoadPreviewTask(recording, PREVIEW_SIZE); });
    }
    std::vector<double> cached;
    {
        MediaSourcePreviewLoaderCacheWrapper cache(cacheFolder);
        bool answered = false;
        // Without a context object the lambda runs directly in the emit. As no event loop runs
        // below, answered can only turn true while AddLoadPreviewTask is still at work.
        QObject::connect(&cache, &MediaSourcePreviewLoaderCacheWrapper::MediaSourcePreviewLoaded,
                         [&answered] { answered = true; });
        // With the default of 7 repetitions this still makes 21 runs, whose median is the value at
        // index 10.
        for (int i = 0; i < std::max(repetitions, 21); ++i)
        {
            answered = false;
            QElapsedTimer timer;
            timer.start();
            cache.AddLoadPreviewTask(recording, PREVIEW_SIZE);
            const double elapsed = Milliseconds(timer);
            if (!answered)
            {
                std::fprintf(stderr, "the cache did not answer before the request returned\n");
                return 1;
            }
            cached.push_back(elapsed);
        }
    }
    const double fromCache = Median(cached);
    const double extracted = Median(extraction);
    // Judged by the absolute time; the ratio to a fresh extraction is there for information.
    Report("cached preview answer", fromCache, "fresh 1080p extraction", extracted, "< 5 ms", fromCache < 5);
    // 0 means that all measurements could be taken. A missed target shows in the printed rows only
    // and does not change the exit code.
    return 0;
}
