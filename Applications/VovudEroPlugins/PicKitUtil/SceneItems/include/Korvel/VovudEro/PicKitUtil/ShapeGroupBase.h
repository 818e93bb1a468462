#pragma once

// The scene group of one stored shape: its main item and handles, dragging with clinging to the
// scene edges, the context menu with the stacking commands, and the write-back of every finished
// gesture into the photo core's shape store as one undo step.

#include <Korvel/VovudEro/PicKitUtil/GroupRotatable.h>
#include <Korvel/VovudEro/PicKitUtil/IAppMenuProvider.h>
#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>

#include <Korvel/PhotoCore/IPhotoCoreShape.h>

#include <QGraphicsItemGroup>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;

namespace Korvel::VovudEro
{
class Magnet;

enum class SceneItemType : int
{
    Main = 1,
    CloseHandle = 2,
    ResizeHandle = 3,
    RotateHandle = 4,
    ResizeRotateHandle = 5,
    BorderHandle = 6,
};

enum ShapeGroupOption
{
    HasClose = 0x01,
    HasResize = 0x02,
    HasRotate = 0x04,
    HasResizeRotate = 0x08,
    HasCornerResizers = 0x10,
    HasSideResizers = 0x20,
};

enum class StackOrderAction : int
{
    MoveForward = 0,
    MoveToFront = 1,
    MoveBackward = 2,
    MoveToBack = 3,
};

class ShapeGroupBase : public QObject,
                       public QGraphicsItemGroup,
                       protected GroupRotatable,
                       public virtual IShapeGroup
{
    Q_OBJECT
public:
    ShapeGroupBase(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& shapeStore, QGraphicsItem* parent);
    ~ShapeGroupBase() override;

    IShapeGroup* GetGroupItem() override;
    void SetStackOrder(double z) override;
    void Apply() override;
    void ChangeZValueWithShapeInfo(const PhotoCore::ShapeInfoBase& other) override;
    void SetEnabled(bool on) override;
    bool IsEnabled() override;
    void SetActive(bool on) override;
    bool IsActive() override;
    void UpdateLocale() override;
    void SetViewScale(double scale) override;
    void ResetPosition(const Conf::FrameInfo& frame) override;
    void Move(int dx, int dy) override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QGraphicsItemGroup* GetItemGroup() override;
    const QGraphicsItem* GetItemGroupLeader() const override;
    QGraphicsItem* GetItemGroupLeader() override;
    QGraphicsScene& GetScene() override;
    QGraphicsView* GetBestViewForScenePoint(const QPointF& point) override;
    QPoint MapSceneToGlobal(const QPointF& point) override;
    QPointF GetRotationPoint(ResizerRotaterType type, QPointF relative) override;
    double GetCurrentRotation() override;
    QPointF GetDirectionToOriginalSize() override;
    QPointF GetDirectionToOriginalAspect() override;
    bool IsSelected() override;
    const std::string& GetClassId() const override;
    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    virtual void SetPosition();
    virtual void SetPosition(const Conf::FrameInfo& frame) = 0;
    virtual int GetMenuActionType();

    void AddItem(const SceneItemType& type, QGraphicsItem* item);
    QGraphicsItem* GetItem(const SceneItemType& type) const;
    QGraphicsItem* MainItem() const;
    void ForeachItem(std::function<void(QGraphicsItem*)> fn);

    void UpdateContextMenuTitles();
    // Runs the stacking action, or with none shows the menu at the position and runs the choice.
    void HandleContextMenu(QAction* action, const QPoint& screenPos);

public slots:
    void OnMenuActionTriggered(MenuActionType actionType);

signals:
    void rotationPreview(double angle);
    void statisticError(const std::string& message, const std::string& description);
    void itemClosed();
    void shapeCopied();
    void copyEnabled(MenuActionType actions);
    void requestMenuProvider(IAppMenuProvider*& provider);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

    // Snaps the group to the scene edges it approaches; `before` is its scene rectangle before
    // the drag step.
    void ClingToEdge(const QRectF& before);
    // Reports a store failure on the bus and sets the group up again from the stored version, so
    // that scene, undo and document agree.
    void ReportStoreFailure(const std::exception& error);

    QGraphicsScene& scene;
    PhotoCore::IPhotoCoreShape& shapeStore;
    QPointF rotationPoint;
    QMenu contextMenu;
    std::map<StackOrderAction, QPointer<QAction>> stackActions;
    std::multimap<SceneItemType, QGraphicsItem*> items;
    bool active = false;
    bool enabled = false;
    bool moved = false;
    bool clingToEdge = true;
    std::unique_ptr<Magnet> magnet;

private:
    void BuildContextMenu();
    // HandleContextMenu from an input event, with store failures reported.
    void RunStackingGesture(QAction* action, const QPoint& screenPos);
    // Writes the dragged position into the shape and stores it.
    void StoreDraggedPosition();
};
}
