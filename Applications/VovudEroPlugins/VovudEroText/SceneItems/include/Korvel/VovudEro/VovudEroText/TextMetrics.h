#pragma once

// Size metrics of a text item: its natural size and its sizes at the smallest and largest font
// sizes a text box takes (10 and 9999 points), with their diagonals; and the font that makes the
// text fill a box of a given size.

#include <Korvel/VovudEro/PicKitUtil/Metrics.h>

#include <QFont>
#include <QSizeF>

class QGraphicsTextItem;
class QTextDocument;

namespace Korvel::VovudEro::VovudEroText
{
class TextMetrics : public virtual Korvel::VovudEro::MetricsBase
{
public:
    static constexpr int MIN_POINT_SIZE = 10;
    static constexpr int MAX_POINT_SIZE = 9999;

    explicit TextMetrics(const QGraphicsTextItem* item);

    // Measures the item's text unwrapped at its own font, at MAX_POINT_SIZE and at MIN_POINT_SIZE.
    void init();
    // The font whose unwrapped text has the largest diagonal not beyond the box's (the font is only
    // shrunk down to MIN_POINT_SIZE and only grown up to MAX_POINT_SIZE); size() becomes the text's
    // size at that font.
    QFont recalculateFont(const QSizeF& box);

    double diagonal() const override;
    double minDiagonal() const override;
    double maxDiagonal() const override;

    // The size of an unwrapped document, widened by 0.3 of the point size for an italic font
    // (its last glyph leans out of the box).
    static QSizeF MeasuredSize(QTextDocument& document);

private:
    double m_diagonal = 0;
    double m_minDiagonal = 0;
    double m_maxDiagonal = 0;
    const QGraphicsTextItem* m_item;
};

// The text width that keeps the diagonal of the box when the fitted text is fittedHeight high;
// when the fitted text is higher than that diagonal allows (at the smallest font), the fitted
// width itself.
double WidthKeepingDiagonal(const QSizeF& box, double fittedHeight, double fittedWidth);
}
