#pragma once

// A linear history of states: each holds a value of State, an optional Mask object and the
// index of its frame in the frame store. The current index points at the state in effect; the
// first state is the base and is never undone. Classes built on it provide the participant side
// that the undo manager drives.

#include <Korvel/PhotoCore/FrameStorage.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeInfoBase.h>

#include <Korvel/Exception.h>
#include <Korvel/Index.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
namespace SerializeNames::UndoStack
{
inline const std::string INFO = "Info";
inline const std::string FRAME_INDEX = "FrameIndex";
inline const std::string INDEX = "Index";
inline const std::string ITEMS = "Items";
}

template <class State, class Mask>
class TUndoImpl : public virtual PhotoUtil::ISerializable
{
public:
    using MaskPtr = std::shared_ptr<Mask>;

    class UndoItem : public virtual PhotoUtil::ISerializable
    {
    public:
        UndoItem(const State& info, Index frameIndex, const MaskPtr& mask)
            : m_info(info), m_mask(mask), m_frameIndex(frameIndex)
        {
        }
        UndoItem(const UndoItem&) = default;
        UndoItem& operator=(const UndoItem&) = default;

        const State& GetInfo() const { return m_info; }
        void SetInfo(const State& info) { m_info = info; }
        const MaskPtr& GetMask() const { return m_mask; }
        void SetMask(const MaskPtr& mask) { m_mask = mask; }
        Index GetFrameIndex() const { return m_frameIndex; }
        void SetFrameIndex(Index frameIndex) { m_frameIndex = frameIndex; }

        void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override
        {
            serializer->Set(SerializeNames::UndoStack::INFO, m_info);
            serializer->Set(SerializeNames::UndoStack::FRAME_INDEX, static_cast<long long>(m_frameIndex));
        }
        void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override
        {
            serializer->Get(SerializeNames::UndoStack::INFO, m_info);
            m_frameIndex = static_cast<Index>(
                serializer->Get(SerializeNames::UndoStack::FRAME_INDEX, static_cast<long long>(NO_INDEX)));
        }

    private:
        State m_info;
        MaskPtr m_mask;
        Index m_frameIndex = NO_INDEX;
    };

    explicit TUndoImpl(FrameStorage* frameStorage) : m_frameStorage(frameStorage) {}
    ~TUndoImpl() override = default;

    // Adds a state after the current one; the redo tail goes.
    virtual bool Push(const State& info)
    {
        CutAfterCurrent();
        m_items.emplace_back(info, NO_INDEX, MaskPtr());
        m_currentIndex = static_cast<Index>(m_items.size() - 1);
        return true;
    }
    // False for an empty history too.
    virtual bool IsUndoEnabledImpl() const { return m_currentIndex != NO_INDEX && m_currentIndex != 0; }
    virtual bool IsRedoEnabledImpl() const
    {
        return !m_items.empty() && (m_currentIndex == NO_INDEX || m_currentIndex + 1 < m_items.size());
    }
    // One state back / forward; nothing where that is not possible.
    virtual void UndoImpl()
    {
        if (IsUndoEnabledImpl())
            --m_currentIndex;
    }
    virtual void RedoImpl()
    {
        if (IsRedoEnabledImpl())
            ++m_currentIndex;
    }
    virtual bool ResetImpl(const ResetSettings&) { return false; }
    virtual Index GetCurrentIndexImpl() const { return m_currentIndex; }
    virtual Index GetItemCount() const { return static_cast<Index>(m_items.size()); }
    virtual void TruncateImpl() { CutAfterCurrent(); }
    // The highest frame index of the states up to the current one, or NO_INDEX.
    virtual Index GetLastActiveFrameIndexImpl() const
    {
        Index last = NO_INDEX;
        if (m_currentIndex == NO_INDEX)
            return last;
        for (Index index = 0; index <= m_currentIndex && index < m_items.size(); ++index)
            last = MaxIndex(last, m_items[index].GetFrameIndex());
        return last;
    }
    virtual void SerializeMask(const UndoItem&, const boost::intrusive_ptr<PhotoUtil::ISerializer>&) const {}
    virtual void DeserializeMask(UndoItem&, const boost::intrusive_ptr<const PhotoUtil::ISerializer>&) {}
    virtual bool StayInMemory(Index index) const { return index == m_currentIndex; }

    // The state at the index; NO_INDEX means the current one. std::out_of_range for a state
    // that does not exist.
    const UndoItem& Get(Index index) const { return m_items.at(Resolve(index)); }
    UndoItem& Get(Index index) { return m_items.at(Resolve(index)); }

    static std::uint64_t GetFrameSize(const boost::intrusive_ptr<const Proc::IDataVideo>& frame)
    {
        return frame ? frame->GetPlane(0).GetSize() : 0;
    }

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override
    {
        serializer->Set(SerializeNames::UndoStack::INDEX, static_cast<long long>(m_currentIndex));
        auto items = serializer->SetCollection(SerializeNames::UndoStack::ITEMS);
        for (const UndoItem& item : m_items)
        {
            const auto element = items->AddItem();
            item.Serialize(element);
            SerializeMask(item, element);
        }
    }

    // Replaces the states by the stored ones. A stored index outside them throws
    // PhotoCoreException and leaves the history unchanged.
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override
    {
        if (!serializer || !serializer->Exists(SerializeNames::UndoStack::INDEX))
            return;
        const auto stored = serializer->GetCollection(SerializeNames::UndoStack::ITEMS);
        if (!stored)
            return;
        std::vector<UndoItem> items;
        for (std::uint64_t position = 0; position < stored->Count(); ++position)
        {
            const auto element = (*stored)[position];
            UndoItem item(State(), NO_INDEX, MaskPtr());
            item.Deserialize(element);
            DeserializeMask(item, element);
            items.push_back(std::move(item));
        }
        const auto index = static_cast<Index>(
            serializer->Get(SerializeNames::UndoStack::INDEX, static_cast<long long>(NO_INDEX)));
        if (items.empty() ? index != NO_INDEX : index >= items.size())
            boost::throw_exception(AddStack(PhotoCoreException("Stored undo index " + std::to_string(index)
                                                               + " lies outside the " + std::to_string(items.size())
                                                               + " states")),
                                   BOOST_CURRENT_LOCATION);
        m_items = std::move(items);
        m_currentIndex = index;
    }

protected:
    FrameStorage* GetFrameStorage() const { return m_frameStorage; }
    // For histories that keep their states by rules of their own.
    std::vector<UndoItem>& GetItems() { return m_items; }
    const std::vector<UndoItem>& GetItems() const { return m_items; }
    void SetCurrentIndex(Index index) { m_currentIndex = index; }

private:
    void CutAfterCurrent()
    {
        const std::size_t keep = m_currentIndex == NO_INDEX ? 0 : std::min<std::size_t>(m_currentIndex + 1, m_items.size());
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(keep), m_items.end());
    }

    std::size_t Resolve(Index index) const
    {
        const Index resolved = index == NO_INDEX ? m_currentIndex : index;
        if (resolved == NO_INDEX || resolved >= m_items.size())
            throw std::out_of_range("Undo state " + std::to_string(index) + " of " + std::to_string(m_items.size()));
        return resolved;
    }

    std::vector<UndoItem> m_items;
    Index m_currentIndex = NO_INDEX;
    FrameStorage* m_frameStorage;
};

// The layers that the histories build on.
template <class State, class Mask>
class TUndoImplTop : public TUndoImpl<State, Mask>
{
public:
    using TUndoImpl<State, Mask>::TUndoImpl;
    ~TUndoImplTop() override = default;
};

template <class State, class Mask>
class TUndoImplBottom : public TUndoImpl<State, Mask>
{
public:
    using TUndoImpl<State, Mask>::TUndoImpl;
    ~TUndoImplBottom() override = default;
};
}
