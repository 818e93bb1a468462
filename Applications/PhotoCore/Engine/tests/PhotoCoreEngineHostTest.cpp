// The engine's session as a user meets it through pic-core-host: one run opens a JPEG, applies
// two steps and saves the session; the next run over the same folder and id resumes it. Documents
// that are changed in between, and command lines that cannot run.

#include "HostTestSupport.h"
#include "EngineTestSupport.h"
#include "ExifFixtures.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTransform>

#include <fstream>
#include <sstream>

using namespace EngineTest;
using namespace Korvel::PhotoUtil::Testing;

using namespace HostTest;

namespace
{
// 100 x 50 with differently coloured corners, so that every turn and mirror shows.
QImage Photo()
{
    // The bottom right corner keeps the grey fill, which makes it the fourth distinct corner. The
    // unequal sides make a quarter turn visible in the reported size too.
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    painter.fillRect(0, 0, 30, 20, Qt::red);
    painter.fillRect(70, 0, 30, 20, Qt::green);
    painter.fillRect(0, 30, 30, 20, Qt::blue);
    return image;
}

// Brings pictures to one pixel format, because QImage's comparison treats images of different
// formats as unequal. The null check is an EXPECT, since ASSERT cannot be used in a function that
// returns a value.
QImage Loaded(const std::string& path)
{
    const QImage image(QString::fromStdString(path));
    EXPECT_FALSE(image.isNull()) << path;
    return image.convertToFormat(QImage::Format_RGB888);
}

class PicCoreEngineHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a host process reads it. JPEG is lossy, so the tests compare with the
        // host's own export of the opened picture and not with `Photo()`.
        std::ofstream(Path("photo.jpg"), std::ios::binary) << Encoded(Photo(), "JPG", 90).toStdString();
    }

    std::string Path(const std::string& name) const { return folder.Path() + name; }
    QString Arg(const std::string& name) const { return QString::fromStdString(Path(name)); }
    // Folder and id together give the stored document's place, session/holiday.json.
    QStringList Session() const { return {"--folder", Arg("session"), "--session", "holiday"}; }

    // The first run: a JPEG opened, a note of the user's own, two steps, the session saved.
    void SaveEditedSession()
    {
        // The order of the options matters: original.png is exported before the first step and
        // edited.png after the second, and saving comes last so that the document holds both steps
        // and the note.
        const HostRun run = RunHost(Session() + QStringList{"--open", Arg("photo.jpg"), "--set", "note=beach",
                                                            "--export", Arg("original.png"), "--apply",
                                                            "flip-horizontal", "--apply", "turn-90", "--export",
                                                            Arg("edited.png"), "--save-session"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(Contains(run.out, "opened: step 0, picture 100x50")) << run.out;
        EXPECT_TRUE(Contains(run.out, "applied turn-90: step 2, picture 50x100")) << run.out;
        ASSERT_TRUE(std::filesystem::exists(Path("session/holiday.json")));
    }

    // Returns the whole document as text. A file that cannot be read gives an empty string.
    std::string Document() const
    {
        std::ifstream in(Path("session/holiday.json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TemporaryFolder folder;
};
}

TEST_F(PicCoreEngineHost, ASessionSavedByOneRunIsResumedByTheNextAndUndoneToTheOriginal)
{
    SaveEditedSession();
    const QImage original = Loaded(Path("original.png"));
    // The flip has to come before the turn, as in the run; the other order gives a different
    // picture. The red corner goes from top left to top right by the flip, then to bottom right by
    // the clockwise turn.
    EXPECT_EQ(Loaded(Path("edited.png")), original.mirrored(true, false).transformed(QTransform().rotate(90)));
    // Masking with `perms::all` drops the set-id and sticky bits, so only the access rights are
    // compared: everything for the owner, nothing for others.
    EXPECT_EQ(std::filesystem::status(Path("session")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // No picture named: the session alone is resumed.
    const HostRun run = RunHost(Session() + QStringList{"--get", "note", "--undo", "--undo", "--export",
                                                        Arg("undone.png"), "--redo"});

    ASSERT_EQ(run.status, 0) << run.err;
    // The size follows the history: 50x100 with both steps, 100x50 at step 0, and still 100x50 at
    // step 1, which has only the flip.
    EXPECT_TRUE(Contains(run.out, "opened: step 2, picture 50x100")) << run.out;
    EXPECT_TRUE(Contains(run.out, "note=beach")) << run.out;
    EXPECT_TRUE(Contains(run.out, "undone: step 0, picture 100x50")) << run.out;
    EXPECT_TRUE(Contains(run.out, "redone: step 1, picture 100x50")) << run.out;
    EXPECT_EQ(Loaded(Path("undone.png")), original);
}

TEST_F(PicCoreEngineHost, AChangedDocumentIsResumedOrReplacedByTheOpenedPicture)
{
    // Changes the first occurrence only. Text that is not found fails the test but is returned as
    // it was, so the case still runs to its end.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // `change` edits the stored document and `extra` adds options to the second run. An empty
    // `warning` means that the error output is not checked.
    struct Case
    {
        const char* name;
        std::function<std::string(std::string)> change;
        QStringList extra;
        std::string opened;
        std::string note;
        std::string warning;
    };
    // A foreign root makes the document unusable, so the opened picture starts afresh at step 0
    // without the note. Another version only warns and still resumes both steps. Without its
    // settings section the document loses the note but keeps the steps.
    const std::vector<Case> cases{
        {"another root", [&](std::string t) { return replaced(t, "PhotoCoreDump", "SomethingElse"); }, {},
         "opened: step 0, picture 100x50", "note is not set", "Cannot load last session info"},
        {"another version", [](std::string t) { return t; }, {"--session-version", "2"},
         "opened: step 2, picture 50x100", "note=beach", "Version was changed from last session"},
        {"no user-interface settings", [&](std::string t) { return replaced(t, "\"UISettings\"", "\"Elsewhere\""); },
         {}, "opened: step 2, picture 50x100", "note is not set", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The second case shows that --open alone does not displace a stored session, so one left
        // by the previous case would be resumed and `SaveEditedSession` would not start at step 0.
        std::filesystem::remove_all(Path("session"));
        SaveEditedSession();
        const std::string changed = c.change(Document());
        // Opening the stream replaces the old contents, and the temporary is closed before the
        // host starts.
        std::ofstream(Path("session/holiday.json")) << changed;

        const HostRun run = RunHost(Session() + c.extra + QStringList{"--open", Arg("photo.jpg"), "--get", "note"});

        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(Contains(run.out, c.opened)) << run.out;
        EXPECT_TRUE(Contains(run.out, c.note)) << run.out;
        if (!c.warning.empty())
        {
            EXPECT_TRUE(Contains(run.err, c.warning)) << run.err;
        }
    }
}

TEST_F(PicCoreEngineHost, CommandLinesThatCannotRunSayWhy)
{
    struct Case
    {
        QStringList arguments;
        int status;
        std::string message;
    };
    // Status 2 marks a command line refused before the session is looked up: "sharpen" gives 2
    // although session "a" does not exist, which alone would give 1. No row passes --save-session,
    // so "a" stays unsaved for the row that needs it missing.
    const std::vector<Case> cases{
        {{}, 2, "--folder is missing"},
        {{"--folder", Arg("s"), "--session", "../escaped"}, 2, "the session id \"../escaped\" must name one file"},
        {{"--folder", Arg("s"), "--session", "a", "--apply", "sharpen"}, 2, "unknown step \"sharpen\""},
        {{"--folder", Arg("s"), "--session", "a", "--set", "novalue"}, 2, "--set needs KEY=VALUE"},
        {{"--folder", Arg("s"), "--session", "a", "--tint"}, 2, "unknown option \"--tint\""},
        {{"--folder", Arg("s"), "--session", "a"}, 1, "there is no saved session \"a\""},
        {{"--folder", Arg("s"), "--session", "a", "--open", Arg("missing.jpg")}, 1, "cannot open"},
        {{"--folder", Arg("s"), "--session", "a", "--open", Arg("photo.jpg"), "--undo"}, 1, "there is nothing to undo"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const HostRun run = RunHost(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(Contains(run.err, "pic-core-host: " + c.message)) << run.err;
        // The usage text is expected only when the command line itself is at fault, not when a
        // valid one fails while running.
        if (c.status == 2)
        {
            EXPECT_TRUE(Contains(run.err, "Usage: pic-core-host")) << run.err;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "../escaped.json"));
}
