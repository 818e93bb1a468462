#pragma once

// The photo editor's text tool: one text box per stored text shape, selected with the mouse and
// nudged with the arrow keys, except while a box is being edited (then the keys are the text's).

#include <Korvel/VovudEro/PicKitUtil/DrawingToolBaseShape.h>

#include <memory>

namespace Korvel::VovudEro::VovudEroText
{
class DrawingToolText : public DrawingToolBaseShape
{
    Q_OBJECT
public:
    static std::shared_ptr<IDrawingTool> Create(QGraphicsView& view,
                                                boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer);

    DrawingToolText(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer);

    bool HandleKeyPressEvent(QKeyEvent* event) override;

public slots:
    void TextModeActivated(bool activated);

protected:
    // A new box for a text shape; no box for a shape of another kind.
    IShapeGroup* CreateItem(const PhotoCore::ShapeInfo& info) override;

private:
    bool textEditing = false;
};
}
