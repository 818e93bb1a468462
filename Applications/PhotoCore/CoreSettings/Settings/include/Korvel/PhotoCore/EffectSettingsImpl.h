/*
 * Gives effect settings classes their common body: the concrete class passes its processing
 * settings type and itself as template arguments, and cloning, comparing and the class id all work
 * through the stored processing settings. Thin layers on top fix the input type, and a further one
 * adds serialisation by reflection. Own must really be the class of the object, because the base
 * casts itself and its arguments to it.
 */
#pragma once

#include <Korvel/PhotoCore/EffectSettings.h>
#include <Korvel/PhotoCore/ReflectionSerializer.h>

#include <typeinfo>

namespace Korvel::PhotoCore
{
// An effect settings class over the processing settings class ProcSettings; Own is the concrete
// class deriving from it. Its class id is ProcSettings::CLASS_ID.
template <class ProcSettings, class Own>
class EffectSettingsImpl : public EffectSettings
{
public:
    EffectSettingsImpl() = default;
    explicit EffectSettingsImpl(const ProcSettings& settings) : m_settings(settings) {}

    static Ptr CreateBase() { return Ptr(new Own()); }
    // Compiled only if called, so a class without a constructor from ProcSettings, such as
    // CutSettings, can still derive from this and declare its own Create.
    static Ptr Create(const ProcSettings& settings) { return Ptr(new Own(settings)); }

    // Copies through Own's copy constructor, so members added by the derived class come along; a
    // cloned CutSettings shares the contours.
    Ptr Clone() const override { return Ptr(new Own(dynamic_cast<const Own&>(*this))); }
    const Korvel::Proc::Settings& GetEffectSettings() const override { return m_settings; }
    Korvel::Proc::Settings& GetEffectSettingsRef() override { return m_settings; }
    const ProcSettings& GetSettings() const { return m_settings; }
    ProcSettings& GetSettingsRef() { return m_settings; }
    const std::string& GetClassId() const override { return ProcSettings::CLASS_ID; }

    void SetEffectSettings(const Korvel::Proc::Settings& settings) override
    {
        // Settings of another type throw std::bad_cast before anything is assigned, so the old
        // values stay.
        m_settings = dynamic_cast<const ProcSettings&>(settings);
    }
    void Add(const IEffectSettings& other) override { Add(dynamic_cast<const Own&>(other)); }
    bool operator==(const IEffectSettings& other) const override
    {
        // The order matters: GetEffectSettings throws on an EffectSettingsSimple with an empty
        // handle, so HasEffectSettings is asked first.
        if (!HasEffectSettings(other) || other.GetEffectSettings().GetClassId() != ProcSettings::CLASS_ID)
            return false;
        // The cast selects the virtual overload for Own, so a derived class can redefine equality;
        // CutSettings returns true there whatever the contours.
        return *this == dynamic_cast<const Own&>(other);
    }

    // Adds nothing unless Own overrides it.
    virtual void Add(const Own&) {}
    virtual bool operator==(const Own& other) const { return m_settings == other.GetSettings(); }

protected:
    ProcSettings m_settings;
};

template <class ProcSettings, class Own>
class EffectSettingsOneInput : public EffectSettingsImpl<ProcSettings, Own>
{
public:
    using EffectSettingsImpl<ProcSettings, Own>::EffectSettingsImpl;
    int GetInputType() const override { return IEffectSettings::INPUT_ONE; }
};

template <class ProcSettings, class Own>
class EffectSettingsTwoInput : public EffectSettingsImpl<ProcSettings, Own>
{
public:
    using EffectSettingsImpl<ProcSettings, Own>::EffectSettingsImpl;
    int GetInputType() const override { return IEffectSettings::INPUT_TWO; }
};

template <class ProcSettings, class Own>
class EffectSettingsVarInput : public EffectSettingsImpl<ProcSettings, Own>
{
public:
    using EffectSettingsImpl<ProcSettings, Own>::EffectSettingsImpl;
    int GetInputType() const override { return IEffectSettings::INPUT_VAR; }
};

// Writes the processing settings property by property through their meta class.
template <class Base>
class ReflectedSerialization : public Base
{
public:
    using Base::Base;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override
    {
        // The qualified call runs the common part without virtual dispatch; leaving it out would
        // lose the implementation name and helper settings.
        EffectSettings::Serialize(serializer);
        CoreUtil::SerializerHelper::SerializeSettingsReflection(serializer, this->m_settings);
    }
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override
    {
        EffectSettings::Deserialize(serializer);
        // Runs last, so if the common part throws, the processing settings are still unchanged.
        CoreUtil::SerializerHelper::DeserializeSettingsReflection(serializer, this->m_settings);
    }
};

template <class ProcSettings, class Own>
class EffectSettingsOneInputReflection : public ReflectedSerialization<EffectSettingsOneInput<ProcSettings, Own>>
{
public:
    using ReflectedSerialization<EffectSettingsOneInput<ProcSettings, Own>>::ReflectedSerialization;
};
}
