/*
 * Turns a tool button into a single-choice list. The actions of its menu are the only item store,
 * so an index is a position in the action list and -1 means no choice. Clicks and SetCurrentIndex
 * both end in ChangeCurrent, which sets the check marks and emits CurrentIndexChanged if the index
 * differs.
 */
#include "RvUiWidgets/ButtonWithPopUpList.h"

#include <QAction>
#include <QMenu>

namespace Korvel::Rv
{
ButtonWithPopUpList::ButtonWithPopUpList(QWidget* parent)
    : QToolButton(parent)
    , m_menu(new QMenu(this))
{
    m_menu->setObjectName(QStringLiteral("popupList"));
    setMenu(m_menu);
    setPopupMode(QToolButton::InstantPopup);
}

ButtonWithPopUpList::~ButtonWithPopUpList() = default;

void ButtonWithPopUpList::Clear()
{
    // actions() returns the list by value, so removing entries does not disturb the loop.
    // deleteLater keeps an action alive until control is back in the event loop.
    for (QAction* action : m_menu->actions())
    {
        m_menu->removeAction(action);
        action->deleteLater();
    }
    ChangeCurrent(-1);
}

void ButtonWithPopUpList::AddItem(const QString& text, const QVariant& data)
{
    QAction* action = m_menu->addAction(text);
    action->setData(data);
    action->setCheckable(true);
    // Choosing the current entry again keeps it current (and checked).
    connect(action, &QAction::triggered, this, [this, action] {
        // The index is looked up at the click, because removals shift the positions.
        const int index = m_menu->actions().indexOf(action);
        if (index == m_current)
            action->setChecked(true);
        SetCurrentIndex(index);
    });
}

void ButtonWithPopUpList::RemoveItem(int index)
{
    const QList<QAction*> actions = m_menu->actions();
    if (index < 0 || index >= actions.size())
        return;
    QAction* action = actions[index];
    m_menu->removeAction(action);
    action->deleteLater();
    // With 3 current, removing item 1 makes the current index 2. The same entry stays chosen, so
    // no signal is sent.
    if (index == m_current)
        ChangeCurrent(-1);
    else if (index < m_current)
        m_current -= 1;
}

int ButtonWithPopUpList::Count() const
{
    return m_menu->actions().size();
}

QString ButtonWithPopUpList::ItemText(int index) const
{
    const QList<QAction*> actions = m_menu->actions();
    return index >= 0 && index < actions.size() ? actions[index]->text() : QString();
}

QVariant ButtonWithPopUpList::ItemData(int index) const
{
    const QList<QAction*> actions = m_menu->actions();
    return index >= 0 && index < actions.size() ? actions[index]->data() : QVariant();
}

int ButtonWithPopUpList::CurrentIndex() const
{
    return m_current;
}

void ButtonWithPopUpList::SetCurrentIndex(int index)
{
    if (index < -1 || index >= Count())
        return;
    ChangeCurrent(index);
}

void ButtonWithPopUpList::ChangeCurrent(int index)
{
    // The marks are set before the early return, since a click toggles a checkable action by
    // itself.
    const QList<QAction*> actions = m_menu->actions();
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(i == index);
    if (index == m_current)
        return;
    m_current = index;
    emit CurrentIndexChanged(index);
}

void ButtonWithPopUpList::ShowPopup()
{
    m_menu->popup(mapToGlobal(QPoint(0, height())));
}

QMenu* ButtonWithPopUpList::GetPopup() const
{
    return m_menu;
}
}
