/*
 * Stores and reads typed values in a property tree through the serializer interfaces. An object is
 * written as a node with its class identifier under "name" and its values under "data", and a
 * serializer opened on such a node works directly on the "data" part. A collection is a node whose
 * entries are appended one by one, each opened as a serializer of its own. Serializers do not own
 * the tree; they hold watched references that throw once the node is gone.
 */
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Exceptions.h>
#include <Korvel/Exception.h>

namespace Korvel::PhotoUtil
{
namespace
{
const std::string NAME_KEY = "name";
const std::string DATA_KEY = "data";
}

// Keeps a plain pointer together with a token that expires with the node, so the reference can
// notice the node's removal without keeping it alive.
WatchedNode::WatchedNode(Core::Property& node) : m_node(&node), m_lifetime(node.Lifetime())
{
}

Core::Property& WatchedNode::operator*() const
{
    // Checked at each dereference, because the tree can change between two calls on the same
    // serializer.
    if (m_lifetime.expired())
    {
        boost::throw_exception(
            AddStack(Core::PropertyException("The node of this serializer was removed from its tree")),
            BOOST_CURRENT_LOCATION);
    }
    return *m_node;
}

const std::string& ISerializable::GetClassId() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::string empty;
    return empty;
}

// The two children are checked independently. For {name: "jpegFormatSettings", data: {quality: 5}}
// the identifier is "jpegFormatSettings" and reads start below "data". A bare node {quality: 5}
// gives its own node name as the identifier and is read directly. A bare node must not use "data"
// as an ordinary key, as it would be taken for the wrapper.
SerializerProperty::SerializerProperty(Core::Property& node)
    : m_classId(node.ChildExists(NAME_KEY) ? node[NAME_KEY].GetString() : node.GetName())
    , m_workNode(node.ChildExists(DATA_KEY) ? node[DATA_KEY] : node)
{
}

boost::intrusive_ptr<ISerializer> SerializerProperty::Create(Core::Property& node)
{
    return boost::intrusive_ptr<ISerializer>(new SerializerProperty(node));
}

template <class T>
void SerializerProperty::SetTyped(const std::string& key, T&& value)
{
    m_workNode->SetChildT(key, std::forward<T>(value));
}

void SerializerProperty::Set(const std::string& key, const std::string& value) { SetTyped(key, value); }
// long long and std::int64_t can be different types of the same size, so the cast settles which
// one the tree receives.
void SerializerProperty::Set(const std::string& key, long long value) { SetTyped(key, static_cast<std::int64_t>(value)); }
void SerializerProperty::Set(const std::string& key, bool value) { SetTyped(key, value); }
void SerializerProperty::Set(const std::string& key, double value) { SetTyped(key, value); }
void SerializerProperty::Set(const std::string& key, const boost::rational<long long>& value) { SetTyped(key, value); }

boost::intrusive_ptr<ISerializer> SerializerProperty::AddObjectNode(const std::string& key, const std::string& classId)
{
    Core::Property& objectNode = m_workNode->SetChild(key);
    // A new object replaces whatever the key held before, keys of an earlier object included;
    // a plain value stays, and the write below fails on it.
    if (!objectNode.IsValue())
        objectNode.Clear();
    objectNode.SetChildT(NAME_KEY, classId);
    // Must exist before Create runs. Without it the new serializer would work on the object node
    // itself, and a value with the key "name" would overwrite the class identifier.
    objectNode.SetChild(DATA_KEY);
    return Create(objectNode);
}

void SerializerProperty::Set(const std::string& key, const ISerializableBase& object)
{
    // The identifier is written first, then the object fills the "data" node through the
    // serializer it is handed.
    object.Serialize(AddObjectNode(key, object.GetClassId()));
}

const std::string& SerializerProperty::GetClassId() const
{
    return m_classId;
}

bool SerializerProperty::Exists(const std::string& key) const
{
    return m_workNode->ChildExists(key);
}

template <class T>
T SerializerProperty::GetTyped(const std::string& key, T defaultValue) const
{
    // The default covers a missing key and nothing else; a present value of another type is passed
    // on to Core::GetValue.
    if (!m_workNode->ChildExists(key))
        return defaultValue;
    return Core::GetValue<T>(m_workNode.Get()[key]);
}

std::string SerializerProperty::Get(const std::string& key, std::string defaultValue) const
{
    return GetTyped(key, std::move(defaultValue));
}
long long SerializerProperty::Get(const std::string& key, long long defaultValue) const { return GetTyped(key, defaultValue); }
bool SerializerProperty::Get(const std::string& key, bool defaultValue) const { return GetTyped(key, defaultValue); }
double SerializerProperty::Get(const std::string& key, double defaultValue) const { return GetTyped(key, defaultValue); }
boost::rational<long long> SerializerProperty::Get(const std::string& key, boost::rational<long long> defaultValue) const
{
    return GetTyped(key, defaultValue);
}

// Returns false and leaves the object untouched when the key is missing, so defaults set
// beforehand survive.
bool SerializerProperty::Get(const std::string& key, ISerializableBase& object) const
{
    const boost::intrusive_ptr<const ISerializer> item = GetItem(key);
    if (!item)
        return false;
    object.Deserialize(item);
    return true;
}

// Accepts integers too, so a stored 5 is returned as 5.0; integers beyond 2^53 may be rounded. A
// missing key gives the default, and any other type throws with the key, the found type and the
// requested type attached.
double SerializerProperty::GetAsDouble(const std::string& key, double defaultValue) const
{
    if (!m_workNode->ChildExists(key))
        return defaultValue;
    const Core::Property& child = m_workNode.Get()[key];
    switch (child.GetType())
    {
    case Core::Property::Type::Int64:
        return static_cast<double>(child.GetInt64());
    case Core::Property::Type::Double:
        return child.GetDouble();
    default:
        boost::throw_exception(
            AddStack(Core::WrongTypeIsRequested("Value is neither an integer nor a double")
                     << Core::TagPropertyName(key) << Core::TagPropertyType(Core::Property::GetTypeName(child.GetType()))
                     << Core::TagRequestedType("double")),
            boost::source_location(__FILE__, __LINE__,
                                   "virtual double Korvel::PhotoUtil::SerializerProperty::GetAsDouble(const std::string &, double) const"));
    }
}

boost::intrusive_ptr<ISerializer> SerializerProperty::AddItem(const std::string& key)
{
    // Writes an empty identifier, so the item reports an empty class and not the name of its node.
    return AddObjectNode(key, std::string());
}

boost::intrusive_ptr<const ISerializer> SerializerProperty::GetItem(const std::string& key) const
{
    // The cast selects the non-const overload; without it this method would call itself forever.
    // That overload does not change the tree, and the result becomes a pointer to const on return.
    return const_cast<SerializerProperty*>(this)->GetItem(key);
}

boost::intrusive_ptr<ISerializer> SerializerProperty::GetItem(const std::string& key)
{
    // A missing key gives null, so callers must test the result before using it.
    if (!m_workNode->ChildExists(key))
        return nullptr;
    return Create(m_workNode.Get()[key]);
}

boost::intrusive_ptr<ISerializerCollection> SerializerProperty::SetCollection(const std::string& key)
{
    // Nothing is cleared here, unlike in AddObjectNode.
    return boost::intrusive_ptr<ISerializerCollection>(new SerializerCollectionProperty(m_workNode->SetChild(key)));
}

boost::intrusive_ptr<const ISerializerCollection> SerializerProperty::GetCollection(const std::string& key) const
{
    return const_cast<SerializerProperty*>(this)->GetCollection(key);
}

boost::intrusive_ptr<ISerializerCollection> SerializerProperty::GetCollection(const std::string& key)
{
    if (!m_workNode->ChildExists(key))
        return nullptr;
    return boost::intrusive_ptr<ISerializerCollection>(new SerializerCollectionProperty(m_workNode.Get()[key]));
}

SerializerCollectionProperty::SerializerCollectionProperty(Core::Property& node) : m_node(node)
{
}

template <class T>
void SerializerCollectionProperty::AppendValue(const std::string& key, T&& value)
{
    // Every call appends a new entry with a single child, so repeating a key does not overwrite.
    // Setting "q" to 1 and then to 2 gives two entries, {q: 1} and {q: 2}, read back through index
    // 0 and 1.
    m_node->Add(Core::Property()).SetChildT(key, std::forward<T>(value));
}

void SerializerCollectionProperty::Set(const std::string& key, const std::string& value) { AppendValue(key, value); }
void SerializerCollectionProperty::Set(const std::string& key, long long value)
{
    AppendValue(key, static_cast<std::int64_t>(value));
}
void SerializerCollectionProperty::Set(const std::string& key, bool value) { AppendValue(key, value); }
void SerializerCollectionProperty::Set(const std::string& key, double value) { AppendValue(key, value); }
void SerializerCollectionProperty::Set(const std::string& key, const boost::rational<long long>& value)
{
    AppendValue(key, value);
}

void SerializerCollectionProperty::Set(const std::string& key, const ISerializableBase& object)
{
    // The object ends up one level deeper than a plain value: entry, then key, then its "name" and
    // "data".
    AddItem()->Set(key, object);
}

std::uint64_t SerializerCollectionProperty::Count() const
{
    return m_node->Count();
}

boost::intrusive_ptr<const ISerializer> SerializerCollectionProperty::operator[](std::uint64_t index) const
{
    return (*const_cast<SerializerCollectionProperty*>(this))[index];
}

boost::intrusive_ptr<ISerializer> SerializerCollectionProperty::operator[](std::uint64_t index)
{
    // The index is not checked here and should be below Count().
    return SerializerProperty::Create(m_node.Get()[static_cast<std::size_t>(index)]);
}

boost::intrusive_ptr<ISerializer> SerializerCollectionProperty::AddItem()
{
    // The entry starts bare, without "name" and "data", so values set through the returned
    // serializer go directly into it.
    return SerializerProperty::Create(m_node->Add(Core::Property()));
}

} // namespace Korvel::PhotoUtil
