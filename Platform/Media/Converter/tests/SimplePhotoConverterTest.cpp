// Still images: written in the asked format, existing files untouched, failures in OnError.

#include "ConverterTestSupport.h"

#include <Korvel/Rv/Converter/SimplePhotoConverter.h>

#include <QImage>
#include <QImageReader>

#include <fstream>

namespace
{
using namespace ConverterTesting;
using Korvel::Rv::IConverterObserver;
using Korvel::Rv::SimplePhotoConverter;

std::string Picture()
{
    const std::string path = MediaFixtures::Folder() + "/picture.png";
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(QString::fromStdString(path));
    return path;
}

// The format is fixed to jpg; a test that does not care about the quality leaves it at -1.
Korvel::Rv::ConvertationContext PhotoRequest(const std::string& source, const std::string& target, int quality = -1)
{
    Korvel::Rv::ConvertationContext context;
    context.source = source;
    context.target = target;
    context.photo = Korvel::Rv::PhotoConvertationContext{"jpg", quality};
    return context;
}

// Needs a fresh Recorder for each conversion, because no call may be recorded yet when Start
// returns. The ASSERT leaves only this helper, so the caller's own checks still run after a
// timeout.
void ConvertPhoto(const Korvel::Rv::ConvertationContext& context, Recorder& recorder)
{
    SimplePhotoConverter converter(std::make_shared<Korvel::Time::SteadyClock>());
    converter.RegisterEventHandler(&recorder);
    converter.Start(context);
    EXPECT_TRUE(recorder.calls.empty()) << "a callback came from inside Start";
    ASSERT_TRUE(SpinUntil([&] { return recorder.Ends() > 0; }, 20000));
    // Keeps waiting after the first end, so that a second end callback would still be recorded and
    // fail the checks that Ends() is 1.
    SpinFor(100);
}

TEST(SimplePhotoConverterTest, WritesTheImageInTheAskedFormat)
{
    const std::string target = MediaFixtures::Folder() + "/picture_q.jpg";
    // An existing target is refused, as the next test shows, so the file of an earlier run has to
    // go first.
    std::filesystem::remove(target);
    Recorder recorder;
    ConvertPhoto(PhotoRequest(Picture(), target, 40), recorder);
    EXPECT_EQ(recorder.stopReason, IConverterObserver::Finished);
    EXPECT_EQ(recorder.calls.front(), "start");
    EXPECT_FLOAT_EQ(recorder.lastProgress, 1.0f);
    EXPECT_EQ(recorder.Ends(), 1);
    EXPECT_TRUE(recorder.allOnGuiThread);
    QImageReader reader(QString::fromStdString(target));
    // Qt reports "jpeg" although the request said "jpg".
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(64, 48));
}

TEST(SimplePhotoConverterTest, FailuresEndInOnErrorAndLeaveFilesAlone)
{
    // The content is plain text, so reading it back shows whether the refused conversion touched
    // the file.
    const std::string existing = MediaFixtures::WriteFile("taken.jpg", "precious");
    Recorder taken;
    ConvertPhoto(PhotoRequest(Picture(), existing), taken);
    ASSERT_TRUE(taken.error);
    EXPECT_EQ(taken.error->GetErrorCode(), Korvel::Proc::TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED);
    std::ifstream in(existing);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");

    // Both remaining requests name this target and neither may create it, so the one check at the
    // end covers both.
    const std::string target = MediaFixtures::Folder() + "/never.jpg";
    Recorder missing;
    ConvertPhoto(PhotoRequest(MediaFixtures::Folder() + "/none.png", target), missing);
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->GetErrorCode(), Korvel::Proc::TRANSCODING_ERROR_INPUT_NOT_FOUND);

    Recorder noPart;
    Korvel::Rv::ConvertationContext request = PhotoRequest(Picture(), target);
    // Source and target stay usable, which leaves the absent photo part as the reason to fail; no
    // particular error code is expected.
    request.photo.reset();
    ConvertPhoto(request, noPart);
    EXPECT_TRUE(noPart.error);
    EXPECT_EQ(noPart.Ends(), 1);
    EXPECT_FALSE(std::filesystem::exists(target));
}
}
