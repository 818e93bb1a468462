#pragma once

#include <QWidget>

namespace Korvel::Rv::UI
{
// A drawing of the recorded screen divided into rows x columns cells, with the camera picture
// in the selected cell.
class PIPPositionWidget : public QWidget
{
    Q_OBJECT
public:
    PIPPositionWidget(int rows, int columns, QWidget* parent = nullptr);
    ~PIPPositionWidget() override;

    // Marks one cell; a cell outside the grid marks none.
    void SelectPosition(int row, int column);
    int SelectedRow() const;
    int SelectedColumn() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_rows;
    int m_columns;
    int m_row = -1;
    int m_column = -1;
};
}
