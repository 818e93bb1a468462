#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"

#include "UI/ConfiguringPanel/ConfiguringHPanel.h"
#include "UI/ConfiguringPanel/ConfiguringVPanel.h"

#include "AreaSelector/DualPanelPositioningStrategy.h"
#include "GraphicsItems/GraphicsProxyWidget.h"

#include <QEvent>

#include <algorithm>

namespace Korvel::Rv::Module::Capturing::UI
{
namespace
{
constexpr qreal GAP = 3;

// The panel's start on one axis: after the area's end when it fits before the scene's end,
// else inside the area at its end.
qreal AfterOrInside(qreal areaEnd, qreal length, qreal sceneEnd)
{
    const qreal outside = areaEnd + GAP;
    return outside + length <= sceneEnd ? outside : areaEnd - GAP - length;
}
}

struct ConfiguringPanelItem::Impl
{
    ConfiguringHPanel* horizontal = new ConfiguringHPanel(nullptr);
    ConfiguringVPanel* vertical = new ConfiguringVPanel(nullptr);
    Korvel::Rv::GraphicsProxyWidget* horizontalProxy;
    Korvel::Rv::GraphicsProxyWidget* verticalProxy;
    Korvel::Rv::Service::AreaSelector::DualPanelPositioningStrategy strategy;
};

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
    m_impl->strategy.SetPanel(m_impl->horizontalProxy, DualPanelPositioningStrategy::Horizontal);
    m_impl->strategy.SetPanel(m_impl->verticalProxy, DualPanelPositioningStrategy::Vertical);

    setObjectName(QStringLiteral("ConfiguringPanelItem"));
    addToGroup(m_impl->horizontalProxy);
    addToGroup(m_impl->verticalProxy);
    setHandlesChildEvents(false);
    setPos(0, 0);

    ConfiguringHPanel* h = m_impl->horizontal;
    ConfiguringVPanel* v = m_impl->vertical;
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

QWidget* ConfiguringPanelItem::GetIndirectParent()
{
    return m_impl->horizontal;
}

QRectF ConfiguringPanelItem::boundingRect() const
{
    return QRectF(0, 0, 0, 0);
}

bool ConfiguringPanelItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter)
    {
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

void ConfiguringPanelItem::UpdatePositions(const QRect& sceneArea, const QRectF& sceneRect)
{
    const QRectF area(sceneArea.left(), sceneArea.top(), sceneArea.width(), sceneArea.height());
    const QSizeF h = m_impl->horizontalProxy->size();
    const QSizeF v = m_impl->verticalProxy->size();
    m_impl->horizontalProxy->setPos(area.center().x() - h.width() / 2,
                                    AfterOrInside(area.bottom(), h.height(), sceneRect.bottom()));
    m_impl->verticalProxy->setPos(AfterOrInside(area.right(), v.width(), sceneRect.right()), area.top());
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
