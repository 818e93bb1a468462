// The clipboard between this program and a peer program, two clients of the same X server:
// pictures both ways, scene bytes with zeros, the order of preference of the shapes and the
// empty clipboard.

#include <Korvel/PhotoUtil/Clipboard.h>

#include "TestImageFiles.h"
#include "WarningLines.h"

#include <Lumetra/Testing/ClipboardPeer.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace Korvel;
using namespace Korvel::PhotoUtil;
namespace Testing = Korvel::PhotoUtil::Testing;

namespace
{
// Upper limit in milliseconds for one WaitUntil call; a condition that holds sooner ends the wait
// at once.
constexpr int WAIT_MS = 10000;

// Runs the event loop until `done` holds or the wait ends; the result of the last check.
bool WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the clock, so one that already holds succeeds without
    // running any events.
    while (!done())
    {
        if (timer.elapsed() > WAIT_MS)
            return false;
        // Clipboard changes arrive as events, so sleeping here instead would keep the condition
        // from ever coming true. The call handles pending events for at most 20 ms, then the
        // condition is checked again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool ClipboardHasFormat(const QString& mime)
{
    // The clipboard may have no data object at all, hence the null check before the format is
    // asked for.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data && data->hasFormat(mime);
}

using Peer = Lumetra::Testing::ClipboardPeer;

// Keeps what the clipboard functions report, one list for each callback, so a test can check the
// values, their number and that the other callbacks stayed silent.
class RecordingUser : public IClipboardUser
{
public:
    void OnClipboardDataKind(ClipboardDataKind kind) override { kinds.push_back(kind); }
    void OnClipboardImage(const QPixmap& image) override { images.push_back(image); }
    void OnClipboardSceneItems(const std::string& items) override { scenes.push_back(items); }

    std::vector<ClipboardDataKind> kinds;
    std::vector<QPixmap> images;
    std::vector<std::string> scenes;
};

// The transparent sample with one pixel, (4, 3), set to the colour. Pictures made with two colours
// differ in that pixel alone, which is enough for the comparisons below to tell them apart.
QImage Solid(QRgb colour)
{
    QImage image = Testing::TransparentSample();
    image.setPixel(4, 3, colour);
    return image;
}

QImage AsArgb(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage ThroughPixmap(const QImage& image)
{
    return AsArgb(QPixmap::fromImage(image));
}

// The explicit length keeps the inner zeros, at which a plain C string would end. It counts the 25
// characters written plus the literal's closing zero, so the data also ends with a zero byte. The
// byte 0xff is not valid UTF-8, so a detour through text would change the data.
const std::string SCENE_BYTES("scene\0items\0\0with zeros\xff\x01", 26);

class ClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Testing::InitializeMediaCore();
        // A fatal failure in SetUp keeps the test body from running without a folder for its
        // files.
        ASSERT_TRUE(m_folder.isValid());
    }

    QString SavePng(const QString& name, const QImage& image)
    {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // The file is closed when the function returns, so a peer started afterwards finds all the
    // bytes on disk.
    QString SaveBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A peer owning the clipboard with these formats, seen by this program.
    std::unique_ptr<Peer> Offer(const QStringList& items, const QString& expectedFormat)
    {
        // The caller has to hold the returned peer while it reads the clipboard: under X the owner
        // of a selection serves its data, so the offer ends with the peer.
        auto peer = std::make_unique<Peer>(QStringList{"offer"} + items);
        EXPECT_TRUE(peer->WaitForLine("ready"));
        // The peer being ready does not mean this program has noticed the new owner; that takes
        // events, which WaitUntil runs. A timeout marks the test as failed but still returns the
        // peer.
        EXPECT_TRUE(WaitUntil([&] { return ClipboardHasFormat(expectedFormat); })) << expectedFormat.toStdString();
        return peer;
    }

    // What the peer reads from this program's clipboard under `mime`.
    QByteArray PeerReads(const QString& mime)
    {
        const QString out = m_folder.filePath("peer-read.bin");
        // Removes the result of an earlier read, which would otherwise pass for the answer if this
        // peer wrote nothing.
        QFile::remove(out);
        {
            // The inner block ends the peer before its output file is opened.
            Peer peer({"read", mime, out});
            EXPECT_TRUE(peer.WaitForLine("done")) << mime.toStdString();
        }
        QFile file(out);
        // A missing file gives an empty array, which then fails the caller's comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    Util::ImageUtils m_utils;
};
} // namespace

TEST_F(ClipboardTest, PngCopiedByThePeerIsReadWithTheSamePixels)
{
    int changes = 0;
    // Subscribed before the peer makes its offer, so the change cannot slip by unseen.
    const QMetaObject::Connection connection = SubscribeOnClipboardDataChanged([&] { ++changes; });
    const QImage sample = Testing::TransparentSample();
    const auto peer = Offer({"image/png=" + SavePng("sample.png", sample)}, "image/png");
    EXPECT_TRUE(WaitUntil([&] { return changes > 0; }));
    // The handler refers to a local counter, so it is disconnected before that counter goes out of
    // scope.
    QObject::disconnect(connection);

    RecordingUser user;
    CheckClipboardHasData(user);
    // CheckClipboardHasData reports only the kind of data; the picture itself comes with
    // GetClipboardData.
    EXPECT_EQ(user.kinds, std::vector<ClipboardDataKind>{ClipboardDataKind::Image});
    GetClipboardData(user, m_utils);
    // Has to be fatal, since front() on an empty vector is undefined.
    ASSERT_EQ(user.images.size(), 1u);
    EXPECT_TRUE(user.scenes.empty());
    EXPECT_EQ(AsArgb(user.images.front()), ThroughPixmap(sample));
}

TEST_F(ClipboardTest, CopiedPixmapReachesThePeerAsPng)
{
    const QImage sample = Testing::TransparentSample();
    RecordingUser user;
    CopyToClipboard(user, QPixmap::fromImage(sample));
    const QImage received = QImage::fromData(PeerReads("image/png"), "PNG");
    ASSERT_FALSE(received.isNull());
    EXPECT_EQ(received.convertToFormat(QImage::Format_ARGB32), ThroughPixmap(sample));

    // a null pixmap leaves the clipboard as it is
    const QMimeData* before = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    CopyToClipboard(user, QPixmap());
    // The same data object as before shows that the null pixmap did not replace the clipboard
    // content.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard), before);
    EXPECT_TRUE(before && before->hasImage());
}

TEST_F(ClipboardTest, SceneBytesWithZerosCrossBothWays)
{
    RecordingUser user;
    CopyToClipboard(user, SCENE_BYTES);
    const QByteArray read = PeerReads(MIME_TYPE_SCENE_ITEMS);
    // Built from pointer and size, because the pointer alone would stop at the first zero byte.
    EXPECT_EQ(std::string(read.constData(), read.size()), SCENE_BYTES);

    const QString sceneFile = SaveBytes("scene.bin", QByteArray(SCENE_BYTES.data(), int(SCENE_BYTES.size())));
    const auto peer = Offer({MIME_TYPE_SCENE_ITEMS + "=" + sceneFile}, MIME_TYPE_SCENE_ITEMS);
    CheckClipboardHasData(user);
    GetClipboardData(user, m_utils);
    EXPECT_EQ(user.kinds, std::vector<ClipboardDataKind>{ClipboardDataKind::SceneItems});
    EXPECT_EQ(user.scenes, std::vector<std::string>{SCENE_BYTES});
    EXPECT_TRUE(user.images.empty());
}

TEST_F(ClipboardTest, SceneItemsWinOverAnImage)
{
    const QString sceneFile = SaveBytes("scene.bin", QByteArray(SCENE_BYTES.data(), int(SCENE_BYTES.size())));
    // Both shapes are on offer at once, and the user must hear of the scene items alone: one kind,
    // one scene and no image.
    const auto peer = Offer({MIME_TYPE_SCENE_ITEMS + "=" + sceneFile,
                             "image/png=" + SavePng("sample.png", Testing::TransparentSample())},
                            MIME_TYPE_SCENE_ITEMS);
    RecordingUser user;
    CheckClipboardHasData(user);
    GetClipboardData(user, m_utils);
    EXPECT_EQ(user.kinds, std::vector<ClipboardDataKind>{ClipboardDataKind::SceneItems});
    EXPECT_EQ(user.scenes, std::vector<std::string>{SCENE_BYTES});
    EXPECT_TRUE(user.images.empty());
}

TEST_F(ClipboardTest, PngFlavourWinsOverAnImageFileUrl)
{
    const QImage red = Solid(qRgb(255, 0, 0));
    const QImage blue = Solid(qRgb(0, 0, 255));
    const QString file = SavePng("blue.png", blue);
    // The PNG data is red and the file behind the URL is blue, so the pixel colour tells which
    // source was used.
    const auto peer =
        Offer({"image/png=" + SavePng("red.png", red), "urls=" + QUrl::fromLocalFile(file).toString()}, "image/png");
    RecordingUser user;
    GetClipboardData(user, m_utils);
    ASSERT_EQ(user.images.size(), 1u);
    EXPECT_EQ(AsArgb(user.images.front()), ThroughPixmap(red));
}

TEST_F(ClipboardTest, FirstLoadableUrlWinsAndLaterOnesAreNotOpened)
{
    const QString unreadable = SaveBytes("first.png", "not a picture");
    const QString later = SaveBytes("later.png", "not a picture either");
    const QImage blue = Solid(qRgb(0, 0, 255));
    const QString image = SavePng("blue.png", blue);
    // The order matters: a remote address, a text file name that this test never creates, a file
    // that is no picture, the good picture, and one more bad file after it.
    QStringList urls{"https://example.invalid/remote.png", QUrl::fromLocalFile(m_folder.filePath("notes.txt")).toString(),
                     QUrl::fromLocalFile(unreadable).toString(), QUrl::fromLocalFile(image).toString(),
                     QUrl::fromLocalFile(later).toString()};
    const auto peer = Offer({"urls=" + urls.join(',')}, "text/uri-list");

    RecordingUser user;
    CheckClipboardHasData(user);
    EXPECT_EQ(user.kinds, std::vector<ClipboardDataKind>{ClipboardDataKind::Image});
    // Starts after the kind check, so the lines collected belong to GetClipboardData.
    Testing::WarningLines warnings;
    GetClipboardData(user, m_utils);
    ASSERT_EQ(user.images.size(), 1u);
    EXPECT_EQ(AsArgb(user.images.front()), ThroughPixmap(blue));
    const auto lines = warnings.Lines();
    const auto mentions = [&](const QString& path) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("Cannot load frame from \"" + path.toStdString() + "\"") != std::string::npos;
        });
    };
    EXPECT_TRUE(mentions(unreadable));
    // The later file would cause a warning if it were loaded, as the unreadable one does, so the
    // missing warning shows that the search stopped at the blue picture.
    EXPECT_FALSE(mentions(later));
}

TEST_F(ClipboardTest, EmptyClipboardGivesNoneAndANullPixmap)
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    ASSERT_TRUE(WaitUntil([] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        // Both a missing data object and one without formats count as empty.
        return !data || data->formats().isEmpty();
    }));
    RecordingUser user;
    CheckClipboardHasData(user);
    GetClipboardData(user, m_utils);
    EXPECT_EQ(user.kinds, std::vector<ClipboardDataKind>{ClipboardDataKind::None});
    // The image callback is still made for an empty clipboard, once and with a null pixmap, so a
    // user must check for null.
    ASSERT_EQ(user.images.size(), 1u);
    EXPECT_TRUE(user.images.front().isNull());
}
