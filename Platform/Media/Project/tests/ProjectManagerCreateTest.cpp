/*
 * Exercises creating and dropping projects with ProjectManager on real files in a scratch folder.
 * The fixture's manager works through a FakeFileManager, which the tests use to see requests and
 * to force failures. The creation tests look at the exception type, the path it carries, the state
 * of the disk and the current project after a refusal; the drop tests check which files go and
 * which stay.
 */
#include "FakeFileManager.h"
#include "ProjectTestFiles.h"

#include "Korvel/Exception.h"
#include "Korvel/Rv/Project/ProjectManager.h"
#include "Lumetra/Testing/UnprivilegedThread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
using Korvel::Rv::IProject;
using Korvel::Rv::ProjectManager;
using Korvel::Rv::Testing::FakeFileManager;
using Korvel::Rv::Testing::ReadFile;
using Korvel::Rv::Testing::ScratchFolder;
using Korvel::Rv::Testing::WriteFile;

// Gives a marker when the exception carries no path, so the comparison fails with a readable
// message instead of a null dereference.
std::string CarriedPath(const IProject::Exception& e)
{
    const std::string* path = boost::get_error_info<Korvel::TagFilename>(e);
    return path ? *path : std::string("<none>");
}

class ProjectManagerCreateTest : public testing::Test
{
protected:
    // Declared before manager, whose initializer uses it: members are initialised in declaration
    // order.
    std::shared_ptr<FakeFileManager> files = std::make_shared<FakeFileManager>();
    ProjectManager manager{files};
    ScratchFolder scratch;
};

TEST_F(ProjectManagerCreateTest, CreatesMissingFoldersAndReservesAnEmptyFile)
{
    const Korvel::ioPath folder = scratch / "a/b/Results";

    const auto created = manager.CreateProject(folder, "Rec 1", "");

    const Korvel::ioPath expected = folder / "Rec 1.mkv";
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetFilePath(), expected);
    EXPECT_EQ(manager.GetCurrentProject(), created);
    EXPECT_TRUE(expected.is_regular_file());
    EXPECT_EQ(expected.file_size(), 0);
    // One request covers the whole chain a/b/Results.
    EXPECT_EQ(files->createdFolders.size(), 1u);
}

TEST_F(ProjectManagerCreateTest, ExtensionArgumentWithOrWithoutDot)
{
    EXPECT_EQ(manager.CreateProject(scratch.Path(), "a", "mp4")->GetFilePath(), scratch / "a.mp4");
    EXPECT_EQ(manager.CreateProject(scratch.Path(), "b", ".webm")->GetFilePath(), scratch / "b.webm");
}

TEST_F(ProjectManagerCreateTest, ExistingFileIsRefusedAndLeftUntouched)
{
    // Gives the manager a current project, so the last check can tell that the refused call did
    // not replace it.
    const auto earlier = manager.CreateProject(scratch.Path(), "Earlier", "");
    const Korvel::ioPath taken = scratch / "Rec 1.mkv";
    WriteFile(taken, "recorded bytes");

    // Written as try and catch because the path inside the exception is checked too.
    try
    {
        manager.CreateProject(scratch.Path(), "Rec 1", "");
        FAIL() << "no exception";
    }
    catch (const IProject::ProjectAlreadyExistsException& e)
    {
        EXPECT_EQ(CarriedPath(e), taken.utf8string());
    }
    EXPECT_EQ(ReadFile(taken), "recorded bytes");
    EXPECT_EQ(manager.GetCurrentProject(), earlier);
}

TEST_F(ProjectManagerCreateTest, DanglingLinkCountsAsExistingAndIsNotFollowed)
{
    const Korvel::ioPath target = scratch / "elsewhere.mkv";
    // The target does not exist. Creating through the link would make elsewhere.mkv appear, which
    // the last check rules out.
    std::filesystem::create_symlink(target.std_path(), (scratch / "Rec 1.mkv").std_path());

    EXPECT_THROW(manager.CreateProject(scratch.Path(), "Rec 1", ""), IProject::ProjectAlreadyExistsException);
    EXPECT_FALSE(target.exists());
}

TEST_F(ProjectManagerCreateTest, FolderThatCannotBeMadeGivesTheFolderException)
{
    // A plain file in the middle of the path makes the real folder creation fail; further down,
    // failCreateDirectories forces the same outcome without help from the disk.
    WriteFile(scratch / "plain file", "x");
    const Korvel::ioPath underAFile = scratch / "plain file/Results";

    try
    {
        manager.CreateProject(underAFile, "Rec 1", "");
        FAIL() << "no exception";
    }
    catch (const IProject::CanNotCreateDirForProjectException& e)
    {
        EXPECT_EQ(CarriedPath(e), (underAFile / "Rec 1.mkv").utf8string());
    }
    EXPECT_FALSE(manager.GetCurrentProject());

    files->failCreateDirectories = true;
    EXPECT_THROW(manager.CreateProject(scratch / "new", "Rec 1", ""), IProject::CanNotCreateDirForProjectException);
    // An empty folder is refused before the file manager is asked.
    EXPECT_THROW(manager.CreateProject(Korvel::ioPath(), "Rec 1", ""), IProject::CanNotCreateDirForProjectException);
}

TEST_F(ProjectManagerCreateTest, FileThatCannotBeCreatedGivesTheFileException)
{
    // Names that would leave the folder, and one the file system refuses, whoever runs the test.
    for (const std::string& name : {std::string(), std::string(".."), std::string("sub/Rec"), std::string(300, 'n')})
    {
        SCOPED_TRACE(name.substr(0, 20));
        // The first three names fail IsPlainFileName. The last one passes it, and the open fails
        // because 304 characters with ".mkv" are more than common file systems allow in a name.
        EXPECT_THROW(manager.CreateProject(scratch.Path(), name, ""), IProject::CanNotCreateProjectFileException);
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch.Path().std_path()));
    EXPECT_FALSE(manager.GetCurrentProject());
}

// As root the creation runs as the user nobody, whom the folder's permissions refuse too.
TEST_F(ProjectManagerCreateTest, ReadOnlyFolderGivesTheFileException)
{
    namespace fs = std::filesystem;
    const Korvel::ioPath folder = scratch / "locked";
    folder.create_directories();
    // Others may pass through the scratch folder and look into the locked one, never write there.
    fs::permissions(scratch.Path().std_path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(folder.std_path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                           fs::perms::others_exec);

    {
        const Lumetra::Testing::UnprivilegedThread unprivileged;
        try
        {
            manager.CreateProject(folder, "Rec 1", "");
            // Not FAIL, which would return from the test and skip giving the owner full
            // permissions back at the end.
            ADD_FAILURE() << "no exception";
        }
        catch (const IProject::CanNotCreateProjectFileException& e)
        {
            EXPECT_EQ(CarriedPath(e), (folder / "Rec 1.mkv").utf8string());
            // The system's reason travels from ReserveFile into the description, so the EACCES
            // text shows that permissions were the cause.
            EXPECT_THAT(Korvel::GetDescription(e), testing::HasSubstr(std::strerror(EACCES)));
        }
    }
    EXPECT_FALSE(manager.GetCurrentProject());
    EXPECT_TRUE(std::filesystem::is_empty(folder.std_path()));

    fs::permissions(folder.std_path(), fs::perms::owner_all);
}

TEST_F(ProjectManagerCreateTest, DropWithoutDeletingRemovesOnlyAnUntouchedReservation)
{
    const Korvel::ioPath path = manager.CreateProject(scratch.Path(), "Rec 1", "")->GetFilePath();

    manager.DropProject(false);

    EXPECT_FALSE(manager.GetCurrentProject());
    EXPECT_FALSE(path.exists());
    // The retry of a failed start creates the same project again.
    EXPECT_NO_THROW(manager.CreateProject(scratch.Path(), "Rec 1", ""));

    // With data in it the file is no longer an empty reservation, so the same DropProject call now
    // keeps it.
    WriteFile(path, "recorded bytes");
    manager.DropProject(false);
    EXPECT_EQ(ReadFile(path), "recorded bytes");
}

TEST_F(ProjectManagerCreateTest, DropWithDeletingRemovesTheProjectAndItsOutputFiles)
{
    const auto project = manager.CreateProject(scratch.Path(), "Rec 1", "");
    // No _video file is written, as a missing sibling counts as deleted. "Rec 10.mkv" only shares
    // the beginning of the name and must stay.
    for (const char* name : {"Rec 1_pip.mkv", "Rec 1_other.mkv", "Rec 1_audio.mkv", "Rec 10.mkv"})
        WriteFile(scratch / name, "data");
    // With data in it, the file goes because deletion was asked for, not because it is an empty
    // reservation.
    WriteFile(project->GetFilePath(), "data");

    manager.DropProject(true);

    EXPECT_FALSE(manager.GetCurrentProject());
    for (const char* name : {"Rec 1.mkv", "Rec 1_pip.mkv", "Rec 1_other.mkv", "Rec 1_audio.mkv"})
        EXPECT_FALSE((scratch / name).exists()) << name;
    EXPECT_TRUE((scratch / "Rec 10.mkv").exists());
}

TEST_F(ProjectManagerCreateTest, DropWithoutProjectDoesNothing)
{
    manager.DropProject(true);
    // Shows that the file manager was not even asked to delete anything.
    EXPECT_TRUE(files->removed.empty());
}
}
