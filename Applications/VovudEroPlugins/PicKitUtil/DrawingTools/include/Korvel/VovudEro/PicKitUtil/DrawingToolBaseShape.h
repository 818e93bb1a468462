#pragma once

#include <Korvel/VovudEro/PicKitUtil/DrawerEventHandlerUI.h>
#include <Korvel/VovudEro/PicKitUtil/DrawingTool.h>
#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>

#include <Korvel/PhotoCore/ShapeInfo.h>

#include <QPoint>

#include <cstdint>
#include <vector>

namespace Korvel::VovudEro
{
// The base of the tools that draw annotation shapes: one scene group per stored shape of the
// tool's id, kept in step with the shape store, the zoom, the drag mode and undo/redo; the current
// group is selected with the mouse and nudged with the arrow keys. The concrete tool creates new
// shapes and builds the group of a shape in CreateItem.
class DrawingToolBaseShape : public DrawingToolEmpty, public DrawerEventHandlerUI
{
    Q_OBJECT

public:
    // Options: a press on no item keeps the selection; presses on other tools' items are ignored.
    static constexpr std::uint8_t KEEP_SELECTION_ON_EMPTY_PRESS = 2;
    static constexpr std::uint8_t IGNORE_OTHER_TOOLS_ITEMS = 4;

    DrawingToolBaseShape(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer,
                         PhotoCore::IToolsId::Value toolId);
    ~DrawingToolBaseShape() override;

    void setActive(bool active) override;
    void cancelDrawing() override {}
    bool HandleLeaveEvent(QEvent*) override { return false; }
    bool HandleKeyPressEvent(QKeyEvent* event) override;
    bool HandleKeyReleaseEvent(QKeyEvent* event) override;
    bool HandleContextMenuEvent(QContextMenuEvent* event) override;
    bool HandleMousePressEvent(QMouseEvent* event) override;
    bool HandleMouseMoveEvent(QMouseEvent*) override { return false; }
    bool HandleMouseReleaseEvent(QMouseEvent*) override { return false; }
    bool HandleMouseDoubleClickEvent(QMouseEvent*) override { return false; }
    void HandlePaintEvent(QPaintEvent*, QPaintDevice*) override {}

    void ShapeItemAdd(const PhotoCore::ShapeInfo& info);
    // keep: leave the selection as it is.
    void ShapeItemUpdate(const PhotoCore::ShapeInfo& info, bool keep);
    // The item whose shape has this index, or null.
    IShapeGroup* GetItem(unsigned index) const;
    IShapeGroup* GetItemAtPos(QPoint viewPos) const;
    void EnableCurrentItem();

signals:
    void itemSelected(int index);
    void emulateUserClick(int toolID);
    void changeCurrentItem(int toolID, int index);
    void changeZOrder(int);

public slots:
    virtual void OnItemStateChanged(const PhotoCore::ShapeInfo& settings);
    virtual void OnItemPreview(const PhotoCore::ShapeInfo& settings);
    virtual void OnItemPreviewStarted();
    void OnLocaleChanged();
    void OnDragModeActivated(bool isActivated);
    void OnScaleChanged(double scale);
    void OnCurrentItemChanged(int toolID, int index);
    void OnResetSelection();
    void OnBeforeResetWorkspaceController();

protected:
    void HandleFrameTemporaryInternal(const DrawerEventFrameTemporary& event) override;
    void HandleChangeShapeItemInternal(const DrawerEventShapeItem& event) override;
    // Builds the group of a shape; the base adds it to the scene.
    virtual IShapeGroup* CreateItem(const PhotoCore::ShapeInfo& info) = 0;

    std::vector<IShapeGroup*> items;
    IShapeGroup* currentItem = nullptr;
    bool active = false;
    PhotoCore::IToolsId::Value toolId;
    int nudgeX = 0;
    int nudgeY = 0;
    std::uint8_t options = 0;
    bool centerOnAdd = false;

private:
    bool Owns(const IShapeGroup& item) const;
    void DisableCurrent();
    double ViewScale() const;
};
}
