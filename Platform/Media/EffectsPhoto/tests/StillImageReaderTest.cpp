// The plug-in's still-image readers, through the media core that loaded the plug-in: pictures
// from bytes and from files, undecodable bytes, refused files and oversized pictures, and the
// header tags written into the metadata a reader is given.

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/BlobFF.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/IEffectVideoIO.h>
#include <Korvel/Proc/IImageMetadata.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectVideoIO.h>
#include <Korvel/Util/ImageUtils.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

using namespace Korvel;
using Proc::SettingsEffectVideoIO;

namespace
{
// The static local runs the lambda on the first call only, so every test in the process shares one
// core. The wait makes later calls find an initialized core before they ask it for a factory.
void LoadPluginsOnce()
{
    static const bool loaded = [] {
        Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
        Core::CoreManager::Instance().WaitUntilInitialized();
        return true;
    }();
    (void)loaded;
}

// A picture with transparency and an odd width, so that stride and alpha mistakes show.
QImage SamplePicture()
{
    QImage image(7, 5, QImage::Format_ARGB32);
    // Column 0 is fully transparent yet keeps its green and blue values, so a reader that clears
    // or premultiplies colour under zero alpha fails the comparison. Elsewhere alpha falls from
    // 255 in row 0 to 175 in row 4.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(30 * x, 40 * y, 200, x == 0 ? 0 : 255 - 20 * y));
    return image;
}

QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Gives null when the created effect does not implement IEffectVideoIO. The same effect reads or
// writes depending on the operation in its settings, so the write test gets its writer here too.
boost::intrusive_ptr<Proc::IEffectVideoIO> Reader(const std::string& implName)
{
    LoadPluginsOnce();
    auto effect = Core::CoreManager::Instance().GetEffectFactory()->CreateEffect(SettingsEffectVideoIO::CLASS_ID, implName);
    return boost::dynamic_pointer_cast<Proc::IEffectVideoIO>(effect);
}

// The empty path in the settings leaves the blob as the source. The holder goes into Process null
// and is still null afterwards when the bytes could not be decoded, which callers test for.
boost::intrusive_ptr<Proc::IDataVideo> ReadBytes(const std::string& implName, const QByteArray& bytes)
{
    auto reader = Reader(implName);
    reader->SetSettings(SettingsEffectVideoIO(SettingsEffectVideoIO::OPERATION_READ, std::string()));
    reader->SetInputData(Proc::BlobFF::Create(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    boost::intrusive_ptr<Proc::IDataVideo> frame;
    reader->Process(frame);
    return frame;
}

// No input data is set, so the path in the settings names the source. A refused path surfaces as
// an EffectException from this call, not as a null frame.
boost::intrusive_ptr<Proc::IDataVideo> ReadPath(const std::string& implName, const std::string& path)
{
    auto reader = Reader(implName);
    reader->SetSettings(SettingsEffectVideoIO(SettingsEffectVideoIO::OPERATION_READ, path));
    boost::intrusive_ptr<Proc::IDataVideo> frame;
    reader->Process(frame);
    return frame;
}

// Brings both sides of a comparison to one pixel layout, so a test does not depend on the format a
// reader chose for its frame.
QImage AsArgb(const boost::intrusive_ptr<Proc::IDataVideo>& frame)
{
    return Util::ImageUtils().FrameToImage(frame).convertToFormat(QImage::Format_ARGB32);
}

// Bitwise CRC-32, lowest bit first. It returns the register without the final inversion, so a
// caller can pass the result back as `crc` to continue over more data, and must XOR the last one
// with 0xffffffff.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xffffffffu)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, which applies
        // the polynomial only when the bit shifted out is 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc;
}

// A PNG that declares a picture of width x height and holds no pixel data.
QByteArray PngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const auto be32 = [](QByteArray& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(static_cast<char>((v >> shift) & 0xff));
    };
    // The chunk starts with its type because the checksum covers type and data. The length written
    // before it counts data alone: 4 bytes of width, 4 of height and 5 more make 13.
    QByteArray chunk("IHDR");
    be32(chunk, width);
    be32(chunk, height);
    // The explicit length is needed because the literal contains zero bytes, at the first of which
    // a plain append would stop.
    chunk.append("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
    be32(png, 13);
    png.append(chunk);
    // A correct checksum matters: with a wrong one a decoder could reject the header as damaged,
    // and the declared size would never be put to the test.
    be32(png, Crc32(reinterpret_cast<const std::uint8_t*>(chunk.constData()), chunk.size()) ^ 0xffffffffu);
    return png;
}

// Keeps the tags written into it.
class TagRecorder final : public RefCounted<Proc::IImageMetadata>
{
public:
    // Keyed by the tag name alone; the two strings before it in SetTagValue are dropped, so a
    // later write of the same tag replaces the earlier one.
    std::map<std::string, std::string> tags;

    void Serialize(boost::intrusive_ptr<Core::IDataOutput>) const override {}
    void Deserialize(boost::intrusive_ptr<Core::IDataInput>) override {}
    boost::intrusive_ptr<IImageMetadata> Clone() const override { return nullptr; }
    const Core::Property& GetProperty() const override { return m_empty; }
    const Core::Property& GetTagValue(const std::string&, const std::string&, const std::string&) const override
    {
        return m_empty;
    }
    void SetTagValue(const std::string&, const std::string&, const std::string& tag, const std::string& value) override
    {
        tags[tag] = value;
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
    // The getters return references, so the empty property they hand out has to live as long as
    // the recorder.
    Core::Property m_empty;
};

// The parameter is the implementation name handed to Reader, so each TEST_P runs against both
// readers and holds them to the same behaviour.
class StillImageReaderTest : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(StillImageReaderTest, ThePicturesDensityReachesTheMetadataGiven)
{
    QImage picture = SamplePicture();
    // The axes differ so that swapping them would show. PNG stores whole dots per metre: 11811 *
    // 0.0254 is 299.9994 and 5906 * 0.0254 is 150.0124, so the reader has to round to reach 300/1
    // and 150/1.
    picture.setDotsPerMeterX(11811); // 300 per inch
    picture.setDotsPerMeterY(5906);
    auto reader = Reader(GetParam());
    const boost::intrusive_ptr<TagRecorder> metadata(new TagRecorder);
    // The recorder is handed over before Process, as the tags are expected to be there once the
    // read is done.
    reader->SetMetadata(metadata);
    reader->SetSettings(SettingsEffectVideoIO(SettingsEffectVideoIO::OPERATION_READ, std::string()));
    const QByteArray png = Encode(picture, "PNG");
    reader->SetInputData(Proc::BlobFF::Create(png.constData(), static_cast<std::size_t>(png.size())));
    boost::intrusive_ptr<Proc::IDataVideo> frame;
    reader->Process(frame);
    ASSERT_TRUE(frame);
    EXPECT_EQ(metadata->tags[Proc::IImageMetadata::TAG_XRESOLUTION], "300/1");
    EXPECT_EQ(metadata->tags[Proc::IImageMetadata::TAG_YRESOLUTION], "150/1");
    EXPECT_EQ(metadata->tags[Proc::IImageMetadata::TAG_RESOLUTION_UOM], "2");
}

TEST(StillImageReaderRegistrationTest, PluginRegistersOpenCvThenDefault)
{
    LoadPluginsOnce();
    const auto impls = Core::CoreManager::Instance().GetEffectFactory()->GetOneInputImpls(SettingsEffectVideoIO::CLASS_ID);
    // The comparison is sensitive to order and count: OpenCV has to come first, and a further
    // registered implementation would fail it as well.
    EXPECT_EQ(impls, (std::vector<std::string>{Proc::ImplPhotoNames::OPENCV, Proc::ImplNames::DEFAULT}));
    EXPECT_TRUE(Reader(Proc::ImplPhotoNames::OPENCV));
    EXPECT_TRUE(Reader(Proc::ImplNames::DEFAULT));
}

TEST_P(StillImageReaderTest, PngBytesGiveTheSamePixelsWithAlpha)
{
    const QImage picture = SamplePicture();
    const auto frame = ReadBytes(GetParam(), Encode(picture, "PNG"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(AsArgb(frame), picture);

    auto reader = Reader(GetParam());
    auto codec = Conf::IFormatCodecVideo::Create();
    reader->SetSettings(SettingsEffectVideoIO(SettingsEffectVideoIO::OPERATION_READ, std::string()));
    reader->SetInputData(Proc::BlobFF::Create(Encode(picture, "BMP").constData(), Encode(picture, "BMP").size()));
    boost::intrusive_ptr<Proc::IDataVideo> bmp;
    reader->Process(bmp);
    // The codec description is updated after Process, when the picture's size is known; it must
    // then report the 7 by 5 of the sample.
    reader->UpdateFormatCodec(codec);
    EXPECT_EQ(codec->GetFrameInfo().width, 7u);
    EXPECT_EQ(codec->GetFrameInfo().height, 5u);
}

TEST_P(StillImageReaderTest, UndecodableBytesLeaveTheHolderEmpty)
{
    const QByteArray png = Encode(SamplePicture(), "PNG");
    // Four ways to fail: plain text, a PNG cut in half, a header declaring 20000 x 20000 (400
    // million pixels, 1.6 GB at four bytes each) with no data, and no bytes at all. Each must give
    // a null frame; an exception would fail the test.
    for (const QByteArray& bytes : {QByteArray("this is not a picture"), png.left(png.size() / 2),
                                    PngHeaderOnly(20000, 20000), QByteArray()})
        EXPECT_FALSE(ReadBytes(GetParam(), bytes)) << bytes.size() << " bytes";
}

TEST_P(StillImageReaderTest, BytesResemblingOtherFormatsNeverReachTheirDecoders)
{
    // Found by fuzzing: a DICOM-like header made OpenCV's DICOM decoder abort the process.
    const QByteArray dicomLike = QByteArray::fromHex("030000000000000a333332360a31") + QByteArray(112, '\0')
                                 + QByteArray::fromHex("0a324449434d01b328");
    // The 14 leading bytes and 112 zeros make 126, so the third byte of the tail lands at offset
    // 128, where DICOM files carry their prefix.
    EXPECT_FALSE(ReadBytes(GetParam(), dicomLike));
    // SVG can name further files to draw; it is no still-image format of the table
    const QByteArray svg("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                         "<rect width='4' height='4' fill='red'/></svg>");
    EXPECT_FALSE(ReadBytes(GetParam(), svg));
}

TEST_P(StillImageReaderTest, ReadsLocalRegularFilesOnly)
{
    QTemporaryDir folder;
    const QString picturePath = folder.filePath("pic%d*.png"); // pattern characters are plain text here
    ASSERT_TRUE(SamplePicture().save(picturePath, "PNG"));
    const auto frame = ReadPath(GetParam(), picturePath.toStdString());
    ASSERT_TRUE(frame);
    EXPECT_EQ(AsArgb(frame), SamplePicture());

    const std::string fifo = folder.filePath("fifo.png").toStdString();
    // Asserted because without the FIFO the path would merely be missing, and the refusal below
    // would pass for the wrong reason.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // An ordinary open of a FIFO for reading blocks until a writer appears, and none does here,
    // while /dev/zero never ends. A reader therefore has to check the file type before it opens or
    // reads, or this test hangs.
    for (const std::string& refused : {fifo, folder.path().toStdString(), std::string("/dev/zero"),
                                       folder.filePath("missing.png").toStdString()})
        EXPECT_THROW(ReadPath(GetParam(), refused), Proc::EffectException) << refused;
}

TEST_P(StillImageReaderTest, WritesTheFrameInTheFormatAsked)
{
    // Reader comes first because it loads the core, whose frame factory ImageToFrame needs below.
    auto writer = Reader(GetParam());
    const QImage picture = SamplePicture();
    boost::intrusive_ptr<Proc::IDataVideo> frame =
        Util::ImageUtils::ImageToFrame(picture, Core::CoreManager::Instance().GetDataVideoFFFactory());
    // One writer serves all calls, with fresh settings each time. The QByteArray copies the
    // output, so an earlier result stays valid after the next write; missing output becomes an
    // empty array and fails the checks that follow instead of crashing.
    const auto write = [&](const std::string& format, const std::string& options, std::int32_t quality) {
        SettingsEffectVideoIO settings(SettingsEffectVideoIO::OPERATION_WRITE, std::string());
        settings.format = format;
        settings.options = options;
        settings.value = quality;
        writer->SetSettings(static_cast<const Proc::Settings&>(settings));
        writer->Process(frame);
        const auto bytes = writer->GetOutputData();
        EXPECT_TRUE(bytes) << format << " " << options;
        return bytes ? QByteArray(reinterpret_cast<const char*>(bytes->GetData()), static_cast<int>(bytes->GetSize()))
                     : QByteArray();
    };

    // PNG keeps every pixel, transparency included; the format may come from the extension.
    EXPECT_EQ(QImage::fromData(write("png", "", 1)).convertToFormat(QImage::Format_ARGB32), picture);
    EXPECT_EQ(QImage::fromData(write("", "extension=png;", 1)).convertToFormat(QImage::Format_ARGB32), picture);

    // JPEG at the quality given, with the density of "dpi" in its JFIF header.
    const QByteArray fine = write("mjpeg", "extension=jpg;dpi=300;", 95);
    const QByteArray coarse = write("mjpeg", "", 10);
    const QImage decoded = QImage::fromData(fine, "JPEG");
    ASSERT_EQ(decoded.size(), picture.size());
    // JPEG's 300 dots per inch come back from Qt as whole dots per metre, 11811, and 11811 *
    // 0.0254 rounds to 300 again.
    EXPECT_EQ(std::lround(decoded.dotsPerMeterX() * 0.0254), 300);
    EXPECT_GT(fine.size(), coarse.size());
    // Byte 13 is the JFIF unit field: 2 bytes of start marker, 2 of segment marker, 2 of length, 5
    // of identifier and 2 of version precede it.
    EXPECT_EQ(static_cast<unsigned char>(coarse.at(13)), 0) << "no density unit without a dpi option";

    // Nothing to write, or a format nobody writes, is refused.
    boost::intrusive_ptr<Proc::IDataVideo> none;
    writer->SetSettings(SettingsEffectVideoIO(SettingsEffectVideoIO::OPERATION_WRITE, std::string()));
    EXPECT_THROW(writer->Process(none), Proc::EffectException);
    // The coarse JPEG was the last successful output, so this also checks that a failed write does
    // not leave earlier bytes to be taken for its own.
    EXPECT_FALSE(writer->GetOutputData());
    // With neither format nor options set, the path's extension is the only hint left, and it
    // matches no writer.
    SettingsEffectVideoIO unknown(SettingsEffectVideoIO::OPERATION_WRITE, "out.nothing");
    writer->SetSettings(static_cast<const Proc::Settings&>(unknown));
    EXPECT_THROW(writer->Process(frame), Proc::EffectException);
}

// The last argument names the instances, since GoogleTest accepts only letters, digits and
// underscores in such suffixes; DEFAULT appears as Qt in test names and filters.
INSTANTIATE_TEST_SUITE_P(Readers, StillImageReaderTest,
                         ::testing::Values(Proc::ImplPhotoNames::OPENCV, Proc::ImplNames::DEFAULT),
                         [](const auto& info) { return info.param == Proc::ImplNames::DEFAULT ? "Qt" : "OpenCV"; });
