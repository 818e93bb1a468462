// The image loader: every format of the table decoded and named, frames given by the caller,
// failures as ImageLoaderException, the file checks, pattern characters and the converter.

#include <Korvel/PhotoUtil/FormatHelper.h>
#include <Korvel/PhotoUtil/ImageLoader.h>

#include "LoaderInput.h"
#include "TestImageFiles.h"
#include "WarningLines.h"

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Util/ImageUtils.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Korvel;
using namespace Korvel::PhotoUtil;
using Korvel::PhotoUtil::Testing::MakeImageWithFfmpeg;

namespace
{
class ImageLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Testing::InitializeMediaCore();
        // A failed assertion in SetUp keeps the test body from running, so no test works with an
        // invalid folder.
        ASSERT_TRUE(m_folder.isValid());
    }

    std::string Path(const QString& name) const { return m_folder.filePath(name).toStdString(); }

    ImageLoader::Frame Load(const std::string& path, ImageLoader::FormatCodec& codec,
                            const Proc::SettingsColorspaceConverter& converter = {}) const
    {
        // The loader keeps a reference to the timer, so the timer is declared first and outlives
        // it. The returned frame is reference counted and survives both.
        Core::PerformanceTimer timer;
        ImageLoader loader(timer, converter);
        return loader.LoadFrame(nullptr, ioPath(path), codec, nullptr);
    }

    // The description of the exception LoadFrame throws, or "" when it returns.
    std::string Failure(const std::string& path) const
    {
        // Only ImageLoaderException is caught. Any other type escapes and fails the test, which
        // checks that LoadFrame lets no other exception through.
        try
        {
            ImageLoader::FormatCodec codec;
            Load(path, codec);
        }
        catch (const ImageLoaderException& error)
        {
            return GetDescription(error);
        }
        return std::string();
    }

    QTemporaryDir m_folder;
};
} // namespace

TEST_F(ImageLoaderTest, EveryWritableFormatAndGifWebpJpeg2000DecodeWithTheirCodec)
{
    for (const auto& [name, record] : FormatHelper::s_imageFormats)
    {
        // These three are tested even when the table marks them read-only; other read-only formats
        // are skipped.
        const bool extra = name == FormatHelper::FORMAT_GIF || name == FormatHelper::FORMAT_WEBP
                           || name == FormatHelper::FORMAT_JPEG2000;
        if (record.readOnly && !extra)
            continue;
        const std::string path = Path(QString("sample.%1").arg(QString::fromStdString(record.extensions.front())));
        // The sides are odd and unequal, so swapped sides or rounding to even numbers would show.
        ASSERT_TRUE(MakeImageWithFfmpeg(QString::fromStdString(path), 33, 17)) << name;
        ImageLoader::FormatCodec codec;
        const auto frame = Load(path, codec);
        ASSERT_TRUE(frame) << name;
        EXPECT_EQ(frame->GetFrameInfo().width, 33u) << name;
        EXPECT_EQ(frame->GetFrameInfo().height, 17u) << name;
        ASSERT_TRUE(codec) << name;
        EXPECT_EQ(codec->GetCodecId(), record.codec) << name;
    }
}

TEST_F(ImageLoaderTest, GivenFrameIsDescribedAndNamedByTheExtensionOnly)
{
    // The pixel aspect of 2:3 is unusual on purpose of the check below: it must reach the codec
    // description unchanged.
    const auto given = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{12, 8, 2, 3});
    Core::PerformanceTimer timer;
    ImageLoader loader(timer, Proc::SettingsColorspaceConverter());
    // None of these files exists, so a loader that touched the disk would throw. The first name
    // also shows that an upper-case extension is recognised.
    const std::pair<const char*, std::string> cases[] = {
        {"never-read.PNG", Conf::IFormatCodecVideo::CODEC_ID_PNG},
        {"never-read.unknown", Conf::IFormatCodec::CODEC_ID_NONE},
        {"no-extension", Conf::IFormatCodec::CODEC_ID_NONE},
    };
    for (const auto& [name, codecId] : cases)
    {
        ImageLoader::FormatCodec codec;
        // Compares pointers: without a converter the very same frame object comes back, not a
        // copy.
        EXPECT_EQ(loader.LoadFrame(given, ioPath(Path(name)), codec, nullptr), given) << name;
        ASSERT_TRUE(codec);
        EXPECT_EQ(codec->GetCodecId(), codecId) << name;
        EXPECT_EQ(codec->GetFrameInfo(), (Conf::FrameInfo{12, 8, 2, 3})) << name;
    }
}

TEST_F(ImageLoaderTest, UnreadableInputsThrowCannotLoadFrameWithThePath)
{
    const std::string truncated = Path("truncated.png");
    const std::string text = Path("text.png");
    const std::string fifo = Path("fifo.png");
    const std::string sparse = Path("huge.png");
    const std::string header = Path("declared-huge.png");
    ASSERT_TRUE(Testing::TransparentSample().save(QString::fromStdString(truncated), "PNG"));
    // 60 bytes still hold the PNG signature and the header chunk, 33 bytes together, so the
    // declared size can be read and the failure has to come from the decoders.
    ASSERT_EQ(::truncate(truncated.c_str(), 60), 0);
    QFile textFile(QString::fromStdString(text));
    ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
    textFile.write("Just some words, not a picture.\n");
    textFile.close();
    // Opening a FIFO without a writer for reading would block, so a loader that opened it would
    // hang this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    QFile sparseFile(QString::fromStdString(sparse));
    ASSERT_TRUE(sparseFile.open(QIODevice::WriteOnly));
    // One byte over the limit. Growing the file by resize avoids writing 256 MB of data.
    ASSERT_TRUE(sparseFile.resize(qint64(ImageLoader::MAX_FILE_BYTES) + 1));
    sparseFile.close();
    ASSERT_TRUE(MakeImageWithFfmpeg(QString::fromStdString(header), 8, 8));
    {
        // the same PNG claiming 20000 x 20000 pixels in its header (CRC not fixed: the size check
        // must come before any decoder trusts the header)
        QFile png(QString::fromStdString(header));
        ASSERT_TRUE(png.open(QIODevice::ReadWrite));
        // Width and height follow the 8-byte signature, the 4-byte chunk length and the 4-byte
        // chunk type. The product of 400000000 pixels is above the limit of 268435456, while the
        // file itself stays tiny.
        png.seek(16);
        png.write(QByteArray::fromHex("00004e2000004e20"));
    }

    // The message is the same for every cause. The folder and /dev/zero are refused as not being
    // regular files; reading the latter would never end.
    for (const std::string& path : {Path("missing.png"), truncated, text, fifo, sparse, m_folder.path().toStdString(),
                                    std::string("/dev/zero")})
        EXPECT_EQ(Failure(path), "Cannot load frame from \"" + path + "\"");
    const std::string headerFailure = Failure(header);
    EXPECT_EQ(headerFailure, "Cannot load frame from \"" + header + "\"");
}

TEST_F(ImageLoaderTest, PatternCharactersNeverReadAnotherFile)
{
    // "img%d.png" and "img*.png" must be those files, never img1.png (FFmpeg's sequence and glob
    // readers would pick it).
    ASSERT_TRUE(MakeImageWithFfmpeg(m_folder.filePath("img1.png"), 40, 30));
    // The decoys are 40 x 30 and the wanted files 11 x 7, so the width tells which one was read. A
    // number pattern could match 0 as well as 1, hence two of them.
    ASSERT_TRUE(MakeImageWithFfmpeg(m_folder.filePath("img0.png"), 40, 30));
    // A pattern in a folder name is covered too: "shots%d/img.png" must not lead to
    // "shots1/img.png".
    ASSERT_TRUE(QDir(m_folder.path()).mkpath("shots1"));
    ASSERT_TRUE(QDir(m_folder.path()).mkpath("shots%d"));
    ASSERT_TRUE(MakeImageWithFfmpeg(m_folder.filePath("shots1/img.png"), 40, 30));
    for (const QString& name : {QString("img%d.png"), QString("img*.png"), QString("img%01d.png"), QString("shots%d/img.png")})
    {
        // The picture is written under a plain name and then renamed, because ffmpeg would also
        // interpret a pattern in its output name.
        ASSERT_TRUE(MakeImageWithFfmpeg(m_folder.filePath("source.png"), 11, 7));
        ASSERT_TRUE(QFile::rename(m_folder.filePath("source.png"), m_folder.filePath(name)));
        // Made anew for each name and only after the file is ready, so the count below belongs to
        // this one load.
        Testing::WarningLines warnings;
        ImageLoader::FormatCodec codec;
        const auto frame = Load(Path(name), codec);
        ASSERT_TRUE(frame) << name.toStdString();
        EXPECT_EQ(frame->GetFrameInfo().width, 11u) << name.toStdString();
        EXPECT_EQ(codec->GetCodecId(), Conf::IFormatCodecVideo::CODEC_ID_PNG);
        // only the stream reader declined, with one line; the effect reader read the file
        EXPECT_EQ(warnings.Lines().size(), 1u) << name.toStdString();
    }
}

TEST_F(ImageLoaderTest, ConverterKeepsTransparency)
{
    const QImage sample = Testing::TransparentSample();
    const std::string path = Path("transparent.png");
    ASSERT_TRUE(sample.save(QString::fromStdString(path), "PNG"));

    ImageLoader::FormatCodec codec;
    // With both formats on offer, a picture with transparency has to come out in the one that has
    // an alpha channel.
    const auto frame = Load(path, codec, Proc::SettingsColorspaceConverter({PIX_FMT_BGR24, PIX_FMT_BGRA}, true));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetPixelFormat(), PIX_FMT_BGRA);
    // QImage compares the format along with the pixels, so the result is converted to ARGB32
    // first.
    EXPECT_EQ(Util::ImageUtils().FrameToImage(frame).convertToFormat(QImage::Format_ARGB32), sample);

    // With BGR24 as the only target the alpha channel has to go, and the load still succeeds.
    const auto flat = Load(path, codec, Proc::SettingsColorspaceConverter({PIX_FMT_BGR24}, false));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->GetPixelFormat(), PIX_FMT_BGR24);
}

TEST_F(ImageLoaderTest, DeclaredPictureSizeIsCheckedBeforeAnyDecoder)
{
    const std::string path = Path("sample.png");
    ASSERT_TRUE(MakeImageWithFfmpeg(QString::fromStdString(path), 33, 17));
    // 33 x 17 is 561 pixels: a limit of 561 accepts the picture and 560 refuses it, so the limit
    // itself is still allowed.
    EXPECT_NO_THROW(Details::CheckDeclaredPictureSize(ioPath(path), 33 * 17));
    EXPECT_THROW(Details::CheckDeclaredPictureSize(ioPath(path), 33 * 17 - 1), PhotoUtilException);
    EXPECT_FALSE(Details::HasSequencePattern(ioPath("/plain/name.png")));
    EXPECT_TRUE(Details::HasSequencePattern(ioPath("/plain/a[1].png")));
    EXPECT_TRUE(Details::HasSequencePattern(ioPath("/shots%d/plain.png"))); // folders are expanded too
}
