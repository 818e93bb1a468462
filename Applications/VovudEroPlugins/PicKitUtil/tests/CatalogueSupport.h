#pragma once

// What the widgets ask the translators for, against what the program's English catalogue holds.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace PicKitUtilTesting
{
// A translator that translates nothing and notes every text it is asked for, as "context|source";
// installing it makes every widget take its texts again.
class AskedTexts : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override;
    bool isEmpty() const override;

    // The texts asked for that the catalogue does not hold, sorted.
    QStringList MissingFrom(const QSet<QString>& catalogue) const;
    const QSet<QString>& Asked() const { return m_asked; }

private:
    mutable QSet<QString> m_asked;
};

// "context|source" of every message of a .ts catalogue (empty when it cannot be read).
QSet<QString> MessagesOfCatalogue(const QString& path);

// Fails the test, listing them, when the program's English catalogue lacks texts that were asked.
void ExpectAskedTextsInTheEnglishCatalogue(const AskedTexts& asked);
}
