#include "Capture/ErrorInfo.h"
#include "Capture/ICaptureController.h"
#include "Capture/Messages.h"

#include "LogCapture.h"

#include "Korvel/Proc/CodecFactoryException.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Korvel::Rv::ICaptureControllerEx;
using Korvel::Rv::ICaptureInfo;
using Korvel::Rv::IProject;

const std::string kNoSpace = "No disk space left.";
const std::string kDestination = "Invalid destination path. Can't access the specified output folder.";
const std::string kUnknown = "Something goes wrong. Please try again.";
const std::string kAudioDevice = "The selected audio device is not working properly. Try unplugging and reconnecting "
                                 "the device or use a different device for recording audio.";
const std::string kWorkConfiguration =
    "Impossible to create work configuration with configured devices. Please make shure they are OK.";
const std::string kCapturing = "Something wrong with capturing.";

template <class E>
std::exception_ptr Thrown(const E& error)
{
    try
    {
        boost::throw_exception(error);
    }
    catch (...)
    {
        return std::current_exception();
    }
}

struct ErrorCase
{
    const char* name;
    std::function<std::exception_ptr()> error;
    std::string message;
    int code;
};

class ErrorInfoTest : public testing::TestWithParam<ErrorCase>
{
protected:
    void SetUp() override
    {
        Korvel::Rv::Messages::SetTroubleshootingLinkSource([] { return QStringLiteral("https://example.invalid/gpu"); });
    }
    void TearDown() override { Korvel::Rv::Messages::SetTroubleshootingLinkSource({}); }
};

TEST_P(ErrorInfoTest, ClassifiesTheException)
{
    const Korvel::Rv::ErrorInfo info = Korvel::Rv::GetErrorInfoFromException(GetParam().error());
    EXPECT_EQ(GetParam().message, info.message) << GetParam().name;
    EXPECT_EQ(GetParam().code, info.code) << GetParam().name;
}

const std::string kGraphicsCard =
    "Capture cannot start because your graphics card settings are not defined correctly. <a "
    "href='https://example.invalid/gpu%'>Click here</a> to read full troubleshooting instructions and get help.";

INSTANTIATE_TEST_SUITE_P(
    Rows, ErrorInfoTest,
    testing::Values(
        ErrorCase{"write, unspecified", [] { return Thrown(ICaptureInfo::WriteException(0, 0)); }, kUnknown, 7},
        ErrorCase{"write, destination", [] { return Thrown(ICaptureInfo::WriteException(0, 1)); }, kDestination, 7},
        ErrorCase{"write, full disk", [] { return Thrown(ICaptureInfo::WriteException(0, 2)); }, kNoSpace, 7},
        ErrorCase{"write, failed", [] { return Thrown(ICaptureInfo::WriteException(0, 3)); },
                  "Writing the recording to the file failed. The recording may be incomplete.", 7},
        ErrorCase{"write, unknown reason", [] { return Thrown(ICaptureInfo::WriteException(0, 9)); }, "", 0},
        ErrorCase{"read, destination kind", [] { return Thrown(ICaptureInfo::ReadException(0)); }, kDestination, 10},
        ErrorCase{"read, audio", [] { return Thrown(ICaptureInfo::ReadException(1)); }, kAudioDevice, 3},
        ErrorCase{"read, video", [] { return Thrown(ICaptureInfo::ReadException(2)); }, kUnknown, 4},
        ErrorCase{"read, unknown kind", [] { return Thrown(ICaptureInfo::ReadException(5)); }, "", 0},
        ErrorCase{"invalid area before init", [] { return Thrown(ICaptureControllerEx::InvalidAreaSizeException(2)); },
                  "Invalid window size selected. Please reselect capture area.", 6},
        ErrorCase{"output folder", [] { return Thrown(ICaptureControllerEx::CanNotCreateOutputFileException(0)); },
                  kDestination, 7},
        ErrorCase{"audio init", [] { return Thrown(ICaptureControllerEx::AudioCaptureInitException(1)); },
                  kWorkConfiguration, 3},
        ErrorCase{"video init, graphics card", [] { return Thrown(ICaptureControllerEx::VideoCaptureInitException(2, 2)); },
                  kGraphicsCard, 2},
        ErrorCase{"video init, other", [] { return Thrown(ICaptureControllerEx::VideoCaptureInitException(2, 0)); },
                  kWorkConfiguration, 4},
        ErrorCase{"camera init", [] { return Thrown(ICaptureControllerEx::CameraCaptureInitException(2)); },
                  kWorkConfiguration, 5},
        ErrorCase{"generic init", [] { return Thrown(ICaptureControllerEx::InitException(1)); }, kWorkConfiguration, 1},
        ErrorCase{"controller", [] { return Thrown(ICaptureControllerEx::Exception(0)); }, kCapturing, 1},
        ErrorCase{"capture info", [] { return Thrown(ICaptureInfo::Exception(0)); }, kCapturing, 1},
        ErrorCase{"project exists",
                  [] { return Thrown(IProject::ProjectAlreadyExistsException(Korvel::ioPath("/videos/Rec 1"))); },
                  "The project Rec 1 already exists", 8},
        ErrorCase{"project folder",
                  [] { return Thrown(IProject::CanNotCreateDirForProjectException(Korvel::ioPath("/videos/x"))); },
                  kDestination, 8},
        ErrorCase{"project file",
                  [] { return Thrown(IProject::CanNotCreateProjectFileException(Korvel::ioPath("/videos/x"))); },
                  kDestination, 8},
        ErrorCase{"other project problem", [] { return Thrown(IProject::Exception(Korvel::ioPath("/v/Rec 2.mkv"))); },
                  "Something wrong with the project Rec 2.mkv", 8},
        ErrorCase{"codec", [] { return Thrown(Korvel::Proc::CodecFactoryException("no encoder")); },
                  "Can not use a required codec.", 9},
        ErrorCase{"anything else", [] { return std::make_exception_ptr(std::runtime_error("boom")); }, kUnknown, 10},
        ErrorCase{"no exception", [] { return std::exception_ptr(); }, kUnknown, 10}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return "Row" + std::to_string(info.index); });

TEST(ErrorInfoLogTest, UnknownErrorsAreLoggedOnce)
{
    LogCapture log;
    Korvel::Rv::GetErrorInfoFromException(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_EQ(1, log.Count("boom", google::GLOG_ERROR));
}

TEST(MessagesTest, TroubleshootingAddressIsEmptyWithoutALinksManager)
{
    EXPECT_NE(-1, Korvel::Rv::Messages::GetDXGIInitErrorMessage().indexOf("href='%'"));
}
}
