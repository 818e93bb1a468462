/*
 * Draws a small screen with a highlighted picture at one cell of a rows by columns grid.
 * SelectPosition chooses the cell, and paintEvent works out the picture's place from it.
 */
#include "RvUiWidgets/PIPPositionWidget.h"

#include <QPainter>

#include <algorithm>

namespace Korvel::Rv::UI
{
// At least one row and column are kept, because paintEvent divides by both.
PIPPositionWidget::PIPPositionWidget(int rows, int columns, QWidget* parent)
    : QWidget(parent)
    , m_rows(std::max(1, rows))
    , m_columns(std::max(1, columns))
{
}

PIPPositionWidget::~PIPPositionWidget() = default;

void PIPPositionWidget::SelectPosition(int row, int column)
{
    // If either coordinate is outside the grid, both become -1, so testing the row alone is enough
    // when painting.
    const bool inside = row >= 0 && row < m_rows && column >= 0 && column < m_columns;
    m_row = inside ? row : -1;
    m_column = inside ? column : -1;
    update();
}

int PIPPositionWidget::SelectedRow() const
{
    return m_row;
}

int PIPPositionWidget::SelectedColumn() const
{
    return m_column;
}

QSize PIPPositionWidget::sizeHint() const
{
    return QSize(96, 60);
}

void PIPPositionWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect screen = rect().adjusted(1, 1, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRect(screen);
    if (m_row < 0)
        return;
    // The camera picture takes a third of the screen's width, in the corner of its cell.
    const int cellWidth = screen.width() / m_columns;
    const int cellHeight = screen.height() / m_rows;
    const QSize picture(screen.width() / 3, screen.height() / 3);
    // The last column is placed from the right edge, the others from their cell's left. On a
    // screen from x = 1 to 90 with three columns, column 0 starts at 5 and column 2 at 90 - 30 - 3
    // = 57.
    const int left = m_column == m_columns - 1 ? screen.right() - picture.width() - 3
                                               : screen.left() + m_column * cellWidth + 4;
    const int top = m_row == m_rows - 1 ? screen.bottom() - picture.height() - 3 : screen.top() + m_row * cellHeight + 4;
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight));
    painter.drawRect(QRect(QPoint(left, top), picture));
}
}
