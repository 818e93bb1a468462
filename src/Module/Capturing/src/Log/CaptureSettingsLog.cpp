#include "Log/CaptureSettingsLog.h"

#include <cstdint>

namespace Korvel
{
std::ostream& operator<<(std::ostream& stream, const QRect& rect)
{
    return stream << "rect(" << rect.left() << "," << rect.top() << ";" << rect.width() << ":" << rect.height() << ")"
                  << std::endl;
}

std::ostream& operator<<(std::ostream& stream, const QSize& size)
{
    return stream << "size(" << size.width() << ":" << size.height() << ")" << std::endl;
}

std::ostream& operator<<(std::ostream& stream, const QVector<std::string>& strings)
{
    stream << "[";
    for (const std::string& text : strings)
        stream << text << ", ";
    return stream << "]";
}

std::ostream& operator<<(std::ostream& stream, const Rv::AreaSettings& area)
{
    return stream << "Area: " << area.rect << "; sameAsInput=" << area.sameAsInput << std::endl;
}

std::ostream& operator<<(std::ostream& stream, const Rv::AudioSettings& audio)
{
    return stream << "Audio: uids=" << audio.uids << "; sysEn=" << audio.sysEn << "; sysVol=" << audio.sysVol
                  << "; micVol=" << audio.micVol << "; quality=" << static_cast<std::int32_t>(audio.quality)
                  << std::endl;
}

std::ostream& operator<<(std::ostream& stream, const Rv::EffectsSettings& effects)
{
    return stream << "Effects: showCursor=" << effects.showCursor << "; highlightCursor=" << effects.highlightCursor
                  << "; highlightClicks=" << effects.highlightClicks << "; useClickSounds=" << effects.useClickSounds
                  << "; volume=" << effects.volume << "; custom=" << effects.custom.toUtf8().constData()
                  << "; keystrokes=" << static_cast<std::int32_t>(effects.keystrokes) << std::endl;
}

std::ostream& operator<<(std::ostream& stream, const Rv::VideoSettings& video)
{
    const std::int32_t codec = video.codec ? static_cast<std::int32_t>(video.codec->GetCodecId()) : -1;
    return stream << "Video: codec=" << codec << "; ensureSourceSize=" << video.ensureSourceSize
                  << "; gameCaptureMode=" << video.gameCaptureMode
                  << "; frameSizeId=" << static_cast<std::int32_t>(video.frameSizeId) << "; frameRate=" << video.frameRate
                  << "; resizeMethod=" << static_cast<std::int32_t>(video.resizeMethod)
                  << "; videoCaptureMethod=" << static_cast<std::int32_t>(video.videoCaptureMethod)
                  << "; downscaleRetina=" << video.downscaleRetina << std::endl;
}

std::ostream& operator<<(std::ostream& stream, const Rv::WebCameraSettings& web)
{
    return stream << "Web: enabled=" << web.enabled << "; uid=" << web.uid << "; fps=" << web.fps
                  << "; resolution=" << web.resolution << "; pos=" << static_cast<std::int32_t>(web.pos)
                  << "; size=" << web.size << std::endl;
}

std::ostream& operator<<(std::ostream& stream, const Rv::CaptureSettings& settings)
{
    return stream << settings.area << std::endl
                  << settings.audio << std::endl
                  << settings.effects << std::endl
                  << settings.video << std::endl
                  << settings.web << std::endl
                  << std::endl;
}
}
