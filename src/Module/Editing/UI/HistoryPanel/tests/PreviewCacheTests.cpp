/*
 * Checks that previews are extracted once, kept in a cache folder and answered from there until
 * they go out of date. Each run builds a wrapper over the folder, sends requests and destroys the
 * wrapper, which is when the index is written, so a test must end a run before it reads or edits
 * that index. Other tests put stale, broken or foreign entries in the folder and check what is
 * extracted, kept or deleted. The last ones drop queued requests and check the conversion of raw
 * preview bytes to an image.
 */
#include "Korvel/Rv/Module/Editing/MediaSourcePreviewLoaderCacheWrapper.h"
#include "PreviewImage.h"

#include <Korvel/ClientAPI/MediaSourceInfo.h>
#include <Korvel/Core/Property.h>
#include <Lumetra/Testing/MediaFixtures.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <chrono>
#include <functional>
#include <memory>
#include <utime.h>

using Korvel::Rv::Module::Editing::MediaSourcePreviewLoaderCacheWrapper;

namespace
{
const QSize PREVIEW_SIZE(80, 80);

QString Home()
{
    return QString::fromStdString(Lumetra::Testing::TemporaryHome());
}

// The cache compares modification times, so tests set them explicitly and do not depend on when a
// file was made. The void return type is needed by ASSERT_EQ.
void SetModified(const QString& path, time_t seconds)
{
    const utimbuf times{seconds, seconds};
    ASSERT_EQ(0, ::utime(QFile::encodeName(path).constData(), &times));
}

// A short recording of `seconds` seconds (made once per name).
QString Recording(const QString& name, int seconds)
{
    const QString path = Home() + "/" + name;
    if (!QFileInfo::exists(path))
    {
        const bool made = MediaFixtures::RunFfmpeg({"-f", "lavfi", "-i", QString("testsrc=s=320x240:r=10:d=%1").arg(seconds),
                                                    "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"},
                                                   path.toStdString());
        EXPECT_TRUE(made) << "ffmpeg could not make " << path.toStdString();
        // A fixed time in the past keeps the recording's time the same for each test that uses it.
        SetModified(path, 1700000000);
    }
    return path;
}

// What one request produced.
struct Answer
{
    bool beforeReturn = false; // emitted inside AddLoadPreviewTask: the cache answered
    bool loaded = false;
    QSize previewSize;
    qint64 durationUs = 0;
};

// One run of the program: a wrapper over the cache folder, destroyed (and its index written) by End.
class ProgramRun
{
public:
    explicit ProgramRun(const QString& folder)
        : m_wrapper(std::make_unique<MediaSourcePreviewLoaderCacheWrapper>(folder))
    {
    }

    // Blocks until the wrapper reports success or failure, or the waiting time is used up. It
    // needs a live wrapper and so must not be called after End.
    Answer Request(const QString& filePath)
    {
        Answer answer;
        // The spies are connected before the request, because a cached preview is reported while
        // AddLoadPreviewTask is still running.
        QSignalSpy loaded(m_wrapper.get(), &MediaSourcePreviewLoaderCacheWrapper::MediaSourcePreviewLoaded);
        QSignalSpy failed(m_wrapper.get(), &MediaSourcePreviewLoaderCacheWrapper::MediaSourcePreviewLoadFailed);
        m_wrapper->AddLoadPreviewTask(filePath, PREVIEW_SIZE);
        answer.beforeReturn = !loaded.isEmpty();
        // Waits at most 200 times 50 ms, ten seconds. Only the success signal ends a wait early,
        // so a failure is noticed when the current 50 ms are over.
        for (int i = 0; i < 200 && loaded.isEmpty() && failed.isEmpty(); ++i)
            loaded.wait(50);
        if (!loaded.isEmpty())
        {
            // A report for another file does not count as an answer to this request.
            answer.loaded = loaded.first().at(0).toString() == filePath;
            answer.previewSize = loaded.first().at(1).value<QPixmap>().size();
            answer.durationUs = loaded.first().at(2).value<Korvel::avTime>().time_since_epoch().count();
        }
        return answer;
    }

    void End() { m_wrapper.reset(); }

private:
    std::unique_ptr<MediaSourcePreviewLoaderCacheWrapper> m_wrapper;
};

// Members are public so that the functions of the invalidation cases can change the cache from
// outside the fixture.
class PreviewCache : public ::testing::Test
{
public:
    void SetUp() override
    {
        // A new uuid gives each test an empty cache of its own, while the recording is shared. The
        // folder itself is not created here, so a wrapper may have to start without one.
        folder = Home() + "/cache-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + "/ProjectPreviewCache";
        video = Recording("two_seconds.mp4", 2);
    }

    QString Index() const { return folder + "/previewCache.json"; }

    // Looks at the top level only; files in subfolders are not counted.
    QStringList Pngs() const { return QDir(folder).entryList({"*.png"}, QDir::Files); }

    // A missing or unreadable index gives an empty object, in which the version reads as 0 and the
    // items as an empty array, so the checks fail without crashing.
    QJsonObject ReadIndex() const
    {
        QFile file(Index());
        file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Creates the folder first, since a test may write an index before any wrapper has run.
    void WriteIndex(const QByteArray& content) const
    {
        QDir().mkpath(folder);
        QFile file(Index());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    void WriteIndex(const QJsonObject& root) const { WriteIndex(QJsonDocument(root).toJson()); }

    // Fills the cache with one run that previews `files`.
    void FillCache(const QStringList& files)
    {
        // The run ends with this function: its destructor destroys the wrapper, and the index is
        // on disk when the caller goes on.
        ProgramRun run(folder);
        for (const QString& file : files)
            ASSERT_TRUE(run.Request(file).loaded);
    }

    QString folder;
    QString video;
};

// Follows one cache through three readers: the run that fills it, a separate process and a second
// run. All of them have to agree on size and duration.
TEST_F(PreviewCache, FirstRunExtractsAndWritesIndexSecondRunAnswersFromDisk)
{
    const QString screenshot = Home() + "/shot.png";
    ASSERT_TRUE(QImage(64, 48, QImage::Format_RGB32).save(screenshot));

    ProgramRun first(folder);
    const Answer extracted = first.Request(video);
    EXPECT_FALSE(extracted.beforeReturn);
    ASSERT_TRUE(extracted.loaded);
    EXPECT_FALSE(extracted.previewSize.isEmpty());
    // Two seconds are 2000000 microseconds, and a tenth either way is accepted because the
    // container may round the length.
    EXPECT_NEAR(extracted.durationUs, 2000000, 200000);
    ASSERT_TRUE(first.Request(screenshot).loaded);
    EXPECT_EQ(2, Pngs().size()) << "one PNG per previewed file as it arrives";
    EXPECT_FALSE(QFileInfo::exists(Index())) << "the index is written at the end of the run";
    first.End();

    const QJsonObject root = ReadIndex();
    EXPECT_EQ(2, root.value("CacheVersion").toInt());
    const QJsonArray items = root.value("items").toArray();
    ASSERT_EQ(2, items.size());
    EXPECT_EQ(video, items[0].toObject().value("filePath").toString());
    // The time is stored as text in milliseconds, so 1700000000 seconds appear as "1700000000000".
    EXPECT_EQ(QString::number(QFileInfo(video).lastModified().toMSecsSinceEpoch()),
              items[0].toObject().value("lastModifiedDate").toString());

    // Another process answers from the disk alone, before the request returns.
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child process learns the folder, the file and the expected duration from its
    // environment, as it shares no memory with this one.
    environment.insert("PREVIEW_CACHE_FOLDER", folder);
    environment.insert("PREVIEW_CACHE_FILE", video);
    environment.insert("PREVIEW_CACHE_DURATION", QString::number(extracted.durationUs));
    other.setProcessEnvironment(environment);
    // Starts this same test program again. The filter names the one test below, and the extra flag
    // is needed because that test is disabled.
    other.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=PreviewCacheOtherProcess.*"});
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(0, other.exitCode()) << other.readAll().toStdString();
    // The exit code is also 0 when the filter matches no test, so the output has to show that one
    // test really ran.
    EXPECT_TRUE(other.readAllStandardOutput().contains("[  PASSED  ] 1 test"));

    // The next run answers the video from disk and forgets the screenshot it was not asked for.
    ProgramRun second(folder);
    const Answer cached = second.Request(video);
    EXPECT_TRUE(cached.beforeReturn);
    EXPECT_EQ(extracted.previewSize, cached.previewSize);
    EXPECT_EQ(extracted.durationUs, cached.durationUs);
    // Ending the run writes only what was asked for during it. The screenshot was not, so its
    // entry and its PNG go, and one of each remains.
    second.End();
    EXPECT_EQ(1, ReadIndex().value("items").toArray().size());
    EXPECT_EQ(1, Pngs().size());
}

// Run by the test above as a process of its own.
TEST(PreviewCacheOtherProcess, DISABLED_AnswersFromDisk)
{
    const QString folder = qEnvironmentVariable("PREVIEW_CACHE_FOLDER");
    const QString file = qEnvironmentVariable("PREVIEW_CACHE_FILE");
    ASSERT_FALSE(folder.isEmpty());
    ProgramRun run(folder);
    const Answer answer = run.Request(file);
    EXPECT_TRUE(answer.beforeReturn);
    EXPECT_FALSE(answer.previewSize.isEmpty());
    EXPECT_EQ(qEnvironmentVariable("PREVIEW_CACHE_DURATION").toLongLong(), answer.durationUs);
}

// Each way a cached preview goes out of date: the next request extracts again and caches anew.
struct Invalidation
{
    const char* name;
    std::function<void(PreviewCache&, const QString& video)> apply;
};

class PreviewCacheInvalidation : public PreviewCache, public ::testing::WithParamInterface<Invalidation>
{
};

TEST_P(PreviewCacheInvalidation, ExtractsAgain)
{
    // A copy of its own lets a case change the file's time without touching the shared recording.
    const QString file = Home() + "/" + GetParam().name + ".mp4";
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(video, file));
    // A copy gets a new time, so it is fixed here. The touched case later moves it by 100 seconds,
    // to 1700000100, which no longer matches the time in the index.
    SetModified(file, 1700000000);
    FillCache({file});
    GetParam().apply(*this, file);

    ProgramRun run(folder);
    const Answer answer = run.Request(file);
    // An answer inside the request would mean the stale preview was used.
    EXPECT_FALSE(answer.beforeReturn);
    EXPECT_TRUE(answer.loaded);
    run.End();
    EXPECT_EQ(1, ReadIndex().value("items").toArray().size());
    EXPECT_EQ(1, Pngs().size()) << "the stale PNG is gone, the fresh one stays";
}

// The cases change the file's time, remove the PNG the index refers to, give another version
// number, give the right version as text, or cut the index off in the middle. Each has to lead to
// a new extraction, never to a failed request.
INSTANTIATE_TEST_SUITE_P(
    Stale, PreviewCacheInvalidation,
    ::testing::Values(
        Invalidation{"touched", [](PreviewCache&, const QString& file) { SetModified(file, 1700000100); }},
        Invalidation{"pngDeleted",
                     [](PreviewCache& test, const QString&) {
                         for (const QString& png : QDir(test.folder).entryList({"*.png"}))
                             QFile::remove(test.folder + "/" + png);
                     }},
        Invalidation{"version1",
                     [](PreviewCache& test, const QString&) {
                         QJsonObject root = test.ReadIndex();
                         root["CacheVersion"] = 1;
                         test.WriteIndex(root);
                     }},
        Invalidation{"versionText",
                     [](PreviewCache& test, const QString&) {
                         QJsonObject root = test.ReadIndex();
                         root["CacheVersion"] = "2";
                         test.WriteIndex(root);
                     }},
        Invalidation{"brokenJson", [](PreviewCache& test, const QString&) { test.WriteIndex(QByteArray("{\"Cache")); }}),
    [](const ::testing::TestParamInfo<Invalidation>& info) { return std::string(info.param.name); });

// An index can be edited by anyone who can write the cache folder; the files it names outside the
// cache's own "{uuid}.png" files are neither read as previews nor deleted.
TEST_F(PreviewCache, IndexNamingOtherFilesLeavesThemIntact)
{
    QDir().mkpath(folder + "/sub");
    // toString() keeps the braces, so this name has the form of the cache's own files and only its
    // subfolder sets it apart.
    const QString uuidName = QUuid::createUuid().toString() + ".png";
    // Four kinds of foreign file: one elsewhere, one that starts with the folder's path but leaves
    // it by "..", one in a subfolder, and one in the folder itself under an ordinary name.
    // Checking only the start of the path would let the second and third through.
    const QStringList victims{Home() + "/precious.png", folder + "/../precious2.png", folder + "/sub/" + uuidName,
                              folder + "/notes.png"};
    QJsonArray items;
    for (const QString& victim : victims)
    {
        ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(victim));
        // A stale entry (wrong time) would have its preview deleted; a current one would be read.
        items.append(QJsonObject{{"filePath", video}, {"lastModifiedDate", "1"}, {"duration", "5"},
                                 {"previewImagePath", victim}});
        // This entry carries the right path and time, so the preview path is the only reason to
        // refuse it.
        items.append(QJsonObject{{"filePath", video},
                                 {"lastModifiedDate", QString::number(QFileInfo(video).lastModified().toMSecsSinceEpoch())},
                                 {"duration", "5"},
                                 {"previewImagePath", victim}});
    }
    WriteIndex(QJsonObject{{"CacheVersion", 2}, {"items", items}});

    ProgramRun run(folder);
    const Answer answer = run.Request(video);
    EXPECT_FALSE(answer.beforeReturn) << "a foreign file is never taken as a preview";
    // The entries claim a duration of 5 and the recording lasts about 2000000 microseconds, so 5
    // would mean that an entry had been believed.
    EXPECT_NE(5, answer.durationUs);
    run.End();
    for (const QString& victim : victims)
        EXPECT_TRUE(QFileInfo::exists(victim)) << victim.toStdString();
}

TEST_F(PreviewCache, WrongVersionRemovesOnlyIndexAndOwnPreviews)
{
    QDir().mkpath(folder + "/keep");
    // Lies directly in the folder under a braced uuid, so it counts as the cache's own. The
    // foreign files each differ in one respect: the extension, the name or the subfolder.
    const QString ownPreview = folder + "/" + QUuid::createUuid().toString() + ".png";
    const QStringList foreign{folder + "/notes.txt", folder + "/photo.png", folder + "/keep/" +
                                                                                QUuid::createUuid().toString() + ".png"};
    const QStringList all = QStringList(foreign) << ownPreview;
    // The format is given explicitly because it cannot be derived from the .txt name.
    for (const QString& path : all)
        ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(path, "PNG"));
    WriteIndex(QJsonObject{{"CacheVersion", 1}, {"items", QJsonArray()}});

    // No request is made: the constructor alone has to find the wrong version and clear the
    // folder.
    MediaSourcePreviewLoaderCacheWrapper wrapper(folder);
    EXPECT_FALSE(QFileInfo::exists(Index()));
    EXPECT_FALSE(QFileInfo::exists(ownPreview));
    for (const QString& path : foreign)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(PreviewCache, InterruptDropsQueuedRequestsWhichGoOutAgainLater)
{
    // The recordings are made before the wrapper exists, so the time ffmpeg takes does not fall
    // between the requests.
    const QStringList files{Recording("a.mp4", 1), Recording("b.mp4", 1), Recording("c.mp4", 1)};
    MediaSourcePreviewLoaderCacheWrapper wrapper(folder);
    QSignalSpy loaded(&wrapper, &MediaSourcePreviewLoaderCacheWrapper::MediaSourcePreviewLoaded);
    for (const QString& file : files)
        wrapper.AddLoadPreviewTask(file, PREVIEW_SIZE);
    wrapper.Interrupt();
    // One second lets an extraction that was already running deliver its result, and would also
    // reveal queued ones that were not dropped.
    QTest::qWait(1000);
    EXPECT_LE(loaded.size(), 1) << "at most the running extraction reports";
    loaded.clear();
    wrapper.AddLoadPreviewTask(files.last(), PREVIEW_SIZE);
    // wait() looks for a signal that arrives from now on, so the dropped file has to be extracted
    // again. Had the wrapper still held it as pending, nothing would come.
    EXPECT_TRUE(loaded.wait(10000));
}

// The extractor's preview bytes are copied into an image only when its size fits them.
struct PreviewBytes
{
    const char* name;
    qint64 width, height, lineSize, bytes;
    bool valid;
};

class PreviewImageFromBytes : public ::testing::TestWithParam<PreviewBytes>
{
};

TEST_P(PreviewImageFromBytes, ChecksLineSizeTimesHeight)
{
    using Korvel::ClientAPI::MediaSourceInfo;
    const PreviewBytes& c = GetParam();
    Korvel::Core::Property format;
    std::string data(static_cast<std::size_t>(c.bytes), '\0');
    // The bound keeps the last write inside a buffer that does not end on a whole pixel: with
    // 14399 bytes the last pixel painted starts at 14392.
    for (std::size_t i = 0; i + 3 < data.size(); i += 4)
        data[i] = '\xff', data[i + 3] = '\xff'; // opaque red
    format.SetChildT(MediaSourceInfo::PREVIEW_DATA, data);
    format.SetChildT(MediaSourceInfo::PREVIEW_WIDTH, c.width);
    format.SetChildT(MediaSourceInfo::PREVIEW_HEIGHT, c.height);
    format.SetChildT(MediaSourceInfo::PREVIEW_LINESIZE, c.lineSize);
    const QImage image = Korvel::Rv::Module::Editing::PreviewImageFromSourceFormat(format);
    // Asserted, so the size and pixel are read only when the validity is as expected.
    ASSERT_EQ(c.valid, !image.isNull());
    if (c.valid)
    {
        EXPECT_EQ(QSize(int(c.width), int(c.height)), image.size());
        // The last pixel lies furthest into the buffer. For 79 by 45 with lines of 320 bytes it
        // starts at 44 * 320 + 78 * 4 = 14392.
        EXPECT_EQ(qRgba(255, 0, 0, 255), image.pixel(int(c.width) - 1, int(c.height) - 1));
    }
}

// A pixel takes 4 bytes, so 80 pixels need lines of 320 bytes and 45 lines need 14400. 79 pixels
// need only 316 and leave 4 bytes of padding, which is allowed; 316 bytes for 80 pixels is too
// short. A line size of 2^40 turns into 0 when cut to 32 bits, so it has to be checked at full
// width.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewImageFromBytes,
                         ::testing::Values(PreviewBytes{"exact", 80, 45, 320, 320 * 45, true},
                                           PreviewBytes{"paddedLines", 79, 45, 320, 320 * 45, true},
                                           PreviewBytes{"oneByteShort", 80, 45, 320, 320 * 45 - 1, false},
                                           PreviewBytes{"lineShorterThanPixels", 80, 45, 316, 320 * 45, false},
                                           PreviewBytes{"noHeight", 80, 0, 320, 320, false},
                                           PreviewBytes{"negativeLine", 80, 45, -320, 320 * 45, false},
                                           PreviewBytes{"overflowingLine", 80, 45, (qint64(1) << 40), 320 * 45, false}),
                         [](const ::testing::TestParamInfo<PreviewBytes>& info) { return std::string(info.param.name); });
}
