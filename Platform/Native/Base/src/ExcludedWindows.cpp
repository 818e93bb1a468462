#include "Native/CaptureExclusion.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace Native
{
namespace
{
const char* const kTrackerName = "Native_ExcludedWindowTracker";

// Keeps the record of one widget's native window: Qt gives a window a new id when it recreates
// it (a change of window flags), and the old id must not stay excluded.
class ExcludedWindowTracker : public QObject
{
public:
    explicit ExcludedWindowTracker(QWidget* widget) : QObject(widget), m_widget(widget)
    {
        setObjectName(QString::fromLatin1(kTrackerName));
        widget->installEventFilter(this);
        Follow();
    }

    ~ExcludedWindowTracker() override { Forget(); }

    void Forget()
    {
        if (m_id)
            ExcludedWindows::Instance().SetExcluded(m_id, false);
        m_id = 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show))
            Follow();
        return false;
    }

private:
    void Follow()
    {
        const auto id = m_widget && m_widget->internalWinId() ? static_cast<std::uint32_t>(m_widget->internalWinId()) : 0u;
        if (id == m_id)
            return;
        Forget();
        m_id = id;
        if (m_id)
            ExcludedWindows::Instance().SetExcluded(m_id, true);
    }

    QPointer<QWidget> m_widget;
    std::uint32_t m_id = 0;
};
}

ExcludedWindows& ExcludedWindows::Instance()
{
    static ExcludedWindows windows;
    return windows;
}

void ExcludedWindows::SetExcluded(QWidget* widget, bool excluded)
{
    if (!widget)
        return;
    QWidget* window = widget->window();
    auto* tracker = window->findChild<ExcludedWindowTracker*>(QString::fromLatin1(kTrackerName), Qt::FindDirectChildrenOnly);
    if (excluded && !tracker)
        new ExcludedWindowTracker(window);
    else if (!excluded && tracker)
        delete tracker;
}

void ExcludedWindows::SetExcluded(std::uint32_t windowId, bool excluded)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (excluded)
        m_ids.insert(windowId);
    else
        m_ids.erase(windowId);
}

std::set<std::uint32_t> ExcludedWindows::Ids() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ids;
}

bool ExcludedWindows::Contains(std::uint32_t windowId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ids.count(windowId) != 0;
}
}
