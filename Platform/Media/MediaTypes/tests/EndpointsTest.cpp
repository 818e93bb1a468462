/*
 * Covers the objects at the ends of a media pipeline: file outputs and inputs, blobs, packets and
 * audio buffers. An output reserves its path by creating an empty file, and the tests pin down
 * when a file found there may be used or removed, so that recorded data is not lost. The remaining
 * tests check reading, which payloads share memory, and which audio descriptions are refused.
 */
#include <Korvel/Core/DataInputFF.h>
#include <Korvel/Core/DataOutputFF.h>
#include <Korvel/Core/Exceptions.h>
#include <Korvel/Proc/BlobFF.h>
#include <Korvel/Proc/DataAudioFF.h>
#include <Korvel/Proc/DataPacketFF.h>
#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/TranscodingErrors.h>
#include <Lumetra/Testing/TestEnvironment.h>

#include <boost/exception/get_error_info.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
using namespace Korvel;

// The tests share this folder, so each needs file names of its own; a leftover file would change
// what Create finds.
ioPath TempFile(const std::string& name)
{
    return ioPath(Lumetra::Testing::TemporaryHome()) / name;
}

TEST(DataOutputFF, ReservesNewFilesAndNeverOverwritesContent)
{
    const ioPath fresh = TempFile("fresh.mkv");
    // Create itself makes the empty file, before anything is written.
    auto output = Core::DataOutputFF::Create(fresh);
    EXPECT_EQ(output->GetPath(), fresh);
    EXPECT_TRUE(fresh.exists());
    EXPECT_EQ(fresh.file_size(), 0);
    // An empty reserved file (the project's own) may be written.
    EXPECT_NO_THROW(Core::DataOutputFF::Create(fresh));
    // The output stands for a path and does not take data itself.
    EXPECT_THROW(output->Write("x", 1), Core::MethodIsNotApplicable);

    const ioPath taken = TempFile("taken.mkv");
    // The temporary stream closes at the end of the statement, so the 8 bytes are in the file
    // before Create looks at it.
    std::ofstream(taken.native()) << "precious";
    try
    {
        Core::DataOutputFF::Create(taken);
        // FAIL returns from the test instead of throwing, so the catch below does not swallow it.
        FAIL() << "an existing recording must not be overwritten";
    }
    catch (const Core::IOException& e)
    {
        EXPECT_EQ(*boost::get_error_info<Proc::TagTranscodingErrorCode>(e), 33);
        EXPECT_EQ(*boost::get_error_info<TagFilename>(e), taken.utf8string());
    }
    EXPECT_EQ(taken.file_size(), 8);
    // Missing parent folders are not created; the reservation fails instead.
    EXPECT_THROW(Core::DataOutputFF::Create(TempFile("no/such/folder/x.mkv")), Core::IOException);
}

// Only the empty file the output made itself goes: not a file reserved by someone else, not one
// that holds data, not a new file that took the path meanwhile.
TEST(DataOutputFF, DiscardingRemovesOnlyItsOwnEmptyFile)
{
    const ioPath own = TempFile("discard-own.mkv");
    Core::DataOutputFF::Create(own)->DiscardReservation();
    EXPECT_FALSE(own.exists());

    const ioPath reserved = TempFile("discard-reserved.mkv");
    // The test makes this empty file, so the output finds it and does not count it as its own.
    std::ofstream(reserved.native()).close();
    Core::DataOutputFF::Create(reserved)->DiscardReservation();
    EXPECT_TRUE(reserved.exists());

    const ioPath written = TempFile("discard-written.mkv");
    const auto writtenOutput = Core::DataOutputFF::Create(written);
    // Six bytes arrive after the reservation, so the file is no longer empty when the output tries
    // to discard it.
    std::ofstream(written.native()) << "header";
    writtenOutput->DiscardReservation();
    EXPECT_EQ(written.file_size(), 6);

    const ioPath replaced = TempFile("discard-replaced.mkv");
    const auto replacedOutput = Core::DataOutputFF::Create(replaced);
    const ioPath newcomer = TempFile("discard-newcomer.mkv");
    std::ofstream(newcomer.native()).close();
    // The rename puts another empty file at the reserved path. Neither path nor size tells the two
    // apart, so the output has to recognise the file itself.
    std::filesystem::rename(newcomer.native(), replaced.native());
    replacedOutput->DiscardReservation();
    EXPECT_TRUE(replaced.exists());
}

TEST(DataInputFF, ReadsTheFileBehindThePath)
{
    const ioPath path = TempFile("input.bin");
    std::ofstream(path.native()) << "0123456789";
    auto input = Core::DataInputFF::Create(path);
    EXPECT_EQ(input->GetPath(), path);
    EXPECT_EQ(input->GetSize(), 10);
    char buffer[4] = {};
    EXPECT_EQ(input->Seek(6, SEEK_SET), 6);
    EXPECT_EQ(input->Read(buffer, 8), 4u); // short read at the end
    EXPECT_EQ(std::string(buffer, 4), "6789");
    // Create and Read form one expression, so the exception may come from either of them.
    EXPECT_THROW(Core::DataInputFF::Create(TempFile("missing.bin"))->Read(buffer, 1), Core::IOException);
}

TEST(Blobs, CopiesAndSharedPacketPayloads)
{
    const char text[] = "payload";
    auto blob = Proc::BlobFF::Create(text, 7);
    EXPECT_EQ(blob->GetSize(), 7u);
    EXPECT_EQ(std::memcmp(blob->GetData(), text, 7), 0);
    // A null pointer is accepted when the size is 0.
    EXPECT_EQ(Proc::BlobFF::Create(nullptr, 0)->GetSize(), 0u);

    auto packet = Proc::DataPacketFF::Create(text, 7);
    auto shared = packet->AsBlob();
    EXPECT_EQ(static_cast<const IBlob&>(*shared).GetData(), packet->GetData()); // no copy
    // Writing through a blob never changes the packet it shares with.
    auto writable = Proc::BlobFF::Share(*packet->GetAVPacket()->buf, packet->GetData(), 7);
    writable->GetData()[0] = 'P';
    // The packet still reads 'p', so the write went to memory of the blob's own.
    EXPECT_EQ(packet->GetData()[0], 'p');
}

TEST(DataAudioFF, RejectsIncompleteDescriptionsAndPartialFrames)
{
    const std::int16_t samples[3] = {1, 2, 3};
    const auto stereo = Conf::SampleInfo::Init(1, 48000, 2);
    // Six bytes are one and a half stereo samples of 4 bytes each, and a partial one is refused.
    EXPECT_THROW(Proc::DataAudioFF::CreateByBuffer(stereo, samples, sizeof(samples)), Proc::ProcException);
    // Four bytes are one whole stereo sample, so the rate of -1 here, and the format value 8
    // below, is what gets refused.
    EXPECT_THROW(Proc::DataAudioFF::CreateByBuffer(Conf::SampleInfo::Init(1, -1, 2), samples, 4), Proc::ProcException);
    EXPECT_THROW(Proc::DataAudioFF::CreateByBuffer(Conf::SampleInfo::Init(8, 48000, 2), samples, 4),
                 Proc::ProcException);

    auto audio = Proc::DataAudioFF::CreateByBuffer(stereo, samples, 4);
    EXPECT_EQ(audio->GetSamplesCount(), 1u);
    EXPECT_EQ(audio->GetDuration(), 21); // 1 / 48000 s, rounded
    EXPECT_EQ(audio->GetSampleInfo(), stereo);
}
}
