/*
 * Builds one slide from two embedded widgets, the text box and the sidebar picture, and lays them
 * out side by side against the left or right edge of the primary screen. Text setters pass
 * straight to the box, and the box's button signals are passed on as the item's own.
 * UpdatePosition() does the layout: it picks the side from the dock, restyles the widgets and then
 * places them by their resulting sizes. It runs on construction and on each change of picture,
 * while a change of text alone does not run it.
 */
#include "Tutorials/Onboarding/UI/SlideGraphicsItem.h"

#include "Tutorials/Onboarding/UI/SidebarImageWidget.h"
#include "Tutorials/Onboarding/UI/ToolTipWidget.h"

#include "Common/Helpers.h"
#include "Common/PlatformHelpers.h"
#include "GraphicsItems/GraphicsProxyWidget.h"
#include "Korvel/Util/WidgetStyle.h"
#include "KorvelWidget/WidgetUtil.h"

#include <QGuiApplication>
#include <QScreen>

namespace Korvel::Rv::Service::Tutorial
{
namespace
{
// Dock edge value of GetDockGeometry() for the right edge of a screen.
constexpr int DOCK_AT_RIGHT = 3;

// The group becomes the proxy's parent and deletes it with itself. The widget is set before
// addToGroup(), because the group adds the item's bounds to its own at that call.
GraphicsProxyWidget* EmbedIn(QGraphicsItemGroup* group, QWidget* widget, const char* name)
{
    auto* proxy = new GraphicsProxyWidget(group);
    proxy->setObjectName(QString::fromLatin1(name));
    proxy->setWidget(widget);
    group->addToGroup(proxy);
    return proxy;
}
}

struct SlideGraphicsItem::Impl
{
    ToolTipWidget* toolTip = nullptr;
    GraphicsProxyWidget* toolTipItem = nullptr;
    SidebarImageWidget* sidebarImage = nullptr;
    GraphicsProxyWidget* sidebarImageItem = nullptr;
    // Kept as a function, not as a string, so that UpdatePosition() can ask for the name again on
    // each run. Empty until SetSidebarImage(), which gives an empty "Image" property.
    TextProvider imageName;
};

SlideGraphicsItem::SlideGraphicsItem(QGraphicsItem* parent)
    : QObject()
    , QGraphicsItemGroup(parent)
    , m_impl(new Impl)
{
    m_impl->toolTip = new ToolTipWidget();
    m_impl->toolTip->setObjectName(QStringLiteral("toolTipWidget"));
    m_impl->toolTipItem = EmbedIn(this, m_impl->toolTip, "toolTipWidgetItem");
    m_impl->sidebarImage = new SidebarImageWidget();
    m_impl->sidebarImage->setObjectName(QStringLiteral("sidebarImageWidget"));
    m_impl->sidebarImageItem = EmbedIn(this, m_impl->sidebarImage, "sidebarImageWidgetItem");
    // A group takes its children's events by default. Without this line the buttons inside the box
    // would get no clicks.
    setHandlesChildEvents(false);
    connect(m_impl->toolTip, &ToolTipWidget::CloseRequested, this, &SlideGraphicsItem::CloseRequested);
    connect(m_impl->toolTip, &ToolTipWidget::PreviousRequested, this, &SlideGraphicsItem::PreviousRequested);
    connect(m_impl->toolTip, &ToolTipWidget::NextRequested, this, &SlideGraphicsItem::NextRequested);
    UpdatePosition();
}

SlideGraphicsItem::~SlideGraphicsItem() = default;

QColor SlideGraphicsItem::GetBackgroundColor() const
{
    return m_impl->toolTip->GetBackgroundColor();
}

void SlideGraphicsItem::SetStyleHint(const QString& hint)
{
    Util::applyStyleHint(m_impl->toolTip, hint);
}

void SlideGraphicsItem::SetHeaderText(const TextProvider& text)
{
    m_impl->toolTip->SetHeaderText(text);
}

void SlideGraphicsItem::SetDescriptionText(const TextProvider& text)
{
    m_impl->toolTip->SetDescriptionText(text);
}

void SlideGraphicsItem::SetCounterText(const TextProvider& text)
{
    m_impl->toolTip->SetCounterText(text);
}

void SlideGraphicsItem::SetPreviousText(const TextProvider& text)
{
    m_impl->toolTip->SetPreviousText(text);
}

void SlideGraphicsItem::SetNextText(const TextProvider& text)
{
    m_impl->toolTip->SetNextText(text);
}

void SlideGraphicsItem::SetSidebarImage(const TextProvider& imageName)
{
    m_impl->imageName = imageName;
    UpdatePosition();
}

void SlideGraphicsItem::UpdatePosition()
{
    // With the group at the origin, the positions set on the two children below are also positions
    // in the group's parent, or in the scene when it has none.
    setPos(0, 0);

    const DockGeometry dock = GetDockGeometry();
    // The picture goes right unless the sidebar is docked at the right edge of screen 0. The same
    // edge on screen 1 still gives "right".
    const QString side = dock.screen == 0 && dock.edge == DOCK_AT_RIGHT ? QStringLiteral("left") : QStringLiteral("right");
    const QString image = m_impl->imageName ? m_impl->imageName() : QString();
    QList<QWidget*> styled{m_impl->toolTip, m_impl->sidebarImage};
    // The labels and buttons nested in the box get the same two properties, so style rules can
    // match on them directly.
    styled += m_impl->toolTip->findChildren<QWidget*>();
    for (QWidget* widget : styled)
    {
        Util::ApplyWidgetStyle(widget, side, "ScreenEdge");
        Util::ApplyWidgetStyle(widget, image, "Image");
    }

    // With no screen the widgets are already restyled but keep their old positions.
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QRect area = MapGlobalToNative(primary->availableGeometry(), primary);
    // QRect::bottom() is one less than top plus height, hence the added 1. For top 40 and bottom
    // 1079 the centre is 40 + 1040 / 2 = 560.
    const int centerY = area.top() + (area.bottom() + 1 - area.top()) / 2;

    GraphicsProxyWidget* picture = m_impl->sidebarImageItem;
    GraphicsProxyWidget* box = m_impl->toolTipItem;
    // Sizes are read after the restyling, which may change them, and are scaled because
    // boundingRect() ignores the item's own scale.
    const qreal pictureWidth = picture->boundingRect().width() * picture->scale();
    const qreal pictureHeight = picture->boundingRect().height() * picture->scale();
    const qreal boxWidth = box->boundingRect().width() * box->scale();
    const qreal boxHeight = box->boundingRect().height() * box->scale();
    const int offset = m_impl->toolTip->GetToolTipOffset();

    // For an area from 0 to 1919, a picture 100 wide, a box 400 wide and an offset of 20, the left
    // layout puts the picture at 0 and the box at 120. The right layout puts them at 1820 and
    // 1400.
    qreal pictureX = area.left();
    qreal boxX = area.left() + pictureWidth + offset;
    if (side == QLatin1String("right"))
    {
        pictureX = area.right() + 1 - pictureWidth;
        boxX = pictureX - boxWidth - offset;
    }
    picture->setPos(pictureX, centerY - 0.5 * pictureHeight);
    box->setPos(boxX, centerY - 0.5 * boxHeight);
}

ToolTipWidget* SlideGraphicsItem::GetToolTip() const
{
    return m_impl->toolTip;
}

SidebarImageWidget* SlideGraphicsItem::GetSidebarImage() const
{
    return m_impl->sidebarImage;
}

// Placement uses this item's scale at the time of the call, so a caller that rescales it needs to
// run UpdatePosition() afterwards.
GraphicsProxyWidget* SlideGraphicsItem::GetToolTipItem() const
{
    return m_impl->toolTipItem;
}

GraphicsProxyWidget* SlideGraphicsItem::GetSidebarImageItem() const
{
    return m_impl->sidebarImageItem;
}
}
