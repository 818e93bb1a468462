#include <ScreenPainting/ToolSettings.h>

#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/VovudEro/PicKitUtil/ColorUtils.h>
#include <Korvel/VovudEro/VovudEroShape/RenderSettings.h>

#include <QtGlobal>

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace Korvel::Rv::Service::ScreenPainting
{
namespace
{
constexpr int MAX_FONT_SIZE = 9999;

struct Values
{
    QColor color = QColor(Qt::red);
    QColor outlineColor = QColor(Qt::black);
    std::uint8_t opacity = 255;
    std::uint32_t lineThickness = 5;
    double lineOutlineThickness = 0.1;
    int lineStyle = 0;
    double textOutlineSize = 0.0;
    QColor textBorderColor = QColor(Qt::black);
    std::uint8_t textBorderOpacity = 255;
    double textBorderSize = 0.0;
    std::uint8_t textBackgroundOpacity = 0;
    QColor textBackgroundColor = QColor(Qt::black);
    int textAlignment = 1;
    std::string textFontName;
    int textFontSize = 36;
    int textFontEffects = 0;

    auto Tie() const
    {
        return std::tie(color, outlineColor, opacity, lineThickness, lineOutlineThickness, lineStyle,
                        textOutlineSize, textBorderColor, textBorderOpacity, textBorderSize, textBackgroundOpacity,
                        textBackgroundColor, textAlignment, textFontName, textFontSize, textFontEffects);
    }
    bool operator==(const Values& other) const { return Tie() == other.Tie(); }
};

int ValidLineStyle(int style)
{
    return static_cast<unsigned>(style) <= 4u ? style : 0;
}

int ValidAlignment(int alignment)
{
    return static_cast<unsigned>(alignment) <= 2u ? alignment : 1;
}

bool SameDouble(double a, double b)
{
    return qFuzzyCompare(a, b) || (a == 0.0 && b == 0.0);
}

template <class T>
const T* View(const PhotoCore::ShapeInfo& shape)
{
    return VovudEro::VovudEroShape::GetRenderSettings<T>(shape, true, std::string());
}

template <class T>
T* View(PhotoCore::ShapeInfo& shape)
{
    return VovudEro::VovudEroShape::GetRenderSettings<T>(shape, true, std::string());
}
}

struct ToolSettings::Impl
{
    Values values;

    // All sixteen values as the (virtual) getters give them.
    static Values MakeSettingsTuple(const ToolSettings& settings)
    {
        Values v;
        v.color = settings.GetColor();
        v.outlineColor = settings.GetOutlineColor();
        v.opacity = settings.GetOpacity();
        v.lineThickness = settings.GetLineThickness();
        v.lineOutlineThickness = settings.GetLineOutlineThickness();
        v.lineStyle = settings.GetLineStyle();
        v.textOutlineSize = settings.GetTextOutlineSize();
        v.textBorderColor = settings.GetTextBorderColor();
        v.textBorderOpacity = settings.GetTextBorderOpacity();
        v.textBorderSize = settings.GetTextBorderSize();
        v.textBackgroundOpacity = settings.GetTextBackgroundOpacity();
        v.textBackgroundColor = settings.GetTextBackgroundColor();
        v.textAlignment = settings.GetTextAlignment();
        v.textFontName = settings.GetTextFontName();
        v.textFontSize = settings.GetTextFontSize();
        v.textFontEffects = settings.GetTextFontEffects();
        return v;
    }
};

ToolSettings::ToolSettings()
    : m_impl(std::make_unique<Impl>())
{
}

ToolSettings::~ToolSettings() = default;

namespace
{
template <class T, class Equal>
bool Change(T& field, const T& value, Equal equal)
{
    if (equal(field, value))
        return false;
    field = value;
    return true;
}

const auto exactly = [](const auto& a, const auto& b) { return a == b; };
const auto fuzzily = [](double a, double b) { return SameDouble(a, b); };
}

#define KORVEL_TOOL_SETTING(Type, Name, field, equal)                                                  \
    Type ToolSettings::Get##Name() const { return m_impl->values.field; }                              \
    void ToolSettings::Set##Name(std::conditional_t<std::is_class_v<Type>, const Type&, Type> value)  \
    {                                                                                                  \
        if (Change<Type>(m_impl->values.field, value, equal))                                          \
            Handlers().PerformAll(&IToolSettingsObserver::OnToolSettingsChanged);                      \
    }

KORVEL_TOOL_SETTING(QColor, Color, color, exactly)
KORVEL_TOOL_SETTING(QColor, OutlineColor, outlineColor, exactly)
KORVEL_TOOL_SETTING(std::uint8_t, Opacity, opacity, exactly)
KORVEL_TOOL_SETTING(std::uint32_t, LineThickness, lineThickness, exactly)
KORVEL_TOOL_SETTING(double, LineOutlineThickness, lineOutlineThickness, fuzzily)
KORVEL_TOOL_SETTING(int, LineStyle, lineStyle, exactly)
KORVEL_TOOL_SETTING(double, TextOutlineSize, textOutlineSize, fuzzily)
KORVEL_TOOL_SETTING(QColor, TextBorderColor, textBorderColor, exactly)
KORVEL_TOOL_SETTING(std::uint8_t, TextBorderOpacity, textBorderOpacity, exactly)
KORVEL_TOOL_SETTING(double, TextBorderSize, textBorderSize, fuzzily)
KORVEL_TOOL_SETTING(std::uint8_t, TextBackgroundOpacity, textBackgroundOpacity, exactly)
KORVEL_TOOL_SETTING(QColor, TextBackgroundColor, textBackgroundColor, exactly)
KORVEL_TOOL_SETTING(int, TextAlignment, textAlignment, exactly)
KORVEL_TOOL_SETTING(std::string, TextFontName, textFontName, exactly)
KORVEL_TOOL_SETTING(int, TextFontEffects, textFontEffects, exactly)

#undef KORVEL_TOOL_SETTING

int ToolSettings::GetTextFontSize() const
{
    return m_impl->values.textFontSize;
}

void ToolSettings::SetTextFontSize(int size)
{
    // The size asked for is compared, the limited one stored: asking for 12000 while 9999 is
    // stored still tells the observers.
    if (size == m_impl->values.textFontSize)
        return;
    m_impl->values.textFontSize = std::min(size, MAX_FONT_SIZE);
    Handlers().PerformAll(&IToolSettingsObserver::OnToolSettingsChanged);
}

void ToolSettings::ApplyToShapeInfo(PhotoCore::ShapeInfo& shape) const
{
    if (auto* common = View<PhotoCore::RenderingTypeBase>(shape))
    {
        common->color = VovudEro::Color::fromQColor(GetColor());
        common->outlineColor = VovudEro::Color::fromQColor(GetOutlineColor());
        common->opacity = GetOpacity();
    }
    if (auto* line = View<PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase>(shape))
    {
        line->thickness = static_cast<std::int32_t>(GetLineThickness());
        line->outlineThickness = GetLineOutlineThickness();
        line->style = ValidLineStyle(GetLineStyle());
    }
    if (auto* text = View<PhotoCore::TextInfoDetails::RenderingType>(shape))
    {
        text->outlineSize = GetTextOutlineSize();
        text->borderColor = VovudEro::Color::fromQColor(GetTextBorderColor());
        text->borderOpacity = GetTextBorderOpacity();
        text->borderSize = GetTextBorderSize();
        text->backgroundOpacity = GetTextBackgroundOpacity();
        text->backgroundColor = VovudEro::Color::fromQColor(GetTextBackgroundColor());
        text->alignment = ValidAlignment(GetTextAlignment());
        text->font = GetTextFontName();
        text->fontSize = GetTextFontSize();
        text->fontEffects = GetTextFontEffects() & 0xF;
    }
}

void ToolSettings::RestoreFromShapeInfo(const PhotoCore::ShapeInfo& shape)
{
    const Values before = Impl::MakeSettingsTuple(*this);
    Values& v = m_impl->values;
    v = Values();
    if (const auto* common = View<PhotoCore::RenderingTypeBase>(shape))
    {
        v.color = VovudEro::Color::toQColor(common->color);
        v.outlineColor = VovudEro::Color::toQColor(common->outlineColor);
        v.opacity = common->opacity;
    }
    if (const auto* line = View<PhotoCore::LineInfoBaseDetails::RenderingTypeLineBase>(shape))
    {
        v.lineThickness = static_cast<std::uint32_t>(line->thickness);
        v.lineOutlineThickness = line->outlineThickness;
        v.lineStyle = ValidLineStyle(line->style);
    }
    if (const auto* text = View<PhotoCore::TextInfoDetails::RenderingType>(shape))
    {
        v.textOutlineSize = text->outlineSize;
        v.textBorderColor = VovudEro::Color::toQColor(text->borderColor);
        v.textBorderOpacity = text->borderOpacity;
        v.textBorderSize = text->borderSize;
        v.textBackgroundOpacity = text->backgroundOpacity;
        v.textBackgroundColor = VovudEro::Color::toQColor(text->backgroundColor);
        v.textAlignment = ValidAlignment(text->alignment);
        v.textFontName = text->font;
        v.textFontSize = text->fontSize;
        v.textFontEffects = text->fontEffects & 0xF;
    }
    if (!(Impl::MakeSettingsTuple(*this) == before))
        Handlers().PerformAll(&IToolSettingsObserver::OnToolSettingsChanged);
}

void ToolSettings::ResetToDefaults()
{
    const Values before = Impl::MakeSettingsTuple(*this);
    m_impl->values = Values();
    if (!(Impl::MakeSettingsTuple(*this) == before))
        Handlers().PerformAll(&IToolSettingsObserver::OnToolSettingsChanged);
}
}
