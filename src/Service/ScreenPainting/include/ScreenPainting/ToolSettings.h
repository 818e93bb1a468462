#pragma once

#include <ScreenPainting/IToolSettings.h>

#include <Korvel/PhotoCore/ShapeInfo.h>
#include <Korvel/Rv/EventHandlerRegistrator.h>

#include <memory>

namespace Korvel::Rv::Service::ScreenPainting
{
// The one set of drawing settings of a painting controller, shared by its tools.
class ToolSettings : public EventHandlerRegistrator<IToolSettings>
{
public:
    ToolSettings();
    ~ToolSettings() override;

    QColor GetColor() const override;
    void SetColor(const QColor& color) override;
    QColor GetOutlineColor() const override;
    void SetOutlineColor(const QColor& color) override;
    std::uint8_t GetOpacity() const override;
    void SetOpacity(std::uint8_t opacity) override;
    std::uint32_t GetLineThickness() const override;
    void SetLineThickness(std::uint32_t thickness) override;
    double GetLineOutlineThickness() const override;
    void SetLineOutlineThickness(double thickness) override;
    LineStyleType GetLineStyle() const override;
    void SetLineStyle(LineStyleType style) override;
    double GetTextOutlineSize() const override;
    void SetTextOutlineSize(double size) override;
    QColor GetTextBorderColor() const override;
    void SetTextBorderColor(const QColor& color) override;
    std::uint8_t GetTextBorderOpacity() const override;
    void SetTextBorderOpacity(std::uint8_t opacity) override;
    double GetTextBorderSize() const override;
    void SetTextBorderSize(double size) override;
    std::uint8_t GetTextBackgroundOpacity() const override;
    void SetTextBackgroundOpacity(std::uint8_t opacity) override;
    QColor GetTextBackgroundColor() const override;
    void SetTextBackgroundColor(const QColor& color) override;
    TextAlignmentType GetTextAlignment() const override;
    void SetTextAlignment(TextAlignmentType alignment) override;
    std::string GetTextFontName() const override;
    void SetTextFontName(const std::string& name) override;
    int GetTextFontSize() const override;
    void SetTextFontSize(int size) override;
    FontEffectsType GetTextFontEffects() const override;
    void SetTextFontEffects(FontEffectsType effects) override;

    // Writes the settings into those rendering settings that the shape's kind has: the common
    // colours and opacity, the stroke of line-like shapes, the text fields of text shapes (not the
    // text nor its box).
    void ApplyToShapeInfo(PhotoCore::ShapeInfo& shape) const;
    // Takes all values from the shape; what its kind lacks goes back to the default. One
    // notification at most.
    void RestoreFromShapeInfo(const PhotoCore::ShapeInfo& shape);
    // One notification at most.
    void ResetToDefaults();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
