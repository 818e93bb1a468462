#pragma once

// Serializers over a Core::Property tree. Neither owns any part of the tree: the tree must
// outlive every serializer opened on it. A serializer whose node was removed from the tree (a
// value or another object written over the key it was opened on) throws Core::PropertyException
// on every further use.
//
// Shape of the data ("name" and "data" are reserved at object level):
//   Set(K, value)         child K holding the value (integers widened to 64 bits)
//   Set(K, object)        child K with "name" = the object's class identifier and "data" = what
//                         the object's Serialize writes
//   AddItem(K)            child K with "name" = "" and "data" = an empty node
//   SetCollection(K)      child K whose anonymous children are the elements, in order
//   collection Set(K, v)  a new element holding the single child K = v (or K = object)
//   collection AddItem()  a new empty element
//
// Opening a node: the class identifier is the "name" child when there is one, else the node's
// own name; reads and writes go into the "data" child when there is one, else into the node.

#include <Korvel/PhotoUtil/ISerializer.h>

#include <Korvel/Core/Property.h>

namespace Korvel::PhotoUtil
{

// A pointer to a tree node that throws Core::PropertyException once the node has been destroyed.
class WatchedNode
{
public:
    explicit WatchedNode(Core::Property& node);
    Core::Property& Get() const { return **this; }
    Core::Property& operator*() const;
    Core::Property* operator->() const { return &**this; }

private:
    Core::Property* m_node;
    std::weak_ptr<const void> m_lifetime;
};

class SerializerProperty final : public RefCounted<ISerializer>
{
public:
    explicit SerializerProperty(Core::Property& node);

    static boost::intrusive_ptr<ISerializer> Create(Core::Property& node);

    using ISerializer::Get;
    using ISerializer::Set;

    void Set(const std::string& key, const std::string& value) override;
    void Set(const std::string& key, long long value) override;
    void Set(const std::string& key, bool value) override;
    void Set(const std::string& key, double value) override;
    void Set(const std::string& key, const boost::rational<long long>& value) override;
    void Set(const std::string& key, const ISerializableBase& object) override;

    const std::string& GetClassId() const override;
    bool Exists(const std::string& key) const override;

    std::string Get(const std::string& key, std::string defaultValue) const override;
    long long Get(const std::string& key, long long defaultValue) const override;
    bool Get(const std::string& key, bool defaultValue) const override;
    double Get(const std::string& key, double defaultValue) const override;
    boost::rational<long long> Get(const std::string& key, boost::rational<long long> defaultValue) const override;
    bool Get(const std::string& key, ISerializableBase& object) const override;

    double GetAsDouble(const std::string& key, double defaultValue) const override;

    boost::intrusive_ptr<ISerializer> AddItem(const std::string& key) override;
    boost::intrusive_ptr<const ISerializer> GetItem(const std::string& key) const override;
    boost::intrusive_ptr<ISerializer> GetItem(const std::string& key) override;

    boost::intrusive_ptr<ISerializerCollection> SetCollection(const std::string& key) override;
    boost::intrusive_ptr<const ISerializerCollection> GetCollection(const std::string& key) const override;
    boost::intrusive_ptr<ISerializerCollection> GetCollection(const std::string& key) override;

private:
    template <class T>
    T GetTyped(const std::string& key, T defaultValue) const;
    template <class T>
    void SetTyped(const std::string& key, T&& value);
    // Child K holding "name" = classId and "data"; a serializer opened on it.
    boost::intrusive_ptr<ISerializer> AddObjectNode(const std::string& key, const std::string& classId);

    std::string m_classId;
    WatchedNode m_workNode;
};

class SerializerCollectionProperty final : public RefCounted<ISerializerCollection>
{
public:
    explicit SerializerCollectionProperty(Core::Property& node);

    using ISerializerCollection::Set;

    void Set(const std::string& key, const std::string& value) override;
    void Set(const std::string& key, long long value) override;
    void Set(const std::string& key, bool value) override;
    void Set(const std::string& key, double value) override;
    void Set(const std::string& key, const boost::rational<long long>& value) override;
    void Set(const std::string& key, const ISerializableBase& object) override;

    std::uint64_t Count() const override;
    boost::intrusive_ptr<const ISerializer> operator[](std::uint64_t index) const override;
    boost::intrusive_ptr<ISerializer> operator[](std::uint64_t index) override;
    boost::intrusive_ptr<ISerializer> AddItem() override;

private:
    template <class T>
    void AppendValue(const std::string& key, T&& value);

    WatchedNode m_node;
};

} // namespace Korvel::PhotoUtil
