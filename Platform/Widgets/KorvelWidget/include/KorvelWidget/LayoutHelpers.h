#pragma once

#include <QSizePolicy>
#include <Qt>

class QLayout;
class QLayoutItem;
class QWidget;

namespace LayoutHelpers
{
// What a grid cell holds when it holds no widget.
enum CellModifier
{
    // The item on the left grows by one column into this cell.
    SpanLeft = 1,
    // The item above grows by one row into this cell.
    SpanUp = 2,
    // The cell stays empty.
    EmptyCell = 3,
};

// One cell of a KGridLayout row: a widget (with its alignment), a layout, a spacer that
// stretches with the given size policy in both directions, or a cell modifier.
class GridItem
{
public:
    enum class Kind
    {
        Widget,
        Layout,
        Spacer,
        Modifier,
    };

    GridItem(QWidget* widget, Qt::Alignment alignment = Qt::Alignment());
    GridItem(QLayout* layout, Qt::Alignment alignment = Qt::Alignment());
    GridItem(CellModifier modifier);

    static GridItem Spacer(QSizePolicy::Policy policy);

    Kind kind() const { return m_kind; }
    QWidget* widget() const { return m_widget; }
    QLayout* layout() const { return m_layout; }
    Qt::Alignment alignment() const { return m_alignment; }
    CellModifier modifier() const { return m_modifier; }
    QSizePolicy::Policy spacerPolicy() const { return m_spacerPolicy; }

private:
    GridItem() = default;

    Kind m_kind = Kind::Modifier;
    QWidget* m_widget = nullptr;
    QLayout* m_layout = nullptr;
    Qt::Alignment m_alignment;
    CellModifier m_modifier = EmptyCell;
    QSizePolicy::Policy m_spacerPolicy = QSizePolicy::Preferred;
};
}
