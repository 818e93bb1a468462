#include "AreaSelector/DesktopAreaSelector.h"

#include "AreaSelector/AreaGraphicsEffects.h"
#include "AreaSelector/AreaGraphicsItem.h"
#include "AreaSelector/DesktopAreaSelectorScene.h"
#include "AreaSelector/DesktopAreaSelectorStyle.h"
#include "AreaSelector/RectAndPositioningTools.h"

#include "DesktopCanvas/IDesktopView.h"

#include <QCursor>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimerEvent>
#include <QWidget>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
constexpr int kTickMs = 25;
constexpr int kMinimumDrag = 15;
using Mode = DesktopAreaSelectorMode;
using Decoration = DesktopAreaSelectorStyle::AreaDecoration;

QPoint Rounded(const QPointF& point)
{
    return QPoint(qRound(point.x()), qRound(point.y()));
}

bool IsValid(const QRect& rect)
{
    return rect.left() <= rect.right() && rect.top() <= rect.bottom();
}

// The smallest rectangle that can be dragged is 16 x 16.
QRect DraggedRect(const QPoint& press, QPoint drag)
{
    const auto axis = [](int from, int to) {
        const int d = to - from;
        if (std::abs(d) < kMinimumDrag)
            return d > 0 ? from + kMinimumDrag : from - kMinimumDrag;
        return to;
    };
    drag = QPoint(axis(press.x(), drag.x()), axis(press.y(), drag.y()));
    return QRect(QPoint(std::min(press.x(), drag.x()), std::min(press.y(), drag.y())),
                 QPoint(std::max(press.x(), drag.x()), std::max(press.y(), drag.y())));
}

// Grows or shrinks [low, high] to `size` about its centre; an odd change alternates sides.
void ResizeAxis(int& low, int& high, int size)
{
    const int delta = size - (high - low + 1);
    const int half = delta / 2;
    low -= half;
    high += half;
    const int rem = delta - 2 * half;
    if (rem == 0)
        return;
    const int parity = (high - low + 1) % 2;
    if (rem > 0)
        (parity == 1 ? high : low) += (parity == 1 ? 1 : -1);
    else
        (parity == 0 ? high : low) += (parity == 0 ? -1 : 1);
}

void ClearUnderMouse(QWidget* widget)
{
    widget->setAttribute(Qt::WA_UnderMouse, false);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_UnderMouse, false);
}
}

struct DesktopAreaSelector::Impl
{
    Impl(DesktopAreaSelector* owner, const std::shared_ptr<DesktopCanvas::IDesktopView>& canvas)
        : owner(owner)
        , style(std::make_shared<DesktopAreaSelectorStyle>())
        , scene(new DesktopAreaSelectorScene(nullptr))
        , frame(new AreaGraphicsItem(style, canvas))
    {
        scene->setSceneRect(QRectF(canvas->GetSceneBoundingRect()));
        scene->addItem(frame);
    }

    // Deletes only what the selector made; items that others attached leave the scene alive
    // and stay with their owners.
    ~Impl()
    {
        for (QGraphicsItem* item : scene->items())
            if (!item->parentItem() && item != frame)
                scene->removeItem(item);
        delete frame;
        scene->deleteLater();
    }

    const std::shared_ptr<DesktopCanvas::IDesktopView>& Canvas() const { return owner->GetCanvas(); }
    bool CanvasIsOurs() const { return owner->IsActive(); }

    void SetPassThrough(bool value)
    {
        passThrough = value;
        if (CanvasIsOurs())
            Canvas()->SetTransparentForMouseEvents(value);
    }

    void Enter(Mode m, bool passThroughValue)
    {
        SetMode(m);
        SetPassThrough(passThroughValue);
    }

    void SetMode(Mode m)
    {
        const Mode old = mode;
        mode = m;
        const auto pointingOrSelecting = [](Mode x) { return x == Mode::Pointing || x == Mode::Selecting; };
        if (!pointingOrSelecting(m) && pointingOrSelecting(old))
            if (const auto sight = sightStrategy.lock())
                sight->ResetSight();
        if (m != old)
        {
            UpdateSelectorItemState();
            UpdatePositioning();
        }
    }

    Decoration DecorationOfMode() const
    {
        switch (mode)
        {
        case Mode::Disabled:
            return style->disabledAreaDecoration;
        case Mode::Pointing:
            return style->pointingAreaDecoration;
        case Mode::Selecting:
            return style->selectingAreaDecoration;
        case Mode::Correcting:
            return style->correctingAreaDecoration;
        case Mode::Selected:
            return style->selectedAreaDecoration;
        }
        return DesktopAreaSelectorStyle::NO_DECORATION;
    }

    void UpdateSelectorItemState()
    {
        const bool visible = !temporaryArea.rect.normalized().isNull();
        if (frame->isVisible() != visible)
            frame->setVisible(visible);
        const bool itemFrozen = frozen || (mode != Mode::Correcting && mode != Mode::Selected);
        if (frame->IsFrozen() != itemFrozen)
            frame->Freeze(itemFrozen);
        const bool blink = blinkingEnabled && frozen;
        if (frame->IsBlinking() != blink)
            frame->EnableBlinking(blink);
        const Decoration wanted = !frozen || shadowAroundArea ? DecorationOfMode() : DesktopAreaSelectorStyle::NO_DECORATION;
        if (wanted == decoration)
            return;
        switch (wanted)
        {
        case DesktopAreaSelectorStyle::SHADOW_AROUND_AREA:
            frame->SetAreaEffect(new GraphicsEffectShadowAroundArea(style));
            break;
        case DesktopAreaSelectorStyle::FILL_WHOLE_SCREEN:
            frame->SetAreaEffect(new GraphicsEffectFillWholeScreen(style, scene));
            break;
        default:
            frame->SetAreaEffect(nullptr);
            break;
        }
        decoration = wanted;
    }

    void UpdateFrame()
    {
        const QRect n = temporaryArea.rect.normalized();
        frame->SetRect(QRectF(n.left(), n.top(), n.width(), n.height()));
        UpdateSelectorItemState();
        UpdatePositioning();
    }

    void UpdatePositioning()
    {
        if (const auto strategy = positioningStrategy.lock())
            strategy->UpdatePositions({temporaryArea, Canvas()});
    }

    void UpdateCursor()
    {
        if (!CanvasIsOurs())
            return;
        const auto strategy = cursorStrategy.lock();
        Canvas()->SetDefaultCursor(strategy ? strategy->GetCursor() : QCursor(Qt::ArrowCursor));
    }

    void SetTemporary(const Area& area)
    {
        temporaryArea = area;
        emit owner->TemporaryAreaChanged(temporaryArea);
    }

    void HighlightUIElement(const QPoint& point)
    {
        temporaryArea = Area();
        if (const auto picking = pickingStrategy.lock())
        {
            const Area picked = picking->PickArea(point);
            if (!picked.rect.isNull())
            {
                const QRect r = CropAndAdjustRectToScreens(picked.rect, Canvas());
                temporaryArea = r == picked.rect ? picked : Area(r);
            }
        }
        emit owner->TemporaryAreaChanged(temporaryArea);
    }

    void Finish()
    {
        Enter(Mode::Selected, true);
        if (selectedArea != temporaryArea)
        {
            selectedArea = temporaryArea;
            emit owner->SelectedAreaChanged(selectedArea);
        }
        emit owner->SelectingFinished();
    }

    void StopFollowingWindow()
    {
        if (!followTimer)
            return;
        owner->killTimer(followTimer);
        followTimer = 0;
        const auto picking = pickingStrategy.lock();
        if (picking && picking->IsPickedAreaWindow())
        {
            temporaryArea.title = QString();
            emit owner->TemporaryAreaChanged(temporaryArea);
        }
    }

    void CheckFollowedWindow()
    {
        if (mode != Mode::Selected || frozen)
            return;
        const auto picking = pickingStrategy.lock();
        if (!picking || !picking->IsPickedAreaWindow())
            return;
        const Area picked = picking->GetPickedArea();
        if (picked.rect.isNull())
        {
            StopFollowingWindow();
            if (selectedArea != temporaryArea)
            {
                selectedArea = temporaryArea;
                emit owner->SelectedAreaChanged(selectedArea);
            }
            return;
        }
        const QRect r = CropAndAdjustRectToScreens(picked.rect, Canvas());
        if (r != temporaryArea.rect || picked.title != temporaryArea.title)
        {
            temporaryArea.rect = r;
            temporaryArea.title = picked.title;
            emit owner->TemporaryAreaChanged(temporaryArea);
        }
        if (selectedArea != temporaryArea)
        {
            selectedArea = temporaryArea;
            emit owner->SelectedAreaChanged(selectedArea);
        }
    }

    void Expand(AreaGraphicsItem::ExpandDirection direction)
    {
        if (mode != Mode::Selected || !IsValid(selectedArea.rect))
            return;
        const QRegion region = Canvas()->GetSceneBoundingRegion();
        QRect result = selectedArea.rect;
        for (;;)
        {
            QRect grown = result;
            switch (direction)
            {
            case AreaGraphicsItem::Left:
                grown.setLeft(grown.left() - 1);
                break;
            case AreaGraphicsItem::Right:
                grown.setRight(grown.right() + 1);
                break;
            case AreaGraphicsItem::Top:
                grown.setTop(grown.top() - 1);
                break;
            case AreaGraphicsItem::Bottom:
                grown.setBottom(grown.bottom() + 1);
                break;
            }
            if (!IsRectEntirelyInRegion(grown, region))
                break;
            result = grown;
        }
        if (result != selectedArea.rect)
            owner->RequestArea(result, {});
    }

    DesktopAreaSelector* owner;
    std::shared_ptr<DesktopAreaSelectorStyle> style;
    DesktopAreaSelectorScene* scene;
    AreaGraphicsItem* frame;
    Mode mode = Mode::Disabled;
    bool frozen = false;
    bool selectingEnabled = true;
    bool shadowAroundArea = false;
    bool blinkingEnabled = false;
    bool passThrough = true;
    bool staysAbove = false;
    Decoration decoration = DesktopAreaSelectorStyle::NO_DECORATION;
    Area selectedArea;
    Area temporaryArea;
    std::weak_ptr<ICursorStrategy> cursorStrategy;
    std::weak_ptr<IPickingStrategy> pickingStrategy;
    std::weak_ptr<ISightStrategy> sightStrategy;
    std::weak_ptr<IPositioningStrategy> positioningStrategy;
    QPoint pressPoint;
    QPoint dragPoint;
    bool leftButtonDown = false;
    RectSide grabbedSide = RectSide::None;
    QPoint anchor;
    int pointingTimer = 0;
    int followTimer = 0;
};

DesktopAreaSelector::DesktopAreaSelector(const std::shared_ptr<DesktopCanvas::IDesktopView>& canvas)
    : AbstractAreaSelector(nullptr)
    , AbstractUser(canvas)
    , m_impl(new Impl(this, canvas))
{
    connect(m_impl->frame, &AreaGraphicsItem::ExpandRequested, this,
            [this](AreaGraphicsItem::ExpandDirection direction) { m_impl->Expand(direction); });
    connect(this, &AbstractAreaSelector::TemporaryAreaChanged, this, [this] { m_impl->UpdateFrame(); });
    DesktopAreaSelectorScene* scene = m_impl->scene;
    connect(scene, &DesktopAreaSelectorScene::MouseMoved, this, &DesktopAreaSelector::OnMouseMoved);
    connect(scene, &DesktopAreaSelectorScene::MousePressed, this, &DesktopAreaSelector::OnMousePressed);
    connect(scene, &DesktopAreaSelectorScene::MouseReleased, this, &DesktopAreaSelector::OnMouseReleased);
    connect(scene, &DesktopAreaSelectorScene::KeyPressed, this, &DesktopAreaSelector::OnKeyPressed);
    connect(scene, &DesktopAreaSelectorScene::KeyReleased, this, &DesktopAreaSelector::OnKeyReleased);
}

DesktopAreaSelector::~DesktopAreaSelector()
{
    m_impl->scene->disconnect(this);
}

bool DesktopAreaSelector::IsEnabled() const
{
    return IsActive();
}

void DesktopAreaSelector::SetEnabled(bool enabled)
{
    if (!enabled)
    {
        m_impl->Enter(Mode::Disabled, true);
        Deactivate();
        m_impl->StopFollowingWindow();
        return;
    }
    const bool pointing = !IsValid(m_impl->selectedArea.rect);
    m_impl->Enter(pointing ? Mode::Pointing : Mode::Selected, !pointing);
    Activate();
}

Area DesktopAreaSelector::GetSelectedArea() const
{
    return m_impl->selectedArea;
}

Area DesktopAreaSelector::GetTemporaryArea() const
{
    return m_impl->temporaryArea;
}

void DesktopAreaSelector::SelectNewArea()
{
    const QPoint c = GetCanvas()->MapGlobalToScene(QCursor::pos());
    m_impl->selectedArea = Area();
    m_impl->temporaryArea = Area();
    m_impl->pressPoint = m_impl->dragPoint = c;
    m_impl->SetTemporary(Area(DraggedRect(c, c)));
    m_impl->Enter(Mode::Pointing, false);
    m_impl->HighlightUIElement(c);
    if (m_impl->pointingTimer)
        killTimer(m_impl->pointingTimer);
    m_impl->pointingTimer = startTimer(kTickMs, Qt::CoarseTimer);
    GetCanvas()->ShowActivated();
    if (const auto sight = m_impl->sightStrategy.lock())
    {
        sight->PrepareSight(m_impl->scene);
        sight->UpdateSight(c);
    }
}

void DesktopAreaSelector::CancelSelecting()
{
    if (m_impl->mode != Mode::Pointing && m_impl->mode != Mode::Selecting)
        return;
    m_impl->Enter(Mode::Selected, true);
    m_impl->SetTemporary(m_impl->selectedArea);
    m_impl->leftButtonDown = false;
    emit SelectingCanceled();
}

void DesktopAreaSelector::RequestArea(const QRect& rect, const AreaCorrector& corrector)
{
    m_impl->StopFollowingWindow();
    const Area old = m_impl->selectedArea;
    const QRect r = corrector ? corrector(rect, old.rect) : AdjustRectToScreens(rect, GetCanvas());
    const Area requested(r);
    if (requested == old)
        return;
    m_impl->selectedArea = requested;
    m_impl->SetTemporary(requested);
    const Mode previous = m_impl->mode;
    m_impl->Enter(Mode::Selected, true);
    emit SelectedAreaChanged(m_impl->selectedArea);
    if (previous == Mode::Pointing || previous == Mode::Selecting)
        emit SelectingFinished();
}

void DesktopAreaSelector::RequestAreaSize(const QSize& size, const AreaCorrector& corrector)
{
    m_impl->StopFollowingWindow();
    QRect r = m_impl->selectedArea.rect;
    int left = r.left(), right = r.right(), top = r.top(), bottom = r.bottom();
    ResizeAxis(left, right, size.width());
    ResizeAxis(top, bottom, size.height());
    RequestArea(QRect(QPoint(left, top), QPoint(right, bottom)), corrector);
}

void DesktopAreaSelector::RequestAreaShift(const QPoint& offset, const AreaCorrector& corrector)
{
    m_impl->StopFollowingWindow();
    RequestArea(m_impl->selectedArea.rect.translated(offset), corrector);
}

void DesktopAreaSelector::Freeze(bool frozen)
{
    // A running interaction ends first, through the ordinary mode change: the sight goes, clicks
    // pass through again and whoever waits for the selection hears how it ended.
    if (frozen && (m_impl->mode == Mode::Pointing || m_impl->mode == Mode::Selecting))
        CancelSelecting();
    else if (frozen && m_impl->mode == Mode::Correcting)
    {
        m_impl->leftButtonDown = false;
        m_impl->Finish();
    }
    m_impl->frozen = frozen;
    m_impl->UpdateSelectorItemState();
}

bool DesktopAreaSelector::IsFrozen() const
{
    return m_impl->frozen;
}

void DesktopAreaSelector::Activate()
{
    AbstractUser::Activate();
    m_impl->UpdateCursor();
    GetCanvas()->SetTransparentForMouseEvents(m_impl->passThrough);
    GetCanvas()->SetStaysAboveOnTop(m_impl->staysAbove);
}

void DesktopAreaSelector::Deactivate()
{
    AbstractUser::Deactivate();
    for (QGraphicsItem* item : m_impl->scene->items(Qt::DescendingOrder))
    {
        auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item);
        if (!proxy || !proxy->widget() || (proxy->widget()->windowFlags() & Qt::Popup) != Qt::Popup)
            continue;
        proxy->hide();
        ClearUnderMouse(proxy->widget());
    }
}

QGraphicsScene* DesktopAreaSelector::GetScene()
{
    return m_impl->scene;
}

void DesktopAreaSelector::OnClosed()
{
    if (m_impl->mode == Mode::Selected)
        emit CloseRequested();
    else
        CancelSelecting();
}

void DesktopAreaSelector::OnGeometryChanged()
{
    const QRegion region = GetCanvas()->GetSceneBoundingRegion();
    const QRect selected = m_impl->selectedArea.rect;
    if (selected.isNull() || IsRectEntirelyInRegion(selected, region))
        return;
    const QRect primary = GetCanvas()->MapGlobalToScene(QGuiApplication::primaryScreen()->geometry());
    const QPoint c((primary.left() + primary.right()) / 2, (primary.top() + primary.bottom()) / 2);
    QRect candidate(c.x() - selected.width() / 2, c.y() - selected.height() / 2, selected.width(), selected.height());
    if (!IsRectEntirelyInRegion(candidate, region))
        candidate = QRect(c.x() - 320, c.y() - 240, 640, 480);
    if (candidate == m_impl->temporaryArea.rect)
        return;
    m_impl->SetTemporary(Area(candidate));
    m_impl->selectedArea = m_impl->temporaryArea;
    emit SelectedAreaChanged(m_impl->selectedArea);
}

void DesktopAreaSelector::EnableBlinking(bool enabled)
{
    m_impl->blinkingEnabled = enabled;
    m_impl->UpdateSelectorItemState();
}

bool DesktopAreaSelector::IsBlinkingEnabled() const
{
    return m_impl->blinkingEnabled;
}

void DesktopAreaSelector::SetSelectingEnabled(bool enabled)
{
    m_impl->selectingEnabled = enabled;
}

bool DesktopAreaSelector::IsSelectingEnabled() const
{
    return m_impl->selectingEnabled;
}

void DesktopAreaSelector::SetBlockMouseEvents(bool block)
{
    m_impl->SetPassThrough(!block);
}

void DesktopAreaSelector::SetStaysAboveOnTop(bool staysAbove)
{
    m_impl->staysAbove = staysAbove;
    if (m_impl->CanvasIsOurs())
        GetCanvas()->SetStaysAboveOnTop(staysAbove);
}

void DesktopAreaSelector::SetShadowAroundArea(bool shadow)
{
    m_impl->shadowAroundArea = shadow;
    m_impl->UpdateSelectorItemState();
}

void DesktopAreaSelector::SetCursorStrategy(const std::weak_ptr<ICursorStrategy>& strategy)
{
    m_impl->cursorStrategy = strategy;
    m_impl->UpdateCursor();
}

void DesktopAreaSelector::SetPickingStrategy(const std::weak_ptr<IPickingStrategy>& strategy)
{
    m_impl->pickingStrategy = strategy;
}

void DesktopAreaSelector::SetSightStrategy(const std::weak_ptr<ISightStrategy>& strategy)
{
    m_impl->sightStrategy = strategy;
}

void DesktopAreaSelector::SetBackgroundStrategy(const std::weak_ptr<IBackgroundStrategy>& strategy)
{
    m_impl->scene->SetBackgroundStrategy(strategy);
}

void DesktopAreaSelector::SetForegroundStrategy(const std::weak_ptr<IForegroundStrategy>& strategy)
{
    m_impl->scene->SetForegroundStrategy(strategy);
}

void DesktopAreaSelector::SetPositioningStrategy(const std::weak_ptr<IPositioningStrategy>& strategy)
{
    m_impl->positioningStrategy = strategy;
    m_impl->UpdatePositioning();
}

DesktopAreaSelectorMode DesktopAreaSelector::GetMode() const
{
    return m_impl->mode;
}

AreaGraphicsItem* DesktopAreaSelector::GetFrameItem() const
{
    return m_impl->frame;
}

void DesktopAreaSelector::OnMouseMoved(QGraphicsSceneMouseEvent* event)
{
    emit MouseMoved(event);
    const QPoint p = Rounded(event->scenePos());
    Impl& d = *m_impl;
    if (d.mode == Mode::Pointing || d.mode == Mode::Selecting)
        if (const auto sight = d.sightStrategy.lock())
            sight->UpdateSight(p);
    switch (d.mode)
    {
    case Mode::Pointing:
        if (!d.selectingEnabled || !d.leftButtonDown || p == d.pressPoint)
            d.HighlightUIElement(p);
        else
            d.Enter(Mode::Selecting, false);
        break;
    case Mode::Selecting:
        d.StopFollowingWindow();
        d.temporaryArea = Area();
        d.dragPoint = p;
        d.SetTemporary(Area(DraggedRect(d.pressPoint, d.dragPoint)));
        break;
    case Mode::Correcting:
    {
        d.StopFollowingWindow();
        const QRect r = CorrectRectangle(d.temporaryArea.rect, d.grabbedSide, d.anchor, p - d.anchor,
                                         GetCanvas()->GetSceneBoundingRegion());
        if (r == d.temporaryArea.rect)
            break;
        d.anchor = GetRectSidePoint(r, d.grabbedSide);
        d.SetTemporary(Area(r));
        break;
    }
    default:
        break;
    }
}

void DesktopAreaSelector::OnMousePressed(QGraphicsSceneMouseEvent* event)
{
    emit MousePressed(event);
    Impl& d = *m_impl;
    if (d.frozen || event->button() != Qt::LeftButton)
        return;
    d.leftButtonDown = true;
    const QPoint p = Rounded(event->scenePos());
    if (d.mode == Mode::Pointing)
    {
        d.pressPoint = p;
    }
    else if (d.mode == Mode::Selected)
    {
        d.grabbedSide = d.frame->GetSideForPoint(QPointF(p));
        if (d.grabbedSide == RectSide::None)
            return;
        d.anchor = GetRectSidePoint(d.selectedArea.rect, d.grabbedSide);
        d.Enter(Mode::Correcting, true);
    }
}

void DesktopAreaSelector::OnMouseReleased(QGraphicsSceneMouseEvent* event)
{
    emit MouseReleased(event);
    Impl& d = *m_impl;
    if (d.frozen || event->button() != Qt::LeftButton)
        return;
    const bool pressedHere = d.leftButtonDown;
    d.leftButtonDown = false;
    const QPoint p = Rounded(event->scenePos());
    switch (d.mode)
    {
    case Mode::Correcting:
        d.Finish();
        break;
    case Mode::Selecting:
        d.dragPoint = p;
        d.SetTemporary(Area(DraggedRect(d.pressPoint, d.dragPoint)));
        d.Finish();
        break;
    case Mode::Pointing:
        // A release whose press the selector never saw (pressed before the selector showed, the
        // end of a drag over the desktop) is no click: it would take whatever is under the
        // pointer, the whole screen over an empty desktop.
        if (!pressedHere)
            break;
        if (!d.followTimer)
            d.followTimer = startTimer(kTickMs, Qt::CoarseTimer);
        if (!d.temporaryArea.rect.isNull())
            d.Finish();
        break;
    default:
        break;
    }
}

void DesktopAreaSelector::OnKeyPressed(QKeyEvent* event)
{
    emit KeyPressed(event);
    if (event->isAccepted())
        return;
    if (event->key() == Qt::Key_Escape)
    {
        event->accept();
        CancelSelecting();
        return;
    }
    if (m_impl->mode != Mode::Selected || m_impl->frozen)
        return;
    QPoint step;
    switch (event->key())
    {
    case Qt::Key_Left:
        step = QPoint(-1, 0);
        break;
    case Qt::Key_Up:
        step = QPoint(0, -1);
        break;
    case Qt::Key_Right:
        step = QPoint(1, 0);
        break;
    case Qt::Key_Down:
        step = QPoint(0, 1);
        break;
    default:
        return;
    }
    event->accept();
    RequestArea(m_impl->selectedArea.rect.translated(step), {});
}

void DesktopAreaSelector::OnKeyReleased(QKeyEvent* event)
{
    emit KeyReleased(event);
}

void DesktopAreaSelector::timerEvent(QTimerEvent* event)
{
    Impl& d = *m_impl;
    if (event->timerId() == d.pointingTimer)
    {
        if (d.mode != Mode::Pointing)
        {
            killTimer(d.pointingTimer);
            d.pointingTimer = 0;
            return;
        }
        if (!GetCanvas()->IsActive())
        {
            GetCanvas()->Raise();
            d.HighlightUIElement(GetCanvas()->MapGlobalToScene(QCursor::pos()));
        }
    }
    else if (event->timerId() == d.followTimer)
    {
        d.CheckFollowedWindow();
    }
}
}
