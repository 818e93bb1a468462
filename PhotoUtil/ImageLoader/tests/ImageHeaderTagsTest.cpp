// The header tags of opened pictures: EXIF in JPEG (either byte order) and TIFF, the file's own
// density when EXIF tells none, damaged headers read only as far as they go, and the loader handing
// the tags to the metadata it is given.

#include <Korvel/PhotoUtil/ImageLoader.h>

#include "ExifFixtures.h"
#include "TestImageFiles.h"

#include <Korvel/Proc/ImageMetadataReader.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Korvel;
using namespace Korvel::PhotoUtil::Testing;
using Proc::ImageHeaderTags;

namespace
{
// Parses bytes in memory, so damaged headers can be tested without writing files.
ImageHeaderTags Read(const QByteArray& bytes)
{
    return Proc::ReadImageHeaderTags(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}

std::string Text(const std::optional<std::string>& value)
{
    // An absent tag gets a visible mark, so it cannot be confused with a tag that holds an empty
    // string.
    return value ? *value : "<none>";
}

// orientation|x|y|unit|compression
std::string Summary(const ImageHeaderTags& tags)
{
    return Text(tags.orientation) + "|" + Text(tags.xResolution) + "|" + Text(tags.yResolution) + "|"
           + Text(tags.resolutionUnit) + "|" + Text(tags.compression);
}

QImage Picture(int dotsPerInch = 0)
{
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // With 0 the image keeps Qt's default density.
    if (dotsPerInch > 0)
    {
        // Qt wants dots per metre: 300 per inch is 300 / 0.0254, rounded to 11811. The vertical
        // density is half the horizontal one, here 150 per inch, so a reader that mixed up the
        // axes would be noticed.
        image.setDotsPerMeterX(int(std::lround(dotsPerInch / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dotsPerInch / 2 / 0.0254)));
    }
    return image;
}

// Metadata that keeps the image-block tags it is given.
class RecordingMetadata final : public RefCounted<Proc::IImageMetadata>
{
public:
    // Open to the test, which compares the stored values directly.
    std::map<std::string, std::string> tags;

    void Serialize(boost::intrusive_ptr<Core::IDataOutput>) const override {}
    void Deserialize(boost::intrusive_ptr<Core::IDataInput>) override {}
    boost::intrusive_ptr<IImageMetadata> Clone() const override { return nullptr; }
    const Core::Property& GetProperty() const override { return m_empty; }
    const Core::Property& GetTagValue(const std::string&, const std::string&, const std::string&) const override
    {
        return m_empty;
    }
    void SetTagValue(const std::string& group, const std::string& block, const std::string& tag,
                     const std::string& value) override
    {
        // The key joins group, block and tag, and the test has to build its keys with the same
        // GetKey. A second value for the same tag replaces the first.
        tags[GetKey(group, block, tag)] = value;
    }
    void RemoveTag(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&) override {}
    void Save(const ioPath&, boost::intrusive_ptr<const IBlob>) override {}
    boost::intrusive_ptr<IBlob> Save(boost::intrusive_ptr<const IBlob>, boost::intrusive_ptr<const IBlob>) override
    {
        return nullptr;
    }
    boost::intrusive_ptr<IBlob> GetPreview() const override { return nullptr; }
    boost::intrusive_ptr<IBlob> GetThumbnail() const override { return nullptr; }

private:
    // Handed out by reference from GetProperty and GetTagValue, so it has to live as long as the
    // object.
    Core::Property m_empty;
};
}

TEST(ImgLoaderHeaderTags, ExifOfJpegAndTiffInBothByteOrders)
{
    // The second resolution is the fraction 150/2, which must come back as written and not reduced
    // to 75/1.
    const std::vector<ExifEntry> entries{Orientation(6), XResolution(300), YResolution(150, 2), ResolutionUnit(3),
                                         Compression(5)};
    for (const bool bigEndian : {false, true})
    {
        const QByteArray tiff = TiffHeader(entries, bigEndian);
        // The JPEG has a density of its own, 96 by 48 per inch, so this result also shows that the
        // EXIF values win over it. The same block is then read as a bare TIFF.
        EXPECT_EQ(Summary(Read(WithExif(Encoded(Picture(96), "JPG"), tiff))), "6|300/1|150/2|3|5") << bigEndian;
        EXPECT_EQ(Summary(Read(tiff)), "6|300/1|150/2|3|5") << bigEndian;
    }
}

TEST(ImgLoaderHeaderTags, TheFilesOwnDensityWhenExifTellsNone)
{
    EXPECT_EQ(Summary(Read(Encoded(Picture(300), "JPG"))), "<none>|300/1|150/1|2|<none>") << "JFIF";
    // PNG stores its density per metre, so the reader has to convert 11811 back to 300 per inch.
    EXPECT_EQ(Summary(Read(Encoded(Picture(300), "PNG"))), "<none>|300/1|150/1|2|<none>") << "pHYs";
    EXPECT_EQ(Summary(Read(WithExif(Encoded(Picture(300), "JPG"), TiffHeader({Orientation(3)})))),
              "3|300/1|150/1|2|<none>")
        << "EXIF without a resolution";
    // Once EXIF gives one resolution, nothing is filled in from the file's density: the vertical
    // value and the unit stay absent although the JPEG has them.
    EXPECT_EQ(Summary(Read(WithExif(Encoded(Picture(300), "JPG"), TiffHeader({XResolution(72)})))),
              "<none>|72/1|<none>|<none>|<none>")
        << "the EXIF resolution wins";
}

TEST(ImgLoaderHeaderTags, DamagedHeadersAreReadOnlyAsFarAsTheyGo)
{
    // The indexes below follow the TIFF layout: an 8-byte header whose last four bytes locate the
    // directory, a 2-byte entry count, then entries of 12 bytes with the value or its offset in
    // the last four.
    const QByteArray jpeg = Encoded(Picture(), "JPG");
    const QByteArray tiff = TiffHeader({Orientation(8), XResolution(300)});
    QByteArray countTooLarge = tiff;
    // Both count bytes become 0xFF, which claims 65535 entries in either byte order, where only
    // two exist.
    countTooLarge[8] = char(0xFF);
    countTooLarge[9] = char(0xFF);
    QByteArray rationalOutside = tiff;
    // Index 33 is the last byte of the second entry, the one for the horizontal resolution. Its
    // offset now points far outside the data, so only the orientation can be read.
    rationalOutside[8 + 2 + 12 + 8 + 3] = char(0x7F);
    QByteArray directoryOutside = tiff;
    // Changes the last byte of the directory offset, so the directory would lie past the end and
    // no tag can be found.
    directoryOutside[7] = char(0x70);
    QByteArray segmentTooLong = WithExif(jpeg, tiff);
    // Index 4 is the high byte of the segment length, after the 2-byte start marker and the 2-byte
    // segment marker. The segment now claims at least 65280 bytes, while the case below keeps 200
    // at most.
    segmentTooLong[4] = char(0xFF);
    QByteArray notFortyTwo = tiff;
    notFortyTwo[2] = 43;
    struct Case
    {
        const char* name;
        QByteArray bytes;
        std::string expected;
    };
    // The cut at 39 bytes counts start marker, segment marker with length, EXIF signature, TIFF
    // header, entry count, one full entry and 5 bytes of the next. The orientation is therefore
    // complete and the resolution is not. The PNG case is a signature and a chunk head with no
    // data behind it.
    const Case cases[] = {
        {"empty", QByteArray(), "<none>|<none>|<none>|<none>|<none>"},
        {"start marker only", QByteArray("\xFF\xD8", 2), "<none>|<none>|<none>|<none>|<none>"},
        {"EXIF cut inside the directory", WithExif(jpeg, tiff).left(2 + 4 + 6 + 8 + 2 + 12 + 5),
         "8|<none>|<none>|<none>|<none>"},
        {"segment longer than the file", segmentTooLong.left(200), "8|300/1|<none>|<none>|<none>"},
        {"entry count past the end", countTooLarge, "8|300/1|<none>|<none>|<none>"},
        {"rational outside", rationalOutside, "8|<none>|<none>|<none>|<none>"},
        {"directory outside", directoryOutside, "<none>|<none>|<none>|<none>|<none>"},
        {"not TIFF", notFortyTwo, "<none>|<none>|<none>|<none>|<none>"},
        {"PNG chunk claiming gigabytes", QByteArray("\x89PNG\r\n\x1A\n\x7F\xFF\xFF\xFFtEXt", 16),
         "<none>|<none>|<none>|<none>|<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Summary(Read(c.bytes)), c.expected) << c.name;
}

TEST(ImgLoaderHeaderTags, TheLoaderFillsTheMetadataItIsGiven)
{
    // Needed before the loader is made, because a loader with target formats creates its converter
    // through the media core.
    InitializeMediaCore();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("exif.jpg");
    {
        // The inner block closes the file, so all bytes are on disk before the loader opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WithExif(Encoded(Picture(), "JPG"), TiffHeader({Orientation(6), XResolution(240), YResolution(240)})));
    }
    Core::PerformanceTimer timer;
    const PhotoUtil::ImageLoader loader(timer, Proc::SettingsColorspaceConverter({PIX_FMT_BGR24, PIX_FMT_BGRA}, true));
    const boost::intrusive_ptr<RecordingMetadata> metadata(new RecordingMetadata);
    PhotoUtil::ImageLoader::FormatCodec codec;
    const auto frame = loader.LoadFrame(nullptr, ioPath(path.toStdString()), codec, metadata);
    ASSERT_TRUE(frame);
    // Orientation 6 asks for a quarter turn, which would make the 100 x 50 picture 50 wide. The
    // width stays 100, so turning is left to the caller.
    EXPECT_EQ(frame->GetFrameInfo().width, 100u) << "the loader itself turns nothing";
    const auto key = [](const std::string& tag) {
        return Proc::IImageMetadata::GetKey(Proc::IImageMetadata::EXIF, Proc::IImageMetadata::BLOCK_IMAGE, tag);
    };
    // A missing tag would read as an empty string here and fail the comparison.
    EXPECT_EQ(metadata->tags[key(Proc::IImageMetadata::TAG_ORIENTATION)], "6");
    EXPECT_EQ(metadata->tags[key(Proc::IImageMetadata::TAG_XRESOLUTION)], "240/1");
    EXPECT_EQ(metadata->tags[key(Proc::IImageMetadata::TAG_YRESOLUTION)], "240/1");
}
