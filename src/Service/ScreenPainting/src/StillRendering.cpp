#include "StillRendering.h"

#include <GraphicsItems/PartialSceneRenderer.h>

#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/VovudEro/PicKitUtil/IShapeGroup.h>
#include <Korvel/VovudEro/VovudEroText/TextEditItem.h>
#include <Korvel/VovudEro/VovudEroText/TextGroupItem.h>

#include <QGraphicsScene>
#include <QPainter>
#include <QTextCursor>

#include <vector>

namespace Korvel::Rv::Service::ScreenPainting
{
namespace
{
using VovudEro::VovudEroText::TextGroupItem;

bool IsEmptyTextBox(QGraphicsItem* item)
{
    const auto* text = dynamic_cast<TextGroupItem*>(item);
    if (!text)
        return false;
    const auto* settings =
        dynamic_cast<const PhotoCore::TextInfoDetails::RenderingType*>(&text->GetSettings().RenderingSettings());
    return settings && settings->text.empty();
}

// What switching a group off for a still takes away, to give it back afterwards.
struct GroupState
{
    VovudEro::IShapeGroup* group = nullptr;
    bool enabled = false;
    bool editing = false;
    QTextCursor cursor;
};
}

QList<QGraphicsItem*> ShapeGroupsOf(const QGraphicsScene* scene, Qt::SortOrder order)
{
    QList<QGraphicsItem*> groups;
    if (scene)
        for (QGraphicsItem* item : scene->items(order))
            if (dynamic_cast<VovudEro::IShapeGroup*>(item))
                groups.push_back(item);
    return groups;
}

void RenderShapeGroups(QGraphicsScene* scene, const QList<QGraphicsItem*>& groups, QPainter& painter,
                       const QRectF& target, const QRectF& source)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::NoPen);
    if (scene && !groups.isEmpty())
        PartialSceneRenderer(scene).Render(&painter, groups, PartialSceneRenderer::RenderChildren, target, source,
                                           Qt::KeepAspectRatio);
    painter.restore();
}

void RenderShapeGroupsWithoutControls(QGraphicsScene* scene, QPainter& painter, const QRectF& target,
                                      const QRectF& source)
{
    // One walk of the scene serves both the switching and the painting: a sorted list of every
    // item (handles included) costs more than some of the shapes it finds.
    const QList<QGraphicsItem*> groups = ShapeGroupsOf(scene, Qt::AscendingOrder);
    std::vector<GroupState> states;
    states.reserve(std::size_t(groups.size()));
    for (QGraphicsItem* item : groups)
    {
        GroupState state;
        state.group = dynamic_cast<VovudEro::IShapeGroup*>(item);
        state.enabled = state.group->IsEnabled();
        if (auto* text = dynamic_cast<TextGroupItem*>(item))
        {
            state.editing = text->TextItem().IsEditable();
            state.cursor = text->TextItem().textCursor();
        }
        states.push_back(state);
    }
    // Only the groups that show their handles are switched off, and back on afterwards: a
    // group's switch repositions all its handles, for every still.
    for (const GroupState& state : states)
        if (state.enabled)
            state.group->SetEnabled(false);

    QList<QGraphicsItem*> shown;
    for (QGraphicsItem* item : groups)
        if (!IsEmptyTextBox(item))
            shown.push_back(item);
    RenderShapeGroups(scene, shown, painter, target, source);

    for (const GroupState& state : states)
    {
        if (state.enabled)
            state.group->SetEnabled(true);
        if (!state.editing)
            continue;
        if (auto* text = dynamic_cast<TextGroupItem*>(state.group))
        {
            text->TextItem().SetEditable(true);
            text->TextItem().setTextCursor(state.cursor);
        }
    }
}
}
