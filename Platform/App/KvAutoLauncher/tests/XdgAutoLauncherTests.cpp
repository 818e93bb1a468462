/*
 * Tests login entries as real .desktop files and the quoting of their Exec line. The first test
 * goes through the default launcher and needs XDG_CONFIG_HOME to name a writable folder; the other
 * launcher tests each use a temporary folder that is deleted with its object. The Exec cases touch
 * no file: they compose a command line, compare it literally and split it again.
 */
#include "Korvel/Util/DesktopEntryExec.h"
#include "Korvel/Util/IAutoLauncher.h"
#include "Korvel/Util/XdgAutoLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Korvel::Util::XdgAutoLauncher;
namespace Exec = Korvel::Util::DesktopEntryExec;

namespace
{
// A file that cannot be opened gives an empty text, so the checks on its content then fail.
QString ReadAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Creates the parent folders first because QFile does not. The ASSERT needs a void function and,
// on failure, leaves only this helper, not the calling test.
void Write(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}
}

TEST(XdgAutoLauncherTest, EntryIsWrittenDetectedAndRemoved)
{
    const auto launcher = Korvel::Util::GetDefaultImplAutoLauncher();
    const QString path = qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/com.korvel.lumetra.desktop";
    // An entry left by an earlier run would make the later checks meaningless, so the test stops
    // here.
    ASSERT_FALSE(launcher->IsRegistered("com.korvel.lumetra"));

    ASSERT_TRUE(launcher->Add("com.korvel.lumetra", "/opt/Korvel Lumetra/bin/Lumetra", {"--hideAppToTrayOnStart=true"}));

    const QString text = ReadAll(path);
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    // The line breaks on both sides pin the whole line. The path is one quoted word despite its
    // space, and the argument stays bare.
    EXPECT_TRUE(text.contains("\nExec=\"/opt/Korvel Lumetra/bin/Lumetra\" --hideAppToTrayOnStart=true\n"));
    EXPECT_TRUE(text.contains("\nX-GNOME-Autostart-enabled=true\n"));
    EXPECT_TRUE(launcher->IsRegistered("com.korvel.lumetra"));
    EXPECT_FALSE(launcher->IsRegistered("com.korvel.pellora"));

    EXPECT_TRUE(launcher->Remove("com.korvel.lumetra"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(launcher->IsRegistered("com.korvel.lumetra"));
    // Removing an entry that is already gone must succeed too.
    EXPECT_TRUE(launcher->Remove("com.korvel.lumetra"));
}

TEST(XdgAutoLauncherTest, EntryStaysInsideTheAutostartFolder)
{
    QTemporaryDir folder;
    XdgAutoLauncher launcher(folder.path() + "/autostart");
    ASSERT_TRUE(launcher.Add("../../evil id", "/bin/true", {}));
    // Slashes and the blank become underscores. The dots may stay, because without a slash ".." no
    // longer names the parent folder.
    EXPECT_EQ(launcher.EntryPath("../../evil id"), folder.path() + "/autostart/.._.._evil_id.desktop");
    EXPECT_TRUE(QFile::exists(launcher.EntryPath("../../evil id")));
    // An empty id is refused.
    EXPECT_FALSE(launcher.Add("", "/bin/true", {}));
}

struct EntryCase
{
    const char* text;
    bool registered;
};

class EntryDetectionTest : public ::testing::TestWithParam<EntryCase>
{
};

// Writes the text to the path the launcher itself computes, so the case tests the reading of the
// entry and not its location.
TEST_P(EntryDetectionTest, RegisteredUnlessHiddenOrDisabled)
{
    QTemporaryDir folder;
    XdgAutoLauncher launcher(folder.path());
    Write(launcher.EntryPath("app"), GetParam().text);
    EXPECT_EQ(launcher.IsRegistered("app"), GetParam().registered) << GetParam().text;
}

// Only keys inside [Desktop Entry] count: Hidden=true under [Other] is ignored, and an Exec line
// with no group header is no entry.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryDetectionTest,
    ::testing::Values(EntryCase{"[Desktop Entry]\nType=Application\nExec=/bin/true\n", true},
                      EntryCase{"[Desktop Entry]\nHidden=false\nExec=/bin/true\n", true},
                      EntryCase{"[Desktop Entry]\nHidden=true\nExec=/bin/true\n", false},
                      EntryCase{"[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n", false},
                      EntryCase{"[Other]\nHidden=true\n[Desktop Entry]\nExec=/bin/true\n", true},
                      EntryCase{"Exec=/bin/true\n", false}));

struct ExecCase
{
    QString program;
    QStringList arguments;
    QString composed;
};

class DesktopEntryExecTest : public ::testing::TestWithParam<ExecCase>
{
};

// Checks both directions: the exact composed text, and that splitting it returns the program
// followed by the arguments unchanged.
TEST_P(DesktopEntryExecTest, QuotedByTheDesktopEntryRulesAndReadBack)
{
    const ExecCase& c = GetParam();
    const QString composed = Exec::Compose(c.program, c.arguments);
    EXPECT_EQ(composed, c.composed);
    EXPECT_EQ(Exec::Split(composed), QStringList{c.program} + c.arguments);
}

// Two layers of escaping add up. Quoting puts a backslash before a dollar sign, backtick, double
// quote or backslash, and the string layer doubles each backslash, so one backslash in the path
// ends as four. A tab or line break becomes a single backslash with a letter, a percent sign is
// doubled, and an empty argument is kept as a pair of quotes.
INSTANTIATE_TEST_SUITE_P(
    Values, DesktopEntryExecTest,
    ::testing::Values(
        ExecCase{"/usr/bin/lumetra", {"--hideAppToTrayOnStart=true"}, "\"/usr/bin/lumetra\" --hideAppToTrayOnStart=true"},
        ExecCase{"/opt/My Apps/lumetra", {"a b", ""}, "\"/opt/My Apps/lumetra\" \"a b\" \"\""},
        ExecCase{"/x/$HOME`q`\"z\"", {}, "\"/x/\\\\$HOME\\\\`q\\\\`\\\\\"z\\\\\"\""},
        ExecCase{"/x/back\\slash", {"50%"}, "\"/x/back\\\\\\\\slash\" 50%%"},
        ExecCase{"/x/tab\there", {"new\nline"}, "\"/x/tab\\there\" \"new\\nline\""}));
