#include <Korvel/ioPath.h>

#include <fstream>
#include <set>
#include <unistd.h>

#include <gtest/gtest.h>

#include <Korvel/Core/Exceptions.h>

using Korvel::ioPath;

namespace
{

class IoPathFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ioPathTest-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = ioPath(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder.std_path()); }

    ioPath m_folder;
};

} // namespace

TEST(IoPathTest, PartsJoinAndConcatenate)
{
    struct Case
    {
        ioPath path;
        const char* extension;
        const char* stem;
        const char* filename;
        const char* parent;
    };
    const Case cases[] = {
        {"/videos/clip.mkv", ".mkv", "clip", "clip.mkv", "/videos"},
        {"/videos/archive.tar.gz", ".gz", "archive.tar", "archive.tar.gz", "/videos"},
        {"/videos/noext", "", "noext", "noext", "/videos"},
        {"/videos/.hidden", "", ".hidden", ".hidden", "/videos"},
        {u8"/видео/запись.MP4", ".MP4", u8"запись", u8"запись.MP4", u8"/видео"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path.utf8string());
        EXPECT_EQ(c.path.extension().utf8string(), c.extension);
        EXPECT_EQ(c.path.stem().utf8string(), c.stem);
        EXPECT_EQ(c.path.filename().utf8string(), c.filename);
        EXPECT_EQ(c.path.parent_path().utf8string(), c.parent);
    }

    EXPECT_EQ((ioPath("/tmp/dir/") + "session" + ".json").utf8string(), "/tmp/dir/session.json");
    EXPECT_EQ((ioPath("/tmp/dir") + "name").utf8string(), "/tmp/dirname");
    EXPECT_EQ((ioPath("/tmp/dir") / "name").utf8string(), "/tmp/dir/name");
    EXPECT_TRUE(ioPath("/a/clip.mkv").extension() == ".mkv");
    EXPECT_TRUE(ioPath("/a/clip.MKV").extension() != ".mkv");
    EXPECT_TRUE(ioPath().empty());
}

TEST_F(IoPathFolderTest, CreateDirectoriesAndListEntries)
{
    const ioPath nested = m_folder / "a" / "b";
    EXPECT_TRUE(ioPath::create_directories(nested));
    EXPECT_TRUE(nested.create_directories()) << "an existing folder is a success";
    std::ofstream((m_folder / "file_1.mp4").std_path()).put('x');

    std::set<std::string> names;
    for (const ioPath& entry : ioPath::iterator(m_folder))
    {
        names.insert(entry.filename().utf8string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"a", "file_1.mp4"}));

    EXPECT_EQ(ioPath::iterator(m_folder / "missing"), ioPath::iterator());
    EXPECT_TRUE((m_folder / "file_1.mp4").exists());
    EXPECT_TRUE(ioPath::remove(m_folder / "file_1.mp4"));
    EXPECT_FALSE((m_folder / "file_1.mp4").exists());

    std::ofstream((m_folder / "plain").std_path()).put('x');
    EXPECT_FALSE((m_folder / "plain" / "sub").create_directories());
    EXPECT_THROW(ioPath::iterator(m_folder / "plain"), Korvel::Core::IOException);
}
