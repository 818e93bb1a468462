/*
 * Measures a text item's unwrapped size at its current, largest and smallest point sizes, and
 * searches for the whole point size whose diagonal fits a given box. Fonts are tried on a clone of
 * the document, so the text on the canvas stays as it is. init() fills the diagonals that the
 * accessors return, while recalculateFont() renews only the size.
 */
#include <Korvel/VovudEro/VovudEroText/TextMetrics.h>

#include <QGraphicsTextItem>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace Korvel::VovudEro::VovudEroText
{
namespace
{
std::unique_ptr<QTextDocument> UnwrappedClone(const QGraphicsTextItem& item)
{
    std::unique_ptr<QTextDocument> clone(item.document()->clone());
    clone->setTextWidth(-1);
    return clone;
}

QFont WithPointSize(QFont font, int pointSize)
{
    font.setPointSize(pointSize);
    return font;
}

double MeasuredDiagonal(QTextDocument& document, const QFont& font)
{
    document.setDefaultFont(font);
    return MetricsBase::calcutateDiagonal(TextMetrics::MeasuredSize(document));
}
}

TextMetrics::TextMetrics(const QGraphicsTextItem* item) : m_item(item) {}

QSizeF TextMetrics::MeasuredSize(QTextDocument& document)
{
    QSizeF size = document.size();
    const QFont font = document.defaultFont();
    // Makes room for the slant of the glyphs: an italic 20-point font adds 6 to the width.
    if (font.italic())
        size.rwidth() += font.pointSizeF() * 0.3;
    return size;
}

void TextMetrics::init()
{
    const auto clone = UnwrappedClone(*m_item);
    m_size = clone->size();
    m_diagonal = calcutateDiagonal(m_size);

    const QFont font = clone->defaultFont();
    clone->setDefaultFont(WithPointSize(font, MAX_POINT_SIZE));
    m_maxSize = clone->size();
    m_maxDiagonal = calcutateDiagonal(m_maxSize);

    clone->setDefaultFont(WithPointSize(font, MIN_POINT_SIZE));
    m_minSize = clone->size();
    m_minDiagonal = calcutateDiagonal(m_minSize);
}

QFont TextMetrics::recalculateFont(const QSizeF& box)
{
    const double target = calcutateDiagonal(box);
    const auto clone = UnwrappedClone(*m_item);
    QFont font = clone->defaultFont();

    // Shrinks one point at a time while the text is too large, but stops at MIN_POINT_SIZE even if
    // it still does not fit.
    while (font.pointSize() >= MIN_POINT_SIZE + 1 && MeasuredDiagonal(*clone, font) > target)
        font.setPointSize(font.pointSize() - 1);
    // Growing stops at the largest size the box metrics know: a box beyond the text's size at
    // that font would otherwise keep the search going without end.
    while (font.pointSize() < MAX_POINT_SIZE)
    {
        const QFont larger = WithPointSize(font, font.pointSize() + 1);
        if (MeasuredDiagonal(*clone, larger) > target)
            break;
        font = larger;
    }
    clone->setDefaultFont(font);
    m_size = MeasuredSize(*clone);
    return font;
}

double TextMetrics::diagonal() const
{
    return m_diagonal;
}

double TextMetrics::minDiagonal() const
{
    return m_minDiagonal;
}

double TextMetrics::maxDiagonal() const
{
    return m_maxDiagonal;
}

// Pythagoras on the box's diagonal: a 300 by 400 box with a fitted height of 300 gives a width of
// 400. A fitted height that reaches the diagonal leaves no width to compute, so fittedWidth is
// returned.
double WidthKeepingDiagonal(const QSizeF& box, double fittedHeight, double fittedWidth)
{
    const double squared = box.width() * box.width() + box.height() * box.height() - fittedHeight * fittedHeight;
    return squared > 0 ? std::sqrt(squared) : fittedWidth;
}
}
