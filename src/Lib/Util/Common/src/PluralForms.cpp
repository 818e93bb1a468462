#include "Common/PluralForms.h"
#include "Common/Helpers.h"

#include <vector>

// Some languages of the table have no locale data in Qt any more; they stay in their group.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Korvel::Rv
{
// All groups live in this one file so that they are built in a known order at load time.
const LanguageSet JAPANESE_STYLE_LANGUAGES = {
    QLocale::Bislama,  QLocale::Burmese,   QLocale::Chinese,       QLocale::Dzongkha, QLocale::Fijian,
    QLocale::Guarani,  QLocale::Hungarian, QLocale::Indonesian,    QLocale::Japanese, QLocale::Javanese,
    QLocale::Korean,   QLocale::Malay,     QLocale::NauruLanguage, QLocale::Oromo,    QLocale::Persian,
    QLocale::Sundanese, QLocale::Tatar,    QLocale::Thai,          QLocale::Tibetan,  QLocale::Turkish,
    QLocale::Vietnamese, QLocale::Yoruba,  QLocale::Zhuang};

const LanguageSet ENGLISH_STYLE_LANGUAGES = {
    QLocale::Abkhazian,   QLocale::Afar,          QLocale::Afrikaans,      QLocale::Albanian,      QLocale::Amharic,
    QLocale::Assamese,    QLocale::Aymara,        QLocale::Azerbaijani,    QLocale::Bashkir,       QLocale::Basque,
    QLocale::Bengali,     QLocale::Bihari,        QLocale::Bulgarian,      QLocale::Catalan,       QLocale::Cornish,
    QLocale::Corsican,    QLocale::Danish,        QLocale::Dutch,          QLocale::English,       QLocale::Esperanto,
    QLocale::Estonian,    QLocale::Faroese,       QLocale::Finnish,        QLocale::Friulian,      QLocale::WesternFrisian,
    QLocale::Galician,    QLocale::Georgian,      QLocale::German,         QLocale::Greek,         QLocale::Greenlandic,
    QLocale::Gujarati,    QLocale::Hausa,         QLocale::Hebrew,         QLocale::Hindi,         QLocale::Interlingua,
    QLocale::Interlingue, QLocale::Italian,       QLocale::Kannada,        QLocale::Kashmiri,      QLocale::Kazakh,
    QLocale::Khmer,       QLocale::Kinyarwanda,   QLocale::Kirghiz,        QLocale::Kurdish,       QLocale::Lao,
    QLocale::Latin,       QLocale::Lingala,       QLocale::Luxembourgish,  QLocale::Malagasy,      QLocale::Malayalam,
    QLocale::Marathi,     QLocale::Mongolian,     QLocale::Nepali,         QLocale::NorthernSotho, QLocale::NorwegianBokmal,
    QLocale::NorwegianNynorsk, QLocale::Occitan,  QLocale::Oriya,          QLocale::Pashto,        QLocale::Portuguese,
    QLocale::Punjabi,     QLocale::Quechua,       QLocale::Romansh,        QLocale::Rundi,         QLocale::Shona,
    QLocale::Sindhi,      QLocale::Sinhala,       QLocale::Somali,         QLocale::SouthernSotho, QLocale::Spanish,
    QLocale::Swahili,     QLocale::Swati,         QLocale::Swedish,        QLocale::Tajik,         QLocale::Tamil,
    QLocale::Telugu,      QLocale::Tongan,        QLocale::Tsonga,         QLocale::Tswana,        QLocale::Turkmen,
    QLocale::Uighur,      QLocale::Urdu,          QLocale::Uzbek,          QLocale::Volapuk,       QLocale::Wolof,
    QLocale::Xhosa,       QLocale::Yiddish,       QLocale::Zulu};

const LanguageSet FRENCH_STYLE_LANGUAGES = {QLocale::Armenian, QLocale::Breton,   QLocale::French,
                                            QLocale::Filipino, QLocale::Tigrinya, QLocale::Walloon};
const LanguageSet LATVIAN_STYLE_LANGUAGES = {QLocale::Latvian};
const LanguageSet ICELANDIC_STYLE_LANGUAGES = {QLocale::Icelandic};
const LanguageSet IRISH_STYLE_LANGUAGES = {QLocale::Divehi, QLocale::Inuktitut,    QLocale::Inupiak,
                                           QLocale::Irish,  QLocale::Manx,         QLocale::Maori,
                                           QLocale::NorthernSami, QLocale::Samoan, QLocale::Sanskrit};
const LanguageSet GAELIC_STYLE_LANGUAGES = {QLocale::Gaelic};
const LanguageSet SLOVAK_STYLE_LANGUAGES = {QLocale::Slovak, QLocale::Czech};
const LanguageSet MACEDONIAN_STYLE_LANGUAGES = {QLocale::Macedonian};
const LanguageSet LITHUANIAN_STYLE_LANGUAGES = {QLocale::Lithuanian};
const LanguageSet RUSSIAN_STYLE_LANGUAGES = {QLocale::Bosnian, QLocale::Belarusian, QLocale::Croatian,
                                             QLocale::Russian, QLocale::Serbian,    QLocale::Ukrainian};
const LanguageSet POLISH_STYLE_LANGUAGES = {QLocale::Polish};
const LanguageSet ROMANIAN_STYLE_LANGUAGES = {QLocale::Romanian};
const LanguageSet SLOVENIAN_STYLE_LANGUAGES = {QLocale::Slovenian};
const LanguageSet MALTESE_STYLE_LANGUAGES = {QLocale::Maltese};
const LanguageSet WELSH_STYLE_LANGUAGES = {QLocale::Welsh};
const LanguageSet ARABIC_STYLE_LANGUAGES = {QLocale::Arabic};

namespace
{
struct Group
{
    const LanguageSet* languages;
    int (*rule)(int n);
};

int Zero(int) { return 0; }
int English(int n) { return n != 1 ? 1 : 0; }
int French(int n) { return n > 1 ? 1 : 0; }
int Latvian(int n) { return n % 10 == 1 && n % 100 != 11 ? 0 : n != 0 ? 1 : 2; }
int Icelandic(int n) { return n % 10 == 1 && n % 100 != 11 ? 0 : 1; }
int Irish(int n) { return n == 1 ? 0 : n == 2 ? 1 : 2; }
int Gaelic(int n)
{
    if (n == 1 || n == 11)
        return 0;
    if (n == 2 || n == 12)
        return 1;
    return n >= 3 && n <= 19 ? 2 : 3;
}
int Slovak(int n) { return n == 1 ? 0 : n >= 2 && n <= 4 ? 1 : 2; }
int Macedonian(int n) { return n % 10 == 1 ? 0 : n % 10 == 2 ? 1 : 2; }
int Lithuanian(int n)
{
    if (n % 10 == 1 && n % 100 != 11)
        return 0;
    return n % 10 >= 2 && (n % 100 < 10 || n % 100 > 19) ? 1 : 2;
}
int Russian(int n)
{
    if (n % 10 == 1 && n % 100 != 11)
        return 0;
    return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 > 20) ? 1 : 2;
}
int Polish(int n)
{
    if (n == 1)
        return 0;
    return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 > 20) ? 1 : 2;
}
int Romanian(int n)
{
    if (n == 1)
        return 0;
    return n == 0 || (n % 100 >= 1 && n % 100 <= 19) ? 1 : 2;
}
int Slovenian(int n)
{
    const int r = n % 100;
    return r == 1 ? 0 : r == 2 ? 1 : r == 3 || r == 4 ? 2 : 3;
}
int Maltese(int n)
{
    if (n == 1)
        return 0;
    if (n == 0 || (n % 100 >= 1 && n % 100 <= 10))
        return 1;
    return n % 100 >= 11 && n % 100 <= 19 ? 2 : 3;
}
int Welsh(int n) { return n == 0 ? 0 : n == 1 ? 1 : n >= 2 && n <= 5 ? 2 : n == 6 ? 3 : 4; }
int Arabic(int n)
{
    if (n <= 2)
        return n;
    if (n % 100 >= 3 && n % 100 <= 10)
        return 3;
    return n % 100 >= 11 ? 4 : 5;
}

const std::vector<Group>& Groups()
{
    static const std::vector<Group> groups = {
        {&JAPANESE_STYLE_LANGUAGES, &Zero},        {&ENGLISH_STYLE_LANGUAGES, &English},
        {&FRENCH_STYLE_LANGUAGES, &French},        {&LATVIAN_STYLE_LANGUAGES, &Latvian},
        {&ICELANDIC_STYLE_LANGUAGES, &Icelandic},  {&IRISH_STYLE_LANGUAGES, &Irish},
        {&GAELIC_STYLE_LANGUAGES, &Gaelic},        {&SLOVAK_STYLE_LANGUAGES, &Slovak},
        {&MACEDONIAN_STYLE_LANGUAGES, &Macedonian}, {&LITHUANIAN_STYLE_LANGUAGES, &Lithuanian},
        {&RUSSIAN_STYLE_LANGUAGES, &Russian},      {&POLISH_STYLE_LANGUAGES, &Polish},
        {&ROMANIAN_STYLE_LANGUAGES, &Romanian},    {&SLOVENIAN_STYLE_LANGUAGES, &Slovenian},
        {&MALTESE_STYLE_LANGUAGES, &Maltese},      {&WELSH_STYLE_LANGUAGES, &Welsh},
        {&ARABIC_STYLE_LANGUAGES, &Arabic}};
    return groups;
}
}

int PluralFormIndex(QLocale::Language language, int n)
{
    for (const Group& group : Groups())
        if (group.languages->count(language))
            return group.rule(n);
    return 0;
}

QString NumerusSelect(const QString& localeName, int n, const QStringList& forms)
{
    if (n < 0)
        return forms.value(0);
    const int index = PluralFormIndex(QLocale(localeName).language(), n);
    // A list shorter than the rule needs gives an empty text rather than reading past its end.
    QString form = forms.value(index);
    return form.replace(QStringLiteral("%n"), QString::number(n), Qt::CaseSensitive);
}
}
