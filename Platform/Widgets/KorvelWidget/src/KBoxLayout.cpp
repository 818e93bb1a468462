/*
 * Box layouts that can adopt the child widgets their owner already has. autoFill walks the owner's
 * children in child order and returns how many it added.
 */
#include "KorvelWidget/KBoxLayout.h"

#include <QWidget>

KBoxLayout::KBoxLayout(QBoxLayout::Direction direction, QWidget* parent)
    : QBoxLayout(direction, parent)
{
}

KBoxLayout::~KBoxLayout() = default;

namespace
{
bool IsInAnyLayout(const QWidget* owner, QWidget* child)
{
    const QLayout* layout = owner->layout();
    return layout && layout->indexOf(child) >= 0;
}
}

int KBoxLayout::autoFill()
{
    QWidget* owner = parentWidget();
    if (!owner)
        return 0;
    int added = 0;
    for (QObject* object : owner->children())
    {
        auto* child = qobject_cast<QWidget*>(object);
        // Windows, such as dialogs, are children too but float on their own, and a child already
        // held here must not be added twice.
        if (!child || child->isWindow() || indexOf(child) >= 0)
            continue;
        // When this layout is nested, children held directly by the owner's top layout stay there.
        if (owner->layout() != this && IsInAnyLayout(owner, child))
            continue;
        addWidget(child);
        ++added;
    }
    return added;
}

KHBoxLayout::KHBoxLayout(QWidget* parent)
    : KBoxLayout(QBoxLayout::LeftToRight, parent)
{
}

KHBoxLayout::~KHBoxLayout() = default;

KVBoxLayout::KVBoxLayout(QWidget* parent)
    : KBoxLayout(QBoxLayout::TopToBottom, parent)
{
}

KVBoxLayout::~KVBoxLayout() = default;
