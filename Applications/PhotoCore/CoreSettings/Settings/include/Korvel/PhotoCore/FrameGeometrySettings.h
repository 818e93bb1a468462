#pragma once

// Resize, quarter-turn and colour-space conversion settings, written by hand.

#include <Korvel/PhotoCore/EffectSettingsImpl.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectTranspose.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <cstdint>

namespace Korvel::PhotoCore
{
// A resize with the resolution and the unit in which its size was given. Its implementation name
// is always the FFmpeg one.
class ResizeSettings : public EffectSettingsOneInput<Proc::SettingsResizer, ResizeSettings>
{
public:
    // The unit of measure of the size.
    enum Unit : std::int32_t
    {
        UNIT_PIXELS = 0,
        UNIT_PERCENT = 1,
        UNIT_CENTIMETERS = 2,
        UNIT_INCHES = 3,
        UNIT_MILLIMETERS = 4,
        UNIT_POINTS = 5,
    };

    using EffectSettingsOneInput::EffectSettingsOneInput;

    const std::string& GetImplName() const override;

    double resolution = -1.0;
    std::int32_t unitOfMeasure = UNIT_PIXELS;

    using EffectSettingsOneInput::operator==;
    // The resizer settings, and the resolutions within 1e-5 (exclusive); the unit is not compared.
    bool operator==(const ResizeSettings& other) const override;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // Left and top crops are evened. In frame-size mode 4 a zero aspect part throws
    // PhotoCoreException "Aspect is not specified" (the fields read before stay changed); the
    // resizer's own setters throw on modes it does not know.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;
};

// Quarter turns; adding a step adds its turns.
class TransposeSettings : public EffectSettingsOneInput<Proc::SettingsEffectTranspose, TransposeSettings>
{
public:
    static const std::string KEY_ANGLE; // "effectTransposeAngle"

    using EffectSettingsOneInput::EffectSettingsOneInput;
    using EffectSettingsOneInput::Add;
    bool IsAdditive() const override { return true; }
    void Add(const TransposeSettings& other) override;

    // The angle in degrees, a multiple of 90.
    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // Adds the stored angle's whole quarter turns (modulo a full turn) to the count held; an
    // angle below 90 adds nothing.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;
};

class ColorspaceConverterSettings
    : public EffectSettingsOneInput<Proc::SettingsColorspaceConverter, ColorspaceConverterSettings>
{
public:
    using EffectSettingsOneInput::EffectSettingsOneInput;
    // No target formats, alpha kept, black pad colour.
    static Ptr CreateBase();

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    // "FORMATS", when present, appends its formats to the list held.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;
};
}
