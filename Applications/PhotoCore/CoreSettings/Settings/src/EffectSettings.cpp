#include <Korvel/PhotoCore/EffectSettings.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/Proc/ImplNames.h>

#include <stdexcept>

namespace Korvel::PhotoCore
{
EffectSettings::EffectSettings() : m_implName(Proc::ImplNames::DEFAULT) {}

EffectSettings::EffectSettings(const EffectSettings& other)
    : IEffectSettings(other), m_implName(other.m_implName), m_helperSettings(other.m_helperSettings)
{
}

EffectSettings& EffectSettings::operator=(const EffectSettings& other)
{
    m_implName = other.m_implName;
    m_helperSettings = other.m_helperSettings;
    return *this;
}

EffectSettings::~EffectSettings() = default;

long EffectSettings::Release() const
{
    const long count = m_refCount.Release();
    if (count == 0)
        delete this;
    return count;
}

void EffectSettings::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(IMPL_NAME, GetImplName());
    serializer->Set(HELPER_SETTINGS, m_helperSettings);
}

void EffectSettings::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    m_implName = serializer->Get(IMPL_NAME, m_implName);
    serializer->Get(HELPER_SETTINGS, m_helperSettings);
}

void EffectSettings::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer, const std::string& key,
                               const List& list)
{
    const auto collection = serializer->SetCollection(key);
    for (const auto& effect : list)
        collection->Set(EFFECT, *effect);
}

void EffectSettings::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer,
                                 const std::string& key, List& list)
{
    list.clear();
    const auto collection = serializer->GetCollection(key);
    if (!collection)
        return;
    const std::uint64_t count = collection->Count();
    for (std::uint64_t i = 0; i < count; ++i)
    {
        const auto item = (*collection)[i]->GetItem(EFFECT);
        if (!item)
            boost::throw_exception(
                AddStack(PhotoCoreException() << TagDescription("An effect list element holds no \"" + EFFECT + "\"")),
                BOOST_CURRENT_LOCATION);
        Ptr effect = CreateEffectSettings(item->GetClassId());
        effect->Deserialize(item);
        list.push_back(effect);
    }
}

IEffectSettings::Ptr EffectSettingsSimple::CreateBase()
{
    return Ptr(new EffectSettingsSimple());
}

IEffectSettings::Ptr EffectSettingsSimple::Create(std::shared_ptr<Proc::Settings> settings)
{
    return Ptr(new EffectSettingsSimple(std::move(settings)));
}

IEffectSettings::Ptr EffectSettingsSimple::Clone() const
{
    return Ptr(new EffectSettingsSimple(*this));
}

const Proc::Settings& EffectSettingsSimple::GetEffectSettings() const
{
    if (!m_settings)
        boost::throw_exception(AddStack(std::logic_error("The simple effect settings refer to no settings")),
                               BOOST_CURRENT_LOCATION);
    return *m_settings;
}

Proc::Settings& EffectSettingsSimple::GetEffectSettingsRef()
{
    if (!m_settings)
        boost::throw_exception(AddStack(std::logic_error("The simple effect settings refer to no settings")),
                               BOOST_CURRENT_LOCATION);
    return *m_settings;
}
}
