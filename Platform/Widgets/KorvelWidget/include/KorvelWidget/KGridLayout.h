#pragma once

#include "KorvelWidget/LayoutHelpers.h"

#include <QGridLayout>

#include <initializer_list>
#include <vector>

// A grid layout filled row by row with LayoutHelpers::GridItem cells.
class KGridLayout : public QGridLayout
{
    Q_OBJECT
public:
    explicit KGridLayout(QWidget* parent = nullptr);
    ~KGridLayout() override;

    // Appends one row below the rows added so far and returns its index.
    int addRow(std::initializer_list<LayoutHelpers::GridItem> items);
    int addRow(const std::vector<LayoutHelpers::GridItem>& items);

    // Puts an expanding spacer after the last column and/or below the last row.
    void addStretch(Qt::Orientations orientations = Qt::Horizontal | Qt::Vertical);

private:
    void WidenItemAbove(int row, int column);

    int m_nextRow = 0;
};
