/*
 * Collects the texts that widgets ask translators for and compares them with the messages of the
 * English catalogue. AskedTexts notes each request while it is installed, MessagesOfCatalogue
 * reads the .ts file, and the final check reports the difference. Both sides build the key as
 * "context|source", and must go on doing so alike for anything to match.
 */
#include "CatalogueSupport.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace PicKitUtilTesting
{
QString AskedTexts::translate(const char* context, const char* source, const char*, int) const
{
    // Qt's own texts (its classes' contexts) are Qt's catalogues' to translate.
    const bool ofQt = context && context[0] == 'Q' && QChar(context[1]).isUpper() && !std::strstr(context, "::");
    if (source && *source && !ofQt)
        m_asked << QString::fromUtf8(context) + '|' + QString::fromUtf8(source);
    // A null string tells Qt that there is no translation here, so the source text stays visible.
    return QString();
}

bool AskedTexts::isEmpty() const
{
    // Qt turns down a translator that calls itself empty, and the widgets would then not ask for
    // their texts again.
    return false;
}

QStringList AskedTexts::MissingFrom(const QSet<QString>& catalogue) const
{
    QStringList missing;
    std::copy_if(m_asked.begin(), m_asked.end(), std::back_inserter(missing),
                 [&](const QString& text) { return !catalogue.contains(text); });
    // A QSet has no fixed order; sorting keeps the failure message the same from run to run.
    missing.sort();
    return missing;
}

QSet<QString> MessagesOfCatalogue(const QString& path)
{
    QSet<QString> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    // A .ts context gives its name before its messages, so the last name read holds for each
    // source that follows.
    QString context;
    while (!xml.atEnd())
    {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            messages << context + '|' + xml.readElementText();
    }
    return messages;
}

void ExpectAskedTextsInTheEnglishCatalogue(const AskedTexts& asked)
{
    const QStringList missing = asked.MissingFrom(
        MessagesOfCatalogue(QStringLiteral(LUMETRA_SOURCE_DIR "/resources/translations/Vistrel_en.ts")));
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << asked.Asked().size() << " texts missing:\n"
                                   << missing.join('\n').toStdString();
}
}
