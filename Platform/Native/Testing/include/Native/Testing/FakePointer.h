#pragma once

#include "Native/Cursor.h"

#include <mutex>

namespace Native::Testing
{
class FakePointer : public IPointer
{
public:
    void SetPosition(std::optional<QPoint> position)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_position = position;
    }

    std::optional<QPoint> Position() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_reads;
        return m_position;
    }

    int Reads() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reads;
    }

private:
    mutable std::mutex m_mutex;
    std::optional<QPoint> m_position = QPoint(0, 0);
    int m_reads = 0;
};

class FakeCursorSource : public ICursorSource
{
public:
    void SetCursor(std::optional<CursorImage> cursor)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cursor = std::move(cursor);
    }

    std::optional<CursorImage> Current() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_cursor;
    }

private:
    std::mutex m_mutex;
    std::optional<CursorImage> m_cursor;
};
}
