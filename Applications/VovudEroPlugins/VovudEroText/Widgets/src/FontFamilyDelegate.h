#pragma once

#include <QStyledItemDelegate>

namespace Korvel::VovudEro::VovudEroText
{
// Paints the rows of the font chooser: a family with a sample in its own family, a group caption,
// or a separator line.
class FontFamilyDelegate : public QStyledItemDelegate
{
public:
    FontFamilyDelegate(int nameWidth, int sampleWidth, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_nameWidth;
    int m_sampleWidth;
};
}
