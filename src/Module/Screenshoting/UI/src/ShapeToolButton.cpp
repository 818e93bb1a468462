/*
 * A tool button that asks for its tool at once or, with two or more presets, first opens a popup
 * holding one button for each preset. It emits ActivateToolRequested and leaves the activation to
 * the listener. SetPresetGroup rebuilds the popup, and UpdateStyles marks the button and the
 * applied presets.
 */
#include "Screenshoting/UI/ShapeToolButton.h"

#include <Korvel/Util/WidgetStyle.h>

#include <QPushButton>

namespace Korvel::Rv::UI
{
using Service::ScreenPainting::ShapePresetGroup;
using Service::ScreenPainting::ToolType;

namespace
{
const char* const ACTIVE = "Active";

QString YesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}
}

class ShapeToolButton::Impl
{
public:
    explicit Impl(ToolType type)
        : toolType(type)
    {
    }

    ToolType toolType;
    ShapePresetGroup group;
    bool presetsVisible = true;
};

ShapeToolButton::ShapeToolButton(ToolType toolType, QWidget* parent)
    : ButtonWithPopUpContainer(parent)
    , m_impl(std::make_unique<Impl>(toolType))
{
    // The base class must not open the popup itself, as the handler below decides that.
    SetShowPopupOnClick(false);
    connect(this, &QToolButton::clicked, this, [this] {
        // A single preset leaves nothing to choose, so the click goes straight to the tool.
        if (m_impl->presetsVisible && WidgetsCount() >= 2)
            ShowPopup();
        else
            emit ActivateToolRequested(m_impl->toolType);
    });
}

ShapeToolButton::~ShapeToolButton() = default;

ToolType ShapeToolButton::GetToolType() const
{
    return m_impl->toolType;
}

void ShapeToolButton::SetPresetGroup(const ShapePresetGroup& group)
{
    m_impl->group = group;
    // Popup widget i has to stand for preset i, as UpdateStyles pairs them by index, so the old
    // buttons go first.
    while (WidgetsCount() > 0)
        RemoveWidget(0);
    const auto& presets = m_impl->group.GetPresets();
    for (std::size_t i = 0; i < presets.size(); ++i)
    {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromStdString(presets[i].GetPresetId()));
        AppendWidget(button);
        connect(button, &QPushButton::clicked, this, [this, i] {
            HidePopup();
            emit ActivateToolRequested(m_impl->toolType);
            // The tool's activation may have replaced the group; apply only what is still there.
            if (i < m_impl->group.GetPresets().size())
                m_impl->group[i].Apply();
        });
    }
    UpdateStyles(false);
}

void ShapeToolButton::UpdateStyles(bool active)
{
    Korvel::Util::ApplyWidgetStyle(this, YesNo(active), ACTIVE);
    const auto& presets = m_impl->group.GetPresets();
    for (int i = 0; i < WidgetsCount(); ++i)
    {
        // A preset is marked only while its tool is active.
        const bool applied = active && std::size_t(i) < presets.size() && presets[std::size_t(i)].IsApplied();
        Korvel::Util::ApplyWidgetStyle(GetWidget(i), YesNo(applied), ACTIVE);
    }
}

bool ShapeToolButton::ArePresetsVisible() const
{
    return m_impl->presetsVisible;
}

void ShapeToolButton::SetPresetsVisible(bool visible)
{
    m_impl->presetsVisible = visible;
}
}
