#pragma once

// Objects of the imaging libraries write and read their state by string key through these
// interfaces. The one implementation stores everything in a Core::Property tree (see
// SerializerProperty.h for the exact shape).

#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>
#include <boost/rational.hpp>

#include <cstdint>
#include <string>

namespace Korvel::PhotoUtil
{
class ISerializer;
class ISerializerCollection;

// Anything that can be written into a serializer and read back.
class ISerializableBase
{
public:
    virtual const std::string& GetClassId() const = 0;
    virtual void Serialize(const boost::intrusive_ptr<ISerializer>& serializer) const = 0;
    virtual void Deserialize(const boost::intrusive_ptr<const ISerializer>& serializer) = 0;
    virtual ~ISerializableBase() = default;
};

// The usual base of serialisable classes: without an override the class identifier is empty.
class ISerializable : public virtual ISerializableBase
{
public:
    const std::string& GetClassId() const override;
};

class ISerializerBase : public virtual IRefCountable
{
public:
    virtual void Set(const std::string& key, const std::string& value) = 0;
    virtual void Set(const std::string& key, long long value) = 0;
    virtual void Set(const std::string& key, bool value) = 0;
    virtual void Set(const std::string& key, double value) = 0;
    virtual void Set(const std::string& key, const boost::rational<long long>& value) = 0;
    virtual void Set(const std::string& key, const ISerializableBase& object) = 0;

    // Text and narrower integers: without these a string literal would pick the bool overload
    // and a plain int would be ambiguous.
    void Set(const std::string& key, const char* value) { Set(key, std::string(value)); }
    void Set(const std::string& key, int value) { Set(key, static_cast<long long>(value)); }
    void Set(const std::string& key, long value) { Set(key, static_cast<long long>(value)); }
    void Set(const std::string& key, unsigned int value) { Set(key, static_cast<long long>(value)); }
    void Set(const std::string& key, unsigned long value) { Set(key, static_cast<long long>(value)); }
};

class ISerializer : public virtual ISerializerBase
{
public:
    using ISerializerBase::Set;

    virtual const std::string& GetClassId() const = 0;
    virtual bool Exists(const std::string& key) const = 0;

    virtual std::string Get(const std::string& key, std::string defaultValue) const = 0;
    virtual long long Get(const std::string& key, long long defaultValue) const = 0;
    virtual bool Get(const std::string& key, bool defaultValue) const = 0;
    virtual double Get(const std::string& key, double defaultValue) const = 0;
    virtual boost::rational<long long> Get(const std::string& key, boost::rational<long long> defaultValue) const = 0;
    // False when key is absent (the object is untouched); otherwise the object reads itself.
    virtual bool Get(const std::string& key, ISerializableBase& object) const = 0;

    std::string Get(const std::string& key, const char* defaultValue) const { return Get(key, std::string(defaultValue)); }
    long long Get(const std::string& key, int defaultValue) const { return Get(key, static_cast<long long>(defaultValue)); }

    // An int64 or a double child as a double; another type throws WrongTypeIsRequested.
    virtual double GetAsDouble(const std::string& key, double defaultValue) const = 0;

    virtual boost::intrusive_ptr<ISerializer> AddItem(const std::string& key) = 0;
    virtual boost::intrusive_ptr<const ISerializer> GetItem(const std::string& key) const = 0;
    virtual boost::intrusive_ptr<ISerializer> GetItem(const std::string& key) = 0;

    virtual boost::intrusive_ptr<ISerializerCollection> SetCollection(const std::string& key) = 0;
    virtual boost::intrusive_ptr<const ISerializerCollection> GetCollection(const std::string& key) const = 0;
    virtual boost::intrusive_ptr<ISerializerCollection> GetCollection(const std::string& key) = 0;
};

class ISerializerCollection : public virtual ISerializerBase
{
public:
    using ISerializerBase::Set;

    virtual std::uint64_t Count() const = 0;
    virtual boost::intrusive_ptr<const ISerializer> operator[](std::uint64_t index) const = 0;
    virtual boost::intrusive_ptr<ISerializer> operator[](std::uint64_t index) = 0;
    virtual boost::intrusive_ptr<ISerializer> AddItem() = 0;
};

} // namespace Korvel::PhotoUtil
