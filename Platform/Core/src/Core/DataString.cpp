// Memory implementations of IDataInput and IDataOutput.

#include <Korvel/Core/DataInputString.h>
#include <Korvel/Core/DataOutputString.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "SeekTarget.h"

namespace Korvel::Core
{
namespace
{

class DataOutputStringImpl final : public Korvel::RefCounted<DataOutputString>
{
public:
    explicit DataOutputStringImpl(std::string* target) : m_text(target != nullptr ? target : &m_ownText)
    {
        m_text->clear();
    }

    ioPath GetPath() const override { return ioPath(); }

    std::size_t Write(const void* data, std::size_t size) override
    {
        if (m_closed)
        {
            BOOST_THROW_EXCEPTION(AddStack(IOException("Write after Close of a string output")));
        }
        const auto position = static_cast<std::size_t>(m_position);
        if (position > m_text->size())
        {
            m_text->resize(position, '\0');
        }
        const std::size_t overlap = std::min(size, m_text->size() - position);
        m_text->replace(position, overlap, static_cast<const char*>(data), size);
        m_position += static_cast<std::int64_t>(size);
        return size;
    }

    std::int64_t Seek(std::int64_t offset, int whence) override
    {
        m_position = SeekTarget(offset, whence, m_position, static_cast<std::int64_t>(m_text->size()), ioPath());
        return m_position;
    }

    std::int64_t GetPosition() const override { return m_position; }
    void Flush() override {}
    void Close() override { m_closed = true; }
    const std::string& GetString() const override { return *m_text; }

private:
    std::string m_ownText;
    std::string* m_text;
    std::int64_t m_position = 0;
    bool m_closed = false;
};

class DataInputStringImpl final : public Korvel::RefCounted<DataInputString>
{
public:
    explicit DataInputStringImpl(std::string text) : m_text(std::move(text)) {}

    ioPath GetPath() const override { return ioPath(); }

    std::size_t Read(void* buffer, std::size_t size) override
    {
        const auto position = static_cast<std::size_t>(m_position);
        if (position >= m_text.size() || size == 0)
        {
            return 0;
        }
        const std::size_t count = std::min(size, m_text.size() - position);
        std::memcpy(buffer, m_text.data() + position, count);
        m_position += static_cast<std::int64_t>(count);
        return count;
    }

    std::int64_t Seek(std::int64_t offset, int whence) override
    {
        m_position = SeekTarget(offset, whence, m_position, GetSize(), ioPath());
        return m_position;
    }

    std::int64_t GetPosition() const override { return m_position; }
    std::int64_t GetSize() const override { return static_cast<std::int64_t>(m_text.size()); }
    const std::string& GetString() const override { return m_text; }

private:
    std::string m_text;
    std::int64_t m_position = 0;
};

} // namespace

DataOutputString::Ptr DataOutputString::Create()
{
    return Ptr(new DataOutputStringImpl(nullptr));
}

DataOutputString::Ptr DataOutputString::Create(std::string* target)
{
    return Ptr(new DataOutputStringImpl(target));
}

DataInputString::Ptr DataInputString::Create(std::string text)
{
    return Ptr(new DataInputStringImpl(std::move(text)));
}

DataInputString::Ptr DataInputString::Create(const std::string* text)
{
    return Ptr(new DataInputStringImpl(text != nullptr ? *text : std::string()));
}

} // namespace Korvel::Core
