/*
 * Combo box whose items are line styles, drawn as sample strokes instead of text. The constructor
 * stores a style number with each item as user data; LineTypeDelegate reads it back for the list,
 * and paintEvent uses the current index, which is the same number. Both take their pen from
 * SamplePen.
 */
#include <Korvel/VovudEro/PicKitUtil/LineTypeComboBox.h>

#include <Korvel/VovudEro/PicKitUtil/PenStyleUtils.h>

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionComboBox>

namespace Korvel::VovudEro
{
namespace
{
constexpr int STYLE_COUNT = 5;
constexpr int SAMPLE_MARGIN = 8;
constexpr int ARROW_GAP = 4;

QPen SamplePen(const QPen& current, int style)
{
    QPen pen(current);
    pen.setWidth(2);
    const QVector<double> pattern = ConvertPenStyleToPattern(style);
    if (pattern.isEmpty())
        pen.setStyle(Qt::SolidLine);
    else
        pen.setDashPattern(pattern);
    return pen;
}

int MiddleY(const QRect& rect)
{
    // A rect with top 0 and bottom 21 is 22 high, and its middle is 0 + 22 / 2 = 11.
    return rect.top() + (rect.bottom() - rect.top() + 1) / 2;
}
}

LineTypeComboBox::LineTypeComboBox(QWidget* parent) : QComboBox(parent)
{
    for (int style = 0; style < STYLE_COUNT; ++style)
        addItem(QString(), style);
    QStyleOptionComboBox option;
    option.initFrom(this);
    m_arrowWidth = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).width();
    setItemDelegate(new LineTypeDelegate(this));
}

void LineTypeComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    QPainter painter(this);
    painter.setPen(SamplePen(painter.pen(), currentIndex()));
    // The whole box, not the part being repainted: the sample stays where it is.
    const QRect rect = this->rect();
    const int y = MiddleY(rect);
    // In a box 100 wide with an arrow of 20, the sample runs from x = 8 to 99 - 20 - 4 = 75.
    painter.drawLine(rect.left() + SAMPLE_MARGIN, y, rect.right() - m_arrowWidth - ARROW_GAP, y);
}

void LineTypeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const int style = index.data(Qt::UserRole).toInt();
    const QPen saved = painter->pen();
    painter->setPen(SamplePen(saved, style));
    const QRect& rect = option.rect;
    const int y = MiddleY(rect);
    painter->drawLine(rect.left() + SAMPLE_MARGIN, y, rect.right() - SAMPLE_MARGIN, y);
    // The view draws further items with this painter, so the pen is put back.
    painter->setPen(saved);
}
}
