// Opened images through the real image loader and the five preparation steps in order: the EXIF
// orientation against OpenCV's transforms, the resolution settled per axis and per inch, square
// pixels, the TIFF compression remembered, and the requested size.

#include "ApplyTestSupport.h"
#include "ExifFixtures.h"
#include "TestImageFiles.h"

#include <Korvel/PhotoCore/IOHelper.h>
#include <Korvel/PhotoCore/StubImageMetadata.h>

#include <Korvel/PhotoUtil/FormatSettings.h>
#include <Korvel/PhotoUtil/ImageLoader.h>
#include <Korvel/PhotoUtil/Settings.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ApplyTest;
using namespace Korvel::PhotoUtil::Testing;
using Helpers::IOHelper;
using Metadata = Proc::IImageMetadata;
using Rotation = Proc::SettingsEffectTranspose::Rotation;

namespace
{
// Returns the text child of an EXIF image tag. The marker for a tag without such a child keeps it
// distinct from one whose text is empty.
std::string TagOf(const IOHelper::MetadataPtr& metadata, const std::string& tag)
{
    const Core::Property& node = metadata->GetTagValue(Metadata::EXIF, Metadata::BLOCK_IMAGE, tag);
    for (const Core::Property& child : node)
        if (child.GetName() == Metadata::TEXT_VALUE)
            return child.GetString();
    return "<none>";
}

void SetTag(const IOHelper::MetadataPtr& metadata, const std::string& tag, const std::string& text)
{
    metadata->SetTagValue(Metadata::EXIF, Metadata::BLOCK_IMAGE, tag, text);
}

// Wraps the frame's own memory without copying, so the frame must outlive the matrix. Callers that
// keep the pixels longer clone it. The three-channel matrix type fits BGR24 alone, hence the
// format check.
cv::Mat View(const FramePtr& frame)
{
    EXPECT_EQ(frame->GetPixelFormat(), PIX_FMT_BGR24);
    const auto plane = frame->GetPlane(0);
    return cv::Mat(int(frame->GetFrameInfo().height), int(frame->GetFrameInfo().width), CV_8UC3, plane.GetRow(0),
                   std::size_t(plane.GetStride()));
}

bool SamePixels(const cv::Mat& a, const cv::Mat& b)
{
    // The sizes are compared first because cv::norm raises an error on matrices of different size.
    // A zero maximum difference means the pixels are identical.
    return a.size() == b.size() && cv::norm(a, b, cv::NORM_INF) == 0.0;
}

// 100 x 50 with four differently coloured corners, so that every turn and mirror shows.
QImage Photo()
{
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    painter.fillRect(0, 0, 30, 20, Qt::red);
    painter.fillRect(70, 0, 30, 20, Qt::green);
    painter.fillRect(0, 30, 30, 20, Qt::blue);
    painter.fillRect(80, 40, 20, 10, Qt::yellow);
    return image;
}

class PicCoreApplyLoad : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { PhotoUtil::Testing::InitializeMediaCore(); }

    // A fatal failure here keeps the test body from running without a folder to write to.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // The file is closed when the local QFile is destroyed on return, so the bytes are on disk
    // before the caller opens the path.
    std::string Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }

    // The loader, then the five steps in the engine's order.
    FramePtr Open(const std::string& path, Rotation rotation = Rotation::ROTATION_NONE, int width = 0, int height = 0,
                  const std::function<void()>& beforeSteps = {})
    {
        // Starts each opening with new metadata and a new step, so format settings and resolutions
        // from an earlier picture in a loop cannot leak into the next check.
        metadataSettings = MetadataSettings();
        metadataSettings.metadata = StubImageMetadata::Create();
        core = SettingsCore();
        PhotoUtil::ImageLoader::FormatCodec codec;
        FramePtr frame = m_loader.LoadFrame(nullptr, ioPath(path), codec, metadataSettings.metadata);
        // Runs after the loader has had the metadata and before the first step reads it, the one
        // point where a test can replace a tag that came from the file.
        if (beforeSteps)
            beforeSteps();
        IOHelper::LoadPrepareOrientation(m_timer, core, frame, metadataSettings.metadata, rotation);
        IOHelper::LoadPrepareResolution(core, ioPath(path), "format", metadataSettings.metadata);
        IOHelper::LoadPrepareAspect(m_timer, core, frame, metadataSettings.metadata);
        IOHelper::LoadPrepareCompression(core, metadataSettings);
        // Comes last, so the requested size applies to the picture after it has been turned and
        // its pixels made square. A size of 0 keeps that axis as it is.
        IOHelper::LoadPrepareResize(m_timer, frame, width, height);
        return frame;
    }

    FramePtr OpenJpeg(int orientation, Rotation rotation = Rotation::ROTATION_NONE,
                      const std::function<void()>& beforeSteps = {})
    {
        // The same picture is encoded at the same quality each time and only the orientation tag
        // differs, so the stored pixels match before the turn. The file name holds orientation and
        // rotation, which keeps the files of one test apart.
        const QByteArray jpeg = WithExif(Encoded(Photo(), "JPG", 95), TiffHeader({Orientation(std::uint16_t(orientation))}));
        return Open(Write(QString("o%1-%2.jpg").arg(orientation).arg(int(rotation)), jpeg), rotation, 0, 0, beforeSteps);
    }

    QTemporaryDir m_folder;
    Core::PerformanceTimer m_timer;
    // Declared after m_timer because it is constructed from it, and members are initialised in
    // declaration order.
    PhotoUtil::ImageLoader m_loader{m_timer, Proc::SettingsColorspaceConverter({PIX_FMT_BGR24, PIX_FMT_BGRA}, true)};
    MetadataSettings metadataSettings;
    SettingsCore core;
};

// The OpenCV code 1 mirrors left to right, 0 top to bottom, and -1 does both.
cv::Mat Flipped(const cv::Mat& m, int code)
{
    cv::Mat out;
    cv::flip(m, out, code);
    return out;
}

cv::Mat Turned(const cv::Mat& m, int code)
{
    cv::Mat out;
    cv::rotate(m, out, code);
    return out;
}

cv::Mat Transposed(const cv::Mat& m)
{
    cv::Mat out;
    cv::transpose(m, out);
    return out;
}
}

TEST_F(PicCoreApplyLoad, EveryExifOrientationMatchesTheReferenceTransform)
{
    const FramePtr upright = OpenJpeg(1);
    EXPECT_EQ(TagOf(metadataSettings.metadata, Metadata::TAG_ORIENTATION), "1");
    // The reference is the decoded upright JPEG and not Photo() itself, since lossy compression
    // changes pixels and the comparison allows no difference.
    const cv::Mat source = View(upright).clone();
    ASSERT_EQ(source.cols, 100);
    // Indexed by the EXIF value, which starts at 1; entry 0 is an empty function the loop never
    // calls. Entry 7 is a transpose followed by a mirror on both axes, the reflection about the
    // other diagonal.
    const std::function<cv::Mat(const cv::Mat&)> reference[9] = {
        nullptr,
        [](const cv::Mat& m) { return m.clone(); },
        [](const cv::Mat& m) { return Flipped(m, 1); },
        [](const cv::Mat& m) { return Turned(m, cv::ROTATE_180); },
        [](const cv::Mat& m) { return Flipped(m, 0); },
        [](const cv::Mat& m) { return Transposed(m); },
        [](const cv::Mat& m) { return Turned(m, cv::ROTATE_90_CLOCKWISE); },
        [](const cv::Mat& m) { return Flipped(Transposed(m), -1); },
        [](const cv::Mat& m) { return Turned(m, cv::ROTATE_90_COUNTERCLOCKWISE); },
    };
    for (int orientation = 1; orientation <= 8; ++orientation)
    {
        const FramePtr frame = OpenJpeg(orientation);
        EXPECT_TRUE(SamePixels(View(frame), reference[orientation](source))) << orientation;
        // Once the pixels are turned the tag has to say upright, or a later reader would turn them
        // again.
        EXPECT_EQ(TagOf(metadataSettings.metadata, Metadata::TAG_ORIENTATION), "1") << orientation;
        // A quarter turn swaps the sides, so 100 x 50 becomes 50 x 100.
        if (orientation == 6)
        {
            EXPECT_EQ(frame->GetFrameInfo().width, 50u);
            EXPECT_EQ(frame->GetFrameInfo().height, 100u);
        }
    }
}

TEST_F(PicCoreApplyLoad, TheCallersRotationJoinsTheOrientationAndSurvivesTextThatIsNoNumber)
{
    // The frame is a temporary that lives until the end of this statement, so the pixels have to
    // be cloned within it. A vertical flip followed by a half turn equals a left-right mirror,
    // which is why the next check expects flip code 1.
    const cv::Mat source = View(OpenJpeg(1)).clone();
    // Orientation 5 with one turn asked for: the vertical flip, then two turns.
    EXPECT_TRUE(SamePixels(View(OpenJpeg(5, Rotation::ROTATION_90)), Flipped(source, 1)));

    // Orientation 6 is replaced by a word after loading. It then adds no turn of its own, the
    // caller's quarter turn still applies, and the tag keeps its text because no orientation was
    // read from it.
    const FramePtr frame = OpenJpeg(6, Rotation::ROTATION_90, [&] {
        SetTag(metadataSettings.metadata, Metadata::TAG_ORIENTATION, "upright");
    });
    EXPECT_TRUE(SamePixels(View(frame), Turned(source, cv::ROTATE_90_CLOCKWISE))) << "only the caller's turn";
    EXPECT_EQ(TagOf(metadataSettings.metadata, Metadata::TAG_ORIENTATION), "upright");
}

TEST_F(PicCoreApplyLoad, TiffCompressionAndResolutionBecomeTheStepsSettings)
{
    // OpenCV takes rows before columns, so this picture is 60 wide and 40 high.
    const cv::Mat picture(40, 60, CV_8UC3, cv::Scalar(10, 200, 30));
    struct Case
    {
        int compression;
        const std::string& algorithm;
    };
    namespace Tiff = PhotoUtil::Settings::SaveOptions::Tiff;
    for (const Case& c : {Case{1, Tiff::VAL_COMPRESSION_ALGORITHM_RAW}, Case{5, Tiff::VAL_COMPRESSION_ALGORITHM_LZW},
                          Case{32773, Tiff::VAL_COMPRESSION_ALGORITHM_PACKBITS},
                          Case{32946, Tiff::VAL_COMPRESSION_ALGORITHM_DEFLATE}})
    {
        const std::string path = m_folder.filePath(QString("c%1.tif").arg(c.compression)).toStdString();
        // Resolution unit 2 means inches, so the file has 300 pixels per inch across and 150 down.
        // Square pixels at the higher density need 40 * 300 / 150 = 80 rows, while the width stays
        // 60.
        ASSERT_TRUE(cv::imwrite(path, picture,
                                {cv::IMWRITE_TIFF_COMPRESSION, c.compression, cv::IMWRITE_TIFF_RESUNIT, 2,
                                 cv::IMWRITE_TIFF_XDPI, 300, cv::IMWRITE_TIFF_YDPI, 150}));
        // Pixels half as high per inch as wide are stretched to square ones at 300 per inch.
        const FramePtr frame = Open(path);
        EXPECT_EQ(frame->GetFrameInfo().width, 60u) << c.compression;
        EXPECT_EQ(frame->GetFrameInfo().height, 80u) << c.compression;
        EXPECT_EQ(frame->GetFrameInfo().aspectX, frame->GetFrameInfo().aspectY) << c.compression;
        EXPECT_DOUBLE_EQ(core.passThrough.resolution, 300.0) << c.compression;
        EXPECT_EQ(TagOf(metadataSettings.metadata, Metadata::TAG_XRESOLUTION), "300/1") << c.compression;
        EXPECT_EQ(TagOf(metadataSettings.metadata, Metadata::TAG_YRESOLUTION), "300/1") << c.compression;
        EXPECT_EQ(TagOf(metadataSettings.metadata, Metadata::TAG_RESOLUTION_UOM), "2") << c.compression;
        // Has to be fatal, because the next line reads the first element.
        ASSERT_EQ(metadataSettings.formatSettings.size(), 1u) << c.compression;
        // The cast to a reference throws if the stored object has another type. The settings are a
        // TIFF object, yet they report the class ID of the general compression settings.
        const auto& tiff = dynamic_cast<const PhotoUtil::TiffFormatSettings&>(*metadataSettings.formatSettings[0]);
        EXPECT_EQ(tiff.GetClassId(), PhotoUtil::CompressionSettings::CLASS_ID);
        EXPECT_EQ(tiff.compressionAlgorithm, c.algorithm) << c.compression;
    }

    // Codes without a mapping, or no number, change nothing.
    for (const std::string& code : {std::string("7"), std::string("deflate")})
    {
        // Runs the compression step alone on hand-made metadata, so no picture file with such a
        // code is needed.
        MetadataSettings settings;
        settings.metadata = StubImageMetadata::Create();
        SetTag(settings.metadata, Metadata::TAG_COMPRESSION, code);
        IOHelper::LoadPrepareCompression(core, settings);
        EXPECT_TRUE(settings.formatSettings.empty()) << code;
    }
}

TEST_F(PicCoreApplyLoad, ResolutionKeepsEachAxisAndIsWrittenBackPerInch)
{
    struct Case
    {
        const char* x;
        const char* y;
        const char* unit; // nullptr: no tag
        double resolution;
        const char* writtenX;
        const char* writtenY;
    };
    // The lower rows cover small and unreadable values. An x of 50/1 is raised to 72 while y keeps
    // its 600, but an x of 72/2 brings both axes to 72 even beside a y of 300, with or without the
    // centimetre unit. Text that is no number, with y absent, also gives 72 on both.
    const Case cases[] = {
        {"300/1", "150/1", nullptr, 300.0, "300/1", "150/1"},
        {"150/1", "300/1", nullptr, 300.0, "150/1", "300/1"},
        {"300/1", "150/1", "3", 762.0, "762/1", "381/1"},
        {"300/1", "150/1", "2", 300.0, "300/1", "150/1"},
        {"72/2", "300/1", nullptr, 72.0, "72/1", "72/1"},
        {"72/2", "300/1", "3", 72.0, "72/1", "72/1"},
        {"50/1", "600/1", nullptr, 600.0, "72/1", "600/1"},
        {"high", nullptr, nullptr, 72.0, "72/1", "72/1"},
    };
    for (const Case& c : cases)
    {
        // New metadata for each case, so a null entry really means an absent tag and not one left
        // by the case before.
        const IOHelper::MetadataPtr metadata = StubImageMetadata::Create();
        if (c.x)
            SetTag(metadata, Metadata::TAG_XRESOLUTION, c.x);
        if (c.y)
            SetTag(metadata, Metadata::TAG_YRESOLUTION, c.y);
        if (c.unit)
            SetTag(metadata, Metadata::TAG_RESOLUTION_UOM, c.unit);
        SettingsCore step;
        // The test writes no file of this name; the expected values follow from the tags set
        // above.
        IOHelper::LoadPrepareResolution(step, ioPath("picture.jpg"), "jpg", metadata);
        // Null entries are replaced by a dash, because building a std::string from a null pointer
        // is undefined behaviour.
        const std::string name = std::string(c.x ? c.x : "-") + " " + (c.y ? c.y : "-") + " " + (c.unit ? c.unit : "-");
        EXPECT_DOUBLE_EQ(step.passThrough.resolution, c.resolution) << name;
        EXPECT_EQ(TagOf(metadata, Metadata::TAG_XRESOLUTION), c.writtenX) << name;
        EXPECT_EQ(TagOf(metadata, Metadata::TAG_YRESOLUTION), c.writtenY) << name;
        // The unit is inches whatever it was before, matching the converted numbers; keeping 3
        // beside 762 would scale the picture's density twice.
        EXPECT_EQ(TagOf(metadata, Metadata::TAG_RESOLUTION_UOM), "2") << name;
    }
}

TEST_F(PicCoreApplyLoad, NonSquarePixelsAndTheRequestedSize)
{
    BlocksTest::InitializeMediaCore();
    // The last two numbers are the pixel aspect, 300 to 150. Pixels twice as wide as high become
    // square by widening the frame: 100 * 300 / 150 = 200 columns, with the height left at 100.
    FramePtr wide = Proc::DataVideoFF::Create(PIX_FMT_BGR24, Conf::FrameInfo{100, 100, 300, 150});
    wide->Fill(Proc::Color(1, 2, 3));
    const IOHelper::MetadataPtr metadata = StubImageMetadata::Create();
    // The resolution step is not run here, so the aspect step by itself has to set the step's
    // resolution and write both tags.
    IOHelper::LoadPrepareAspect(m_timer, core, wide, metadata);
    EXPECT_EQ(wide->GetFrameInfo(), (Conf::FrameInfo{200, 100, 1, 1}));
    EXPECT_DOUBLE_EQ(core.passThrough.resolution, 300.0);
    EXPECT_EQ(TagOf(metadata, Metadata::TAG_XRESOLUTION), "300/1");
    EXPECT_EQ(TagOf(metadata, Metadata::TAG_YRESOLUTION), "300/1");

    const std::string path = m_folder.filePath("plain.png").toStdString();
    ASSERT_TRUE(cv::imwrite(path, cv::Mat(80, 100, CV_8UC3, cv::Scalar(5, 6, 7))));
    // Asks for a width of 50 and leaves the height open. The result is 50 x 80 and not 50 x 40, so
    // a missing side is kept and not scaled in proportion.
    EXPECT_EQ(Open(path, Rotation::ROTATION_NONE, 50, 0)->GetFrameInfo(), (Conf::FrameInfo{50, 80, 1, 1}));
    FramePtr untouched = MakeFilled(PIX_FMT_BGR24, 100, 80, 4);
    const FramePtr before = untouched;
    IOHelper::LoadPrepareResize(m_timer, untouched, 0, 0);
    // Compares pointers, so with no size requested the very same frame must come back, not an
    // equal copy.
    EXPECT_EQ(untouched, before);
}
