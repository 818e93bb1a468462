/*
 * Builds scene items for text shapes and routes key presses between the drawing tool and an open
 * text editor. CreateItem looks up the shape's type in a table of creators and returns null for a
 * type without an entry. TextModeActivated receives the signal TextEditItem emits when editing
 * starts or ends, and the flag it sets decides whether HandleKeyPressEvent passes a key to the
 * base class.
 */
#include <Korvel/VovudEro/VovudEroText/DrawingToolText.h>

#include <Korvel/VovudEro/VovudEroText/TextGroupItem.h>

#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>

#include <QGraphicsView>

#include <functional>
#include <map>

namespace Korvel::VovudEro::VovudEroText
{
namespace
{
using GroupCreator =
    std::function<IShapeGroup*(QGraphicsScene&, PhotoCore::IPhotoCoreShape&, const PhotoCore::ShapeInfo&)>;

const std::map<PhotoCore::ShapeType, GroupCreator> g_creators{
    {PhotoCore::SHAPE_TYPE_TEXT,
     [](QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfo& info) {
         return TextGroupItem::Create(scene, store, info);
     }},
};
}

std::shared_ptr<IDrawingTool> DrawingToolText::Create(QGraphicsView& view,
                                                      boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
{
    return std::make_shared<DrawingToolText>(view, std::move(drawer));
}

DrawingToolText::DrawingToolText(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
    : DrawingToolBaseShape(view, std::move(drawer), PhotoCore::IToolsId::TEXT)
{
    centerOnAdd = true;
    // The leading 1 is the code Qt's SLOT macro adds. The slot is found by this string at run
    // time, so renaming it without changing the string still compiles.
    Util::ObjectsConnector::registerReceiver(VovudEroInt::IObjectsConnectorID::EDIT_TEXT_MODE_ACTIVATED, this,
                                             "1TextModeActivated (bool)", false);
}

void DrawingToolText::TextModeActivated(bool activated)
{
    textEditing = activated;
}

bool DrawingToolText::HandleKeyPressEvent(QKeyEvent* event)
{
    // Typed keys belong to the text being edited.
    if (textEditing)
        return false;
    return DrawingToolBaseShape::HandleKeyPressEvent(event);
}

IShapeGroup* DrawingToolText::CreateItem(const PhotoCore::ShapeInfo& info)
{
    const auto creator = g_creators.find(info->GetShapeType());
    if (creator == g_creators.end())
        return nullptr;
    // A view can exist without a scene, and the creators take the scene by reference, so null has
    // to be caught here.
    QGraphicsScene* scene = view.scene();
    if (!scene)
        return nullptr;
    return creator->second(*scene, *drawer, info);
}
}
