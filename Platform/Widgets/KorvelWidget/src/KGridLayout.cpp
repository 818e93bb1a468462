/*
 * Builds a grid row by row from lists of items, in which modifiers stretch a neighbour over more
 * columns or rows. Each row is collected first and added afterwards, because the column span has
 * to be known when an item enters the grid. m_nextRow carries the position from one addRow to the
 * next, and addStretch moves it on.
 */
#include "KorvelWidget/KGridLayout.h"

#include <QSpacerItem>
#include <QWidget>


using LayoutHelpers::GridItem;

KGridLayout::KGridLayout(QWidget* parent)
    : QGridLayout(parent)
{
}

KGridLayout::~KGridLayout() = default;

int KGridLayout::addRow(std::initializer_list<GridItem> items)
{
    return addRow(std::vector<GridItem>(items));
}

namespace
{
struct Cell
{
    GridItem item;
    int column;
    int columnSpan;
};
}

int KGridLayout::addRow(const std::vector<GridItem>& items)
{
    const int row = m_nextRow++;
    // Cells are collected first so that a following SpanLeft can widen the cell before it.
    std::vector<Cell> cells;
    bool previousIsCell = false;
    // Modifiers take up a column too: {A, SpanLeft, B} puts A in column 0 with span 2 and B in
    // column 2.
    int column = 0;
    for (const GridItem& item : items)
    {
        if (item.kind() != GridItem::Kind::Modifier)
        {
            cells.push_back({item, column, 1});
            previousIsCell = true;
        }
        else if (item.modifier() == LayoutHelpers::SpanLeft && previousIsCell)
            ++cells.back().columnSpan;
        else
        {
            // This row's cells are not in the grid yet, so the search meets only earlier items.
            if (item.modifier() == LayoutHelpers::SpanUp)
                WidenItemAbove(row, column);
            previousIsCell = false;
        }
        ++column;
    }
    for (const Cell& cell : cells)
    {
        const GridItem& item = cell.item;
        switch (item.kind())
        {
        case GridItem::Kind::Widget:
            // A null widget leaves its cell empty, but the column stays used.
            if (item.widget())
                addWidget(item.widget(), row, cell.column, 1, cell.columnSpan, item.alignment());
            break;
        case GridItem::Kind::Layout:
            if (item.layout())
                addLayout(item.layout(), row, cell.column, 1, cell.columnSpan, item.alignment());
            break;
        case GridItem::Kind::Spacer:
            addItem(new QSpacerItem(0, 0, item.spacerPolicy(), item.spacerPolicy()), row, cell.column, 1,
                    cell.columnSpan);
            break;
        case GridItem::Kind::Modifier:
            break;
        }
    }
    return row;
}

void KGridLayout::WidenItemAbove(int row, int column)
{
    for (int index = 0; index < count(); ++index)
    {
        int r = 0, c = 0, rowSpan = 0, columnSpan = 0;
        getItemPosition(index, &r, &c, &rowSpan, &columnSpan);
        // The item must end right above this row and cover the column. An item in row 0 grown by
        // row 1 has span 2, so a SpanUp in row 2 finds it again.
        if (r + rowSpan == row && c <= column && column < c + columnSpan)
        {
            // The span is changed by taking the item out and adding it again, which shifts the
            // indexes, so the loop must end here.
            QLayoutItem* above = takeAt(index);
            addItem(above, r, c, rowSpan + 1, columnSpan, above->alignment());
            return;
        }
    }
}

void KGridLayout::addStretch(Qt::Orientations orientations)
{
    if (orientations & Qt::Horizontal)
        addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, columnCount(),
                qMax(1, rowCount()), 1);
    if (orientations & Qt::Vertical)
        addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), rowCount(), 0, 1,
                qMax(1, columnCount()));
    // Later rows start below whatever was added, the stretch row included.
    m_nextRow = rowCount();
}
