#pragma once

#include <Korvel/Core/EventPublisher.h>

#include <QColor>

#include <cstdint>
#include <string>

namespace Korvel::Rv::Service::ScreenPainting
{
class IToolSettingsObserver
{
public:
    virtual ~IToolSettingsObserver() = default;
    // One of the values changed; the observer reads the ones it needs.
    virtual void OnToolSettingsChanged() = 0;
};

// The drawing settings shared by the painting tools. A setter tells the observers only when the
// value changes.
class IToolSettings : public Core::EventPublisher<IToolSettingsObserver>
{
public:
    // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot.
    using LineStyleType = int;
    // 0 left, 1 centre, 2 right.
    using TextAlignmentType = int;
    // Bits: 1 bold, 2 italic, 4 underline, 8 strikethrough.
    using FontEffectsType = int;

    ~IToolSettings() override = default;

    virtual QColor GetColor() const = 0;
    virtual void SetColor(const QColor& color) = 0;
    virtual QColor GetOutlineColor() const = 0;
    virtual void SetOutlineColor(const QColor& color) = 0;
    virtual std::uint8_t GetOpacity() const = 0;
    virtual void SetOpacity(std::uint8_t opacity) = 0;
    virtual std::uint32_t GetLineThickness() const = 0;
    virtual void SetLineThickness(std::uint32_t thickness) = 0;
    virtual double GetLineOutlineThickness() const = 0;
    virtual void SetLineOutlineThickness(double thickness) = 0;
    virtual LineStyleType GetLineStyle() const = 0;
    virtual void SetLineStyle(LineStyleType style) = 0;
    virtual double GetTextOutlineSize() const = 0;
    virtual void SetTextOutlineSize(double size) = 0;
    virtual QColor GetTextBorderColor() const = 0;
    virtual void SetTextBorderColor(const QColor& color) = 0;
    virtual std::uint8_t GetTextBorderOpacity() const = 0;
    virtual void SetTextBorderOpacity(std::uint8_t opacity) = 0;
    virtual double GetTextBorderSize() const = 0;
    virtual void SetTextBorderSize(double size) = 0;
    virtual std::uint8_t GetTextBackgroundOpacity() const = 0;
    virtual void SetTextBackgroundOpacity(std::uint8_t opacity) = 0;
    virtual QColor GetTextBackgroundColor() const = 0;
    virtual void SetTextBackgroundColor(const QColor& color) = 0;
    virtual TextAlignmentType GetTextAlignment() const = 0;
    virtual void SetTextAlignment(TextAlignmentType alignment) = 0;
    virtual std::string GetTextFontName() const = 0;
    virtual void SetTextFontName(const std::string& name) = 0;
    virtual int GetTextFontSize() const = 0;
    // Sizes of 10000 and more are kept as 9999.
    virtual void SetTextFontSize(int size) = 0;
    virtual FontEffectsType GetTextFontEffects() const = 0;
    virtual void SetTextFontEffects(FontEffectsType effects) = 0;
};
}
