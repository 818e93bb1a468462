#pragma once

#include <Korvel/PhotoCore/ShapeInfo.h>

#include <string>
#include <typeinfo>

namespace Korvel::VovudEro::VovudEroShape
{
namespace Detail
{
// Writes the message to the error log.
void LogRenderSettingsMismatch(const std::string& message);

template <class T, class Settings>
T* CastRenderSettings(Settings& settings, bool quiet, const std::string& message)
{
    if (auto* typed = dynamic_cast<T*>(&settings))
        return typed;
    if (quiet)
        return nullptr;
    LogRenderSettingsMismatch(message);
    // The failing reference cast raises std::bad_cast.
    return &dynamic_cast<T&>(settings);
}
}

// The rendering settings of the shape as T (RenderingTypeBase, RenderingTypeLineBase,
// TextInfoDetails::RenderingType, ...), pointing into the shape itself. When the shape's kind has
// no such settings: null when quiet, otherwise the message goes to the error log and std::bad_cast
// is thrown.
template <class T>
T* GetRenderSettings(PhotoCore::ShapeInfo& shape, bool quiet, const std::string& message)
{
    return Detail::CastRenderSettings<T>(shape.GetImpl().RenderingSettings(), quiet, message);
}

template <class T>
const T* GetRenderSettings(const PhotoCore::ShapeInfo& shape, bool quiet, const std::string& message)
{
    return Detail::CastRenderSettings<const T>(shape.GetImpl().RenderingSettings(), quiet, message);
}
}
