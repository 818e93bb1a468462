/*
 * Describes one entry of a grid row. The kind, set by the constructor or by Spacer, tells the
 * reader which of the other fields counts, so it must be checked first.
 */
#include "KorvelWidget/LayoutHelpers.h"

namespace LayoutHelpers
{
GridItem::GridItem(QWidget* widget, Qt::Alignment alignment)
    : m_kind(Kind::Widget)
    , m_widget(widget)
    , m_alignment(alignment)
{
}

GridItem::GridItem(QLayout* layout, Qt::Alignment alignment)
    : m_kind(Kind::Layout)
    , m_layout(layout)
    , m_alignment(alignment)
{
}

GridItem::GridItem(CellModifier modifier)
    : m_kind(Kind::Modifier)
    , m_modifier(modifier)
{
}

GridItem GridItem::Spacer(QSizePolicy::Policy policy)
{
    GridItem item;
    item.m_kind = Kind::Spacer;
    item.m_spacerPolicy = policy;
    return item;
}
}
