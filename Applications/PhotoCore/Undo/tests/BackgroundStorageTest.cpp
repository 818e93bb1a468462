// The background store: one entry per path, the previous background swapped out and read back,
// unreadable files, and a stored document read back without loading the image again.

#include "TestImageFiles.h"
#include "UndoStorageTestSupport.h"

#include <Korvel/PhotoCore/BackgroundStorage.h>
#include <Korvel/PhotoCore/FrameStorage.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoUtil/ImageLoader.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;
using namespace Korvel::PhotoCore;
using namespace UndoStorageTest;

class BackgroundStorageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        PhotoUtil::Testing::InitializeMediaCore();
    }

    // A PNG of one colour.
    ioPath Picture(const QString& name, QColor color, int width = 12, int height = 8) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        const QString path = m_dir.filePath(name);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(image.save(path, "PNG"));
        return ioPath(path.toStdString());
    }

    // Declared before the store, so the store is destroyed first, while its folder still exists.
    QTemporaryDir m_dir;
    FrameStorage m_store{ioPath(m_dir.path().toStdString() + "/swap"), Names()};
};

TEST_F(BackgroundStorageTest, OnePathIsOneEntryAndTheBackgroundLeftIsSwappedOutAndReadBack)
{
    BackgroundStorage backgrounds(&m_store);
    EXPECT_EQ(backgrounds.GetLastActiveFrameIndex(), NO_INDEX);
    const ioPath red = Picture("red.png", Qt::red);
    const ioPath blue = Picture("blue.png", Qt::blue);

    const FramePtr first = backgrounds.Get(red);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetPixelFormat(), PIX_FMT_BGR24);
    EXPECT_EQ(first->GetFrameInfo().width, 12u);
    // Pointer equality: the second request gives the very same frame, and the store gains no
    // entry.
    EXPECT_EQ(backgrounds.Get(red), first);
    EXPECT_EQ(m_store.GetCount(), 1u);
    // Copied out now, to be compared after the frame has gone to a file and come back.
    const std::string redBytes = Bytes(first);

    // It takes index 1, so blue lands at 2; the background store has to remember store indexes,
    // not its own count.
    m_store.AddFrame(BlankMask(4, 4)); // a frame of another owner between the two backgrounds
    const FramePtr second = backgrounds.Get(blue);
    EXPECT_EQ(m_store.GetCount(), 3u);
    EXPECT_EQ(backgrounds.GetLastActiveFrameIndex(), 2u);
    // Files are written on another thread, so looking for them before this would race.
    m_store.WaitForSwap();
    EXPECT_TRUE(m_store.HasFile(0));
    EXPECT_FALSE(m_store.HasFile(2));

    // Going back to red makes blue the background left behind, so now blue gets a file.
    const FramePtr again = backgrounds.Get(red);
    EXPECT_EQ(Bytes(again), redBytes);
    m_store.WaitForSwap();
    EXPECT_TRUE(m_store.HasFile(2));
    EXPECT_EQ(Bytes(backgrounds.Get(blue)), Bytes(second));
}

TEST_F(BackgroundStorageTest, AFileThatCannotBeReadAddsNothing)
{
    BackgroundStorage backgrounds(&m_store);
    QFile broken(m_dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // Both a file with the wrong content and a missing one must throw before a frame is added,
    // which the count of 0 confirms.
    EXPECT_THROW(backgrounds.Get(ioPath(broken.fileName().toStdString())), PhotoUtil::ImageLoaderException);
    EXPECT_THROW(backgrounds.Get(ioPath(m_dir.filePath("missing.png").toStdString())), PhotoUtil::ImageLoaderException);
    EXPECT_EQ(m_store.GetCount(), 0u);
    EXPECT_EQ(backgrounds.GetLastActiveFrameIndex(), NO_INDEX);
}

TEST_F(BackgroundStorageTest, AStoredDocumentGivesTheStoredFrameAndBadEntriesAreRefused)
{
    const ioPath green = Picture("green.png", Qt::green);
    Core::Property root("root");
    std::string greenBytes;
    {
        BackgroundStorage backgrounds(&m_store);
        greenBytes = Bytes(backgrounds.Get(green));
        // The store of backgrounds ends with this block, but m_store lives on and still holds
        // frame 0, to which the stored entry refers.
        backgrounds.Serialize(PhotoUtil::SerializerProperty::Create(root));
    }
    // With the image gone, Get can succeed only through the stored frame.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(green.utf8string())));

    BackgroundStorage read(&m_store);
    read.Deserialize(PhotoUtil::SerializerProperty::Create(root));
    EXPECT_EQ(read.GetLastActiveFrameIndex(), 0u);
    EXPECT_EQ(Bytes(read.Get(green)), greenBytes);

    // The same path again, and a frame the store does not hold.
    EXPECT_THROW(read.Deserialize(PhotoUtil::SerializerProperty::Create(root)), PhotoCoreException);
    Core::Property stray("root");
    auto items = PhotoUtil::SerializerProperty::Create(stray)->SetCollection("Items");
    const auto element = items->AddItem();
    element->Set("Path", std::string("/elsewhere.png"));
    // Index 9 lies beyond the few frames m_store holds, so the entry must be refused and leave
    // nothing behind.
    element->Set("Index", 9LL);
    BackgroundStorage other(&m_store);
    EXPECT_THROW(other.Deserialize(PhotoUtil::SerializerProperty::Create(stray)), PhotoCoreException);
    EXPECT_EQ(other.GetLastActiveFrameIndex(), NO_INDEX);
}
}
