#pragma once

#include <Korvel/PhotoCore/EffectSettingsImpl.h>
#include <Korvel/Proc/SettingsT.h>

namespace Korvel::PhotoCore
{
// The contours of a selection, made by the engine.
class IMaskContours : public virtual IRefCountable
{
public:
    ~IMaskContours() override = default;
};

// The processing settings of a cut-out: none of their own.
class CutSettingsStub : public Proc::SettingsT<CutSettingsStub>
{
public:
    static const std::string CLASS_ID; // "effectSettingsCutStub"
    friend bool operator==(const CutSettingsStub&, const CutSettingsStub&) { return true; }
};

// Cuts out a selection; carries its contours, which are shared by copies and not written.
class CutSettings : public EffectSettingsOneInput<CutSettingsStub, CutSettings>
{
public:
    using ContoursPtr = boost::intrusive_ptr<const IMaskContours>;

    CutSettings() = default;
    explicit CutSettings(ContoursPtr contours) : m_contours(std::move(contours)) {}

    static Ptr CreateBase() { return Ptr(new CutSettings()); }
    static Ptr Create(ContoursPtr contours) { return Ptr(new CutSettings(std::move(contours))); }

    const ContoursPtr& GetMaskContours() const { return m_contours; }

    // Accepts only a CutSettingsStub and changes nothing.
    void SetEffectSettings(const Proc::Settings& settings) override;
    using EffectSettingsOneInput::operator==;
    bool operator==(const CutSettings&) const override { return true; }

private:
    ContoursPtr m_contours;
};
}
