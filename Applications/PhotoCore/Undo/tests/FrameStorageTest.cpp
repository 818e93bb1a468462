/*
 * Tests FrameStorage on a real temporary folder: frames go from memory to files on a swap thread,
 * return on demand, and outlive the store as files only if a document names them. Frames are
 * filled from a seed, so HoldsSeed can tell whether the right pixels came back. Since writing runs
 * beside the test, WaitForSwap comes before checks of sizes and finished files. Further cases
 * cover damaged files, a full disk, refused names and a throwing name generator, and the last test
 * starts this program again as a child to leave the files of a killed process.
 */
#include "FrameTestSupport.h"

#include <Korvel/PhotoCore/FrameStorage.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/RawFrame.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/Property.h>

#include <Lumetra/Testing/SmallFileSystem.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// Used by the last test to pass its own environment on to the child.
extern char** environ;

namespace
{
using namespace Korvel;
using namespace Korvel::PhotoCore;
using namespace FrameTest;
namespace fs = std::filesystem;

// Names "frame-0", "frame-1", ... or, with a fixed text, that text at every call.
FrameStorage::NameGenerator Names(std::string fixed = {})
{
    // Shared, so copies of the returned function go on with one count instead of starting again at
    // 0.
    auto counter = std::make_shared<std::atomic<int>>(0);
    return [counter, fixed] { return fixed.empty() ? "frame-" + std::to_string((*counter)++) : fixed; };
}

PhotoCoreError CodeOf(const PhotoCoreException& e)
{
    const PhotoCoreError* code = boost::get_error_info<TagPhotoCoreErrorCode>(e);
    // An exception that carries no code gives a value-initialised one, so the comparison in the
    // test fails instead of a null pointer being read.
    return code ? *code : PhotoCoreError{};
}

class FrameStorageTest : public testing::Test
{
protected:
    fs::path Root() const { return fs::path(m_dir.path().toStdString()); }
    // Must stay ahead of m_folder, whose initialiser reads it through Root(). The swap folder
    // itself is not created here; stores are left to do that.
    QTemporaryDir m_dir;
    fs::path m_folder = Root() / "swap";
};

TEST_F(FrameStorageTest, FortyFullHdFramesSwapOutReadBackAndSwapAgainWithoutWriting)
{
    constexpr unsigned COUNT = 40;
    constexpr unsigned KEPT = 7;
    // 8,294,400 bytes a frame, so the 40 frames come to 331,776,000 bytes.
    constexpr std::uint64_t FRAME_BYTES = 1920ull * 4 * 1080;
    FrameStorage store(ioPath(m_folder), Names());
    for (unsigned index = 0; index < COUNT; ++index)
        EXPECT_EQ(store.AddFrame(MakeFrame(PIX_FMT_BGRA, 1920, 1080, index)), index);
    EXPECT_EQ(store.GetSize(), COUNT * FRAME_BYTES);

    store.SwapExcept({KEPT});
    store.WaitForSwap();
    // One frame, number 7, is still in memory; the other 39 have a file.
    EXPECT_EQ(store.GetSize(), FRAME_BYTES);
    // The folder and its files are open to their owner alone, as they hold the user's pixels.
    EXPECT_EQ(ModeOf(m_folder), 0700u);
    const auto files = FilesIn(m_folder);
    ASSERT_EQ(files.size(), COUNT - 1);
    for (const fs::path& file : files)
    {
        EXPECT_EQ(ModeOf(file), 0600u) << file;
        // A file is a header of 20 bytes followed by the pixels, here 8,294,420 bytes.
        EXPECT_EQ(fs::file_size(file), 20 + FRAME_BYTES) << file;
    }
    // Remembers when the files were written. A frame read back unchanged still has its file, so
    // the second swap should free the memory without touching it.
    std::map<fs::path, fs::file_time_type> written;
    for (const fs::path& file : files)
        written[file] = fs::last_write_time(file);

    for (unsigned index = 0; index < COUNT; ++index)
    {
        EXPECT_TRUE(HoldsSeed(store.GetFrame(index), index)) << index;
        EXPECT_EQ(store.GetFrameInfo(index), (Conf::FrameInfo{1920, 1080, 1, 1}));
    }
    // Reading a frame keeps it in memory, so the size is back at its full value.
    EXPECT_EQ(store.GetSize(), COUNT * FRAME_BYTES);

    store.SwapExcept({KEPT});
    store.WaitForSwap();
    EXPECT_EQ(store.GetSize(), FRAME_BYTES);
    EXPECT_EQ(FilesIn(m_folder).size(), COUNT - 1);
    for (const auto& [file, time] : written)
        EXPECT_EQ(fs::last_write_time(file), time) << file << " was written again";
}

TEST_F(FrameStorageTest, RepeatedOrTakenNamesLoseNoFrame)
{
    fs::create_directories(m_folder);
    // Both names the store would try early are taken, one by a file and one by a link whose target
    // does not exist. Writing through the link would create that target.
    WriteAll(m_folder / "same", "somebody else's file");
    fs::create_symlink(Root() / "elsewhere", m_folder / "same-1");
    FrameStorage store(ioPath(m_folder), Names("same"));
    for (unsigned index = 0; index < 3; ++index)
        store.AddFrame(MakeFrame(PIX_FMT_BGRA, 64, 48, index));
    store.SwapExcept({});
    store.WaitForSwap();
    store.SwapExcept({}); // frames still in memory after a failed write would go now
    store.WaitForSwap();

    EXPECT_EQ(store.GetSize(), 0u);
    for (unsigned index = 0; index < 3; ++index)
        EXPECT_TRUE(HoldsSeed(store.GetFrame(index), index)) << index;
    EXPECT_EQ(ReadAll(m_folder / "same"), "somebody else's file");
    EXPECT_FALSE(fs::exists(Root() / "elsewhere"));
    // The two entries that were there before, plus one file for each of the three frames.
    EXPECT_EQ(FilesIn(m_folder).size(), 5u);
}

TEST_F(FrameStorageTest, ResetOrTruncateOfAQueuedItemLeavesNoFile)
{
    for (const bool truncate : {false, true})
    {
        SCOPED_TRACE(truncate ? "Truncate" : "Reset");
        const fs::path folder = Root() / (truncate ? "truncate" : "reset");
        FrameStorage store(ioPath(folder), Names());
        // A long first job keeps the swap thread busy while the last item is taken back.
        for (unsigned index = 0; index < 8; ++index)
            store.AddFrame(MakeFrame(PIX_FMT_BGRA, 1920, 1080, index));
        store.SwapExcept({});
        const Index last = store.AddFrame(MakeFrame(PIX_FMT_BGRA, 64, 48, 100));
        // Queues the small frame, index 8, behind the long job, so that it can be withdrawn before
        // its turn.
        store.SwapExcept({});
        if (truncate)
            store.Truncate(last);
        else
            store.Reset(last, MakeFrame(PIX_FMT_GRAY8, 16, 16, 101));
        store.WaitForSwap();

        // The eight large frames were written; the withdrawn one must not appear, although its job
        // was already queued.
        EXPECT_EQ(FilesIn(folder).size(), 8u);
        if (!truncate)
        {
            // The replacement frame must win over the queued pixels, including its size.
            EXPECT_TRUE(HoldsSeed(store.GetFrame(last), 101));
            EXPECT_EQ(store.GetFrameInfo(last), (Conf::FrameInfo{16, 16, 1, 1}));
        }
        EXPECT_TRUE(HoldsSeed(store.GetFrame(3), 3));

        // Of written items, Reset and Truncate delete the files at once.
        store.Reset(0, MakeFrame(PIX_FMT_GRAY8, 16, 16, 102));
        // Item 0 loses its file because the file no longer matches the frame; items 1 to 7 keep
        // theirs.
        EXPECT_EQ(FilesIn(folder).size(), 7u);
        // Drops items 2 to 7. Item 0 now lives in memory, so the file of item 1 is the one left.
        store.Truncate(2);
        EXPECT_EQ(FilesIn(folder).size(), 1u);
        EXPECT_TRUE(HoldsSeed(store.GetFrame(0), 102));
        EXPECT_TRUE(HoldsSeed(store.GetFrame(1), 1));
    }
}

TEST_F(FrameStorageTest, ADamagedFileFailsItsOwnItemOnly)
{
    struct Damage
    {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*apply)(const fs::path& file);
    };
    const Damage damages[] = {
        {"Truncated", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 100); }},
        {"HugeHeader",
         [](const fs::path& file) {
             // Overwrites bytes 4 to 11 of the header with two large values and leaves the pixels
             // as they are, so the header no longer agrees with the file's length.
             std::string bytes = ReadAll(file);
             const std::uint32_t huge = 65535;
             std::memcpy(&bytes[4], &huge, 4);
             std::memcpy(&bytes[8], &huge, 4);
             WriteAll(file, bytes);
         }},
        {"Removed", [](const fs::path& file) { fs::remove(file); }},
    };
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.name);
        const fs::path folder = Root() / damage.name;
        FrameStorage store(ioPath(folder), Names());
        store.AddFrame(MakeFrame(PIX_FMT_BGRA, 64, 48, 1));
        store.AddFrame(MakeFrame(PIX_FMT_BGRA, 64, 48, 2));
        store.AddFrame(MakeFrame(PIX_FMT_BGRA, 64, 48, 3));
        // Item 2 is left in memory, so the test covers a neighbour with a file and one without.
        store.Swap({0, 1});
        store.WaitForSwap();
        // The generator counts from 0 and item 0 is the first to be written, so frame-0 is its
        // file.
        damage.apply(folder / "frame-0");

        const long peakBefore = PeakVirtualKb();
        // Asked twice, because a failed read must not leave a state in which the next call returns
        // something.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            try
            {
                store.GetFrame(0);
                ADD_FAILURE() << "a damaged file was read";
            }
            catch (const PhotoCoreException& e)
            {
                EXPECT_EQ(CodeOf(e), PhotoCoreError::FrameStorage);
            }
        }
        // The limit is 64 MB. A reader that trusted the huge header and reserved memory before
        // checking the file would go past it.
        EXPECT_LT(PeakVirtualKb() - peakBefore, 64 * 1024);
        EXPECT_TRUE(HoldsSeed(store.GetFrame(1), 2));
        EXPECT_TRUE(HoldsSeed(store.GetFrame(2), 3));
    }
}

TEST_F(FrameStorageTest, AFullDiskKeepsTheFramesThatDidNotFit)
{
    const fs::path mountPoint = Root() / "small";
    // Declared before the store, so the store is destroyed while the small disk is still mounted.
    Lumetra::Testing::SmallFileSystem disk(QString::fromStdString(mountPoint.string()), "1m");
    if (!disk.Mounted())
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    // 650 kB of somebody else's data: one frame of 300 kB fits beside it, the others do not.
    WriteAll(mountPoint / "filler", std::string(650 << 10, 'x'));
    const fs::path folder = mountPoint / "swap";
    FrameStorage store(ioPath(folder), Names());
    // A frame has 307,200 bytes. The filler takes 665,600 of the 1,048,576 bytes, which leaves
    // 382,976: enough for one file and not for a second.
    for (unsigned index = 0; index < 3; ++index)
        store.AddFrame(MakeFrame(PIX_FMT_BGRA, 320, 240, index));
    store.SwapExcept({});
    store.WaitForSwap();

    EXPECT_EQ(store.GetSize(), 2u * 320 * 4 * 240) << "frames that did not fit stay in memory";
    try
    {
        // The swap thread cannot throw into the caller, so the failure is kept and raised here,
        // then forgotten.
        store.ReportSwapFailure();
        ADD_FAILURE() << "the failed swap was not told";
    }
    catch (const PhotoCoreException& e)
    {
        EXPECT_EQ(CodeOf(e), PhotoCoreError::FrameStorage);
    }
    EXPECT_NO_THROW(store.ReportSwapFailure()) << "a failure is told once";
    const auto files = FilesIn(folder);
    // Just the complete file may stay; the writes that ran out of room have to remove what they
    // began.
    ASSERT_EQ(files.size(), 1u) << "a partial file was left";
    EXPECT_EQ(fs::file_size(files[0]), 20u + 320 * 4 * 240);
    // Covers both kinds: one frame comes back from its file, two were still in memory.
    for (unsigned index = 0; index < 3; ++index)
        EXPECT_TRUE(HoldsSeed(store.GetFrame(index), index)) << index;

    // With room again, the next swap writes what is still in memory.
    fs::remove(mountPoint / "filler");
    store.SwapExcept({});
    store.WaitForSwap();
    EXPECT_NO_THROW(store.ReportSwapFailure());
    EXPECT_EQ(store.GetSize(), 0u);
    EXPECT_EQ(FilesIn(folder).size(), 3u);
    for (unsigned index = 0; index < 3; ++index)
        EXPECT_TRUE(HoldsSeed(store.GetFrame(index), index)) << index;
}

TEST_F(FrameStorageTest, OnlyFilesADocumentNamesOutliveTheStoreAndReadBack)
{
    Core::Property root("root");
    const auto serializer = PhotoUtil::SerializerProperty::Create(root);
    {
        FrameStorage store(ioPath(m_folder), Names());
        store.AddFrame(MakeFrame(PIX_FMT_BGRA, 64, 48, 1));
        // An empty frame takes an index of its own but gets no file.
        store.AddFrame(nullptr);
        store.AddFrame(MakeFrame(PIX_FMT_YUV420P, 33, 17, 2));
        // The document names the frames present now. The GRAY8 frame added below is unknown to it,
        // so its file goes when the store is destroyed.
        store.Serialize(serializer);
        store.AddFrame(MakeFrame(PIX_FMT_GRAY8, 8, 8, 3));
        store.SwapExcept({});
        store.WaitForSwap();
        EXPECT_EQ(FilesIn(m_folder).size(), 3u);
    }
    EXPECT_EQ(FilesIn(m_folder).size(), 2u) << "the unnamed file holds pixels after the run";

    FrameStorage reader(ioPath(m_folder), Names());
    // The reader already holds one frame, so the stored items follow it: stored 0, 1 and 2 become
    // 1, 2 and 3.
    reader.AddFrame(MakeFrame(PIX_FMT_GRAY8, 4, 4, 9));
    reader.Deserialize(serializer);
    ASSERT_EQ(reader.GetCount(), 4u);
    EXPECT_TRUE(HoldsSeed(reader.GetFrame(1), 1));
    // The empty frame must keep its place, or the indexes after it would shift.
    EXPECT_FALSE(reader.GetFrame(2));
    EXPECT_EQ(reader.GetFrameInfo(2), Conf::FrameInfo{});
    EXPECT_TRUE(HoldsSeed(reader.GetFrame(3), 2));
    // An odd width and height of a 4:2:0 frame must come back exactly, not rounded to even
    // numbers.
    EXPECT_EQ(reader.GetFrameInfo(3), (Conf::FrameInfo{33, 17, 1, 1}));
    // Four items end at index 3, so 4 is the first one out of range.
    EXPECT_THROW(reader.GetFrame(4), std::out_of_range);
}

TEST_F(FrameStorageTest, StoredNamesOutsideTheFolderAreRefused)
{
    fs::create_directories(m_folder / "sub");
    // The link lies inside the folder but leads out of it, so checking the name alone is not
    // enough to refuse it.
    fs::create_symlink(Root() / "outside", m_folder / "link");
    WriteAll(Root() / "outside", "x");
    // Folder names, the root, a subfolder, a link, a file that does not exist and a path that
    // climbs out: none is a regular file directly in the folder.
    for (const char* name : {".", "..", "/", "sub", "link", "missing", "../outside"})
    {
        SCOPED_TRACE(name);
        Core::Property root("root");
        const auto serializer = PhotoUtil::SerializerProperty::Create(root);
        auto items = serializer->SetCollection(SerializeNames::FrameStorage::STORAGE_ITEMS);
        // Builds by hand the entry that Serialize would write, so that it can carry a name a store
        // would not choose.
        auto item = items->AddItem()->AddItem(SerializeNames::FrameStorage::STORAGE_ITEM);
        item->Set(Conf::IFormatFile::TAG_FILENAME, std::string(name));

        FrameStorage store(ioPath(m_folder), Names());
        try
        {
            store.Deserialize(serializer);
            ADD_FAILURE() << "accepted";
        }
        catch (const PhotoCoreException& e)
        {
            EXPECT_EQ(CodeOf(e), PhotoCoreError::FrameStorage);
        }
        // A refused document must leave the store as it was, without a half-read item.
        EXPECT_EQ(store.GetCount(), 0u);
    }
    // Refusing the name must not delete the file it points to.
    EXPECT_TRUE(fs::exists(Root() / "outside"));
}

TEST_F(FrameStorageTest, EveryPlaneCountsTowardsTheMemoryHeld)
{
    constexpr std::uint64_t PIXELS = 1920ull * 1080;
    const struct
    {
        const char* name;
        PixFmt format;
        std::uint64_t bytes;
    } rows[] = {
        {"BGRA", PIX_FMT_BGRA, PIXELS * 4},
        {"YUV 4:2:0", PIX_FMT_YUV420P, PIXELS * 3 / 2},
        {"GRAY8", PIX_FMT_GRAY8, PIXELS},
    };
    FrameStorage store(ioPath(m_folder), Names());
    std::uint64_t total = 0;
    for (const auto& row : rows)
    {
        store.AddFrame(MakeFrame(row.format, 1920, 1080, 1));
        total += row.bytes;
        EXPECT_EQ(store.GetSize(), total) << row.name;
    }
    store.Swap({1});
    store.WaitForSwap();
    // Swapping the YUV frame must take off exactly what it added: 13,478,400 less 3,110,400 leaves
    // 10,368,000.
    EXPECT_EQ(store.GetSize(), total - rows[1].bytes);
}

TEST_F(FrameStorageTest, ANameGeneratorThatThrowsLeavesNoFrameQueued)
{
    // Shared with the generator, so the test can switch the failure off after the store has taken
    // the function.
    auto calls = std::make_shared<int>(0);
    auto failing = std::make_shared<bool>(true);
    FrameStorage store(ioPath(m_folder), [calls, failing] {
        // Two names are given out and the third request throws, in the middle of queuing four
        // frames.
        if (*failing && *calls == 2)
            throw std::runtime_error("no more names");
        return "frame-" + std::to_string((*calls)++);
    });
    for (unsigned index = 0; index < 4; ++index)
        store.AddFrame(MakeFrame(PIX_FMT_BGRA, 64, 48, index));
    EXPECT_THROW(store.SwapExcept({}), std::runtime_error);
    store.WaitForSwap();
    // The two frames that already had a name must not be written either; the failed call queues
    // nothing.
    for (unsigned index = 0; index < 4; ++index)
        EXPECT_FALSE(store.HasFile(index)) << index;

    *failing = false;
    // A frame still marked as queued would be passed over here and stay in memory for good, which
    // the size of 0 rules out.
    store.SwapExcept({});
    store.WaitForSwap();
    EXPECT_EQ(store.GetSize(), 0u) << "a frame stayed queued without a write";
    EXPECT_EQ(FilesIn(m_folder).size(), 4u);
    for (unsigned index = 0; index < 4; ++index)
        EXPECT_TRUE(HoldsSeed(store.GetFrame(index), index)) << index;
}

TEST_F(FrameStorageTest, DestroyingTheStoreStopsWritingBetweenFrames)
{
    constexpr unsigned COUNT = 24;
    // 3,686,400 bytes a frame, 88,473,600 for all 24, far above the limit checked below.
    constexpr long long FRAME_BYTES = 1280ll * 4 * 720;
    auto store = std::make_unique<FrameStorage>(ioPath(m_folder), Names());
    for (unsigned index = 0; index < COUNT; ++index)
        store->AddFrame(MakeFrame(PIX_FMT_BGRA, 1280, 720, index));
    store->SwapExcept({});
    // The swap thread is inside the job once its first file is there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (FilesIn(m_folder).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(FilesIn(m_folder).empty());

    const long long before = WrittenBytes();
    // Destruction has to stop the job and wait for the thread, since the written bytes and the
    // folder are checked right after it.
    store.reset();
    // At most the rest of the file being written and one more whole file (pixels and header),
    // besides the swap thread's log line: the process's count holds every byte it writes.
    constexpr long long FILE_BYTES = FRAME_BYTES + static_cast<long long>(CoreUtil::RAW_FRAME_HEADER_SIZE);
    constexpr long long LOG_LINE_BYTES = 1024;
    EXPECT_LE(WrittenBytes() - before, 2 * FILE_BYTES + LOG_LINE_BYTES)
        << "the job went on after the store was destroyed";
    // No document named these files, so the store removes them, the partly written one included.
    EXPECT_TRUE(FilesIn(m_folder).empty());
}

// Set in the child process of the test below: the folder where it holds a store until it is killed.
constexpr const char* CHILD_FOLDER = "LUMETRA_TEST_SWAP_CHILD_FOLDER";

TEST(FrameStorageSweep, FilesOfAKilledProcessGoWhenTheNextStoreStartsNotWhileItLives)
{
    // This branch runs in the child alone, where the variable is set. It fills a store and then
    // waits to be killed, so the store's destructor does not run.
    if (const char* childFolder = std::getenv(CHILD_FOLDER))
    {
        const fs::path folder(childFolder);
        FrameStorage store(ioPath(folder), Names("child"));
        for (unsigned index = 0; index < 3; ++index)
            store.AddFrame(MakeFrame(PIX_FMT_BGRA, 64, 48, index));
        store.SwapExcept({});
        store.WaitForSwap();
        // Written after the swap is complete and beside the swap folder, so the parent neither
        // looks too early nor counts it among the files.
        WriteAll(folder.parent_path() / "child-ready", "ready");
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }

    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    const fs::path folder = root / "swap";
    fs::create_directories(folder);
    // A file the store did not make; it has to survive every sweep.
    WriteAll(folder / "not-a-frame", "somebody else's file");

    const std::string variable = std::string(CHILD_FOLDER) + "=" + folder.string();
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.push_back(*entry);
    // The list holds a pointer into variable, which must therefore live until posix_spawn has
    // returned.
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    std::string program = "/proc/self/exe";
    // Restricts the child to this suite; without the filter it would run the other tests as well.
    std::string filter = "--gtest_filter=FrameStorageSweep.*";
    char* arguments[] = {program.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Keeps the child's test output out of the parent's.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    auto reaped = std::make_shared<bool>(false);
    // A shared_ptr runs its deleter even for a null pointer, so an assertion that returns early
    // still ends the child. After a normal wait the flag prevents a second kill, as the process
    // number may belong to another process by then.
    std::shared_ptr<void> killChild(nullptr, [child, reaped](void*) {
        if (!*reaped && ::kill(child, SIGKILL) == 0)
            ::waitpid(child, nullptr, 0);
    });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(root / "child-ready") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(root / "child-ready"));
    // Three frames of the child and the foreign file.
    ASSERT_EQ(FilesIn(folder).size(), 4u);

    {
        // Starting a store sweeps the folder, but the child is alive and may still need its files.
        FrameStorage beside(ioPath(folder), Names("beside"));
        EXPECT_EQ(FilesIn(folder).size(), 4u) << "a live process's files were touched";
    }

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // The kill takes effect in its own time; waiting makes sure the process is gone before the
    // next store decides whose files are left over.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    *reaped = true;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(FilesIn(folder).size(), 4u) << "the killed process had no chance to clean up";

    // The constructor itself sweeps: the three files of the dead child go, while the foreign file
    // stays with its content unchanged.
    FrameStorage next(ioPath(folder), Names());
    EXPECT_EQ(FilesIn(folder), std::vector<fs::path>{folder / "not-a-frame"});
    EXPECT_EQ(ReadAll(folder / "not-a-frame"), "somebody else's file");
}
}
