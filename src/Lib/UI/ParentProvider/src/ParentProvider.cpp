/*
 * Keeps a stack of widgets whose front decides what GetParent lends to dialogs: the widget itself
 * for a direct entry, the one shared FakeParent for an indirect entry. Both pushes start with
 * RemoveParent, so a widget has one entry at most and pushing it again moves it to the front. Each
 * change of the stack also sets the main window of SpontaneousDialog.
 */
#include "ParentProvider/ParentProvider.h"

#include "ParentProvider/FakeParent.h"

#include "Korvel/Util/SpontaneousDialog.h"

#include <QPointer>

#include <algorithm>
#include <list>

namespace Korvel::Rv::UI
{
namespace
{
struct WidgetDescriptor
{
    // Turns null when the widget is destroyed; the dead entry stays in the stack until the next
    // RemoveParent on it.
    QPointer<QWidget> widget;
    ParentProvider::Positioning positioning = ParentProvider::Positioning::WidgetCenter;
    ParentProvider::TaskbarIcon taskbarIcon = ParentProvider::TaskbarIcon::No;
    ParentProvider::StaysOnTop staysOnTop = ParentProvider::StaysOnTop::AsWidget;
    bool isDirect = true;
};
}

struct ParentProvider::Impl
{
    // The front is the top.
    std::list<WidgetDescriptor> stack;
    // Created on the first indirect push; let go of with FakeParent::DeleteWhenUnused().
    FakeParent* fakeParent = nullptr;

    void ReleaseFakeParent()
    {
        FakeParent* released = fakeParent;
        fakeParent = nullptr;
        if (released)
            released->DeleteWhenUnused();
    }
};

ParentProvider::ParentProvider()
    : m_impl(new Impl)
{
}

ParentProvider::~ParentProvider()
{
    m_impl->ReleaseFakeParent();
}

QWidget* ParentProvider::GetParent() const
{
    if (m_impl->stack.empty())
        return nullptr;
    const WidgetDescriptor& top = m_impl->stack.front();
    if (top.isDirect)
        return top.widget.data();
    // A dead target gives null even while the FakeParent still exists.
    return top.widget ? m_impl->fakeParent : nullptr;
}

void ParentProvider::PushParent(QWidget* widget)
{
    RemoveParent(widget);
    // RemoveParent may just have aimed the FakeParent at an indirect entry that this direct one is
    // about to cover.
    if (m_impl->fakeParent)
        m_impl->fakeParent->Reset();
    Korvel::Util::SpontaneousDialog::SetMainWindow(widget);
    WidgetDescriptor entry;
    entry.widget = widget;
    m_impl->stack.push_front(entry);
}

void ParentProvider::PushIndirectParent(QWidget* widget, Positioning positioning, TaskbarIcon taskbarIcon,
                                        StaysOnTop staysOnTop)
{
    RemoveParent(widget);
    // Checked after RemoveParent, which releases the FakeParent when it drops the last indirect
    // entry.
    if (!m_impl->fakeParent)
        m_impl->fakeParent = new FakeParent();
    m_impl->fakeParent->SetupForIndirectParent(widget, positioning, taskbarIcon, staysOnTop);
    Korvel::Util::SpontaneousDialog::SetMainWindow(m_impl->fakeParent);
    WidgetDescriptor entry;
    entry.widget = widget;
    entry.positioning = positioning;
    entry.taskbarIcon = taskbarIcon;
    entry.staysOnTop = staysOnTop;
    entry.isDirect = false;
    m_impl->stack.push_front(entry);
}

void ParentProvider::RemoveParent(QWidget* widget)
{
    auto& stack = m_impl->stack;
    if (stack.empty())
        return;
    if (m_impl->fakeParent)
        m_impl->fakeParent->Reset();
    // Dead entries go along with the wanted one, so RemoveParent(nullptr) just clears those out.
    stack.remove_if([widget](const WidgetDescriptor& entry) { return !entry.widget || entry.widget == widget; });

    // Looks at the whole stack: an indirect entry under a direct top still needs the FakeParent
    // later.
    const bool anyIndirect =
        std::any_of(stack.begin(), stack.end(), [](const WidgetDescriptor& entry) { return !entry.isDirect; });
    if (!anyIndirect)
        m_impl->ReleaseFakeParent();
    if (!stack.empty() && !stack.front().isDirect && m_impl->fakeParent)
    {
        const WidgetDescriptor& top = stack.front();
        m_impl->fakeParent->SetupForIndirectParent(top.widget.data(), top.positioning, top.taskbarIcon,
                                                   top.staysOnTop);
    }
    Korvel::Util::SpontaneousDialog::SetMainWindow(GetParent());
}

FakeParent* ParentProvider::GetFakeParent() const
{
    return m_impl->fakeParent;
}
}
