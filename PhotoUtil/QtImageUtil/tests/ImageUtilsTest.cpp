// The image utilities: QImage to frame for the formats that need conversion, files to frames and
// pixmaps with their failures, and encoded bytes to pixmaps.

#include <Korvel/PhotoUtil/ImageUtils.h>

#include "TestImageFiles.h"
#include "WarningLines.h"

#include <Korvel/Util/ImageUtils.h>

#include <QBuffer>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Korvel;
using Korvel::PhotoUtil::ImageUtils;
namespace Testing = Korvel::PhotoUtil::Testing;

namespace
{
// Brings the frame to ARGB32, because QImage equality also compares formats: the same pixels in
// two formats would count as different.
QImage FrameAsArgb(const ImageUtils::Frame& frame)
{
    return Util::ImageUtils().FrameToImage(frame).convertToFormat(QImage::Format_ARGB32);
}

// Draws in ARGB32 and converts only at the end, because setPixel on Mono and Indexed8 images takes
// a palette index, not a colour.
QImage Pattern(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Neighbouring pixels differ, so a shifted row or swapped channel shows up. Pixel (1, 2) gets
    // red 37, green 106, blue (1 ^ 2) * 9 = 27 and, as 1 + 2 divides by 3, alpha 90 instead of
    // 255.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(37 * x % 256, 53 * y % 256, (x ^ y) * 9 % 256, (x + y) % 3 ? 255 : 90));
    return image.convertToFormat(format);
}

bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The picture as a pixmap gives it back (pixmaps may store premultiplied pixels).
QImage ThroughPixmap(const QImage& image)
{
    return QPixmap::fromImage(image).toImage().convertToFormat(QImage::Format_ARGB32);
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

TEST(ImageUtilsTest, ImageToFrameKeepsThePixelsOfEveryKindOfImage)
{
    const QImage::Format formats[] = {QImage::Format_ARGB32,   QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_Mono,     QImage::Format_Indexed8,
                                      QImage::Format_RGB888,   QImage::Format_Grayscale8,
                                      QImage::Format_RGB16,    QImage::Format_RGBA8888};
    for (const QImage::Format format : formats)
    {
        // Odd widths make rows whose pixels do not fill the 32-bit aligned scan line: 7 pixels of
        // RGB888 take 21 bytes in a line of 24, and 33 pixels of Mono need one bit more than 32.
        for (const int width : {1, 7, 33})
        {
            const QImage image = Pattern(width, 5, format);
            const auto frame = ImageUtils::ImageToFrame(image);
            ASSERT_TRUE(frame) << "format " << format << " width " << width;
            // What a format such as Mono or RGB16 cannot hold was already lost in Pattern, so the
            // frame is compared with the converted image and has to match it exactly.
            EXPECT_EQ(FrameAsArgb(frame), image.convertToFormat(QImage::Format_ARGB32))
                << "format " << format << " width " << width;
        }
    }
    // A null image gives a null frame.
    EXPECT_FALSE(ImageUtils::ImageToFrame(QImage()));
}

TEST(ImageUtilsTest, LoadFrameKeepsTransparencyOfFilesNamedByPath)
{
    Testing::InitializeMediaCore();
    QTemporaryDir folder;
    const QString path = folder.filePath("transparent.png");
    const QImage sample = Testing::TransparentSample();
    ASSERT_TRUE(sample.save(path, "PNG"));
    const auto frame = ImageUtils::LoadFrame(path);
    ASSERT_TRUE(frame);
    // The alpha channel decides the frame format here: this picture comes as BGRA, the opaque one
    // below as BGR24.
    EXPECT_EQ(frame->GetPixelFormat(), PIX_FMT_BGRA);
    EXPECT_EQ(FrameAsArgb(frame), sample);
    // The expected picture makes the same trip through a pixmap, so rounding from premultiplied
    // alpha appears on both sides.
    EXPECT_EQ(ImageUtils::LoadPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32), ThroughPixmap(sample));

    // an opaque RGB picture comes as BGR24
    ASSERT_TRUE(Testing::MakeImageWithFfmpeg(folder.filePath("opaque.png"), 20, 10));
    const auto opaque = ImageUtils::LoadFrame(folder.filePath("opaque.png"));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->GetPixelFormat(), PIX_FMT_BGR24);
}

TEST(ImageUtilsTest, UnreadableFilesGiveNullWithTheLoadersWarning)
{
    Testing::InitializeMediaCore();
    QTemporaryDir folder;
    const QString truncated = folder.filePath("truncated.png");
    ASSERT_TRUE(Testing::TransparentSample().save(truncated, "PNG"));
    // The first 50 bytes still hold the PNG signature (8 bytes) and the header chunk (25 bytes),
    // so the file begins like a proper picture and breaks off after that.
    ASSERT_EQ(::truncate(truncated.toLocal8Bit().constData(), 50), 0);
    const QString text = folder.filePath("text.png");
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
    textFile.write("not a picture at all\n");
    // Closing flushes the text to disk before the loop below reads the file by its path.
    textFile.close();

    for (const QString& path : {folder.filePath("missing.png"), truncated, text})
    {
        // Created anew for each path and before the load, so that the warning is looked for among
        // lines of this round.
        Testing::WarningLines warnings;
        EXPECT_FALSE(ImageUtils::LoadFrame(path)) << path.toStdString();
        EXPECT_TRUE(Contains(warnings.Lines(), "Cannot load frame from \"" + path.toStdString() + "\""))
            << path.toStdString();
        // The pixmap loader reports the same failure through a null pixmap.
        EXPECT_TRUE(ImageUtils::LoadPixmap(path).isNull());
    }
}

TEST(ImageUtilsTest, LoadPixmapOfBytes)
{
    Testing::InitializeMediaCore();
    const QImage sample = Testing::TransparentSample();
    EXPECT_EQ(ImageUtils::LoadPixmap(Png(sample)).toImage().convertToFormat(QImage::Format_ARGB32), ThroughPixmap(sample));
    // Undecodable bytes and an empty array both end in a null pixmap.
    EXPECT_TRUE(ImageUtils::LoadPixmap(QByteArray("garbage bytes")).isNull());
    EXPECT_TRUE(ImageUtils::LoadPixmap(QByteArray()).isNull());
}
