#include <Korvel/PhotoCore/ShapeUndoItem.h>

#include <boost/format.hpp>

namespace Korvel::PhotoCore
{
namespace
{
using Handler = IDrawerEventHandler;

ShapeInfo CopyShapeState(const ShapeInfo& shape)
{
    return ShapeInfo(shape.GetImpl());
}
}

ShapeUndoItem::ShapeUndoItem(FrameStorage* frameStorage, const ShapeInfo& shape)
    : TUndoImplTop<ShapeInfo, void*>(frameStorage), m_name(MakeName(shape->GetIndex()))
{
    ShapeInfo before = CopyShapeState(shape);
    before->SetVisible(false);
    before->InfoTypeBase::SetSaved(true);
    Push(before);
    Push(shape);
}

ShapeUndoItem::ShapeUndoItem(FrameStorage* frameStorage, const std::string& name)
    : TUndoImplTop<ShapeInfo, void*>(frameStorage), m_name(name)
{
}

std::string ShapeUndoItem::MakeName(std::int32_t index)
{
    return (boost::format("Item_%08d") % index).str();
}

bool ShapeUndoItem::Push(const ShapeInfo& shape)
{
    // The store truncates through the undo manager first, so there is normally no redo tail;
    // should one remain, the new state still follows the current one.
    auto& items = GetItems();
    const Index current = GetCurrentIndexImpl();
    items.erase(items.begin() + (current == NO_INDEX ? 0 : static_cast<std::ptrdiff_t>(current) + 1), items.end());
    items.emplace_back(shape, NO_INDEX, MaskPtr());
    SetCurrentIndex(static_cast<Index>(items.size() - 1));
    if (GetCurrentIndexImpl() < 2)
        return true;
    if (!shape->IsVisible() && !shape->IsSaved() && !WasSaved())
        SetSaved(true);
    return true;
}

bool ShapeUndoItem::WasSaved() const
{
    const auto& items = GetItems();
    const std::size_t count = items.size();
    if (count <= 1)
        return false;
    std::size_t begin = 0;
    for (std::size_t index = count - 1; index-- > 0;)
    {
        if (!items[index].GetInfo()->IsVisible())
        {
            begin = index + 1;
            break;
        }
    }
    for (std::size_t index = begin; index + 1 < count; ++index)
        if (items[index].GetInfo()->IsSaved())
            return true;
    return false;
}

void ShapeUndoItem::RaiseMoved(Handler::EventFrameReason reason, IToolsId::Value tool)
{
    PerformAll(&Handler::HandleChangeShapeItem, Handler::DrawerEventShapeItem{KORVEL_DRAWER_EVENT_ORIGIN, GetCurrentShape(), reason});
    PerformAll(&Handler::HandleChangeToSave, Handler::DrawerEventChangeToSave{KORVEL_DRAWER_EVENT_ORIGIN});
    PerformAll(&Handler::HandleToolIdChange, Handler::DrawerEventToolIdChange{KORVEL_DRAWER_EVENT_ORIGIN, tool});
}

void ShapeUndoItem::UndoImpl()
{
    if (!IsUndoEnabledImpl())
        return;
    const IToolsId::Value tool = GetCurrentShape()->GetCurrentToolID();
    SetCurrentIndex(GetCurrentIndexImpl() - 1);
    RaiseMoved(Handler::FRAME_REASON_UNDO, tool);
}

void ShapeUndoItem::RedoImpl()
{
    if (!IsRedoEnabledImpl())
        return;
    SetCurrentIndex(GetCurrentIndexImpl() == NO_INDEX ? 0 : GetCurrentIndexImpl() + 1);
    RaiseMoved(Handler::FRAME_REASON_REDO, GetCurrentShape()->GetCurrentToolID());
}

bool ShapeUndoItem::IsVisible() const
{
    return GetCurrentShape()->IsVisible();
}

const ShapeInfo& ShapeUndoItem::GetCurrentShape() const
{
    return Get(NO_INDEX).GetInfo();
}

void ShapeUndoItem::MultiUndo()
{
    UndoImpl();
}

void ShapeUndoItem::MultiRedo()
{
    RedoImpl();
}

void ShapeUndoItem::Truncate()
{
    TruncateImpl();
}

Index ShapeUndoItem::GetLastActiveFrameIndex() const
{
    return GetLastActiveFrameIndexImpl();
}

bool ShapeUndoItem::IsSaved() const
{
    return GetCurrentShape()->IsSaved();
}

void ShapeUndoItem::SetSaved(bool saved)
{
    ShapeInfo copy = CopyShapeState(GetCurrentShape());
    copy->InfoTypeBase::SetSaved(saved);
    Get(NO_INDEX).SetInfo(copy);
}
}
