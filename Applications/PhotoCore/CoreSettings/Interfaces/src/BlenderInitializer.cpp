#include <Korvel/PhotoCore/BlenderInitializer.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

namespace Korvel::PhotoCore::Blender
{
using Initializer = IBlender::Initializer;

Initializer::Initializer(MaskType maskType, Proc::Color color) : m_maskType(maskType), m_color(color) {}

Initializer& Initializer::SetOpacity(std::uint8_t value)
{
    m_opacity = value;
    return *this;
}

Initializer& Initializer::SetRangeMin(std::uint8_t value)
{
    m_rangeMin = value;
    return *this;
}

Initializer& Initializer::SetRangeMax(std::uint8_t value)
{
    m_rangeMax = value;
    return *this;
}

bool Initializer::operator==(const Initializer& other) const
{
    return m_maskType == other.m_maskType && m_color == other.m_color && m_opacity == other.m_opacity
           && m_rangeMin == other.m_rangeMin && m_rangeMax == other.m_rangeMax;
}

void Initializer::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(KEY_MASK_TYPE, static_cast<long long>(m_maskType));
    serializer->Set(KEY_MASK_COLOR, static_cast<long long>(m_color.rgba()));
    serializer->Set(KEY_MASK_OPACITY, static_cast<long long>(m_opacity));
    serializer->Set(KEY_MASK_RANGE_MIN, static_cast<long long>(m_rangeMin));
    serializer->Set(KEY_MASK_RANGE_MAX, static_cast<long long>(m_rangeMax));
}

void Initializer::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    const long long type = serializer->Get(KEY_MASK_TYPE, static_cast<long long>(m_maskType));
    if (type != MASK_TYPE_PALETTE && type != MASK_TYPE_FRAME)
        boost::throw_exception(
            AddStack(PhotoCoreException() << TagDescription("Unknown mask type " + std::to_string(type))),
            BOOST_CURRENT_LOCATION);
    const auto color = serializer->Get(KEY_MASK_COLOR, static_cast<long long>(m_color.rgba()));
    const auto opacity = serializer->Get(KEY_MASK_OPACITY, static_cast<long long>(m_opacity));
    const auto rangeMin = serializer->Get(KEY_MASK_RANGE_MIN, static_cast<long long>(m_rangeMin));
    const auto rangeMax = serializer->Get(KEY_MASK_RANGE_MAX, static_cast<long long>(m_rangeMax));
    m_maskType = static_cast<MaskType>(type);
    m_color = Proc::Color::FromRGBA(static_cast<std::uint32_t>(color));
    m_opacity = static_cast<std::uint8_t>(opacity);
    m_rangeMin = static_cast<std::uint8_t>(rangeMin);
    m_rangeMax = static_cast<std::uint8_t>(rangeMax);
}
}
