#include <Korvel/Core/DataInputFile.h>
#include <Korvel/Core/DataInputString.h>
#include <Korvel/Core/DataOutputFile.h>
#include <Korvel/Core/DataOutputString.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <gtest/gtest.h>

#include <Korvel/Core/Exceptions.h>

using namespace Korvel::Core;

namespace
{

std::string ReadAll(const Korvel::ioPath& path)
{
    std::ifstream stream(path.std_path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

class DataFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/DataFileTest-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = Korvel::ioPath(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder.std_path()); }

    std::size_t EntryCount() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_folder.std_path()),
                                                      std::filesystem::directory_iterator()));
    }

    Korvel::ioPath m_folder;
};

} // namespace

TEST(DataStreamTest, StringOutputWritesIntoTheCallersStringAndSeeks)
{
    std::string target = "old content";
    const DataOutputString::Ptr output = DataOutputString::Create(&target);
    EXPECT_TRUE(output->GetPath().empty());
    output->Write("abcdef", 6);
    EXPECT_EQ(output->Seek(2, SEEK_SET), 2);
    output->Write("XY", 2);
    EXPECT_EQ(output->Seek(2, SEEK_END), 8);
    output->Write("!", 1);
    EXPECT_EQ(target, std::string("abXYef\0\0!", 9));
    EXPECT_EQ(&output->GetString(), &target);
    EXPECT_THROW(output->Seek(-1, SEEK_SET), IOException);
    output->Close();
    EXPECT_THROW(output->Write("z", 1), IOException);
}

TEST(DataStreamTest, StringInputReadsShortAtTheEnd)
{
    std::string source = "0123456789";
    const DataInputString::Ptr input = DataInputString::Create(&source);
    source = "changed";
    char buffer[8] = {};
    EXPECT_EQ(input->Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(input->Seek(-3, SEEK_END), 7);
    EXPECT_EQ(input->Read(buffer, 8), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(input->Read(buffer, 8), 0u);
    EXPECT_EQ(input->GetSize(), 10);
}

TEST_F(DataFileTest, CreatePrivateIsOwnerOnlyAndNeverFollowsALink)
{
    const Korvel::ioPath path = m_folder / "pixels.raw";
    const Korvel::ioPath target = m_folder / "target";
    std::filesystem::create_symlink(target.std_path(), (m_folder / "link").std_path());
    const mode_t oldMask = ::umask(0);
    DataOutputFile::Create(path, DataOutputFile::Mode::CreatePrivate)->Close();
    ::umask(oldMask);
    EXPECT_EQ(std::filesystem::status(path.std_path()).permissions(), std::filesystem::perms::owner_read
                                                                           | std::filesystem::perms::owner_write);
    EXPECT_THROW(DataOutputFile::Create(path, DataOutputFile::Mode::CreatePrivate), IOException);
    EXPECT_THROW(DataOutputFile::Create(m_folder / "link", DataOutputFile::Mode::CreatePrivate), IOException);
    EXPECT_FALSE(target.exists());
}

TEST_F(DataFileTest, CreateNewWritesAndNeverOverwrites)
{
    const Korvel::ioPath path = m_folder / "frame.raw";
    {
        const DataOutputFile::Ptr output = DataOutputFile::Create(path);
        EXPECT_EQ(output->GetPath(), path);
        output->Write("header", 6);
        output->Seek(0, SEEK_SET);
        output->Write("H", 1);
        EXPECT_EQ(output->GetPosition(), 1);
        output->Seek(0, SEEK_END);
        output->Write("+tail", 5);
    } // released: closed
    EXPECT_EQ(ReadAll(path), "Header+tail");

    try
    {
        DataOutputFile::Create(path);
        ADD_FAILURE() << "existing file was opened";
    }
    catch (const IOException& e)
    {
        EXPECT_EQ(*boost::get_error_info<Korvel::TagFilename>(e), path.utf8string());
    }
    EXPECT_EQ(ReadAll(path), "Header+tail");

    const DataInputFile::Ptr input = DataInputFile::Create(path);
    std::string text(32, '\0');
    text.resize(input->Read(text.data(), text.size()));
    EXPECT_EQ(text, "Header+tail");
    EXPECT_EQ(input->GetSize(), 11);
}

TEST_F(DataFileTest, ReplaceSwapsContentOnlyOnClose)
{
    const Korvel::ioPath path = m_folder / "session.json";
    std::ofstream(path.std_path()) << "old";

    const DataOutputFile::Ptr output = DataOutputFile::Create(path, DataOutputFile::Mode::Replace);
    output->Write("new content", 11);
    output->Flush();
    EXPECT_EQ(ReadAll(path), "old") << "target untouched until Close";
    output->Close();
    output->Close();
    EXPECT_EQ(ReadAll(path), "new content");
    EXPECT_EQ(EntryCount(), 1u) << "no temporary file left behind";

    // A target folder that does not exist fails at creation.
    EXPECT_THROW(DataOutputFile::Create(m_folder / "missing" / "x", DataOutputFile::Mode::Replace), IOException);
    EXPECT_THROW(DataInputFile::Create(m_folder / "missing.json"), IOException);
}

TEST_F(DataFileTest, LargeWritesPassTheBuffer)
{
    const Korvel::ioPath path = m_folder / "big.bin";
    std::string content;
    for (int i = 0; i < 300000; ++i)
    {
        content += static_cast<char>('a' + i % 26);
    }
    const DataOutputFile::Ptr output = DataOutputFile::Create(path);
    for (std::size_t offset = 0; offset < content.size(); offset += 1000)
    {
        output->Write(content.data() + offset, std::min<std::size_t>(1000, content.size() - offset));
    }
    output->Write(content.data(), 100000);
    EXPECT_EQ(output->GetPosition(), 400000);
    output->Close();
    EXPECT_EQ(ReadAll(path), content + content.substr(0, 100000));
}
