#pragma once

#include "Korvel/Rv/CaptureSettings/CaptureSettings.h"

#include <QRect>
#include <QSize>
#include <QVector>

#include <ostream>
#include <string>

// Human-readable text of a recording's capture settings for log lines. The layout is fixed:
// log readers depend on it. Numbers follow the stream's current formatting.
namespace Korvel
{
std::ostream& operator<<(std::ostream& stream, const QRect& rect);
std::ostream& operator<<(std::ostream& stream, const QSize& size);
std::ostream& operator<<(std::ostream& stream, const QVector<std::string>& strings);
std::ostream& operator<<(std::ostream& stream, const Rv::AreaSettings& area);
std::ostream& operator<<(std::ostream& stream, const Rv::AudioSettings& audio);
std::ostream& operator<<(std::ostream& stream, const Rv::EffectsSettings& effects);
// The codec is printed as its codec id, -1 when the settings hold no codec.
std::ostream& operator<<(std::ostream& stream, const Rv::VideoSettings& video);
std::ostream& operator<<(std::ostream& stream, const Rv::WebCameraSettings& web);
std::ostream& operator<<(std::ostream& stream, const Rv::CaptureSettings& settings);
}
