#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/DrawingToolLassoMagnetic.h>

#include <Korvel/VovudEro/PicKitUtil/Custom/GreyRegionItem.h>
#include <Korvel/VovudEro/PicKitUtil/Custom/PointButtonItem.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoInfoToolTipWidget.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoMagnet.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoMerge.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoSectioning.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoHelper.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoPolygon.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoPolygonsHelper.h>
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>

#include <Korvel/Exception.h>
#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/IToolsId.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/Util/WindowUtils.h>

#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVector2D>

#include <cfloat>
#include <map>
#include <stdexcept>

namespace Korvel::VovudEro
{
namespace
{
using ConnectorID = VovudEroInt::IObjectsConnectorID;
using LassoID = VovudEroLasso::IObjectsConnectorID;
using LassoShape = PhotoCore::LassoInfo;
using Util::ObjectsConnector;

constexpr int CLOSE_DISTANCE = 20;  // view pixels around the start point that close the outline
constexpr int STEP_VIEW_PIXELS = 20; // the magnet's step on screen
constexpr int SCROLL_EDGE = 5;
constexpr int SCROLL_STEP = 3;
constexpr int TIMER_INTERVAL_MS = 50;
constexpr int PULSE_STEP = 5;

QString GetActionText(int action)
{
    static const std::map<int, const char*> s_names{
        {DrawingToolLassoMagnetic::DeletePoint, QT_TRANSLATE_NOOP("Korvel::VovudEro::DrawingToolLassoMagnetic", "DeletePoint")},
        {DrawingToolLassoMagnetic::DeletePolygon, QT_TRANSLATE_NOOP("Korvel::VovudEro::DrawingToolLassoMagnetic", "DeletePolygon")},
        {DrawingToolLassoMagnetic::CloseOutline, QT_TRANSLATE_NOOP("Korvel::VovudEro::DrawingToolLassoMagnetic", "CloseOutline")},
    };
    const auto found = s_names.find(action);
    return found == s_names.end() ? QString() : DrawingToolLassoMagnetic::tr(found->second);
}

// Runs one effect on the frame through the drawer; the processed frame replaces it.
void ApplyEffect(const boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer>& drawer,
                 boost::intrusive_ptr<Proc::IDataVideo>& frame, const PhotoCore::IEffectSettings::Ptr& settings)
{
    PhotoCore::SettingsCore core;
    core.effects = PhotoCore::EffectsSettings(PhotoCore::IEffectSettings::ConstPtr(settings));
    PhotoCore::IPhotoCoreDrawer::IDataVideoList frames{frame};
    drawer->ApplyEffect(frames, core, PhotoCore::IPhotoCoreDrawer::APPLY_EFFECT_MODE_DEFAULT);
    frame = frames.empty() ? nullptr : frames.front();
}

bool HasTransparentPixel(const Proc::IDataVideo& alpha)
{
    const Conf::FrameInfo info = alpha.GetFrameInfo();
    const auto plane = alpha.GetPlane(0);
    for (std::uint32_t y = 0; y < info.height; ++y)
    {
        const std::uint8_t* row = plane.GetRow(y);
        for (std::uint32_t x = 0; x < info.width; ++x)
            if (row[x] == 0)
                return true;
    }
    return false;
}
}

// The outline being drawn or edited and its selected point.
class DrawingToolLassoMagnetic::Impl
{
public:
    Impl(LassoPolygonsHelper& polygons, int& mode) : polygons(polygons), mode(mode) {}

    void Set(QPointer<LassoPolygon> polygon)
    {
        QObject::disconnect(destroyedConnection);
        current = polygon;
        index = current ? current->GetCount() - 1 : -1;
        if (current)
            destroyedConnection = QObject::connect(current.data(), &QObject::destroyed, [this] {
                index = -1;
                QObject::disconnect(destroyedConnection);
            });
    }
    void Set(int newIndex, QPointer<LassoPolygon> polygon)
    {
        Set(polygon);
        if (current)
            index = newIndex >= 0 && newIndex < current->GetCount() ? newIndex : current->GetCount() - 1;
        UpdateSelectedButton();
    }
    void DeleteCorrectedPoint()
    {
        current->DeletePoint(index, true);
        --index;
        if (index < 0 || index >= current->GetCount())
            index = current->GetCount() - 1;
        UpdateSelectedButton();
    }
    void Close()
    {
        if (current->GetCount() > 0 && current->front().position == current->back().position)
        {
            index = 0;
            current->DeletePoint(current->GetCount() - 1, false);
        }
        current->Close();
    }
    void UpdateSelectedButton()
    {
        if (!current || index < 0 || index >= current->GetCount() || mode == MODE_PAINTING)
            return;
        polygons.ForEach([](LassoPolygon& polygon) { polygon.ResetSelectedButton(); });
        current->TransformToButton(index);
        current->SelectButton(index);
    }
    bool Valid() const { return current && index >= 0 && index < current->GetCount(); }

    LassoPolygonsHelper& polygons;
    int& mode;
    QPointer<LassoPolygon> current;
    int index = -1;

private:
    QMetaObject::Connection destroyedConnection;
};

// Holds the set's announcements back until it ends; then one announcement tells every change.
class DrawingToolLassoMagnetic::NotificationLock
{
public:
    explicit NotificationLock(DrawingToolLassoMagnetic& tool) : tool(tool), old(tool.notificationsLocked)
    {
        tool.notificationsLocked = true;
        tool.polygons->LockNotifications(true);
    }
    ~NotificationLock()
    {
        tool.notificationsLocked = old;
        tool.polygons->LockNotifications(old);
    }

private:
    DrawingToolLassoMagnetic& tool;
    bool old;
};

// Changes made while it lives are not announced at all.
class DrawingToolLassoMagnetic::NotificationsOff
{
public:
    explicit NotificationsOff(DrawingToolLassoMagnetic& tool, bool active = true)
        : tool(tool), old(tool.notificationsEnabled), active(active)
    {
        if (!active)
            return;
        tool.notificationsEnabled = false;
        tool.polygons->EnableNotifications(false);
    }
    ~NotificationsOff()
    {
        if (!active)
            return;
        tool.notificationsEnabled = old;
        tool.polygons->EnableNotifications(old);
    }

private:
    DrawingToolLassoMagnetic& tool;
    bool old;
    bool active;
};

std::shared_ptr<IDrawingTool> DrawingToolLassoMagnetic::Create(QGraphicsView& view,
                                                              boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
{
    return std::make_shared<DrawingToolLassoMagnetic>(view, std::move(drawer));
}

DrawingToolLassoMagnetic::DrawingToolLassoMagnetic(QGraphicsView& view,
                                                   boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
    : DrawingToolEmpty(view, std::move(drawer))
    , polygons(std::make_unique<LassoPolygonsHelper>())
    , impl(std::make_unique<Impl>(*polygons, mode))
    , scrollTimer(new QTimer(this))
    , fakePoint(new PointButtonItem(nullptr))
    , greyRegion(new GreyRegionItem(nullptr))
    , menu(new QMenu(&view))
    , pulseTimer(new QTimer(this))
    , infoTip(new LassoInfoToolTipWidget(&view))
{
    InitFrames();
    SetMouseTracking(true);
    if (view.scene())
    {
        view.scene()->addItem(fakePoint);
        view.scene()->addItem(greyRegion);
    }
    fakePoint->hide();
    greyRegion->hide();

    for (const PhotoCore::ShapeInfo& shape : this->drawer->GetShapeActiveItems(PhotoCore::SHAPE_TYPE_LASSO))
    {
        DrawerEventShapeItem event;
        event.file = "DrawingTools/LassoMagnetic/DrawingToolLassoMagnetic";
        event.line = 668;
        event.shape = shape;
        event.reason = FRAME_REASON_SHAPE_STORED;
        HandleChangeShapeItem(event);
    }

    ObjectsConnector::registerReceiver(LassoID::MAGNETIC_LASSO_RESET_ALL, this, SLOT(OnResetSelection()), false);
    ObjectsConnector::registerReceiver(LassoID::MAGNETIC_LASSO_MINUS_ACTIVATED, this, SLOT(OnSetLassoMinus(bool)), false);
    ObjectsConnector::registerReceiver(ConnectorID::BEFORE_RESET_WORKSPACECONTROLLER, this,
                                       SLOT(OnResetWorkspaceController()), false);
    ObjectsConnector::registerReceiver(ConnectorID::SCALE_CANCHED, this, SLOT(OnUpdateButtonsPosition()), true);
    ObjectsConnector::registerReceiver(ConnectorID::SCALE_CANCHED, this, SLOT(OnCloseInfoTip()), true);
    ObjectsConnector::registerReceiver(ConnectorID::LOCALE_CHANGED, this, SLOT(OnLocaleChanged()), false);
    connect(polygons.get(), &LassoPolygonsHelper::applyChanges, this, &DrawingToolLassoMagnetic::OnApply);
    scrollTimer->setInterval(TIMER_INTERVAL_MS);
    connect(scrollTimer, &QTimer::timeout, this, &DrawingToolLassoMagnetic::OnScroll);
    updateCursor();

    const std::pair<ContextAction, void (DrawingToolLassoMagnetic::*)()> actions[] = {
        {DeletePoint, &DrawingToolLassoMagnetic::OnDeleteCurrentPoint},
        {DeletePolygon, &DrawingToolLassoMagnetic::OnDeleteCurrentPolygon},
        {CloseOutline, &DrawingToolLassoMagnetic::OnFinishPaint},
    };
    for (const auto& [action, slot] : actions)
    {
        auto* item = new QAction(GetActionText(action), this);
        item->setData(static_cast<int>(action));
        menu->addAction(item);
        connect(item, &QAction::triggered, this, slot);
    }
    pulseTimer->setInterval(TIMER_INTERVAL_MS);
    connect(pulseTimer, &QTimer::timeout, this, &DrawingToolLassoMagnetic::OnPulse);
}

DrawingToolLassoMagnetic::~DrawingToolLassoMagnetic()
{
    OnResetWorkspaceController();
    delete menu;
}

const std::vector<QSharedPointer<LassoPolygon>>& DrawingToolLassoMagnetic::Polygons() const
{
    return polygons->Polygons();
}

QPointer<LassoPolygon> DrawingToolLassoMagnetic::CurrentPolygon() const
{
    return impl->current;
}

int DrawingToolLassoMagnetic::CurrentPointIndex() const
{
    return impl->index;
}

bool DrawingToolLassoMagnetic::ButtonUnderMouse() const
{
    for (const auto& polygon : Polygons())
        if (polygon->GetUnderMouse() >= 0)
            return true;
    return false;
}

QAction* DrawingToolLassoMagnetic::FindAction(ContextAction action) const
{
    for (QAction* item : menu->actions())
        if (item->data().toInt() == action)
            return item;
    boost::throw_exception(AddStack(std::logic_error("Invalid action type")), BOOST_CURRENT_LOCATION);
}

void DrawingToolLassoMagnetic::HandleAction(ContextAction action)
{
    FindAction(action)->activate(QAction::Trigger);
}

int DrawingToolLassoMagnetic::IndexOf(const LassoPolygon* polygon) const
{
    const auto& list = Polygons();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].data() == polygon)
            return static_cast<int>(i);
    return -1;
}

double DrawingToolLassoMagnetic::Step() const
{
    return STEP_VIEW_PIXELS / view.transform().m11();
}

QRect DrawingToolLassoMagnetic::SceneBounds() const
{
    return view.sceneRect().toRect();
}

QPoint DrawingToolLassoMagnetic::CursorInScene() const
{
    const QPointF scene = view.mapToScene(view.mapFromGlobal(QCursor::pos()));
    return QPoint(qRound(scene.x()), qRound(scene.y()));
}

// Drawing.

bool DrawingToolLassoMagnetic::HandleMousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return true;
    if (mode != MODE_PAINTING)
    {
        if (ButtonUnderMouse() || CheckForCorrect(true))
            return false;
        if (mode == MODE_IDLE)
        {
            NotificationsOff off(*this);
            mode = MODE_PAINTING;
            polygons->Add(view, *this, minusForNew, QPolygon(), QPolygon());
            impl->Set(QPointer<LassoPolygon>(Polygons().back().data()));
        }
    }
    if (!impl->current)
        return true;
    const QPointF scene = view.mapToScene(event->localPos().toPoint());
    mousePosition = lastPoint = QPoint(qRound(scene.x()), qRound(scene.y()));
    Helper::CheckBounds(lastPoint, SceneBounds());
    impl->current->AddPoint(lastPoint, true);
    impl->index = impl->current->GetCount() - 1;
    updateCursor();
    return true;
}

bool DrawingToolLassoMagnetic::HandleMouseMoveEvent(QMouseEvent* event)
{
    const QPointF scene = view.mapToScene(event->localPos().toPoint());
    mousePosition = QPoint(qRound(scene.x()), qRound(scene.y()));
    if (!ProcessPaintMode())
        return false;
    Position edge = Position::None;
    if (NeedScroll(edge) && scrollTimer)
        scrollTimer->start();
    return true;
}

bool DrawingToolLassoMagnetic::ProcessPaintMode()
{
    if (fakePoint)
        fakePoint->hide();
    if (mode == MODE_IDLE || mode == MODE_DRAGGING)
    {
        updateCursor();
        return false;
    }
    if (mode == MODE_PAINTING)
    {
        if (infoTip)
            infoTip->show();
        UpdateGreyRegion();
        Magnetize();
        UpdateFakePoint(true);
        updateCursor();
        if (closeFlag)
            OnFinishPaint();
    }
    view.viewport()->update();
    closeFlag = false;
    return true;
}

void DrawingToolLassoMagnetic::UpdateFakePoint(bool show)
{
    if (!fakePoint)
        return;
    fakePoint->setVisible(show);
    if (!show)
        return;
    QPoint p = CursorInScene();
    Helper::CheckBounds(p, SceneBounds());
    Helper::FixPositionBtn(p, fakePoint);
}

void DrawingToolLassoMagnetic::HandlePaintEvent(QPaintEvent*, QPaintDevice* device)
{
    if (Polygons().empty() || mode != MODE_PAINTING || !impl->current)
    {
        if (pulseTimer)
            pulseTimer->stop();
        return;
    }
    if (impl->current->GetCount() <= 5)
    {
        closeFlag = false;
        return;
    }
    const QPoint start = impl->current->front().position;
    const QPoint c = view.mapFromScene(start);
    closeFlag = QVector2D(view.mapFromScene(mousePosition) - c).length() < CLOSE_DISTANCE;
    if (pulseTimer && !pulseTimer->isActive())
        pulseTimer->start();
    QPainter painter(device);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QBrush(QColor(255, 255, 255, 179)), 1.0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(QColor(48, 160, 155, closeCircleAlpha));
    painter.drawEllipse(QRect(QPoint(c.x() - 20, c.y() - 20), QPoint(c.x() + 19, c.y() + 19)));
    pulseRect = QRect(QPoint(c.x() - 22, c.y() - 22), QPoint(c.x() + 19, c.y() + 19));
}

void DrawingToolLassoMagnetic::OnPulse()
{
    static bool directionIncreaseOpacity = true;
    const int old = closeCircleAlpha;
    closeCircleAlpha = directionIncreaseOpacity ? old + PULSE_STEP : old - PULSE_STEP;
    directionIncreaseOpacity = directionIncreaseOpacity ? old < 97 : old < 43;
    view.repaint(pulseRect);
}

void DrawingToolLassoMagnetic::OnFinishPaint()
{
    if (mode != MODE_PAINTING || !impl->current)
        return;
    if (pulseTimer)
        pulseTimer->stop();
    Helper::CheckBounds(mousePosition, SceneBounds());
    impl->current->AddPoint(mousePosition, false);
    NotificationLock lock(*this);
    impl->Close();
    HideInfoTip();
    const int count = impl->current->GetCount();
    NotificationsOff off(*this, count <= 3);
    if (fakePoint)
        fakePoint->hide();
    Reset(count < 4);
    impl->UpdateSelectedButton();
    closeFlag = false;
}

void DrawingToolLassoMagnetic::Reset(bool removeCurrent)
{
    const bool interrupt = removeCurrent && !Polygons().empty() && mode == MODE_PAINTING;
    std::unique_ptr<NotificationsOff> off;
    std::unique_ptr<NotificationLock> lock;
    bool checkNeeded = false;
    if (interrupt)
        off = std::make_unique<NotificationsOff>(*this);
    else
        lock = std::make_unique<NotificationLock>(*this);
    mode = MODE_IDLE;
    if (!interrupt && (!removeCurrent || Polygons().empty()))
        CheckIntersection();
    else
    {
        const int last = static_cast<int>(Polygons().size()) - 1;
        int t = impl->current ? IndexOf(impl->current.data()) : last;
        if (t < 0)
            t = last;
        if (t != last)
        {
            const LassoPolygon& outer = *Polygons()[static_cast<std::size_t>(t)];
            const QPolygon outline = outer.ToPolygon(false);
            const QRect box = outline.boundingRect();
            for (int i = t + 1; i <= last && !checkNeeded; ++i)
            {
                const QPolygon inner = Polygons()[static_cast<std::size_t>(i)]->ToPolygon(false);
                checkNeeded = !inner.isEmpty() && box.contains(inner.boundingRect(), false)
                              && outline.containsPoint(inner.first(), Qt::OddEvenFill);
            }
        }
        polygons->Remove(t, true);
        impl->Set(Polygons().empty() ? QPointer<LassoPolygon>() : QPointer<LassoPolygon>(Polygons().back().data()));
        if (interrupt)
        {
            if (fakePoint)
                fakePoint->hide();
            HideInfoTip();
        }
        if (checkNeeded)
            CheckIntersection();
    }
    UpdateGreyRegion();
    view.viewport()->update();
}

// Correcting.

bool DrawingToolLassoMagnetic::CheckForCorrect(bool insert)
{
    if (Polygons().empty())
        return false;
    double best = DBL_MAX;
    int target = -1, targetPoint = -1;
    bool onEdge = false;
    const QVector2D m(mousePosition);
    for (std::size_t i = 0; i < Polygons().size(); ++i)
    {
        const LassoPolygon& polygon = *Polygons()[i];
        const int count = polygon.GetCount();
        for (int j = 0; j < count; ++j)
        {
            const QVector2D point(polygon.at(j).position);
            const QVector2D previous(polygon.at(j == 0 ? count - 1 : j - 1).position);
            const double d = m.distanceToPoint(point);
            if (d < best)
            {
                best = d;
                target = static_cast<int>(i);
                targetPoint = j;
                onEdge = false;
            }
            const QVector2D edge = point - previous;
            const float length = edge.length();
            if (length < 1e-5f)
                continue;
            const QVector2D u = edge / length;
            const QVector2D w = m - previous;
            const float t = QVector2D::dotProduct(u, w) / length;
            if (t < 0.1f || t > 0.9f)
                continue;
            const double e = 2.0 * std::abs(u.x() * w.y() - u.y() * w.x());
            if (e < best)
            {
                best = e;
                target = static_cast<int>(i);
                targetPoint = j;
                onEdge = true;
            }
        }
    }
    const double threshold = STEP_VIEW_PIXELS / view.transform().m11() * 0.5;
    if (best < threshold && insert && target >= 0)
    {
        LassoPolygon& polygon = *Polygons()[static_cast<std::size_t>(target)];
        QPoint inserted = polygon.at(targetPoint).position;
        if (onEdge)
            inserted = Helper::CheckBounds(mousePosition, SceneBounds());
        polygon.InsertPoint(targetPoint, inserted);
        impl->Set(targetPoint, QPointer<LassoPolygon>(&polygon));
        UpdateGreyRegion();
        return true;
    }
    return best < threshold;
}

bool DrawingToolLassoMagnetic::ActivatePoint(PointButtonItem* button)
{
    for (const auto& polygon : Polygons())
    {
        const int index = polygon->GetButtonIndex(button);
        if (index >= 0)
        {
            impl->Set(index, QPointer<LassoPolygon>(polygon.data()));
            return true;
        }
    }
    return false;
}

void DrawingToolLassoMagnetic::mousePressEvent(PointButtonItem* button)
{
    ActivatePoint(button);
    updateCursor();
}

void DrawingToolLassoMagnetic::mouseMoveEvent(const QPointF& delta, PointButtonItem*)
{
    if (!impl->Valid())
        return;
    mode = MODE_DRAGGING;
    impl->current->MovePoint(impl->index, delta);
    UpdateGreyRegion();
    updateCursor();
}

void DrawingToolLassoMagnetic::mouseReleaseEvent(PointButtonItem*)
{
    NotificationLock lock(*this);
    if (impl->current)
        emit impl->current->changed();
    if (mode == MODE_DRAGGING)
    {
        CheckIntersection();
        UpdateGreyRegion();
        updateCursor();
        mode = MODE_IDLE;
    }
}

void DrawingToolLassoMagnetic::OnDeleteCurrentPoint()
{
    if (!impl->Valid())
        return;
    NotificationLock lock(*this);
    {
        NotificationsOff off(*this, mode == MODE_PAINTING);
        impl->DeleteCorrectedPoint();
    }
    if (impl->current && impl->current->GetCount() <= 3)
        Reset(true);
    else if (mode == MODE_PAINTING && impl->Valid())
    {
        const QPoint point = impl->current->at(impl->index).position;
        const QPoint global = view.viewport()->mapToGlobal(view.mapFromScene(point));
        Util::setCursorPosition(global.x(), global.y());
        lastPoint = mousePosition = point;
        UpdateFakePoint(true);
    }
    UpdateGreyRegion();
    view.viewport()->update();
}

void DrawingToolLassoMagnetic::OnDeleteCurrentPolygon()
{
    Reset(true);
}

bool DrawingToolLassoMagnetic::HandleKeyPressEvent(QKeyEvent* event)
{
    if (!impl->current)
        return false;
    switch (event->key())
    {
    case Qt::Key_Escape:
        HandleAction(DeletePolygon);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        HandleAction(DeletePoint);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        HandleAction(CloseOutline);
        return true;
    default:
        return false;
    }
}

bool DrawingToolLassoMagnetic::HandleContextMenuEvent(QContextMenuEvent* event)
{
    const bool underMouse = ButtonUnderMouse();
    if (mode != MODE_PAINTING && (underMouse || mode != MODE_IDLE))
        return underMouse;
    FindAction(CloseOutline)->setVisible(mode == MODE_PAINTING);
    FindAction(DeletePoint)->setEnabled(false);
    FindAction(DeletePolygon)->setEnabled(!Polygons().empty());
    const QPointer<DrawingToolLassoMagnetic> alive(this);
    menu->exec(QCursor::pos());
    if (alive)
        event->setAccepted(false);
    return true;
}

void DrawingToolLassoMagnetic::handleContextMenu(const QPointF& screenPos, PointButtonItem* button)
{
    if (!ActivatePoint(button))
        return;
    FindAction(CloseOutline)->setVisible(false);
    FindAction(DeletePoint)->setEnabled(true);
    FindAction(DeletePolygon)->setEnabled(true);
    menu->exec(screenPos.toPoint());
}

void DrawingToolLassoMagnetic::OnLocaleChanged()
{
    for (QAction* item : menu->actions())
        item->setText(GetActionText(item->data().toInt()));
}

// Scrolling.

bool DrawingToolLassoMagnetic::NeedScroll(Position& position) const
{
    const QPoint p = view.viewport()->mapFromGlobal(QCursor::pos());
    int flags = static_cast<int>(Position::None);
    const QScrollBar* vertical = view.verticalScrollBar();
    const QScrollBar* horizontal = view.horizontalScrollBar();
    const QSize size = view.viewport()->size();
    if (vertical->isVisible())
    {
        if (p.y() <= SCROLL_EDGE && vertical->value() > vertical->minimum())
            flags |= static_cast<int>(Position::Top);
        else if (size.height() - p.y() <= SCROLL_EDGE && vertical->value() < vertical->maximum())
            flags |= static_cast<int>(Position::Bottom);
    }
    if (horizontal->isVisible())
    {
        if (size.width() - p.x() <= SCROLL_EDGE && horizontal->value() < horizontal->maximum())
            flags |= static_cast<int>(Position::Right);
        else if (p.x() <= SCROLL_EDGE && horizontal->value() > horizontal->minimum())
            flags |= static_cast<int>(Position::Left);
    }
    position = static_cast<Position>(flags);
    return flags != 0;
}

void DrawingToolLassoMagnetic::OnScroll()
{
    Position position = Position::None;
    if (mode == MODE_IDLE || !NeedScroll(position))
    {
        if (scrollTimer)
            scrollTimer->stop();
        return;
    }
    QScrollBar* vertical = view.verticalScrollBar();
    QScrollBar* horizontal = view.horizontalScrollBar();
    const int verticalStep = vertical->singleStep(), horizontalStep = horizontal->singleStep();
    vertical->setSingleStep(SCROLL_STEP);
    horizontal->setSingleStep(SCROLL_STEP);
    const int flags = static_cast<int>(position);
    if (flags & static_cast<int>(Position::Bottom))
        vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (flags & static_cast<int>(Position::Top))
        vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (flags & static_cast<int>(Position::Right))
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (flags & static_cast<int>(Position::Left))
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
    mousePosition = CursorInScene();
    ProcessPaintMode();
    vertical->setSingleStep(verticalStep);
    horizontal->setSingleStep(horizontalStep);
}

void DrawingToolLassoMagnetic::updateCursor()
{
    if (DragModeActivated())
        return;
    QPixmap image(QStringLiteral(":/PicKitUtil/Cursors/lassoMagnetic.png"));
    if (image.isNull())
        image = QPixmap(QStringLiteral(":/PicKitUtil/Cursors/lasso.png"));
    switch (mode)
    {
    case MODE_IDLE:
        if (CheckForCorrect(false))
            view.viewport()->setCursor(Qt::PointingHandCursor);
        else
            view.viewport()->setCursor(QCursor(image, 1, 1));
        break;
    case MODE_PAINTING:
        view.viewport()->setCursor(QCursor(image, 1, 1));
        break;
    case MODE_DRAGGING:
        view.viewport()->setCursor(Qt::SizeAllCursor);
        break;
    default:
        view.viewport()->unsetCursor();
        break;
    }
}

// The grey region.

void DrawingToolLassoMagnetic::UpdateGreyRegion()
{
    if (!greyRegion)
        return;
    if (mode == MODE_PAINTING || Polygons().empty())
    {
        greyRegion->hide();
        return;
    }
    std::vector<std::pair<QPolygon, bool>> shaded;
    for (const auto& polygon : Polygons())
    {
        QPolygon outline = polygon->ToPolygon(false);
        const bool orientation = polygon->GetOrientation();
        for (const auto& [loop, winding] : LassoSectioning::PolygonSection(outline, orientation).second)
            shaded.emplace_back(loop, (winding == orientation) == polygon->isMinus());
    }
    greyRegion->Update(std::move(shaded));
    greyRegion->show();
}

// Frames and the magnet.

void DrawingToolLassoMagnetic::InitFrames()
{
    workFrame.reset();
    alphaMask.reset();
    try
    {
        const boost::intrusive_ptr<Proc::IDataVideo> source = drawer->GetVideoPure();
        alphaMask = source;
        if (alphaMask)
            ApplyEffect(drawer, alphaMask, PhotoCore::AlphaExtractorSettings::CreateBase());
        if (alphaMask && !HasTransparentPixel(*alphaMask))
            alphaMask.reset();
        workFrame = source;
        if (workFrame)
            ApplyEffect(drawer, workFrame,
                        PhotoCore::ColorspaceConverterSettings::Create(
                            Proc::SettingsColorspaceConverter({PixFmt::PIX_FMT_GBRP}, true)));
    }
    catch (const std::exception& error)
    {
        if (!framesErrorLogged)
            LOG(ERROR) << "The magnetic lasso has no picture to follow: " << error.what();
        framesErrorLogged = true;
        workFrame.reset();
        return;
    }
    if (!workFrame && !framesErrorLogged)
    {
        LOG(ERROR) << "The magnetic lasso has no picture to follow; its points follow the cursor";
        framesErrorLogged = true;
    }
}

void DrawingToolLassoMagnetic::Magnetize()
{
    LassoPolygon* polygon = impl->current.data();
    if (!polygon)
        return;
    // The cursor resting on the last point (put there after a point was deleted) leaves the
    // outline as it is: trimming would take that point too.
    if (polygon->isEmpty() || polygon->back().position != mousePosition)
        lastPoint = polygon->RemoveExcessPoints(mousePosition);
    else
        lastPoint = mousePosition;
    if (impl->index < 0 || impl->index >= polygon->GetCount())
        impl->index = polygon->GetCount() - 1;
    const QPoint polygonLast = polygon->isEmpty() ? lastPoint : polygon->back().position;
    const LassoMagnet::Step step =
        LassoMagnet::Magnetize(lastPoint, mousePosition, Step(), workFrame, SceneBounds(), polygonLast);
    lastPoint = step.lastPoint;
    if (step.addPoint && (polygon->isEmpty() || lastPoint != polygon->back().position))
    {
        polygon->AddPoint(lastPoint, false);
        impl->index = polygon->GetCount() - 1;
    }
}

bool DrawingToolLassoMagnetic::MagnetizeToCorner(const QPoint& point)
{
    if (!workFrame)
        return false;
    const Conf::FrameInfo info = workFrame->GetFrameInfo();
    const auto corner = LassoMagnet::CornerOf(point, static_cast<int>(info.width), static_cast<int>(info.height));
    if (corner)
        lastPoint = *corner;
    return static_cast<bool>(corner);
}

// Sectioning and merging.

bool DrawingToolLassoMagnetic::CheckSelfIntersection()
{
    if (!impl->current)
        return false;
    LassoPolygon& polygon = *impl->current;
    QPolygon outline = polygon.ToPolygon(false);
    const bool minus = polygon.isMinus();
    const bool orientation = polygon.GetOrientation();
    const auto [crossings, loops] = LassoSectioning::PolygonSection(outline, orientation);
    if (crossings.isEmpty())
    {
        if (loops.size() == 1 && loops.front().second != orientation)
        {
            polygon.SetOrientation(!orientation);
            polygon.SetMinus(!minus);
        }
        return false;
    }
    const QPolygon anchors = polygon.ToPolygon(true) + crossings;
    int t = IndexOf(&polygon);
    polygons->Remove(t, true);
    for (const auto& [loop, winding] : loops)
    {
        const bool loopMinus = closeFlag ? minus : ((winding == orientation) == minus);
        polygons->Insert(t, view, *this, loopMinus, loop, anchors);
        ++t;
    }
    return true;
}

void DrawingToolLassoMagnetic::CheckIntersection()
{
    if (Polygons().empty())
        return;
    const QPoint remembered = impl->Valid() ? impl->current->at(impl->index).position : QPoint();
    struct RefindCurrent
    {
        DrawingToolLassoMagnetic& tool;
        QPoint point;
        ~RefindCurrent()
        {
            const auto [polygon, index] = tool.polygons->FindCurrentPoint(point);
            tool.impl->Set(QPointer<LassoPolygon>(polygon.data()));
            tool.impl->index = polygon ? index : -1;
        }
    } refind{*this, remembered};

    const bool firstMinus = Polygons().front()->isMinus();
    const bool firstOrientation = Polygons().front()->GetOrientation();
    CheckSelfIntersection();
    if (Polygons().empty())
    {
        polygons->Clear(true);
        return;
    }
    if (Polygons().size() == 1)
    {
        const LassoPolygon& only = *Polygons().front();
        if (only.GetOrientation() != firstOrientation || Helper::GetPolygonArea2(only.ToPolygon(false)) == 0)
            polygons->Clear(true);
        if (!alphaMask)
            return;
    }
    if (!workFrame)
        return;
    std::vector<LassoMerge::Outline> outlines;
    for (const auto& polygon : Polygons())
        outlines.push_back({polygon->ToPolygon(false), polygon->ToPolygon(true), polygon->isMinus()});
    std::vector<LassoMerge::Rebuilt> rebuilt;
    try
    {
        rebuilt = LassoMerge::Merge(outlines, firstMinus, workFrame->GetFrameInfo(), alphaMask);
    }
    catch (const std::exception& error)
    {
        // The outlines stay as drawn; they are only not merged.
        LOG(ERROR) << "The lasso outlines were not merged: " << error.what();
        return;
    }
    polygons->Clear(true);
    for (const LassoMerge::Rebuilt& outline : rebuilt)
        polygons->Add(view, *this, outline.minus, outline.points, outline.anchors);
}

// Storing and restoring.

void DrawingToolLassoMagnetic::OnApply()
{
    try
    {
        const std::vector<PhotoCore::ShapeInfo> stored = drawer->GetShapeActiveItems(PhotoCore::SHAPE_TYPE_LASSO);
        boost::intrusive_ptr<LassoShape> shape;
        if (stored.empty())
            shape = new LassoShape(PhotoCore::IToolsId::BACKGROUND_ERASE);
        else
        {
            shape = dynamic_cast<LassoShape*>(stored.front()->Clone().get());
            if (!shape)
                throw std::runtime_error("the stored selection is not a lasso shape");
        }
        auto& settings = shape->Settings();
        settings.activeLasso = impl->current ? IndexOf(impl->current.data()) : -1;
        settings.activePoint = impl->index;
        settings.lassos.clear();
        for (const auto& polygon : Polygons())
            settings.lassos.push_back(polygon->CreateOutputSettings());
        shape->SetVisible(!settings.lassos.empty());
        if (!stored.empty() || !settings.lassos.empty())
            drawer->SetShape(PhotoCore::ShapeInfo(*shape), nullptr);
        return;
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << "The lasso selection was not stored: " << error.what();
    }
    catch (...)
    {
        LOG(ERROR) << "The lasso selection was not stored";
    }
    // The outlines show what the store holds, not the change it refused.
    try
    {
        RebuildFromStore();
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << "The lasso selection could not be read back: " << error.what();
    }
}

void DrawingToolLassoMagnetic::RebuildFromStore()
{
    const std::vector<PhotoCore::ShapeInfo> stored = drawer->GetShapeActiveItems(PhotoCore::SHAPE_TYPE_LASSO);
    DrawerEventShapeItem event;
    if (!stored.empty())
        event.shape = stored.front();
    else
        event.shape = PhotoCore::ShapeInfo(LassoShape(PhotoCore::IToolsId::BACKGROUND_ERASE));
    if (stored.empty())
        event.shape->SetVisible(false);
    HandleChangeShapeItemInternal(event);
}

void DrawingToolLassoMagnetic::HandleChangeShapeItemInternal(const DrawerEventShapeItem& event)
{
    if (!event.shape || event.shape->GetToolId() != PhotoCore::IToolsId::BACKGROUND_ERASE
        || event.shape->GetShapeType() != PhotoCore::SHAPE_TYPE_LASSO)
        return;
    const auto* lasso = dynamic_cast<const LassoShape*>(&event.shape.GetImpl());
    if (!lasso)
        return;
    NotificationsOff off(*this);
    mode = MODE_IDLE;
    if (fakePoint)
        fakePoint->hide();
    polygons->Clear(true);
    impl->Set(QPointer<LassoPolygon>());
    if (lasso->IsVisible())
    {
        const auto& settings = lasso->Settings();
        for (const auto& stored : settings.lassos)
        {
            polygons->Add(view, *this, false, QPolygon(), QPolygon());
            Polygons().back()->SetSettings(stored);
        }
        if (!Polygons().empty())
        {
            // A stored index outside the lists (-1, another program's file) means the last one.
            const int count = static_cast<int>(Polygons().size());
            const int active = settings.activeLasso >= 0 && settings.activeLasso < count ? settings.activeLasso : count - 1;
            LassoPolygon* polygon = Polygons()[static_cast<std::size_t>(active)].data();
            impl->Set(settings.activePoint, QPointer<LassoPolygon>(polygon));
        }
    }
    UpdateGreyRegion();
}

void DrawingToolLassoMagnetic::HandleFrameInternal(const DrawerEventFrame&)
{
    InitFrames();
}

// The event bus.

void DrawingToolLassoMagnetic::OnSetLassoMinus(bool on)
{
    minusForNew = on;
    if (mode == MODE_PAINTING)
        Reset(true);
}

void DrawingToolLassoMagnetic::OnResetSelection()
{
    if (Polygons().empty())
        return;
    polygons->Clear(true);
    impl->Set(QPointer<LassoPolygon>());
    view.repaint();
    UpdateGreyRegion();
    HideInfoTip();
}

void DrawingToolLassoMagnetic::OnUpdateButtonsPosition()
{
    if (fakePoint)
        UpdateFakePoint(fakePoint->isVisible());
    polygons->ForEach([](LassoPolygon& polygon) { polygon.UpdateButtonsPosition(); });
}

void DrawingToolLassoMagnetic::OnCloseInfoTip()
{
    HideInfoTip();
}

void DrawingToolLassoMagnetic::HideInfoTip()
{
    if (infoTip)
        infoTip->hide();
}

void DrawingToolLassoMagnetic::OnResetWorkspaceController()
{
    // Timers, queued events and zoom messages may still arrive: they find no items and do nothing.
    if (scrollTimer)
        scrollTimer->stop();
    if (pulseTimer)
        pulseTimer->stop();
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(fakePoint), static_cast<QGraphicsItem*>(greyRegion)})
    {
        if (item && item->scene())
            item->scene()->removeItem(item);
    }
    delete fakePoint;
    fakePoint = nullptr;
    delete greyRegion;
    greyRegion = nullptr;
    HideInfoTip();
    mode = MODE_IDLE;
    NotificationsOff off(*this);
    polygons->Clear(true);
    impl->Set(QPointer<LassoPolygon>());
}
}
