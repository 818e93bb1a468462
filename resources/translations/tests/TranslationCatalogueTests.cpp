#include "Korvel/App/LookAndFeelManager.h"
#include "Korvel/App/ResourcesPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace
{
// "context|source" of every message of a .ts file.
QSet<QString> MessagesOf(const QString& path)
{
    QFile file(path);
    QSet<QString> messages;
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (xml.readNextStartElement() || !xml.atEnd())
    {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            messages << context + "|" + xml.readElementText();
    }
    return messages;
}

// The program (next to the test programs) finds the English catalogue in its resources folder and
// offers English.
TEST(TranslationCatalogues, TheProgramFindsTheEnglishCatalogue)
{
    unsetenv("KORVEL_RESOURCES_DIR");
    const Korvel::ioPath resources = Korvel::App::GetPathToResources();
    EXPECT_EQ(QDir(QString::fromStdString(resources.utf8string()) + "/translations").canonicalPath(),
              QDir(LUMETRA_TRANSLATIONS_DIR).canonicalPath());

    Korvel::App::LookAndFeelManager manager(resources, "", {"Vistrel"}, {});
    manager.SetLocaleAndTheme("en_US", "DarkRv");
    EXPECT_EQ(manager.GetInstalledTranslatorCount(), 1u);
    const auto locales = manager.GetAvailableLocales();
    EXPECT_NE(std::find(locales.begin(), locales.end(), "en"), locales.end());
}

// The catalogue holds the program's texts (also those marked where they stand in a table, as the
// onboarding slides' and the helper dialogs'), the core's key texts and the export-preset names.
TEST(TranslationCatalogues, TheEnglishSourcesHoldEveryKindOfText)
{
    const QSet<QString> messages = MessagesOf(LUMETRA_ENGLISH_SOURCES);
    for (const char* expected : {"presets|MP4 (H.264, AAC)", "presets|FLAC", "core|Stereo", "core|All images",
                                 "PowerActions|The computer could not be turned off.",
                                 "PowerActionComboBox|Go to sleep", "Onboarding|Hello there!", "Onboarding|Got It",
                                 "AccessibilityRequestDialog|Deny", "AccessibilityRequestDialog|Close",
                                 "AutoSwitchCaptureMethod|Please note:", "AutoSwitchCaptureMethod|Video Preferences"})
        EXPECT_TRUE(messages.contains(QString::fromUtf8(expected))) << expected;
}

// Every text that lupdate finds in the photo kit and its plug-ins (tests left out) is in the
// catalogue: the catalogue was collected again after they were written.
TEST(TranslationCatalogues, EveryTextOfThePhotoKitIsInTheCatalogue)
{
    QStringList sources;
    QDirIterator files(QStringLiteral(LUMETRA_SOURCE_DIR "/Applications/VovudEroPlugins"),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
    {
        const QString file = files.next();
        if (!file.contains(QLatin1String("/tests/")))
            sources << file;
    }
    ASSERT_GT(sources.size(), 100);
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString list = work.filePath(QStringLiteral("sources.txt"));
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sources.join('\n').toUtf8());
    }
    const QString found = work.filePath(QStringLiteral("PhotoKit_en.ts"));
    QProcess lupdate;
    lupdate.start(QStringLiteral(LUMETRA_LUPDATE),
                  {"-silent", "-no-obsolete", "-locations", "none", "-source-language", "en", "-target-language",
                   "en", "@" + list, "-ts", found});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const QSet<QString> kit = MessagesOf(found);
    const QSet<QString> catalogue = MessagesOf(LUMETRA_ENGLISH_SOURCES);
    // The lasso's menu, its hint and the shape tools' buttons among them.
    for (const char* expected : {"Korvel::VovudEro::DrawingToolLassoMagnetic|DeletePoint",
                                 "Korvel::VovudEro::DrawingToolLassoMagnetic|CloseOutline",
                                 "Korvel::VovudEro::VovudEroShape::ShapeToolsWidget|Add arrow"})
        EXPECT_TRUE(kit.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(std::any_of(kit.begin(), kit.end(),
                            [](const QString& message) { return message.startsWith("LassoInfoToolTipWidget|"); }));
    QStringList missing;
    for (const QString& message : kit)
        if (!catalogue.contains(message))
            missing << message;
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << kit.size() << " texts missing, such as:\n"
                                   << missing.mid(0, 40).join('\n').toStdString();
    std::cout << kit.size() << " texts of the photo kit, " << missing.size() << " missing from the catalogue\n";
}

// lupdate gathers a text only under a context written where the text stands: a text translated in
// a context held by a variable never reaches the catalogue.
TEST(TranslationCatalogues, ThePhotoKitWritesTheContextOfEveryTextWhereTheTextStands)
{
    const QRegularExpression variableContext(QStringLiteral(R"(\btranslate\(\s*[A-Za-z_][A-Za-z_0-9:]*\s*,\s*")"));
    QStringList found;
    QDirIterator files(QStringLiteral(LUMETRA_SOURCE_DIR "/Applications/VovudEroPlugins"),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
    {
        QFile file(files.next());
        if (file.fileName().contains(QLatin1String("/tests/")) || !file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = variableContext.globalMatch(text); match.hasNext();)
            found << file.fileName() + ": " + match.next().captured(0);
    }
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}
}
