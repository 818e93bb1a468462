#include "PieceReadAhead.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Korvel::Social::PieceReadAhead;

const int FILE_BYTES = 64 * 1024;

// Byte i of the file is i % 251, so that a piece from the wrong place shows.
QByteArray Content()
{
    QByteArray bytes(FILE_BYTES, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

// Every read started has ended and its answer has been delivered on this thread.
void Settle()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class PieceReadAheadTest : public ::testing::Test
{
protected:
    PieceReadAheadTest() : path(folder.path() + "/clip.mp4")
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }

    // What the Takes delivered, in order.
    struct Deliveries
    {
        QList<std::optional<QByteArray>> pieces;
        PieceReadAhead::Delivery Add()
        {
            return [this](std::optional<QByteArray> bytes) { pieces << std::move(bytes); };
        }
    };

    QTemporaryDir folder;
    const QByteArray content = Content();
    const QString path;
    QObject receiver;
};

TEST_F(PieceReadAheadTest, APieceReadAheadIsHandedOverAtOnceAndOnlyOnce)
{
    PieceReadAhead file(path, receiver);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), FILE_BYTES);
    file.ReadAhead(4096, 8192);
    Settle();
    Deliveries got;
    file.Take(4096, 8192, got.Add());
    ASSERT_EQ(got.pieces.size(), 1);
    EXPECT_EQ(got.pieces[0], content.mid(4096, 8192));

    // Asked for again (the service did not take it): read again, whole.
    file.Take(4096, 8192, got.Add());
    EXPECT_EQ(got.pieces.size(), 1);
    Settle();
    ASSERT_EQ(got.pieces.size(), 2);
    EXPECT_EQ(got.pieces[1], content.mid(4096, 8192));
}

// The piece asked for is the one read ahead but its read has not ended; or it starts elsewhere
// (the service held less than was sent) or is shorter: one delivery each, of the bytes asked for,
// also when the same piece is asked for again.
TEST_F(PieceReadAheadTest, EachTakeGetsTheBytesItAskedForOnce)
{
    struct Case
    {
        const char* name;
        qint64 offset;
        qint64 length;
    };
    for (const Case& item : {Case{"the piece being read", 8192, 8192}, Case{"another offset", 6000, 8192},
                             Case{"a shorter piece", 8192, 100}})
    {
        PieceReadAhead file(path, receiver);
        file.ReadAhead(8192, 8192);
        Deliveries got;
        file.Take(item.offset, item.length, got.Add());
        Settle();
        file.Take(item.offset, item.length, got.Add());
        Settle();
        ASSERT_EQ(got.pieces.size(), 2) << item.name;
        EXPECT_EQ(got.pieces[0], content.mid(int(item.offset), int(item.length))) << item.name;
        EXPECT_EQ(got.pieces[1], got.pieces[0]) << item.name;
    }
}

TEST_F(PieceReadAheadTest, APieceBeyondTheEndOfTheFileGivesNothing)
{
    PieceReadAhead file(path, receiver);
    file.ReadAhead(FILE_BYTES - 100, 200);
    Settle();
    Deliveries got;
    file.Take(FILE_BYTES - 100, 200, got.Add());
    file.Take(FILE_BYTES - 100, 200, got.Add());
    Settle();
    ASSERT_EQ(got.pieces.size(), 2);
    EXPECT_FALSE(got.pieces[0].has_value());
    EXPECT_FALSE(got.pieces[1].has_value());
}

// The upload finishes or is stopped while a read runs: nothing is delivered after that.
TEST_F(PieceReadAheadTest, NothingIsDeliveredOnceTheReadAheadOrItsReceiverIsGone)
{
    Deliveries got;
    auto file = std::make_unique<PieceReadAhead>(path, receiver);
    file->Take(0, 8192, got.Add());
    file.reset();
    Settle();
    EXPECT_TRUE(got.pieces.isEmpty());

    auto gone = std::make_unique<QObject>();
    PieceReadAhead orphan(path, *gone);
    orphan.Take(0, 8192, got.Add());
    gone.reset();
    Settle();
    EXPECT_TRUE(got.pieces.isEmpty());
}
}
