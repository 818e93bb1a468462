/*
 * Places three widget panels on a graphics scene by wrapping each in a proxy item and collecting
 * the proxies in one group. The constructor creates the panels, embeds them, gives each proxy its
 * role in the positioning strategy and connects the action panel's signals to signals of the same
 * name here. Afterwards the item reacts to calls and events: UpdatePositions hands the selector's
 * context to the strategy, and an Enter event on a panel restacks the proxies. Both paths work on
 * the same proxies, which must therefore be set up before either can run.
 */
#include "Screenshoting/UI/ScreenshotPanelItem.h"

#include "Screenshoting/UI/ScreenshotHPanel.h"
#include "Screenshoting/UI/ScreenshotVPanel.h"
#include "Screenshoting/UI/TextSettingsPanel.h"

#include <AreaSelector/DualPanelWithToolBarPositioningStrategy.h>
#include <GraphicsItems/GraphicsProxyWidget.h>
#include <ScreenPainting/IPaintingController.h>

#include <Korvel/NotNull.h>

#include <QEvent>

#include <limits>

namespace Korvel::Rv::UI
{
using Service::AreaSelector::DualPanelPositioningStrategy;
using Service::ScreenPainting::IPaintingController;
using Service::ScreenPainting::ToolType;

namespace
{
// Shapes stack from just below 2^30 downwards; nothing goes above the panels.
constexpr qreal PANELS_Z_VALUE = std::numeric_limits<qreal>::max();
}

// Holds plain pointers beside the strategy. The proxies are child items of the group and are
// deleted with it by the graphics item base class, not by this struct.
struct ScreenshotPanelItem::Impl
{
    // Both are checked before the first panel is made.
    Impl(const NotNull<std::shared_ptr<IPaintingController>>& painting,
         const NotNull<std::shared_ptr<App::ICustomizationManager>>& customization)
        : actionPanel(new ScreenshotHPanel(customization, nullptr))
        , drawingPanel(new ScreenshotVPanel(painting, customization, nullptr))
        , textPanel(new TextSettingsPanel(painting, nullptr))
    {
    }

    // The panels are created without a parent, because a widget embedded in a graphics proxy has
    // to be a top-level one.
    ScreenshotHPanel* actionPanel;
    ScreenshotVPanel* drawingPanel;
    TextSettingsPanel* textPanel;
    // Null until the constructor body runs, since a proxy needs the finished group item as its
    // parent.
    GraphicsProxyWidget* actionProxy = nullptr;
    GraphicsProxyWidget* drawingProxy = nullptr;
    GraphicsProxyWidget* textProxy = nullptr;
    Service::AreaSelector::DualPanelWithToolBarPositioningStrategy strategy;
};

ScreenshotPanelItem::ScreenshotPanelItem(const std::shared_ptr<IPaintingController>& painting,
                                         const std::shared_ptr<App::ICustomizationManager>& customization,
                                         QGraphicsItem* parent)
    : QObject(nullptr)
    , QGraphicsItemGroup(parent)
    , m_impl(std::make_unique<Impl>(painting, customization))
{
    m_impl->actionProxy = new GraphicsProxyWidget(this);
    m_impl->drawingProxy = new GraphicsProxyWidget(this);
    m_impl->textProxy = new GraphicsProxyWidget(this);
    m_impl->actionProxy->setObjectName(QStringLiteral("ScreenshotHPanelItem"));
    m_impl->drawingProxy->setObjectName(QStringLiteral("ScreenshotVPanelItem"));
    m_impl->textProxy->setObjectName(QStringLiteral("TextSettingsPanelItem"));
    m_impl->actionProxy->setWidget(m_impl->actionPanel);
    m_impl->drawingProxy->setWidget(m_impl->drawingPanel);
    m_impl->textProxy->setWidget(m_impl->textPanel);
    // The text bar shows with the text tool only, whatever the state its widget had alone.
    m_impl->textProxy->setVisible(painting->ActiveTool() == ToolType::Text);

    // The strategy works on the proxies, not the widgets, as these are the items that have a
    // position on the scene.
    m_impl->strategy.SetPanel(m_impl->actionProxy, DualPanelPositioningStrategy::Horizontal);
    m_impl->strategy.SetPanel(m_impl->drawingProxy, DualPanelPositioningStrategy::Vertical);
    m_impl->strategy.SetToolBar(m_impl->textProxy);

    setObjectName(QStringLiteral("ScreenshotPanelItem"));
    addToGroup(m_impl->actionProxy);
    addToGroup(m_impl->drawingProxy);
    addToGroup(m_impl->textProxy);
    // A QGraphicsItemGroup takes its children's events for itself by default. Without this call
    // the clicks would end at the group and not reach the buttons.
    setHandlesChildEvents(false);
    // With the group at its parent's origin, the proxies' positions are also positions in the
    // parent's coordinates.
    setPos(0, 0);
    // Drawn above every shape.
    setZValue(PANELS_Z_VALUE);

    ScreenshotHPanel* action = m_impl->actionPanel;
    connect(action, &ScreenshotHPanel::CloseRequest, this, &ScreenshotPanelItem::CloseRequest);
    connect(action, &ScreenshotHPanel::ScreenshotSavingRequested, this,
            &ScreenshotPanelItem::ScreenshotSavingRequested);
    connect(action, &ScreenshotHPanel::ScreenshotToClipboardRequested, this,
            &ScreenshotPanelItem::ScreenshotToClipboardRequested);
    connect(action, &ScreenshotHPanel::SharingRequested, this, &ScreenshotPanelItem::SharingRequested);
    // The filters sit on the widgets, which is why eventFilter compares against panels and then
    // raises the matching proxy. They are installed after the proxies exist, as raising uses all
    // three.
    m_impl->actionPanel->installEventFilter(this);
    m_impl->drawingPanel->installEventFilter(this);
    m_impl->textPanel->installEventFilter(this);
}

ScreenshotPanelItem::~ScreenshotPanelItem() = default;

// Observes without consuming: the base implementation returns false, so the panel still receives
// its Enter event.
bool ScreenshotPanelItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter)
    {
        if (watched == m_impl->actionPanel)
            RaiseAboveTheOthers(m_impl->actionProxy);
        else if (watched == m_impl->drawingPanel)
            RaiseAboveTheOthers(m_impl->drawingProxy);
        else if (watched == m_impl->textPanel)
            RaiseAboveTheOthers(m_impl->textProxy);
    }
    return QObject::eventFilter(watched, event);
}

// stackBefore() works among siblings, and Z values outrank it, so this relies on the three proxies
// sharing one parent and an equal Z value. From the order action, drawing, text (top last),
// raising action gives drawing, action, text and then drawing, text, action. A proxy that is
// already on top stays there.
void ScreenshotPanelItem::RaiseAboveTheOthers(QGraphicsItem* proxy)
{
    GraphicsProxyWidget* action = m_impl->actionProxy;
    GraphicsProxyWidget* drawing = m_impl->drawingProxy;
    GraphicsProxyWidget* text = m_impl->textProxy;
    if (proxy == action)
    {
        drawing->stackBefore(action);
        text->stackBefore(action);
    }
    else if (proxy == drawing)
    {
        action->stackBefore(drawing);
        text->stackBefore(drawing);
    }
    else if (proxy == text)
    {
        drawing->stackBefore(text);
        action->stackBefore(text);
    }
    // A new stacking order alone repaints nothing.
    proxy->update();
}

// Replaces the group's own rectangle, which grows with the added items and would cover the gaps
// between the panels. The proxies are drawn and hit by their own rectangles.
QRectF ScreenshotPanelItem::boundingRect() const
{
    return QRectF(0, 0, 0, 0);
}

void ScreenshotPanelItem::UpdatePositions(const Context& context)
{
    // Before the user has an area (the selection is starting) there is nothing to stand beside;
    // the panels are hidden then and are placed once an area exists.
    if (!context.area.rect.isValid())
        return;
    // A valid QRect or QRectF has a width and height above zero, so the strategy is not asked to
    // place panels around an empty area.
    m_impl->strategy.UpdatePositions(context);
}

// This and the getters below lend out pointers that stay owned by the item; they must not be
// deleted or used after it is gone.
ScreenshotHPanel* ScreenshotPanelItem::GetActionPanel() const
{
    return m_impl->actionPanel;
}

ScreenshotVPanel* ScreenshotPanelItem::GetDrawingPanel() const
{
    return m_impl->drawingPanel;
}

TextSettingsPanel* ScreenshotPanelItem::GetTextSettingsPanel() const
{
    return m_impl->textPanel;
}

// The proxy is the panel's item on the scene: position, stacking and visibility there belong to
// it, while the widget getters above give the panel's contents.
GraphicsProxyWidget* ScreenshotPanelItem::GetActionPanelProxy() const
{
    return m_impl->actionProxy;
}

GraphicsProxyWidget* ScreenshotPanelItem::GetDrawingPanelProxy() const
{
    return m_impl->drawingProxy;
}

GraphicsProxyWidget* ScreenshotPanelItem::GetTextSettingsPanelProxy() const
{
    return m_impl->textProxy;
}
}
