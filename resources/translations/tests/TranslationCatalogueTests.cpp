#include "Korvel/App/LookAndFeelManager.h"
#include "Korvel/App/ResourcesPath.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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

// The catalogue holds the program's texts, the core's key texts and the export-preset names.
TEST(TranslationCatalogues, TheEnglishSourcesHoldEveryKindOfText)
{
    const QSet<QString> messages = MessagesOf(LUMETRA_ENGLISH_SOURCES);
    for (const char* expected : {"presets|MP4 (H.264, AAC)", "presets|FLAC", "core|Stereo", "core|All images",
                                 "PowerActions|The computer could not be turned off.",
                                 "PowerActionComboBox|Go to sleep"})
        EXPECT_TRUE(messages.contains(QString::fromUtf8(expected))) << expected;
}
}
