/*
 * Draws and measures three kinds of row, told apart by the item's enabled flag and then by whether
 * it has text. The flags and the first-caption mark are set when the combo box builds its rows,
 * and the column widths come from its font scan.
 */
#include "FontFamilyDelegate.h"

#include <QPainter>

namespace Korvel::VovudEro::VovudEroText
{
namespace
{
const char* const ABCD = "abcABC";
const char* const COMBOBOX_CAPTION_FONT_COLOR = "#FFFFFF";
const char* const COMBOBOX_CAPTION_FONT_FAMILY = "Lucida Grande";
const char* const COMBOBOX_SEPARATOR_COLOR = "#DCECFF";

bool IsFirstCaption(const QModelIndex& index)
{
    return index.data(Qt::DecorationRole).toBool();
}
}

FontFamilyDelegate::FontFamilyDelegate(int nameWidth, int sampleWidth, QObject* parent)
    : QStyledItemDelegate(parent), m_nameWidth(nameWidth), m_sampleWidth(sampleWidth)
{
}

void FontFamilyDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const QRect row = option.rect;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (index.flags() & Qt::ItemIsEnabled)
    {
        QStyleOptionViewItem plain(option);
        QStyledItemDelegate::paint(painter, plain, index);
        // Set after the base class has drawn the name, so that only the sample uses the row's own
        // family.
        painter->setFont(QFont(text, painter->font().pointSize()));
        // Starts 15 pixels after the name column: widths 200 and 60 in a row starting at 0 give a
        // sample from 215 to 294.
        const QRect sample(QPoint(row.left() + m_nameWidth + 15, row.top()),
                           QPoint(row.left() + m_nameWidth + m_sampleWidth + 34, row.bottom()));
        painter->drawText(sample, Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(ABCD));
    }
    else if (!text.isEmpty())
    {
        QFont caption = painter->font();
        caption.setWeight(75);
        caption.setFamily(QString::fromLatin1(COMBOBOX_CAPTION_FONT_FAMILY));
        caption.setPixelSize(12);
        painter->setFont(caption);
        painter->setPen(QColor(COMBOBOX_CAPTION_FONT_COLOR));
        const int top = row.top() + (IsFirstCaption(index) ? 12 : 8);
        painter->drawText(QRect(row.left() + 5, top, row.width(), row.height()), text);
    }
    else
    {
        painter->setPen(QColor(COMBOBOX_SEPARATOR_COLOR));
        const int y = row.top() + row.height() / 2;
        painter->drawLine(row.left(), y, row.right(), y);
    }
    painter->restore();
}

QSize FontFamilyDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Tested first because this caption is disabled too and would otherwise get the default
    // height. The zero widths leave the list's width to the view's own limits.
    if (IsFirstCaption(index))
        return QSize(0, 30);
    if (index.flags() & Qt::ItemIsEnabled)
        return QStyledItemDelegate::sizeHint(option, index);
    if (index.data(Qt::DisplayRole).toString().isEmpty())
        return QSize(0, 11);
    return QStyledItemDelegate::sizeHint(option, index);
}
}
