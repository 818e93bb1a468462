#include <Korvel/PhotoCore/ShapeUndo.h>

#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <glog/logging.h>

#include <set>
#include <stdexcept>

namespace Korvel::PhotoCore
{
namespace SerializeNames::ShapeUndo
{
const std::string SHAPE_ITEMS = "Items";
const std::string SHAPE_ITEM_NAME = "Name";
const std::string SHAPE_ITEM_DATA = "Data";
}

namespace
{
namespace ShapeKeys = SerializeNames::ShapeUndo;
using Handler = IDrawerEventHandler;

ShapeInfo CopyStoredShape(const ShapeInfo& shape)
{
    return ShapeInfo(shape.GetImpl());
}

[[noreturn]] void ThrowBadShapeDocument(const std::string& description)
{
    boost::throw_exception(AddStack(PhotoCoreException(description)), BOOST_CURRENT_LOCATION);
}
}

ShapeUndo::ShapeUndo(FrameStorage* frameStorage, IUndoManager::Ptr undoManager)
    : m_frameStorage(frameStorage), m_undoManager(std::move(undoManager))
{
}

ShapeUndo::~ShapeUndo()
{
    for (const auto& item : m_items)
        item->UnregisterEventHandler(this);
}

ShapeUndoItem& ShapeUndo::ItemAt(Index item) const
{
    if (item >= m_items.size())
        throw std::out_of_range("Shape item " + std::to_string(item) + " of " + std::to_string(m_items.size()));
    return *m_items[item];
}

bool ShapeUndo::IsOfKind(const ShapeInfo& shape, ShapeType mask)
{
    return mask == SHAPE_TYPE_ALL || (shape->GetShapeType() & mask) != 0;
}

template <class Body>
void ShapeUndo::InTransaction(Body body)
{
    IUndoTransactionManager* transactions = m_undoManager->GetTransactionManager();
    transactions->TransactionStart();
    try
    {
        body();
    }
    catch (...)
    {
        transactions->TransactionCommit();
        throw;
    }
    transactions->TransactionCommit();
}

void ShapeUndo::RaiseStored(const ShapeInfo& shape)
{
    PerformAll(&Handler::HandleChangeShapeItem,
               Handler::DrawerEventShapeItem{KORVEL_DRAWER_EVENT_ORIGIN, shape, Handler::FRAME_REASON_SHAPE_STORED});
    PerformAll(&Handler::HandleChangeToSave, Handler::DrawerEventChangeToSave{KORVEL_DRAWER_EVENT_ORIGIN});
}

void ShapeUndo::SetShape(const ShapeInfo& shape, const FramePtr& frame)
{
    const std::int32_t index = shape->GetIndex();
    std::shared_ptr<ShapeUndoItem> item;
    Index frameIndex = NO_INDEX;
    if (index < 0)
    {
        ShapeInfo copy = CopyStoredShape(shape);
        copy->SetIndex(static_cast<std::int32_t>(m_items.size()));
        copy->SetZValue(GenerateNewZValue());
        m_undoManager->Truncate();
        if (frame)
            frameIndex = m_frameStorage->AddFrame(frame);
        item = std::make_shared<ShapeUndoItem>(m_frameStorage, copy);
        item->Get(0).SetFrameIndex(frameIndex);
        m_items.push_back(item);
        item->RegisterEventHandler(this);
    }
    else
    {
        ShapeUndoItem& existing = ItemAt(static_cast<Index>(index));
        item = m_items[static_cast<std::size_t>(index)];
        const Index remembered = existing.Get(NO_INDEX).GetFrameIndex();
        if (!frame && shape == existing.GetCurrentShape())
            return;
        m_undoManager->Truncate();
        if (frame)
            frameIndex = m_frameStorage->AddFrame(frame);
        ShapeInfo copy = CopyStoredShape(shape);
        copy->InfoTypeBase::SetSaved(false);
        item->Push(copy);
        item->Get(NO_INDEX).SetFrameIndex(remembered);
    }
    if (frame)
        item->Get(NO_INDEX).SetFrameIndex(frameIndex);
    m_undoManager->Add(item.get());
    RaiseStored(CopyStoredShape(item->GetCurrentShape()));
}

void ShapeUndo::SetShapes(const std::vector<ShapeInfo>& shapes)
{
    InTransaction([&] {
        for (const ShapeInfo& shape : shapes)
            SetShape(shape, nullptr);
    });
}

void ShapeUndo::OverwriteShape(const ShapeInfo& shape)
{
    const std::int32_t index = shape->GetIndex();
    if (index < 0)
        throw std::out_of_range("Shape item " + std::to_string(index) + " of " + std::to_string(m_items.size()));
    ShapeUndoItem& item = ItemAt(static_cast<Index>(index));
    if (shape == item.GetCurrentShape())
        return;
    ShapeInfo copy = CopyStoredShape(shape);
    copy->InfoTypeBase::SetSaved(false);
    item.Get(NO_INDEX).SetInfo(copy);
    RaiseStored(copy);
}

void ShapeUndo::RemoveShapeAll(ShapeType mask)
{
    if (GetShapeActiveItemCount(mask) == 0)
        return;
    InTransaction([&] { RemoveShapes(mask, false); });
}

void ShapeUndo::RemoveShapes(ShapeType mask, bool clearTool)
{
    for (std::size_t index = 0; index < m_items.size(); ++index)
    {
        const ShapeInfo& current = m_items[index]->GetCurrentShape();
        if (!current->IsVisible() || !IsOfKind(current, mask))
            continue;
        ShapeInfo copy = CopyStoredShape(current);
        copy->Remove(clearTool);
        SetShape(copy, nullptr);
    }
}

Index ShapeUndo::GetShapeItemCount(ShapeType mask) const
{
    if (mask == SHAPE_TYPE_ALL)
        return static_cast<Index>(m_items.size());
    Index count = 0;
    for (const auto& item : m_items)
        count += IsOfKind(item->GetCurrentShape(), mask) ? 1 : 0;
    return count;
}

Index ShapeUndo::GetShapeActiveItemCount(ShapeType mask) const
{
    Index count = 0;
    for (const auto& item : m_items)
        count += item->IsVisible() && IsOfKind(item->GetCurrentShape(), mask) ? 1 : 0;
    return count;
}

std::vector<ShapeInfo> ShapeUndo::GetShapeItems(ShapeType mask) const
{
    std::vector<ShapeInfo> shapes;
    for (const auto& item : m_items)
        if (IsOfKind(item->GetCurrentShape(), mask))
            shapes.push_back(item->GetCurrentShape());
    return shapes;
}

std::vector<ShapeInfo> ShapeUndo::GetShapeActiveItems(ShapeType mask) const
{
    std::vector<ShapeInfo> shapes;
    for (const auto& item : m_items)
        if (item->IsVisible() && IsOfKind(item->GetCurrentShape(), mask))
            shapes.push_back(item->GetCurrentShape());
    return shapes;
}

const ShapeInfo& ShapeUndo::GetShapeItemInfo(Index item, Index state) const
{
    return ItemAt(item).Get(state).GetInfo();
}

Conf::FrameInfo ShapeUndo::GetVideoInfo(Index item) const
{
    return m_frameStorage->GetFrameInfo(ItemAt(item).Get(NO_INDEX).GetFrameIndex());
}

IPhotoCoreShape::FramePtr ShapeUndo::GetShapeItemVideo(Index item, Index state) const
{
    return m_frameStorage->GetFrame(ItemAt(item).Get(state).GetFrameIndex());
}

Index ShapeUndo::GetShapeItemVideoIndex(Index item, Index state) const
{
    return ItemAt(item).Get(state).GetFrameIndex();
}

double ShapeUndo::GenerateNewZValue() const
{
    double highest = InfoTypeBase::ZValueMin - 1.0;
    for (const auto& item : m_items)
    {
        const ShapeInfo& shape = item->GetCurrentShape();
        if (shape->IsVisible() && shape->GetZValue() > highest)
            highest = shape->GetZValue();
    }
    if (highest < InfoTypeBase::ZValueMin)
        return (InfoTypeBase::ZValueMax - InfoTypeBase::ZValueMin) * 0.5;
    const double next = highest + 1.0;
    if (next <= InfoTypeBase::ZValueMax)
        return next;
    LOG(ERROR) << "ZValue for new ShapeInfo item is greater than maximum allowed! Shape items count is "
               << m_items.size() << ".";
    return InfoTypeBase::ZValueMax;
}

bool ShapeUndo::IsSaved() const
{
    for (const auto& item : m_items)
        if (!item->IsSaved())
            return false;
    return true;
}

void ShapeUndo::SetSaved(bool saved)
{
    for (const auto& item : m_items)
        if (item->IsSaved() != saved)
            item->SetSaved(saved);
}

std::vector<std::shared_ptr<ShapeUndoItem>> ShapeUndo::TakeItemsFrom(Index count)
{
    std::vector<std::shared_ptr<ShapeUndoItem>> taken;
    if (count >= m_items.size())
        return taken;
    taken.assign(m_items.begin() + count, m_items.end());
    m_items.resize(count);
    for (const auto& item : taken)
        item->UnregisterEventHandler(this);
    return taken;
}

void ShapeUndo::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    auto items = serializer->SetCollection(ShapeKeys::SHAPE_ITEMS);
    for (const auto& item : m_items)
    {
        const auto element = items->AddItem();
        element->Set(ShapeKeys::SHAPE_ITEM_NAME, item->GetMultiName());
        element->Set(ShapeKeys::SHAPE_ITEM_DATA, *item);
    }
}

void ShapeUndo::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    if (!serializer)
        return;
    const auto stored = serializer->GetCollection(ShapeKeys::SHAPE_ITEMS);
    if (!stored)
        return;
    // Everything is read and checked before the store changes.
    std::set<std::string> names;
    for (const auto& item : m_items)
        names.insert(item->GetMultiName());
    std::vector<std::shared_ptr<ShapeUndoItem>> read;
    for (std::uint64_t position = 0; position < stored->Count(); ++position)
    {
        const auto element = (*stored)[position];
        const std::string name = element->Get(ShapeKeys::SHAPE_ITEM_NAME, std::string());
        if (!names.insert(name).second)
            ThrowBadShapeDocument("Stored shape item name \"" + name + "\" is not unique");
        auto item = std::make_shared<ShapeUndoItem>(m_frameStorage, name);
        element->Get(ShapeKeys::SHAPE_ITEM_DATA, *item);
        if (item->GetItemCount() == 0 || item->GetCurrentIndexImpl() == NO_INDEX)
            ThrowBadShapeDocument("Stored shape item \"" + name + "\" has no current state");
        for (Index state = 0; state < item->GetItemCount(); ++state)
            if (!item->Get(state).GetInfo())
                ThrowBadShapeDocument("A state of the stored shape item \"" + name + "\" holds no shape");
        read.push_back(std::move(item));
    }
    for (auto& item : read)
    {
        m_items.push_back(item);
        item->RegisterEventHandler(this);
        m_undoManager->SetAvailableItem(item.get());
    }
}
}
