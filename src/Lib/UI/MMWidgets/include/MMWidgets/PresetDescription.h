#pragma once

#include <Korvel/Conf/IPreset.h>
#include <Korvel/Core/Property.h>

#include <boost/intrusive_ptr.hpp>

#include <QString>
#include <QStringList>

namespace Korvel::Rv::UI
{
// The short text behind a format's name in the output preset chooser: "video codec, audio codec,
// frame size" for a preset with video, "audio codec, sample rate, channel layout" for one without.
// Parts that are empty are left out; a preset that cannot be read gives "Original codec".
QString GetPresetDescription(const boost::intrusive_ptr<const Conf::IPreset>& preset);

// Codec name, sample rate, channel layout of one audio stream entry of a preset.
QStringList GetAudioStreamDescription(const Core::Property& stream);
// Codec name, frame size of one video stream entry of a preset.
QStringList GetVideoStreamDescription(const Core::Property& stream);
}
