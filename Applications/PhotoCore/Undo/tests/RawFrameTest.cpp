/*
 * Checks that raw frames survive a trip through a file and that a damaged file is refused without
 * side effects. The first test saves seeded frames of several formats, compares the file length
 * with 20 bytes plus the payload, loads the frame and saves it once more. The second writes a
 * valid file, changes its bytes once per table row and expects the load to throw. Both share the
 * fixture, whose temporary directory holds their files.
 */
#include "FrameTestSupport.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/RawFrame.h>

#include <Korvel/Core/DataInputFile.h>
#include <Korvel/Core/DataOutputFile.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using namespace Korvel;
using namespace FrameTest;
namespace fs = std::filesystem;

struct RoundTripCase
{
    PixFmt format;
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t payload; // rows x row width of all planes
};

// Odd sizes, so that rows have stride gaps and chroma planes round up.
const RoundTripCase kRoundTrips[] = {
    {PIX_FMT_GRAY8, 37, 23, 37 * 23},
    {PIX_FMT_BGRA, 37, 23, 37 * 4 * 23},
    {PIX_FMT_BGR24, 33, 7, 33 * 3 * 7},
    {PIX_FMT_RGB24, 1, 1, 3},
    {PIX_FMT_BGR0, 101, 3, 101 * 4 * 3},
    {PIX_FMT_YUV420P, 37, 23, 37 * 23 + 2 * 19 * 12},
};

class RawFrameTest : public testing::Test
{
protected:
    fs::path Path(const std::string& name) const { return fs::path(m_dir.path().toStdString()) / name; }

    void Save(const FramePtr& frame, const fs::path& path) const
    {
        auto output = Core::DataOutputFile::Create(ioPath(path));
        PhotoCore::CoreUtil::SaveRawFrame(frame, output);
        // Closed before returning, because the callers measure and read the file by its path right
        // afterwards.
        output->Close();
    }

    QTemporaryDir m_dir;
};

TEST_F(RawFrameTest, EveryFormatRoundTripsByteForByteWithTheDocumentedLength)
{
    for (const RoundTripCase& row : kRoundTrips)
    {
        SCOPED_TRACE("format " + std::to_string(row.format) + " " + std::to_string(row.width) + "x"
                     + std::to_string(row.height));
        const fs::path path = Path("frame-" + std::to_string(row.format));
        // The seed depends on the format; HoldsSeed is given the same one below.
        Save(MakeFrame(row.format, row.width, row.height, row.format + 1), path);
        // For the 37 x 23 YUV420P row the chroma planes are 19 x 12, so the file has 20 + 851 + 2
        // * 228 = 1327 bytes. Stride gaps are not written.
        EXPECT_EQ(fs::file_size(path), 20 + row.payload);
        EXPECT_EQ(PhotoCore::CoreUtil::GetRawFrameFileSize(row.format, {row.width, row.height, 1, 1}),
                  20 + row.payload);

        FramePtr loaded;
        PhotoCore::CoreUtil::LoadRawFrame(loaded, Core::DataInputFile::Create(ioPath(path)));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetPixelFormat(), row.format);
        EXPECT_EQ(loaded->GetFrameInfo(), (Conf::FrameInfo{row.width, row.height, 1, 1}));
        EXPECT_TRUE(HoldsSeed(loaded, row.format + 1));
        EXPECT_EQ(loaded->GetTimeStamp(), 0);
        EXPECT_EQ(loaded->GetDuration(), 40000);

        // Written again, the loaded frame gives the same bytes.
        const fs::path again = Path("again-" + std::to_string(row.format));
        Save(loaded, again);
        EXPECT_EQ(ReadAll(again), ReadAll(path));
    }
}

struct DamageCase
{
    const char* name;
    // Changes the bytes of a valid 64 x 48 BGRA file.
    void (*damage)(std::string& bytes);
    bool expectSizeOnly; // no expected description is given to the reader
};

// Overwrites the first 12 header bytes in the machine's byte order and leaves the other 8 and the
// pixels alone. The string must hold at least 12 bytes.
void SetHeader(std::string& bytes, std::int32_t format, std::uint32_t width, std::uint32_t height)
{
    std::memcpy(&bytes[0], &format, 4);
    std::memcpy(&bytes[4], &width, 4);
    std::memcpy(&bytes[8], &height, 4);
}

// Ten bytes end inside the height field, which starts at offset 8. At 65535 x 65535 the pixels
// would take 17,179,344,900 bytes, more than 32 bits can count. The last two rows keep the length
// valid (48 x 64 has as many pixels as 64 x 48, and BGR0 is as wide as BGRA), so only the expected
// description can expose them.
const DamageCase kDamages[] = {
    {"OneByteShort", [](std::string& bytes) { bytes.pop_back(); }, true},
    {"OneByteLong", [](std::string& bytes) { bytes.push_back('x'); }, true},
    {"HeaderOnlyHalf", [](std::string& bytes) { bytes.resize(10); }, true},
    {"HugeSize", [](std::string& bytes) { SetHeader(bytes, PIX_FMT_BGRA, 65535, 65535); }, true},
    {"LargeButAllocatableSize", [](std::string& bytes) { SetHeader(bytes, PIX_FMT_BGRA, 8000, 8000); }, true},
    {"UnknownFormat", [](std::string& bytes) { SetHeader(bytes, 999, 64, 48); }, true},
    {"OtherDescriptionSameLength", [](std::string& bytes) { SetHeader(bytes, PIX_FMT_BGRA, 48, 64); }, false},
    {"OtherFormatSameLength", [](std::string& bytes) { SetHeader(bytes, PIX_FMT_BGR0, 64, 48); }, false},
};

TEST_F(RawFrameTest, ADamagedFileFailsBeforeAllocatingAndLeavesTheTargetAlone)
{
    const fs::path valid = Path("valid");
    Save(MakeFrame(PIX_FMT_BGRA, 64, 48, 3), valid);
    const PixFmt expectedFormat = PIX_FMT_BGRA;
    const Conf::FrameInfo expectedInfo{64, 48, 1, 1};
    for (const DamageCase& row : kDamages)
    {
        SCOPED_TRACE(row.name);
        std::string bytes = ReadAll(valid);
        row.damage(bytes);
        const fs::path path = Path(row.name);
        WriteAll(path, bytes);

        // A second pointer to the old frame shows whether the failed load replaced the target.
        const FramePtr before = MakeFrame(PIX_FMT_GRAY8, 5, 5, 9);
        FramePtr target = before;
        // Measured anew for each row, so that earlier growth does not count. The limit of 65,536
        // KB lies between the valid frame's 12,288 bytes and the 250,000 KB that 8000 x 8000 BGRA
        // pixels would take.
        const long peakBefore = PeakVirtualKb();
        EXPECT_THROW(PhotoCore::CoreUtil::LoadRawFrame(target, Core::DataInputFile::Create(ioPath(path)),
                                                       row.expectSizeOnly ? nullptr : &expectedFormat,
                                                       row.expectSizeOnly ? nullptr : &expectedInfo),
                     PhotoCore::PhotoCoreException);
        EXPECT_EQ(target, before);
        EXPECT_LT(PeakVirtualKb() - peakBefore, 64 * 1024) << "a frame of the claimed size was allocated";
    }
}
}
