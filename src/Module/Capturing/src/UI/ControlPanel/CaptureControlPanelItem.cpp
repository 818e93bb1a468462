/*
 * Pairs a scene item with a separate top-level window that holds the real buttons. Position,
 * visibility and enabled state flow from the item to the window, while size and button signals
 * flow from the window to the item. Placement therefore needs only setPos() on the item, and the
 * window follows through the change signals. The capturing flag, the paint opacity and the window
 * pointer are shared through Impl. The constructor sets the owner pointer and window flags before
 * it connects the two sides.
 */
#include "UI/ControlPanel/CaptureControlPanelItem.h"

#include "UI/ControlPanel/CaptureControlPanel.h"
#include "UI/ControlPanel/ControlPanelPlacement.h"

#include "DesktopCanvas/IPaintDevice.h"
#include "Korvel/Util/AutoMask.h"
#include "Korvel/Util/WindowUtils.h"
#include "KorvelWidget/WidgetUtil.h"
#include "UtilUI/SignalFilters.h"
#include "UtilUI/WindowHelpers.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <atomic>
#include <cmath>

namespace Korvel::Rv::Module::Capturing::UI
{
namespace
{
const char OVERLAY_PROPERTY[] = "isOverlay";
}

struct CaptureControlPanelItem::Impl
{
    CaptureControlPanelItem* owner;
    // The window has no parent and is deleted by this item's destructor. QPointer turns null if
    // the window is destroyed earlier, which the destructor checks.
    QPointer<CaptureControlPanel> panel = new CaptureControlPanel(nullptr);
    double opacity = 1.0;
    // Atomic, so the capturing calls and IsCapturing() may run on different threads without a data
    // race.
    std::atomic<bool> capturing{false};

    void SetOverlayMode(bool overlay)
    {
        opacity = overlay ? panel->GetOverlayOpacity() : panel->GetNonOverlayOpacity();
        const QVariant current = panel->property(OVERLAY_PROPERTY);
        // Repolishing the whole widget tree is costly, so it is done only on a change. On the
        // first call the property does not exist and current is invalid, so even false is written
        // once and style rules on isOverlay can match; a second call with false skips it.
        if (!current.isValid() || current.toBool() != overlay)
        {
            panel->setProperty(OVERLAY_PROPERTY, overlay);
            ::Util::repolishWidgetRecursive(panel);
        }
    }

    // Reads both coordinates, so it is correct for either change signal alone. lround() rounds to
    // the nearest pixel on both sides of zero: -0.6 becomes -1, where a bare cast would give 0.
    void MovePanel()
    {
        panel->move(static_cast<int>(std::lround(owner->x())), static_cast<int>(std::lround(owner->y())));
    }
};

CaptureControlPanelItem::CaptureControlPanelItem(QGraphicsItem* parent)
    : GraphicsProxyWidget(parent)
    , m_impl(std::make_unique<Impl>())
{
    // MovePanel() goes through owner, so this has to be set before any position change can reach
    // it.
    m_impl->owner = this;
    CaptureControlPanel* panel = m_impl->panel;
    setObjectName(QStringLiteral("CaptureControlPanelItem"));
    // The scene does not call paint() for an item with this flag; the window shows itself on the
    // screen.
    setFlag(QGraphicsItem::ItemHasNoContents, true);

    panel->setWindowOpacity(panel->GetNonOverlayOpacity());
    m_impl->SetOverlayMode(false);

    // Replaces all flags set by the panel's own constructor. It must stay ahead of the winId()
    // calls below: changing flags can recreate the native window, and settings made on the old
    // handle would be lost.
    panel->setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint);
    Korvel::Rv::UI::Util::DisableWindowSharing(panel, true);
    Korvel::Rv::UI::Util::AllowBypassOnTop(panel);
    Korvel::Util::SetSkipsTaskbarAndPager(panel);
    Korvel::Util::AutoMaskHelper::Attach(panel);
    Korvel::Util::SetWindowVisibleOnAllSpaces(panel->winId());
    Korvel::Util::setHasShadow(panel->winId(), false);

    // The panel is the context object, so Qt drops these connections when it is destroyed and the
    // lambdas do not run with a null pointer.
    connect(this, &QGraphicsObject::xChanged, panel, [this] { m_impl->MovePanel(); });
    connect(this, &QGraphicsObject::yChanged, panel, [this] { m_impl->MovePanel(); });
    connect(this, &QGraphicsObject::visibleChanged, panel, [this] { m_impl->panel->setVisible(isVisible()); });
    connect(this, &QGraphicsObject::enabledChanged, panel, [this] { m_impl->panel->setEnabled(isEnabled()); });

    auto* geometry = new Korvel::Rv::UI::GeometryChangeSignalsFilter(panel);
    connect(geometry, &Korvel::Rv::UI::GeometryChangeSignalsFilter::Resized, this,
            [this] { resize(m_impl->panel->size()); });
    // The filter reports later changes only, so the item takes over the present size here.
    // boundingRect() and the placement depend on it.
    resize(panel->size());

    connect(panel, &CaptureControlPanel::ScreenshotRequested, this, &CaptureControlPanelItem::ScreenshotRequested);
    connect(panel, &CaptureControlPanel::PauseResumeRequested, this, &CaptureControlPanelItem::PauseResumeRequested);
    connect(panel, &CaptureControlPanel::StopRequested, this, &CaptureControlPanelItem::StopRequested);
    connect(panel, &CaptureControlPanel::CloseRequested, this, &CaptureControlPanelItem::CloseRequested);
}

CaptureControlPanelItem::~CaptureControlPanelItem()
{
    if (m_impl->panel)
    {
        // Both directions are cut first: the window lives on until the event loop deletes it,
        // while m_impl is gone right after this destructor, and a late signal would reach freed
        // data.
        disconnect(this, nullptr, m_impl->panel, nullptr);
        m_impl->panel->disconnect(this);
        m_impl->panel->hide();
        // Deletion is deferred because this destructor may run inside a handler of one of the
        // panel's own signals, such as a click on close; deleting at once would destroy the sender
        // during its emit.
        m_impl->panel->deleteLater();
    }
}

void CaptureControlPanelItem::Reset()
{
    m_impl->panel->Reset();
}

void CaptureControlPanelItem::SetModePaused()
{
    m_impl->panel->SetModePaused();
}

void CaptureControlPanelItem::SetModeResumed()
{
    m_impl->panel->SetModeResumed();
}

void CaptureControlPanelItem::SetCaptureTime(const QString& text)
{
    m_impl->panel->SetCaptureTime(text);
}

void CaptureControlPanelItem::EnableStopButton(bool enable)
{
    m_impl->panel->EnableStopButton(enable);
}

// Area and scale do not matter here: the call just raises the flag, and placement goes through
// UpdatePositions().
void CaptureControlPanelItem::StartCapturing(const QRect&, double)
{
    m_impl->capturing = true;
}

void CaptureControlPanelItem::StopCapturing()
{
    m_impl->capturing = false;
}

bool CaptureControlPanelItem::IsCapturing() const
{
    return m_impl->capturing;
}

// Leaves the frame as it is, like the QImage overload; the item has nothing to remove from it.
void CaptureControlPanelItem::ClearFrame(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>&)
{
}

void CaptureControlPanelItem::ClearFrame(QImage&)
{
}

// The mark is shown for every saving place. A cancelled or failed screenshot gives no sign on this
// panel.
void CaptureControlPanelItem::OnScreenshotTakeSuccess(Korvel::Rv::ScreenshotSavingPlace)
{
    m_impl->panel->HighlightScreenshotButton();
}

void CaptureControlPanelItem::OnScreenshotTakeCanceled()
{
}

void CaptureControlPanelItem::OnScreenshotTakeError()
{
}

QWidget* CaptureControlPanelItem::GetIndirectParent()
{
    return m_impl->panel;
}

// Works in scene coordinates: the area comes in them, and the screens are converted to them. An
// empty mapping means that global and scene coordinates are taken as equal.
void CaptureControlPanelItem::UpdatePositions(const QRect& sceneArea, const GlobalToScene& mapGlobalToScene)
{
    QVector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << (mapGlobalToScene ? mapGlobalToScene(screen->availableGeometry()) : screen->availableGeometry());
    // boundingRect() is in unscaled item units, so a panel of 300 x 40 at scale 1.5 needs a place
    // of 450 x 60.
    const QSizeF panelSize = boundingRect().size() * scale();
    // With no position found, the item and its window stay where they were. Otherwise setPos()
    // also moves the window through xChanged and yChanged.
    if (const std::optional<QPointF> position = PlaceControlPanel(sceneArea, panelSize, screens))
        setPos(*position);
    m_impl->SetOverlayMode(false);
}

void CaptureControlPanelItem::UpdatePositions(const Context& context)
{
    GlobalToScene mapping;
    if (const std::shared_ptr<Korvel::Rv::Service::DesktopCanvas::IPaintDevice> device = context.paintDevice)
        mapping = [device](const QRect& rect) { return device->MapGlobalToScene(rect); };
    UpdatePositions(context.area.rect, mapping);
}

QRectF CaptureControlPanelItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), size());
}

// setOpacity() replaces the painter's value and does not multiply it, so the previous one is put
// back for whatever is painted next with the same painter.
void CaptureControlPanelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const qreal previous = painter->opacity();
    painter->setOpacity(m_impl->opacity);
    GraphicsProxyWidget::paint(painter, option, widget);
    painter->setOpacity(previous);
}

CaptureControlPanel* CaptureControlPanelItem::GetPanel() const
{
    return m_impl->panel;
}

double CaptureControlPanelItem::GetPaintOpacity() const
{
    return m_impl->opacity;
}
}
