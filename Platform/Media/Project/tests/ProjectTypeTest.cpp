/*
 * Pins down how the type of a file is decided and how a manager is put together. By default the
 * type follows the extension of the path alone, so the classification tests use paths with no file
 * behind them. A type function given to the constructor replaces that rule, both for classifying
 * and for loading. The other tests cover construction by hand and through the container, and the
 * form of the default project name.
 */
#include "FakeFileManager.h"
#include "ProjectTestFiles.h"

#include "Korvel/Rv/Project/DefaultProjectName.h"
#include "Korvel/Rv/Project/ProjectManager.h"

#include <Hypodermic/ContainerBuilder.h>
#include <IoC/IoCUtils.h>

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <stdexcept>
#include <string>

namespace
{
using Korvel::Rv::IProject;
using Korvel::Rv::IProjectManager;
using Korvel::Rv::ProjectManager;
using Korvel::Rv::ProjectType;
using Korvel::Rv::Testing::FakeFileManager;

TEST(ProjectExtensionsTest, ListsHaveLeadingDotsAndTheRecordingAndScreenshotFormats)
{
    const ProjectManager manager(std::make_shared<FakeFileManager>());
    const auto videos = manager.GetVideoExtensions();
    const auto stills = manager.GetScreenshotExtensions();

    for (const auto* list : {&videos, &stills})
        for (const std::string& extension : *list)
            EXPECT_TRUE(extension.size() > 1 && extension[0] == '.') << extension;
    // Only some formats are looked for, so the lists may grow without a change here. The audio
    // format .mp3 is expected among the videos.
    for (const char* extension : {".mkv", ".mp4", ".webm", ".mp3"})
        EXPECT_NE(std::find(videos.begin(), videos.end(), extension), videos.end()) << extension;
    for (const char* extension : {".png", ".bmp", ".jpg"})
        EXPECT_NE(std::find(stills.begin(), stills.end(), extension), stills.end()) << extension;
}

// The expected answers for one path; false for both means that the type is unknown.
struct TypeCase
{
    const char* path;
    bool video;
    bool screenshot;
};

TEST(ProjectExtensionsTest, IsVideoAndIsScreenshotFollowTheExtension)
{
    const ProjectManager manager(std::make_shared<FakeFileManager>());
    // Beside plain names the rows cover upper case, an audio extension that counts as video,
    // "archive.mkv.txt", which is judged by its last extension, a name without extension, ".mkv"
    // alone, where the dot begins the name and leaves no extension, and the empty path.
    const TypeCase cases[] = {
        {"/r/Rec 1.mkv", true, false},   {"/r/CLIP.MP4", true, false},     {"/r/talk.m4a", true, false},
        {"/r/Shot.png", false, true},    {"/r/photo.JPG", false, true},    {"/r/a.bmp", false, true},
        {"/r/notes.txt", false, false},  {"/r/archive.mkv.txt", false, false}, {"/r/README", false, false},
        {"/r/.mkv", false, false},       {"", false, false},
    };
    for (const TypeCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(manager.IsVideo(Korvel::ioPath(c.path)), c.video);
        // Given a path, the project variants must agree with the plain ones.
        EXPECT_EQ(manager.IsVideoProject(Korvel::ioPath(c.path)), c.video);
        EXPECT_EQ(manager.IsScreenshot(Korvel::ioPath(c.path)), c.screenshot);
        EXPECT_EQ(manager.IsImageProject(Korvel::ioPath(c.path)), c.screenshot);
    }
}

TEST(ProjectTypeFunctionTest, GivenFunctionDecidesTypesAndWhatLoads)
{
    Korvel::Rv::Testing::ScratchFolder scratch;
    Korvel::Rv::Testing::WriteFile(scratch / "capture.raw", "data");
    // Knows .raw and nothing else. That .mkv is then no video shows that the function replaces the
    // default rule and does not add to it.
    ProjectManager manager(std::make_shared<FakeFileManager>(), [](const Korvel::ioPath& path) {
        return path.extension().utf8string() == ".raw" ? ProjectType::Video : ProjectType::Unknown;
    });

    EXPECT_TRUE(manager.IsVideo(Korvel::ioPath("x.raw")));
    EXPECT_FALSE(manager.IsVideo(Korvel::ioPath("x.mkv")));
    EXPECT_NO_THROW(manager.LoadProject(scratch / "capture.raw"));
}

TEST(ProjectManagerConstructionTest, RefusesMissingCollaborators)
{
    EXPECT_THROW(ProjectManager(nullptr), std::logic_error);
    // A default-constructed std::function is empty and would fail only once it is called; the
    // constructor has to refuse it at once.
    EXPECT_THROW(ProjectManager(std::make_shared<FakeFileManager>(), Korvel::Rv::ProjectTypeFunction()),
                 std::logic_error);
}

TEST(ProjectManagerConstructionTest, ContainerBuildsItFromTheFileManagerAsAWeakSingleton)
{
    static_assert(Hypodermic::detail::autowiredArity<ProjectManager>() == 1,
                  "the container passes the file manager only; the type function keeps its default");
    Hypodermic::ContainerBuilder builder;
    builder.registerType<FakeFileManager>().as<Korvel::Rv::IFileManager>();
    builder.registerInstanceFactory(Korvel::Rv::WeakSingletonAutowireableFactory<ProjectManager, IProjectManager>());
    const auto container = builder.build();

    // first has to be held while the second resolve runs: a weak singleton lives only as long as
    // somebody holds it, so without this reference there would be nothing to share.
    const auto first = container->resolve<IProjectManager>();
    const auto second = container->resolve<IProjectManager>();

    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    // Shows that the manager built by the container has the default type function in place.
    EXPECT_TRUE(first->IsVideo(Korvel::ioPath("a.mkv")));
}

TEST(DefaultProjectNameTest, IsRecordingWithTheLocalDateAndTime)
{
    const std::string name = Korvel::Rv::GetDefaultProjectName();

    // regex_match needs the whole name to fit, with zero-padded parts. The time is written with
    // dots because Windows does not allow colons in file names.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(Recording \d{4}-\d{2}-\d{2} \d{2}\.\d{2}\.\d{2})"))) << name;
}
}
