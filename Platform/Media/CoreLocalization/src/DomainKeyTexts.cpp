/*
 * Holds the display texts for the fixed keys of the "core" domain and finds them by exact key. The
 * table is built on the first lookup in that domain and is only read afterwards. QT_TRANSLATE_NOOP
 * leaves each literal unchanged and merely lets Qt's lupdate collect it, so the translation itself
 * happens later, in the domain's function.
 */
#include "DomainKeyTexts.h"

#include <QtGlobal>

#include <map>

namespace Korvel::Core
{
namespace
{
// The texts are marked for the program's translation catalogues under the context "core".
const std::map<std::string, const char*>& CoreTexts()
{
    // Built once even when several threads arrive together; being const, it needs no lock
    // afterwards. All groups share one key space, so a new key must not repeat one from another
    // group.
    static const std::map<std::string, const char*> texts = {
        // Channel layouts.
        {"unknown", QT_TRANSLATE_NOOP("core", "Unknown")},
        {"mono", QT_TRANSLATE_NOOP("core", "Mono")},
        {"stereo", QT_TRANSLATE_NOOP("core", "Stereo")},
        {"2.1", QT_TRANSLATE_NOOP("core", "2.1")},
        {"quad", QT_TRANSLATE_NOOP("core", "Quadraphonic")},
        {"5.0", QT_TRANSLATE_NOOP("core", "5.0")},
        {"5.1", QT_TRANSLATE_NOOP("core", "5.1 Surround")},
        {"7.1", QT_TRANSLATE_NOOP("core", "7.1 Surround")},
        // Frame-size modes.
        {"original", QT_TRANSLATE_NOOP("core", "Original")},
        {"custom", QT_TRANSLATE_NOOP("core", "Custom")},
        // Format groups.
        {"all_images", QT_TRANSLATE_NOOP("core", "All images")},
        // Codecs.
        {"h264", QT_TRANSLATE_NOOP("core", "H.264")},
        {"hevc", QT_TRANSLATE_NOOP("core", "H.265 (HEVC)")},
        {"vp8", QT_TRANSLATE_NOOP("core", "VP8")},
        {"mjpeg", QT_TRANSLATE_NOOP("core", "Motion JPEG")},
        {"gif", QT_TRANSLATE_NOOP("core", "GIF")},
        {"aac", QT_TRANSLATE_NOOP("core", "AAC")},
        {"mp3", QT_TRANSLATE_NOOP("core", "MP3")},
        {"vorbis", QT_TRANSLATE_NOOP("core", "Vorbis")},
        {"flac", QT_TRANSLATE_NOOP("core", "FLAC")},
        {"pcm_s16le", QT_TRANSLATE_NOOP("core", "PCM")},
        // Locale identifiers, as the language list shows them.
        {"en_US", QT_TRANSLATE_NOOP("core", "English")},
        {"de_DE", QT_TRANSLATE_NOOP("core", "Deutsch")},
        {"es_ES", QT_TRANSLATE_NOOP("core", "Español")},
        {"fr_FR", QT_TRANSLATE_NOOP("core", "Français")},
        {"it_IT", QT_TRANSLATE_NOOP("core", "Italiano")},
        {"pt_BR", QT_TRANSLATE_NOOP("core", "Português (Brasil)")},
        {"ru_RU", QT_TRANSLATE_NOOP("core", "Русский")},
        {"ja_JP", QT_TRANSLATE_NOOP("core", "日本語")},
        {"zh_CN", QT_TRANSLATE_NOOP("core", "简体中文")},
    };
    return texts;
}
}

const char* EnglishTextOfKey(const std::string& domain, const std::string& key)
{
    // Null is a normal answer, not an error: Lookup then falls back to the caller's text or to the
    // key.
    if (domain != "core")
        return nullptr;
    const auto& texts = CoreTexts();
    // The match is case-sensitive: "h264" gives "H.264", "H264" gives null.
    const auto found = texts.find(key);
    // The pointer refers to a string literal, so it stays valid and is never freed.
    return found == texts.end() ? nullptr : found->second;
}
}
