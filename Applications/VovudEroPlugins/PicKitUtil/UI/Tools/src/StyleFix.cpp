/*
 * Keeps the hover property and the disabled opacity of registered widgets up to date through one
 * shared event filter. TrackHover and TrackOpacity both store their settings through AddWidget,
 * which installs the filter and arranges for Forget to run on destruction. Events are matched to
 * settings by the widget's address. Entering marks one widget as hovered, while leaving or
 * clicking clears the mark from its whole group.
 */
#include <Korvel/VovudEro/PicKitUtil/StyleFix.h>

#include <Korvel/Util/WidgetStyle.h>
#include <Korvel/VovudEro/PropertyConstants.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>

#include <algorithm>

namespace Korvel::VovudEro
{
namespace
{
const QString TRUE_TEXT = QStringLiteral("true");
const QString FALSE_TEXT = QStringLiteral("false");
}

StyleFix::StyleFix(QObject* parent) : QObject(parent)
{
}

StyleFix::~StyleFix() = default;

StyleFix& StyleFix::Instance()
{
    static StyleFix instance(nullptr);
    return instance;
}

StyleFix& StyleFix::TrackHover(QPointer<QWidget> widget, const QString& group)
{
    auto* button = qobject_cast<QAbstractButton*>(widget.data());
    // Only buttons can be tracked for hover, as the clicked signal is needed; a null or other
    // widget is ignored.
    if (!button)
        return *this;
    StyleSettings& settings = AddWidget(widget);
    settings.hoverTracked = true;
    settings.hoverGroup = group;
    if (!group.isEmpty())
        m_groups[group].append(widget);
    const QObject* address = button;
    // The Leave handling is skipped while a popup is open or the button is disabled, so a click
    // that causes either would otherwise leave the hover mark on. The address is looked up at
    // click time, which skips a forgotten button.
    connect(button, &QAbstractButton::clicked, this, [this, address] {
        const auto found = m_settings.find(address);
        if (found != m_settings.end())
            SetProperty(found->second.widget, found->second.settings, FALSE_TEXT, PropertyConstants::HOVERED);
    });
    return *this;
}

StyleFix& StyleFix::TrackOpacity(QPointer<QWidget> widget, double opacity)
{
    if (!widget)
        return *this;
    StyleSettings& settings = AddWidget(widget);
    settings.opacityTracked = true;
    settings.disabledOpacity = opacity;
    return *this;
}

bool StyleFix::IsTracked(const QWidget* widget) const
{
    return m_settings.count(widget) != 0;
}

QVector<QWidget*> StyleFix::GroupMembers(const QString& group) const
{
    QVector<QWidget*> members;
    const auto found = m_groups.find(group);
    if (found != m_groups.end())
        for (const QPointer<QWidget>& member : found->second)
            members.append(member.data());
    return members;
}

// Callers must pass a live widget. A widget tracked for both hover and opacity shares one entry,
// and Qt keeps a single registration when the same filter is installed again.
StyleFix::StyleSettings& StyleFix::AddWidget(QPointer<QWidget> widget)
{
    const QObject* address = widget.data();
    Entry& entry = m_settings[address];
    entry.widget = widget;
    // The address serves only as a lookup key and is never dereferenced, since the widget is
    // already being destroyed. Without this removal, a new widget at the same address would
    // inherit the old settings.
    connect(widget.data(), &QObject::destroyed, this, [this, address] { Forget(address); });
    widget->installEventFilter(this);
    return entry.settings;
}

void StyleFix::Forget(const QObject* widget)
{
    const auto found = m_settings.find(widget);
    if (found == m_settings.end())
        return;
    // TrackHover creates no group for an empty name, so an ungrouped widget finds nothing here and
    // only its entry is erased.
    const auto group = m_groups.find(found->second.settings.hoverGroup);
    if (group != m_groups.end())
    {
        // Compared by address and by nullness: while the widget is destroyed its guard may
        // already read null.
        auto& members = group->second;
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [widget](const QPointer<QWidget>& member)
                                     { return member.isNull() || member.data() == widget; }),
                      members.end());
    }
    m_settings.erase(found);
}

void StyleFix::SetProperty(QPointer<QWidget> widget, const StyleSettings& settings, const QString& value, const char* property)
{
    if (settings.hoverGroup.isEmpty())
    {
        Util::ApplyWidgetStyle(widget.data(), value, property);
        return;
    }
    const auto group = m_groups.find(settings.hoverGroup);
    if (group == m_groups.end())
        return;
    // A copy: re-applying a style may run code that changes the group.
    const QVector<QPointer<QWidget>> members = group->second;
    for (const QPointer<QWidget>& member : members)
        if (member)
            Util::ApplyWidgetStyle(member.data(), value, property);
}

bool StyleFix::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = m_settings.find(watched);
    if (found == m_settings.end() || !found->second.widget)
        return false;
    QWidget* widget = found->second.widget.data();
    // Copied so that the settings stay valid even if restyling leads to the entry being erased.
    const StyleSettings settings = found->second.settings;
    const bool hoverable = !QApplication::activePopupWidget() && !widget->testAttribute(Qt::WA_Disabled) &&
                           settings.hoverTracked;
    switch (event->type())
    {
    case QEvent::Enter:
        if (!hoverable)
            return false;
        Util::ApplyWidgetStyle(widget, TRUE_TEXT, PropertyConstants::HOVERED);
        // Returning true ends the event here, so the widget's own enter handler does not run.
        return true;
    case QEvent::Leave:
        if (!hoverable)
            return false;
        SetProperty(found->second.widget, settings, FALSE_TEXT, PropertyConstants::HOVERED);
        return true;
    case QEvent::Show:
        // Only a widget shown while disabled needs the look applied now; later switches arrive as
        // EnabledChange.
        if (!widget->testAttribute(Qt::WA_Disabled))
            return false;
        return ApplyDisabledLook(widget, settings);
    case QEvent::EnabledChange:
        return ApplyDisabledLook(widget, settings);
    default:
        return false;
    }
}

bool StyleFix::ApplyDisabledLook(QWidget* widget, const StyleSettings& settings)
{
    if (!settings.opacityTracked)
        return false;
    QGraphicsOpacityEffect* effect = nullptr;
    // A disabled widget with opacity 0.4 gets an effect of 0.4. An enabled one, or an opacity of 1
    // or more, leaves the pointer null, which removes the effect.
    if (widget->testAttribute(Qt::WA_Disabled) && settings.disabledOpacity < 1)
    {
        effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(settings.disabledOpacity);
    }
    // Qt deletes the widget's previous effect here, so repeated switches do not pile effects up.
    widget->setGraphicsEffect(effect);
    return true;
}
}
