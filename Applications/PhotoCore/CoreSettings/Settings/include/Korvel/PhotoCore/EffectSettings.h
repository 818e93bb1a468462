#pragma once

#include <Korvel/PhotoCore/HelperSettings.h>
#include <Korvel/PhotoCore/IEffectSettings.h>

#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
// The common part of every effect settings object: reference count, implementation name and
// helper settings, and the serialised form of effect lists.
class EffectSettings : public IEffectSettings
{
public:
    EffectSettings();
    EffectSettings(const EffectSettings& other);
    EffectSettings& operator=(const EffectSettings& other);
    ~EffectSettings() override;

    long AddRef() const override { return m_refCount.AddRef(); }
    long GetRefCount() const override { return m_refCount.GetRefCount(); }
    long Release() const override;

    const std::string& GetImplName() const override { return m_implName; }
    const HelperSettings& GetHelperSettings() const override { return m_helperSettings; }
    HelperSettings& HelperSetting() override { return m_helperSettings; }
    bool IsAdditive() const override { return false; }

    // "implName", then the nested helper settings under "tagEffectSettingsHelper".
    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    // A list under a key: a collection whose elements each hold "keyEffectItem" with one effect.
    static void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer, const std::string& key,
                          const List& list);
    // Empties the list, then recreates every element through CreateEffectSettings. A failing
    // element ends the read with its exception; the elements read before it stay. An element
    // without "keyEffectItem" throws PhotoCoreException.
    static void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer,
                            const std::string& key, List& list);

    // Clears the target, then appends a clone of every source element in order.
    template <class Source>
    static void CloneList(const Source& source, List& target)
    {
        target.clear();
        target.reserve(source.size());
        for (const auto& effect : source)
            target.push_back(effect->Clone());
    }
    // Appends the source's pointers to the target, sharing the objects.
    static void CopyList(const List& source, ConstList& target)
    {
        target.insert(target.end(), source.begin(), source.end());
    }

protected:
    void SetImplName(const std::string& name) { m_implName = name; }

private:
    mutable RefCountImpl m_refCount;
    std::string m_implName;
    HelperSettings m_helperSettings;
};

// Settings that refer to processing settings without copying them. After CreateBase the handle
// is empty: such an object matches nothing in Find and GetEffectSettings throws std::logic_error.
class EffectSettingsSimple : public EffectSettings
{
public:
    static const std::string CLASS_ID; // "effectSettingsSimple"

    EffectSettingsSimple() = default;
    explicit EffectSettingsSimple(std::shared_ptr<Proc::Settings> settings) : m_settings(std::move(settings)) {}

    static Ptr CreateBase();
    static Ptr Create(std::shared_ptr<Proc::Settings> settings);

    bool HasSettings() const { return m_settings != nullptr; }

    // Shares the handle.
    Ptr Clone() const override;
    const Proc::Settings& GetEffectSettings() const override;
    Proc::Settings& GetEffectSettingsRef() override;
    int GetInputType() const override { return INPUT_ONE; }
    void SetEffectSettings(const Proc::Settings&) override {}
    void Add(const IEffectSettings&) override {}
    // Always false; Equals still finds a pointer equal to itself.
    bool operator==(const IEffectSettings&) const override { return false; }
    const std::string& GetClassId() const override { return CLASS_ID; }

private:
    std::shared_ptr<Proc::Settings> m_settings;
};
}
