/*
 * Compares the texts that the pages request at run time with those that lupdate finds in the
 * sources. A recording translator is installed while the pages are opened and cancelled; its notes
 * are narrowed to the pages' own contexts and looked up in a freshly made catalogue.
 */
#include "PagesTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace
{
using namespace CommonModuleTesting;

// Remembers every text the program asks to translate, as "context|source", and translates none.
class RecordingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (context && sourceText)
            asked.insert(QString::fromUtf8(context) + "|" + QString::fromUtf8(sourceText));
        // An empty result makes Qt go on to the next translator or the source text, so the pages
        // look as usual.
        return QString();
    }
    // A translator without a loaded file counts as empty, and Qt would then announce no language
    // change on installing it.
    bool isEmpty() const override { return false; }

    // Mutable because translate is const; as a set it keeps a repeated text once.
    mutable QSet<QString> asked;
};

// "context|source" of every message of a catalogue.
QSet<QString> MessagesOf(const QString& path)
{
    QFile file(path);
    QSet<QString> messages;
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd())
    {
        // False at an end tag as well, so the loop goes on until the document ends or breaks off
        // in an error.
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            messages << context + "|" + xml.readElementText();
    }
    return messages;
}

class PageTexts : public SettingsPageRun
{
};

// Every text that the General, Files, Shortcuts and Video pages ask to translate is in the
// catalogue that lupdate makes from the module's sources, so translators can see it.
TEST_F(PageTexts, LupdateCollectsEveryTextThePagesTranslate)
{
    RecordingTranslator recorder;
    QCoreApplication::installTranslator(&recorder);
    for (const auto page : {Rv::UI::General, Rv::UI::Files, Rv::UI::Shortcuts, Rv::UI::Video})
        OnPage(page, [](Rv::UI::SettingsDialog* dialog, QWidget*) { ClickDialogButton(dialog, QDialogButtonBox::Cancel); });
    QCoreApplication::removeTranslator(&recorder);

    const QSet<QString> pageContexts = {"GeneralSettingsTab", "FilesTabWidget", "ShortcutsTabWidget",
                                        "CapturePresetManager", "VideoTabWidget"};
    QStringList asked;
    // Drops texts of other contexts: "FilesTabWidget|Browse" is kept for its part before the bar.
    for (const QString& text : recorder.asked)
        if (pageContexts.contains(text.section('|', 0, 0)))
            asked << text;
    asked.sort();
    // Without this, a recorder that heard nothing would let the test pass.
    ASSERT_GT(asked.size(), 40) << "the pages asked for too few texts";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString catalogue = folder.filePath("pages.ts");
    QProcess lupdate;
    lupdate.start(LUMETRA_LUPDATE, {"-silent", "-locations", "none", LUMETRA_COMMON_SOURCES, "-ts", catalogue});
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    const QSet<QString> collected = MessagesOf(catalogue);

    QStringList missing;
    for (const QString& text : asked)
        if (!collected.contains(text))
            missing << text;
    EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
}
}
