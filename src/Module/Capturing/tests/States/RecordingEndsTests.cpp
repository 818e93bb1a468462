// Recordings that end by themselves: the disk fills up, or its free space falls to the limit.
// What the user is told, where the program goes next, whether the recording counts as a
// success, and that the file plays to its end.

#include "MachineChanges.h"
#include "RecordingModuleRig.h"

#include "Capture/Messages.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"
#include "Korvel/Rv/CaptureSettings/ICaptureSettingsController.h"
#include "Lumetra/Testing/MovingContent.h"

#include "MediaCheck.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <memory>

namespace
{
using namespace Korvel;
using Testing::MachineChanges;
using Testing::RecordingModuleRig;

const char* const DISK_FULL_DURING_RECORDING =
    "Not enough disk space to continue recording. Free more disk space and try again. Or set a different disk drive "
    "for storing output videos in File Preferences.";

struct EndCase
{
    const char* name;
    // Prepares the machine and the program's settings; false skips the case (no right to mount).
    std::function<bool(MachineChanges&, RecordingModuleRig&, std::unique_ptr<Testing::SmallFileSystem>&)> arrange;
    // Runs once the recording is under way.
    std::function<void(MachineChanges&)> during;
    QString alert;
    // What the runner is asked first: the editor with the recording, or the launcher.
    std::string next;
    bool countedAsSuccess;
    // The file decodes without a complaint up to its end (else: it decodes, but its tail may be cut).
    bool completeFile;
    // The file holds pictures (else: no frame made it to the disk).
    bool keepsFrames = true;
};

void PrintTo(const EndCase& test, std::ostream* out)
{
    *out << test.name;
}

// A small file system for the results folder, and the H.264 bitrate of the recording.
bool RecordOntoSmallFileSystem(RecordingModuleRig& rig, std::unique_ptr<Testing::SmallFileSystem>& small,
                               const char* size, std::int64_t bitrate)
{
    const QString mountPoint = rig.results.filePath("small");
    small = std::make_unique<Testing::SmallFileSystem>(mountPoint, size);
    if (!small->Mounted())
        return false;
    rig.container->resolve<Rv::PathsSettings>()->SetResultsFolderPath(mountPoint);
    Rv::CodecSettingsH264 codec;
    codec.SetBitrateMode(0);
    codec.SetBitrate(bitrate);
    rig.container->resolve<Rv::ICaptureSettingsController>()->GetVideoSettings()->SetVideoCodecSettings(codec);
    return true;
}

const EndCase END_CASES[] = {
    {"FreeSpaceFallsToTheLimit", [](auto&, auto&, auto&) { return true; },
     // The monitor's limit itself counts as full.
     [](MachineChanges& machine) { machine.SetFreeBytes(100000000); }, DISK_FULL_DURING_RECORDING,
     "OnCapturingStopped(project)", true, true},
    // The start is let through; from then on the program reads the small volume's real free space.
    {"SmallVolumeBelowTheLimit",
     [](MachineChanges&, RecordingModuleRig& rig, std::unique_ptr<Testing::SmallFileSystem>& small) {
         return RecordOntoSmallFileSystem(rig, small, "64m", 2000000);
     },
     [](MachineChanges& machine) { machine.UseRealFreeSpace(); }, DISK_FULL_DURING_RECORDING,
     "OnCapturingStopped(project)", true, true},
    // The free space the program reads stays plenty: the writing itself fails. An error ends the
    // recording: no success, back to the launcher. What reached the disk still plays to its end.
    {"TinyVolumeFillsUp",
     [](MachineChanges&, RecordingModuleRig& rig, std::unique_ptr<Testing::SmallFileSystem>& small) {
         return RecordOntoSmallFileSystem(rig, small, "600k", 20000000);
     },
     [](MachineChanges&) {}, Rv::Messages::GetNoDiskSpaceMessage(), "CloseRequest", false, true},
    // A file without a frame has nothing to edit either.
    {"NoRoomForAFrame",
     [](MachineChanges&, RecordingModuleRig& rig, std::unique_ptr<Testing::SmallFileSystem>& small) {
         return RecordOntoSmallFileSystem(rig, small, "8k", 20000000);
     },
     [](MachineChanges&) {}, Rv::Messages::GetNoDiskSpaceMessage(), "CloseRequest", false, false, false},
};

class RecordingEndTest : public testing::TestWithParam<EndCase>
{
};

TEST_P(RecordingEndTest, TellsTheUserAndKeepsAFileThatPlaysToItsEnd)
{
    const EndCase& test = GetParam();
    // Without changing pictures a still screen would fill nothing.
    const Lumetra::Testing::MovingContent content(60);
    ASSERT_TRUE(content.IsRunning());
    MachineChanges machine;
    std::unique_ptr<Testing::SmallFileSystem> small;
    RecordingModuleRig rig;
    if (!test.arrange(machine, rig, small))
        GTEST_SKIP() << "cannot mount a small file system here (needs the right to mount)";
    const std::int64_t successes = rig.counters->GetSuccessVideoCaptureCount();

    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    ASSERT_TRUE(QTest::qWaitFor([&rig] { return !rig.engine.starts.empty(); }, RecordingModuleRig::WAIT_MS));
    test.during(machine);
    ASSERT_TRUE(rig.WaitForRequest()) << rig.AlertTexts().join("\n").toStdString();

    EXPECT_EQ(rig.AlertTexts(), QStringList{test.alert});
    EXPECT_EQ(rig.handler.requests.front(), test.next);
    EXPECT_FALSE(rig.controller->IsCapturing());
    rig.module->Deactivate(); // as the runner does on either request
    EXPECT_FALSE(rig.guard->IsLocked());
    EXPECT_EQ(rig.counters->GetSuccessVideoCaptureCount(), successes + (test.countedAsSuccess ? 1 : 0));
    const QString folder = rig.container->resolve<Rv::PathsSettings>()->GetResultsFolderPath();
    const QStringList files = rig.Files(folder);
    if (!test.keepsFrames)
    {
        for (const QString& file : files)
            EXPECT_EQ(Recording::DecodedVideoSeconds(QDir(folder).filePath(file).toStdString()), 0.0);
        return;
    }
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    const std::string path = QDir(folder).filePath(files.first()).toStdString();
    const Recording::Run decoded = Recording::Decode(path);
    EXPECT_EQ(decoded.exitCode, 0);
    if (test.completeFile)
    {
        EXPECT_EQ(decoded.err, "");
    }
    EXPECT_GT(Recording::DecodedVideoSeconds(path), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Ends, RecordingEndTest, testing::ValuesIn(END_CASES),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });
}

namespace
{
// Fills the results folder's file system to the last byte as the stop begins: whatever the stop
// still writes (the last packets, the end of the file) finds no room.
class FillDiskAtStop : public Testing::EngineStarts
{
public:
    explicit FillDiskAtStop(QString folder)
        : m_folder(std::move(folder))
    {
    }
    void BeforeCaptureStopped(const std::shared_ptr<Rv::IProject>&, const std::vector<Rv::Provider>&,
                              Rv::CaptureStopReason) override
    {
        QFile filler(QDir(m_folder).filePath("filler.bin"));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush())
        {
        }
        filler.close();
        filled = true;
    }
    bool filled = false;

private:
    QString m_folder;
};

// The disk fills while the stop finishes the file: the stop is no success, the user is told why
// and which file is kept, and that file plays to where it ends.
TEST(RecordingEndDuringStopTest, ADiskThatFillsWhileTheFileIsFinishedIsTold)
{
    const Lumetra::Testing::MovingContent content(60);
    ASSERT_TRUE(content.IsRunning());
    MachineChanges machine;
    std::unique_ptr<Testing::SmallFileSystem> small;
    RecordingModuleRig rig;
    if (!RecordOntoSmallFileSystem(rig, small, "64m", 2000000))
        GTEST_SKIP() << "cannot mount a small file system here (needs the right to mount)";
    const QString folder = rig.container->resolve<Rv::PathsSettings>()->GetResultsFolderPath();
    FillDiskAtStop filler(folder);
    rig.controller->RegisterEventHandler(&filler);
    const std::int64_t successes = rig.counters->GetSuccessVideoCaptureCount();

    ASSERT_TRUE(rig.Activate("Capture-FullscreenCapture"));
    ASSERT_TRUE(rig.WaitUntilRecordingControllable());
    rig.module->StopCapture();
    ASSERT_TRUE(rig.WaitForRequest()) << rig.AlertTexts().join("\n").toStdString();
    rig.controller->UnregisterEventHandler(&filler);
    ASSERT_TRUE(filler.filled);

    const QStringList alerts = rig.AlertTexts();
    ASSERT_EQ(alerts.size(), 1) << alerts.join("\n").toStdString();
    EXPECT_TRUE(alerts.front().startsWith(Rv::Messages::GetNoDiskSpaceMessage())) << alerts.front().toStdString();
    const QStringList files = rig.Files(folder);
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    EXPECT_TRUE(alerts.front().contains(files.first().toHtmlEscaped())) << "the kept file is named";
    EXPECT_EQ(rig.handler.requests.front(), "CloseRequest");
    EXPECT_EQ(rig.counters->GetSuccessVideoCaptureCount(), successes);
    EXPECT_FALSE(rig.controller->IsCapturing());

    QFile::remove(QDir(folder).filePath("filler.bin"));
    const std::string path = QDir(folder).filePath(files.first()).toStdString();
    const Recording::Run decoded = Recording::Decode(path);
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_GT(Recording::DecodedVideoSeconds(path), 0.0);
}
}
