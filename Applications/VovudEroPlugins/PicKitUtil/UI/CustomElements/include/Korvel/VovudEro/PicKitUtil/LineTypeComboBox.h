#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>

namespace Korvel::VovudEro
{
// The line-style chooser: five entries, the line styles 0 to 4 (item index, user data and style
// number coincide), each shown as a sample line in the closed box and in the list.
class LineTypeComboBox : public QComboBox
{
public:
    explicit LineTypeComboBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_arrowWidth = 0;
};

// Draws the sample line of an entry of the list.
class LineTypeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
}
