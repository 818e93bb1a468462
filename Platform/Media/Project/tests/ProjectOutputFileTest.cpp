/*
 * Checks how a project derives output file paths from its own path: the "primary" group is the
 * project file itself, another named group puts "_" and its name before the extension, and an
 * empty group puts the media type there instead.
 */
#include "Korvel/Rv/Project/Project.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Korvel::Rv::Project;

struct OutputCase
{
    Korvel::MediaType type;
    std::string group;
    std::string expected;
};

class ProjectOutputFileTest : public testing::TestWithParam<OutputCase>
{
};

TEST_P(ProjectOutputFileTest, PathFollowsMediaTypeAndGroup)
{
    const Project project(Korvel::ioPath("/videos/Rec 1.mkv"));
    const OutputCase& c = GetParam();

    const Korvel::Rv::ProjectOutputFile file = project.GetOutputFile(c.type, c.group);

    EXPECT_EQ(file.path.utf8string(), c.expected);
    // The type and group asked for come back unchanged beside the path.
    EXPECT_EQ(file.mediaType, c.type);
    EXPECT_EQ(file.group, c.group);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, ProjectOutputFileTest,
    testing::Values(OutputCase{Korvel::MEDIA_TYPE_VIDEO, "primary", "/videos/Rec 1.mkv"},
                    OutputCase{Korvel::MEDIA_TYPE_AUDIO, "primary", "/videos/Rec 1.mkv"},
                    OutputCase{Korvel::MEDIA_TYPE_VIDEO, "pip", "/videos/Rec 1_pip.mkv"},
                    OutputCase{Korvel::MEDIA_TYPE_AUDIO, "pip", "/videos/Rec 1_pip.mkv"},
                    OutputCase{Korvel::MEDIA_TYPE_VIDEO, "other", "/videos/Rec 1_other.mkv"},
                    OutputCase{Korvel::MEDIA_TYPE_AUDIO, "other", "/videos/Rec 1_other.mkv"},
                    OutputCase{Korvel::MEDIA_TYPE_VIDEO, "", "/videos/Rec 1_video.mkv"},
                    OutputCase{Korvel::MEDIA_TYPE_AUDIO, "", "/videos/Rec 1_audio.mkv"}));

TEST(ProjectTest, NameWithDotsKeepsThemAndOnlyTheLastExtensionMoves)
{
    // Only the last dot starts the extension: the name splits into "my.clip.v2" and ".mkv", and
    // "_pip" goes between the two.
    const Project project(Korvel::ioPath("/videos/my.clip.v2.mkv"));

    EXPECT_EQ(project.GetFilePath().utf8string(), "/videos/my.clip.v2.mkv");
    EXPECT_EQ(project.GetOutputFile(Korvel::MEDIA_TYPE_VIDEO, "pip").path.utf8string(),
              "/videos/my.clip.v2_pip.mkv");
}
}
