#pragma once

#include <QLocale>

#include <set>

namespace Korvel::Rv
{
using LanguageSet = std::set<QLocale::Language>;

extern const LanguageSet JAPANESE_STYLE_LANGUAGES;
extern const LanguageSet ENGLISH_STYLE_LANGUAGES;
extern const LanguageSet FRENCH_STYLE_LANGUAGES;
extern const LanguageSet LATVIAN_STYLE_LANGUAGES;
extern const LanguageSet ICELANDIC_STYLE_LANGUAGES;
extern const LanguageSet IRISH_STYLE_LANGUAGES;
extern const LanguageSet GAELIC_STYLE_LANGUAGES;
extern const LanguageSet SLOVAK_STYLE_LANGUAGES;
extern const LanguageSet MACEDONIAN_STYLE_LANGUAGES;
extern const LanguageSet LITHUANIAN_STYLE_LANGUAGES;
extern const LanguageSet RUSSIAN_STYLE_LANGUAGES;
extern const LanguageSet POLISH_STYLE_LANGUAGES;
extern const LanguageSet ROMANIAN_STYLE_LANGUAGES;
extern const LanguageSet SLOVENIAN_STYLE_LANGUAGES;
extern const LanguageSet MALTESE_STYLE_LANGUAGES;
extern const LanguageSet WELSH_STYLE_LANGUAGES;
extern const LanguageSet ARABIC_STYLE_LANGUAGES;

// The plural-form index for n >= 0 in `language`; 0 for a language of no group.
int PluralFormIndex(QLocale::Language language, int n);
}
