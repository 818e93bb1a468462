#pragma once

// The scene group of one text shape: the editable text and its handles (close button, turning and
// resizing handles). Resizing refits the font to the box; the group keeps the box centred on the
// shape's position.

#include <Korvel/VovudEro/PicKitUtil/ShapeGroupBase.h>

#include <Korvel/PhotoCore/ShapeInfo.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

namespace Korvel::VovudEro::VovudEroText
{
class TextEditItem;

class TextGroupItem : public ShapeGroupBase
{
    Q_OBJECT
public:
    using Settings = PhotoCore::TextInfo;

    // Close button and resize-rotate handle.
    static ShapeGroupOption DefaultOptions();
    // std::bad_cast for a shape that is not a text; the caller adds the group to the scene.
    static IShapeGroup* Create(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& shapeStore,
                               const PhotoCore::ShapeInfo& info, ShapeGroupOption options = DefaultOptions());

    TextGroupItem(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& shapeStore, const Settings& shape,
                  ShapeGroupOption options, QGraphicsItem* parent);
    ~TextGroupItem() override;

    void Setup(const PhotoCore::ShapeInfoBase& shape) override;
    const PhotoCore::ShapeInfoBase& GetSettings() const override;
    PhotoCore::ShapeInfoBase& GetSettings() override;
    void SetOpacity(int opacity) override;
    void SetRotation(int degrees) override;
    void Close() override;
    IMetrics& GetMetrics() override;
    // Grows the box's diagonal by twice `delta`, keeping its aspect.
    void Resize(double delta, QPointF point) override;
    // From a corner handle at `handle`: grows the box by `delta` (both parts of one sign).
    void Resize(QSizeF delta, QPointF handle) override;
    void Rotate(double delta) override;
    void SetEnabled(bool on) override;
    void UpdateLocale() override;
    using ShapeGroupBase::SetPosition;
    void SetPosition(const Conf::FrameInfo& frame) override;
    // The border resizers' cursors for the group's angle.
    void UpdateCursor();

    TextEditItem& TextItem() const;

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Stores the size the text item gave a shape that had none, without an undo step; a shape
    // never stored is left alone (it gets its size when it is stored). True when it stored.
    bool CompleteStoredSize();

    Settings settings;
    TextEditItem* textItem = nullptr;
};
}
