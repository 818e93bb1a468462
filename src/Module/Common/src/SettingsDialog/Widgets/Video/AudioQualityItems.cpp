/*
 * Keeps one table that ties a position in the audio quality list to a quality and its text. The
 * texts fill a list in table order, and the two lookups turn a stored quality into a list index
 * and a chosen index back into a quality. The three agree just as long as they read the same
 * table.
 */
#include "SettingsDialog/Widgets/Video/AudioQualityItems.h"

#include <QCoreApplication>

#include <boost/throw_exception.hpp>

#include <iterator>
#include <stdexcept>

namespace Korvel::Rv::UI::AudioQualityItems
{
namespace
{
struct Item
{
    AudIO::AudioQuality quality;
    const char* text;
};

// The row number is the list index: 44.1 kHz stereo stands in row 3, so index 3 and that quality
// map to one another. Moving a row moves its index with it.
const Item audioQualityValues[] = {
    {AudIO::AudioQuality22050Mono, QT_TRANSLATE_NOOP("VideoTabWidget", "22.05 kHz, mono, 16-bit")},
    {AudIO::AudioQuality22050Stereo, QT_TRANSLATE_NOOP("VideoTabWidget", "22.05 kHz, stereo, 16-bit")},
    {AudIO::AudioQuality44100Mono, QT_TRANSLATE_NOOP("VideoTabWidget", "44.1 kHz, mono, 16-bit")},
    {AudIO::AudioQuality44100Stereo, QT_TRANSLATE_NOOP("VideoTabWidget", "44.1 kHz, stereo, 16-bit")},
    {AudIO::AudioQuality48000Mono, QT_TRANSLATE_NOOP("VideoTabWidget", "48 kHz, mono, 16-bit")},
    {AudIO::AudioQuality48000Stereo, QT_TRANSLATE_NOOP("VideoTabWidget", "48 kHz, stereo, 16-bit")},
};
constexpr int COUNT = static_cast<int>(std::size(audioQualityValues));
}

QStringList Texts()
{
    QStringList texts;
    // Translated at the time of the call, so a new call after a language change gives the new
    // texts.
    for (const Item& item : audioQualityValues)
        texts << QCoreApplication::translate("VideoTabWidget", item.text);
    return texts;
}

int GetIndexOfAudioQuality(AudIO::AudioQuality quality)
{
    for (int index = 0; index < COUNT; ++index)
        if (audioQualityValues[index].quality == quality)
            return index;
    BOOST_THROW_EXCEPTION(std::logic_error("Invalid audio quality value"));
}

AudIO::AudioQuality GetAudioQualityForIndex(int index)
{
    // With six rows, 0 to 5 are accepted; -1, the index of a box with no selection, and 6 throw.
    if (index < 0 || index >= COUNT)
        throw std::logic_error("Invalid audio quality index");
    return audioQualityValues[index].quality;
}
}
