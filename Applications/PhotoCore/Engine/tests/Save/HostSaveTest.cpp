// Saving through pic-core-host as a user would: open a PNG, flip it, save it in four formats; a
// folder that cannot take the file; a command line that cannot run.

#include "../HostTestSupport.h"
#include "SaveTestSupport.h"

#include <QImage>
#include <QProcess>

#include <cmath>

using namespace SaveTest;

using namespace HostTest;

namespace
{
// Each test gets its own folder holding a fresh photo.png, written before the host runs. Session()
// returns the options common to the runs as a new list, so a test can append its own with <<
// without affecting the next run. Path() joins without a separator and relies on folder.Path()
// ending in one.
class HostSaveTest : public ::testing::Test
{
protected:
    QString Path(const std::string& name) const { return QString::fromStdString(folder.Path() + name); }
    QStringList Session() const { return {"--folder", Path("session"), "--session", "s1", "--open", Path("photo.png")}; }
    void SetUp() override { ASSERT_TRUE(cv::imwrite(folder.Path() + "photo.png", Photo())); }

    TemporaryFolder folder{"pic-core-host-save"};
};
}

TEST_F(HostSaveTest, OpenFlipAndSaveInFourFormats)
{
    const HostRun run = RunHost(Session() << "--resolution" << "299.6" << "--apply" << "flip-vertical" << "--quality"
                                          << "90" << "--save" << Path("out.png") << "--save" << Path("out.jpg")
                                          << "--save" << Path("out.tif") << "--save" << Path("out.bmp"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "saved: " + folder.Path() + "out.bmp")) << run.out;

    cv::Mat flipped;
    // Flip code 0 mirrors around the horizontal axis, so row 0 of the 48 rows becomes row 47.
    cv::flip(Photo(), flipped, 0);
    for (const char* name : {"out.png", "out.tif", "out.bmp", "out.jpg"})
    {
        const cv::Mat saved = cv::imread(folder.Path() + name, cv::IMREAD_COLOR);
        // A size mismatch must stop the test here, because cv::PSNR and cv::norm throw on matrices
        // of different sizes.
        ASSERT_EQ(saved.size(), flipped.size()) << name;
        if (std::string(name) == "out.jpg")
            EXPECT_GE(cv::PSNR(saved, flipped), 40) << name;
        else
            EXPECT_EQ(cv::norm(saved, flipped, cv::NORM_INF), 0) << name;
    }
    for (const char* name : {"out.png", "out.jpg"})
    {
        const QImage image(Path(name));
        // QImage holds whole dots per metre: 300 dpi is stored as 11811, which gives 299.9994
        // here, so truncating instead of rounding would yield 299.
        EXPECT_EQ(std::lround(image.dotsPerMeterX() * 0.0254), 300) << name;
        EXPECT_EQ(std::lround(image.dotsPerMeterY() * 0.0254), 300) << name;
    }
}

TEST_F(HostSaveTest, AFolderThatTakesNoFileFailsTheSaveWithItsCodes)
{
    const std::string locked = folder.Path() + "locked";
    const ReadOnlyFolder readOnly(locked);
    const HostRun run = RunHost(Session() << "--save" << QString::fromStdString(locked + "/out.png"));
    // Status 1 means the command line was accepted but the save failed; a refused command line
    // ends with 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "(result 2)")) << run.err;
    EXPECT_TRUE(Contains(run.err, "SAVE: ")) << run.err;
    EXPECT_TRUE(Contains(run.err, "(code 10)")) << run.err;
}

TEST_F(HostSaveTest, CommandLinesThatCannotSaveAreRefusedWithTheUsage)
{
    // Each entry follows a valid session, so only the last option can be at fault. The bare --save
    // stands last and therefore has no value, while 0 and 101 are both refused as qualities.
    const QStringList wrong[] = {{"--save", Path("out.gif")}, {"--save"}, {"--quality", "0"}, {"--quality", "101"},
                                 {"--resolution", "-3"}};
    for (const QStringList& arguments : wrong)
    {
        const HostRun run = RunHost(Session() << arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(Contains(run.err, "--save FILE")) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() + "out.gif"));
    }
}
