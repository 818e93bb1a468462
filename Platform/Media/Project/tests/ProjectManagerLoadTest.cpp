/*
 * Drives loading, dropping, resetting and deleting of projects against real files in a scratch
 * folder, with a fake in place of the file manager. A typical test writes a file, loads it so that
 * it becomes the current project, runs one operation and then compares the manager's current
 * project, the disk and the paths the fake was asked to remove. Deletion is expected to go through
 * that file manager, which lets the fake both record a removal and refuse it.
 */
#include "FakeFileManager.h"
#include "ProjectTestFiles.h"

#include "Korvel/Exception.h"
#include "Korvel/Rv/Project/ProjectManager.h"
#include "Lumetra/Testing/UnprivilegedThread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{
using Korvel::Rv::IProject;
using Korvel::Rv::ProjectManager;
using Korvel::Rv::Testing::FakeFileManager;
using Korvel::Rv::Testing::ScratchFolder;
using Korvel::Rv::Testing::WriteFile;

class ProjectManagerLoadTest : public testing::Test
{
protected:
    // The file gets some content before the load, because LoadProject refuses missing and empty
    // files, as the failure table below checks.
    std::shared_ptr<IProject> LoadExisting(const std::string& name)
    {
        WriteFile(scratch / name, "data");
        return manager.LoadProject(scratch / name);
    }

    bool WasRemoved(const std::string& name) const
    {
        return std::find(files->removed.begin(), files->removed.end(), scratch / name) != files->removed.end();
    }

    // Declared before manager, which is built from it: members are initialised in declaration
    // order. The test keeps its own reference so that it can read removed and set failRemove on
    // the object the manager uses.
    std::shared_ptr<FakeFileManager> files = std::make_shared<FakeFileManager>();
    ProjectManager manager{files};
    ScratchFolder scratch;
};

TEST_F(ProjectManagerLoadTest, LoadsVideosAndScreenshots)
{
    const auto video = LoadExisting("clip.mp4");
    EXPECT_EQ(manager.GetCurrentProject(), video);
    EXPECT_EQ(video->GetFilePath(), scratch / "clip.mp4");
    EXPECT_FALSE(manager.IsImageProject(video));

    // Upper case in the extension must not matter. This load also replaces the video as the
    // current project without a drop in between.
    const auto still = LoadExisting("Screenshot 1.PNG");
    EXPECT_EQ(manager.GetCurrentProject(), still);
    EXPECT_TRUE(manager.IsImageProject(still));
    // A null project counts as no image and is not an error. The typed pointer picks the overload
    // for projects, since there is also one that takes a path.
    EXPECT_FALSE(manager.IsImageProject(std::shared_ptr<const IProject>()));
}

// One way for a load to fail: prepare sets up the disk and returns the path to load, and what
// names the row in the test output.
struct LoadFailure
{
    const char* what;
    std::function<Korvel::ioPath(const ScratchFolder&)> prepare;
};

TEST_F(ProjectManagerLoadTest, FilesThatCannotBeOpenedThrowWithTheirPathAndKeepTheCurrentProject)
{
    const auto current = LoadExisting("current.mkv");
    const LoadFailure failures[] = {
        {"missing", [](const ScratchFolder& s) { return s / "missing.mkv"; }},
        {"folder", [](const ScratchFolder& s) {
             (s / "folder.mkv").create_directories();
             return s / "folder.mkv";
         }},
        {"empty", [](const ScratchFolder& s) {
             // The extension is a known video type, so the zero size is the one thing left to
             // cause the refusal.
             WriteFile(s / "empty.mkv", "");
             return s / "empty.mkv";
         }},
        {"unknown type", [](const ScratchFolder& s) {
             // Here the file has content, so the refusal must come from the extension.
             WriteFile(s / "notes.txt", "text");
             return s / "notes.txt";
         }},
        {"no extension", [](const ScratchFolder& s) {
             WriteFile(s / "README", "text");
             return s / "README";
         }},
    };
    for (const LoadFailure& failure : failures)
    {
        SCOPED_TRACE(failure.what);
        const Korvel::ioPath path = failure.prepare(scratch);
        try
        {
            manager.LoadProject(path);
            // ADD_FAILURE does not leave the test, so the check of the current project below still
            // runs for this row.
            ADD_FAILURE() << "no exception";
        }
        catch (const IProject::Exception& e)
        {
            // The lookup gives null when the exception carries no file name, hence the assertion
            // before the pointer is read.
            const std::string* carried = boost::get_error_info<Korvel::TagFilename>(e);
            ASSERT_NE(carried, nullptr);
            EXPECT_EQ(*carried, path.utf8string());
        }
        // Checked for each row: a failed load must neither clear nor replace the project loaded
        // before the loop.
        EXPECT_EQ(manager.GetCurrentProject(), current);
    }
}

// As root the loading runs as the user nobody, who may reach the file but not read it.
TEST_F(ProjectManagerLoadTest, UnreadableFileThrows)
{
    namespace fs = std::filesystem;
    WriteFile(scratch / "locked.mkv", "data");
    // Search permission for others lets another user pass through the folder, so the refusal comes
    // from the file's own empty permissions and not from the folder.
    fs::permissions(scratch.Path().std_path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions((scratch / "locked.mkv").std_path(), fs::perms::none);

    // Created after the setup, because from here on the thread may lack the rights to write the
    // file or change its permissions.
    const Lumetra::Testing::UnprivilegedThread unprivileged;
    try
    {
        manager.LoadProject(scratch / "locked.mkv");
        ADD_FAILURE() << "no exception";
    }
    catch (const IProject::Exception& e)
    {
        // Matching the system's text for EACCES makes sure that the reason reaches the
        // description, not just the fact that opening failed.
        EXPECT_THAT(Korvel::GetDescription(e), testing::HasSubstr(std::string("can not open the file: ") +
                                                                   std::strerror(EACCES)));
    }
    EXPECT_FALSE(manager.GetCurrentProject());
}

TEST_F(ProjectManagerLoadTest, LoadedProjectIsNeverDeletedByADropWithoutDeleting)
{
    LoadExisting("clip.mkv");

    manager.DropProject(false);

    EXPECT_FALSE(manager.GetCurrentProject());
    EXPECT_TRUE((scratch / "clip.mkv").exists());
    // The list is checked besides the disk, so a mere request to remove something would fail the
    // test too.
    EXPECT_TRUE(files->removed.empty());
}

TEST_F(ProjectManagerLoadTest, ResetForgetsTheProjectAndKeepsItsFile)
{
    LoadExisting("clip.mkv");

    manager.Reset();

    EXPECT_FALSE(manager.GetCurrentProject());
    EXPECT_TRUE((scratch / "clip.mkv").exists());
}

TEST_F(ProjectManagerLoadTest, DeleteWithOutputFilesRemovesTheRecordingThroughTheFileManager)
{
    LoadExisting("Rec.mkv");
    // Three siblings made of the stem and a suffix, plus "Rec 2.mkv", which only shares the first
    // letters. It is a recording of its own and must survive.
    for (const char* name : {"Rec_pip.mkv", "Rec_other.mkv", "Rec_video.mkv", "Rec 2.mkv"})
        WriteFile(scratch / name, "data");

    EXPECT_TRUE(manager.DeleteCurrentProject(true));

    EXPECT_FALSE(manager.GetCurrentProject());
    for (const char* name : {"Rec.mkv", "Rec_pip.mkv", "Rec_other.mkv", "Rec_video.mkv"})
    {
        EXPECT_FALSE((scratch / name).exists()) << name;
        // Being gone from the disk is not enough: the path must also be in the fake's list, which
        // shows that the removal took the way through the file manager.
        EXPECT_TRUE(WasRemoved(name)) << name;
    }
    EXPECT_TRUE((scratch / "Rec 2.mkv").exists());
}

TEST_F(ProjectManagerLoadTest, DeleteWithoutOutputFilesKeepsTheSiblings)
{
    LoadExisting("Rec.mkv");
    WriteFile(scratch / "Rec_pip.mkv", "data");

    EXPECT_TRUE(manager.DeleteCurrentProject(false));

    EXPECT_FALSE((scratch / "Rec.mkv").exists());
    EXPECT_TRUE((scratch / "Rec_pip.mkv").exists());
}

TEST_F(ProjectManagerLoadTest, DeletingAScreenshotLeavesLookAlikeFilesAlone)
{
    LoadExisting("Shot.png");
    // The name follows the pattern of a recording's sibling, but a screenshot has no such output
    // files, so it must stay even though true is passed below.
    WriteFile(scratch / "Shot_pip.png", "data");

    EXPECT_TRUE(manager.DeleteCurrentProject(true));

    EXPECT_FALSE((scratch / "Shot.png").exists());
    EXPECT_TRUE((scratch / "Shot_pip.png").exists());
}

TEST_F(ProjectManagerLoadTest, FailedDeleteKeepsTheProjectCurrent)
{
    // With nothing loaded the call reports false and does not throw.
    EXPECT_FALSE(manager.DeleteCurrentProject(true));

    const auto project = LoadExisting("Rec.mkv");
    files->failRemove = true;
    EXPECT_FALSE(manager.DeleteCurrentProject(true));
    // After a refused removal the project stays current, so the caller can try again.
    EXPECT_EQ(manager.GetCurrentProject(), project);
    EXPECT_TRUE((scratch / "Rec.mkv").exists());
}

TEST_F(ProjectManagerLoadTest, AFolderPutInPlaceOfTheProjectIsNeverDeleted)
{
    LoadExisting("Rec.mkv");
    // Swaps the loaded file for a folder of the same name with something in it. A recursive
    // removal of the project path would take that content along.
    std::filesystem::remove((scratch / "Rec.mkv").std_path());
    (scratch / "Rec.mkv/inside").create_directories();

    EXPECT_FALSE(manager.DeleteCurrentProject(true));
    EXPECT_TRUE((scratch / "Rec.mkv/inside").exists());
    EXPECT_TRUE(files->removed.empty());
}

TEST_F(ProjectManagerLoadTest, ProjectFileAlreadyGoneCountsAsDeleted)
{
    LoadExisting("Rec.mkv");
    std::filesystem::remove((scratch / "Rec.mkv").std_path());

    // The file is already gone, so the aim of the call is met: it returns true and clears the
    // project, unlike the refused removal above, which keeps it.
    EXPECT_TRUE(manager.DeleteCurrentProject(true));
    EXPECT_FALSE(manager.GetCurrentProject());
}
}
