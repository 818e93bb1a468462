/*
 * Checks the numbering of file names against real files in temporary folders, and the folder
 * checks against recorded message boxes. The fixture's responder stores each modal request and
 * answers it with OK, so a test can count the alerts and read their text without a user.
 */
#include "FS/PathValidation.h"

#include "Korvel/Util/ModalResponder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using Korvel::Rv::GetNextAvaliableIndex;

namespace
{
// The pattern the converting managers build for the stem "clip" and the extension ".mp4".
const std::regex kClipPattern(R"(clip(?:_(\d+))*\.mp4)");

// A failed ASSERT ends only this helper, not the test that called it.
void Touch(const QDir& folder, const QString& name)
{
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}
}

TEST(GetNextAvaliableIndexTest, NumbersPastTheLargestFullMatch)
{
    struct Case
    {
        QStringList names;
        std::string expected;
    };
    // Only whole names count, so "clip_5.mp4.part" is ignored and the answer is 3. A repeated
    // group keeps its last capture, so "clip_3_12.mp4" counts as 12. The last case has numbers too
    // large for 64 bits, where text order would wrongly put the row of nines first.
    const Case cases[] = {
        {{}, "1"},
        {{"other.mp4", "clip.mkv"}, "1"},
        {{"clip.mp4", "clip_1.mp4", "clip_7.mp4"}, "8"},
        {{"clip_010.mp4"}, "11"},
        {{"clip_3_12.mp4"}, "13"},
        {{"clip_5.mp4.part", "clip_2.mp4"}, "3"},
        {{"clip_1234567890123456789012345.mp4", "clip_999999999999999999999999.mp4"},
         "1234567890123456789012346"},
    };
    for (const Case& c : cases)
    {
        // Each case gets a fresh folder, so numbers from one cannot raise the result of the next.
        QTemporaryDir folder;
        for (const QString& name : c.names)
            Touch(QDir(folder.path()), name);
        EXPECT_EQ(c.expected, GetNextAvaliableIndex(folder.path().toStdString(), kClipPattern))
            << c.names.join(",").toStdString();
    }
}

TEST(GetNextAvaliableIndexTest, AGroupThatIsNotDecimalThrows)
{
    QTemporaryDir folder;
    Touch(QDir(folder.path()), "clip_ab.mp4");
    // The group here accepts letters, so the name matches and "ab" is captured as the number.
    EXPECT_THROW(GetNextAvaliableIndex(folder.path().toStdString(), std::regex(R"(clip_(\w+)\.mp4)")),
                 std::runtime_error);
}

class CheckPathTest : public testing::Test
{
protected:
    // The lambda reaches `requests`, which is constructed after this member, so it may run only
    // once the fixture is complete.
    Korvel::Util::ScopedModalResponder responder{[this](const Korvel::Util::ModalRequest& request) {
        requests.push_back(request);
        return std::optional<Korvel::Util::ModalAnswer>(Korvel::Util::ModalAnswer::ByButtonText("OK"));
    }};
    std::vector<Korvel::Util::ModalRequest> requests;
    QTemporaryDir root;
};

TEST_F(CheckPathTest, AnInvalidPathShowsOneAlertWithTheReason)
{
    EXPECT_FALSE(Korvel::Rv::CheckPathAndAnnoyUserIfInvalid("relative/path", nullptr));
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("The folder path is not absolute: relative/path", requests[0].text);
    EXPECT_EQ(0, requests[0].level);
    EXPECT_EQ("", requests[0].title);
    EXPECT_EQ(QMessageBox::StandardButtons(QMessageBox::Ok), requests[0].buttons);

    EXPECT_TRUE(Korvel::Rv::CheckPathAndAnnoyUserIfInvalid(root.path(), nullptr));
    // The count is still the 1 from the first call.
    EXPECT_EQ(1u, requests.size());
}

TEST_F(CheckPathTest, PrepareFolderCreatesAMissingFolderSilently)
{
    // Both levels are missing below the fresh root.
    const QString path = root.filePath("Videos/Lumetra");
    EXPECT_TRUE(Korvel::Rv::PrepareFolder(path, nullptr));
    EXPECT_TRUE(QDir(path).exists());
    EXPECT_TRUE(requests.empty());
}
