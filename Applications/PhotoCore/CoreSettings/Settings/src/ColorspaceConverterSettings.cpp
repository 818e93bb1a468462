#include <Korvel/PhotoCore/FrameGeometrySettings.h>

namespace Korvel::PhotoCore
{
namespace
{
const std::string KEY_HAS_ALPHA = "HAS_ALPHA";
const std::string KEY_RED = "R";
const std::string KEY_GREEN = "G";
const std::string KEY_BLUE = "B";
const std::string KEY_FORMATS = "FORMATS";
const std::string KEY_FORMAT = "FORMAT";
}

IEffectSettings::Ptr ColorspaceConverterSettings::CreateBase()
{
    Proc::SettingsColorspaceConverter settings({}, true);
    settings.SetPadColor(0, 0, 0);
    return Create(settings);
}

void ColorspaceConverterSettings::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    EffectSettings::Serialize(serializer);
    serializer->Set(KEY_HAS_ALPHA, m_settings.GetKeepAlpha());
    const Proc::Color pad = m_settings.GetPadColor();
    serializer->Set(KEY_RED, static_cast<long long>(pad.red()));
    serializer->Set(KEY_GREEN, static_cast<long long>(pad.green()));
    serializer->Set(KEY_BLUE, static_cast<long long>(pad.blue()));
    const auto formats = serializer->SetCollection(KEY_FORMATS);
    for (const PixFmt format : m_settings.GetTargetFormats())
        formats->Set(KEY_FORMAT, static_cast<long long>(format));
}

void ColorspaceConverterSettings::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    EffectSettings::Deserialize(serializer);
    m_settings.SetKeepAlpha(serializer->Get(KEY_HAS_ALPHA, m_settings.GetKeepAlpha()));
    const Proc::Color pad = m_settings.GetPadColor();
    const auto red = static_cast<std::uint8_t>(serializer->Get(KEY_RED, static_cast<long long>(pad.red())));
    const auto green = static_cast<std::uint8_t>(serializer->Get(KEY_GREEN, static_cast<long long>(pad.green())));
    const auto blue = static_cast<std::uint8_t>(serializer->Get(KEY_BLUE, static_cast<long long>(pad.blue())));
    m_settings.SetPadColor(red, green, blue);
    const auto formats = serializer->GetCollection(KEY_FORMATS);
    if (!formats)
        return;
    std::vector<PixFmt> list = m_settings.GetTargetFormats();
    for (std::uint64_t i = 0; i < formats->Count(); ++i)
        list.push_back(static_cast<PixFmt>(static_cast<std::int32_t>((*formats)[i]->Get(KEY_FORMAT, -1LL))));
    m_settings.SetTargetFormats(std::move(list));
}
}
