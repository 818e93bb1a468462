/*
 * Puts a horizontal and a vertical widget panel on a graphics scene as one group. Setters go down
 * to the panel that owns the state, and each panel signal is connected straight to the signal of
 * the same name on the group, so users deal with one object. Placement is left to a strategy that
 * knows both proxies, and an event filter on the panels reorders the proxies as the mouse enters
 * them. The constructor must create the proxies before it registers, groups or connects anything.
 */
#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"

#include "UI/ConfiguringPanel/ConfiguringHPanel.h"
#include "UI/ConfiguringPanel/ConfiguringVPanel.h"

#include "AreaSelector/DualPanelPositioningStrategy.h"
#include "GraphicsItems/GraphicsProxyWidget.h"

#include <QEvent>


namespace Korvel::Rv::Module::Capturing::UI
{
// Holds plain pointers, so freeing it deletes neither panels nor proxies. The proxies are child
// items of the group and go with it.
struct ConfiguringPanelItem::Impl
{
    // Both panels are created without a parent, since a proxy can only embed a top-level widget.
    ConfiguringHPanel* horizontal = new ConfiguringHPanel(nullptr);
    ConfiguringVPanel* vertical = new ConfiguringVPanel(nullptr);
    Korvel::Rv::GraphicsProxyWidget* horizontalProxy;
    Korvel::Rv::GraphicsProxyWidget* verticalProxy;
    Korvel::Rv::Service::AreaSelector::DualPanelPositioningStrategy strategy;
};

// The QObject base gets no parent because the given parent is a graphics item; that item, through
// the QGraphicsItemGroup base, decides the lifetime.
ConfiguringPanelItem::ConfiguringPanelItem(QGraphicsItem* parent)
    : QObject(nullptr)
    , QGraphicsItemGroup(parent)
    , m_impl(std::make_unique<Impl>())
{
    m_impl->horizontalProxy = new Korvel::Rv::GraphicsProxyWidget(this);
    m_impl->verticalProxy = new Korvel::Rv::GraphicsProxyWidget(this);
    m_impl->horizontalProxy->setObjectName(QStringLiteral("ConfiguringHPanelItem"));
    m_impl->verticalProxy->setObjectName(QStringLiteral("ConfiguringVPanelItem"));
    m_impl->horizontalProxy->setWidget(m_impl->horizontal);
    m_impl->verticalProxy->setWidget(m_impl->vertical);
    using Korvel::Rv::Service::AreaSelector::DualPanelPositioningStrategy;
    // The strategy is given the proxies, not the widgets, because the scene items are what has to
    // be moved.
    m_impl->strategy.SetPanel(m_impl->horizontalProxy, DualPanelPositioningStrategy::Horizontal);
    m_impl->strategy.SetPanel(m_impl->verticalProxy, DualPanelPositioningStrategy::Vertical);

    setObjectName(QStringLiteral("ConfiguringPanelItem"));
    addToGroup(m_impl->horizontalProxy);
    addToGroup(m_impl->verticalProxy);
    // A QGraphicsItemGroup takes the events of its children by default. Without this line mouse
    // clicks would end at the group and the buttons in the panels would not react.
    setHandlesChildEvents(false);
    setPos(0, 0);

    ConfiguringHPanel* h = m_impl->horizontal;
    ConfiguringVPanel* v = m_impl->vertical;
    // Signal-to-signal connections: a panel's emit leaves this object at once with the same
    // arguments. A new panel signal needs its own line here to be seen outside.
    connect(h, &ConfiguringHPanel::SystemAudioEnabled, this, &ConfiguringPanelItem::SystemAudioEnabled);
    connect(h, &ConfiguringHPanel::MicEnabled, this, &ConfiguringPanelItem::MicEnabled);
    connect(h, &ConfiguringHPanel::MicSelected, this, &ConfiguringPanelItem::MicSelected);
    connect(h, &ConfiguringHPanel::WebcamEnabled, this, &ConfiguringPanelItem::WebcamEnabled);
    connect(h, &ConfiguringHPanel::StartCaptureButtonClicked, this, &ConfiguringPanelItem::StartCaptureButtonClicked);
    connect(h, &ConfiguringHPanel::CloseRequest, this, &ConfiguringPanelItem::CloseRequest);
    connect(h, &ConfiguringHPanel::PanelWasShown, this, &ConfiguringPanelItem::PanelWasShown);
    connect(v, &ConfiguringVPanel::HighlightClicksClicked, this, &ConfiguringPanelItem::HighlightClicksClicked);
    connect(v, &ConfiguringVPanel::HighlightCursorClicked, this, &ConfiguringPanelItem::HighlightCursorClicked);
    connect(v, &ConfiguringVPanel::HighlightHotkeysRequested, this, &ConfiguringPanelItem::HighlightHotkeysRequested);
    // Needed for eventFilter() below, which otherwise would not see the Enter events of the
    // panels.
    h->installEventFilter(this);
    v->installEventFilter(this);
}

ConfiguringPanelItem::~ConfiguringPanelItem() = default;

void ConfiguringPanelItem::EnableCamera(bool on)
{
    m_impl->horizontal->EnableCamera(on);
}

void ConfiguringPanelItem::EnableSystemAudio(bool on)
{
    m_impl->horizontal->EnableSystemAudio(on);
}

void ConfiguringPanelItem::EnableMicAudio(bool enable, bool silent)
{
    m_impl->horizontal->EnableMicAudio(enable, silent);
}

void ConfiguringPanelItem::SetNeedToInstallDorozUrazode(bool need)
{
    m_impl->horizontal->SetNeedToInstallDorozUrazode(need);
}

void ConfiguringPanelItem::SetMicrophones(const QVector<Korvel::Rv::AudioDeviceInfoEx>& devices)
{
    m_impl->horizontal->SetMicrophones(devices);
}

void ConfiguringPanelItem::AddMicrophone(const Korvel::Rv::AudioDeviceInfoEx& device)
{
    m_impl->horizontal->AddMicrophone(device);
}

void ConfiguringPanelItem::RemoveMicrophone(const std::string& uid)
{
    m_impl->horizontal->RemoveMicrophone(uid);
}

void ConfiguringPanelItem::SelectMicrophone(const std::string& uid)
{
    m_impl->horizontal->SelectMicrophone(uid);
}

// Answers from the horizontal panel on every call; the group keeps no copy of the selection that
// could go out of date.
Korvel::Rv::AudioDeviceInfoEx ConfiguringPanelItem::GetSelectedMicrophone() const
{
    return m_impl->horizontal->GetSelectedMicrophone();
}

void ConfiguringPanelItem::UpdateTextGlobalHotkeyStartStopCapture(const QString& text)
{
    m_impl->horizontal->UpdateTextGlobalHotkeyStartStopCapture(text);
}

void ConfiguringPanelItem::EnableHighlightClicks(bool on)
{
    m_impl->vertical->EnableHighlightClicks(on);
}

void ConfiguringPanelItem::EnableHighlightCursor(bool on)
{
    m_impl->vertical->EnableHighlightCursor(on);
}

void ConfiguringPanelItem::EnableHighlightHotkeys(Korvel::Rv::TypeRecordKeystrokes type)
{
    m_impl->vertical->EnableHighlightHotkeys(type);
}

// A graphics item cannot be a QWidget parent, so the horizontal panel is given out in its place.
QWidget* ConfiguringPanelItem::GetIndirectParent()
{
    return m_impl->horizontal;
}

// Empty on purpose for the group's geometry: the group paints and catches nothing itself, while
// the proxies keep their own rectangles and are drawn as usual.
QRectF ConfiguringPanelItem::boundingRect() const
{
    return QRectF(0, 0, 0, 0);
}

// Reorders the proxies and then lets the event go on: QObject::eventFilter returns false, so the
// panel still gets its Enter and can show hover effects.
bool ConfiguringPanelItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter)
    {
        // stackBefore() puts an item beneath its sibling. When the mouse enters the horizontal
        // panel, the vertical proxy goes below it, so the horizontal one covers the corner where
        // they overlap. This works only among siblings, which both proxies are as children of this
        // group.
        if (watched == m_impl->horizontal)
            m_impl->verticalProxy->stackBefore(m_impl->horizontalProxy);
        else if (watched == m_impl->vertical)
            m_impl->horizontalProxy->stackBefore(m_impl->verticalProxy);
    }
    return QObject::eventFilter(watched, event);
}

void ConfiguringPanelItem::UpdatePositions(const Context& context)
{
    m_impl->strategy.UpdatePositions(context);
}

ConfiguringHPanel* ConfiguringPanelItem::GetHorizontalPanel() const
{
    return m_impl->horizontal;
}

ConfiguringVPanel* ConfiguringPanelItem::GetVerticalPanel() const
{
    return m_impl->vertical;
}

Korvel::Rv::GraphicsProxyWidget* ConfiguringPanelItem::GetHorizontalProxy() const
{
    return m_impl->horizontalProxy;
}

Korvel::Rv::GraphicsProxyWidget* ConfiguringPanelItem::GetVerticalProxy() const
{
    return m_impl->verticalProxy;
}
}
