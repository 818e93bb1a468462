#pragma once

#include <QColor>
#include <QWidget>

namespace Korvel::Rv::UI
{
// A live picture of the cursor highlight: a disc of the highlight's diameter and colour centred
// in the widget, with an arrow cursor whose tip is at the centre. A disabled preview shows the
// cursor alone.
class CursorHighlightPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    // Room for the largest highlight.
    static constexpr int PREVIEW_SIZE = 96;

    explicit CursorHighlightPreviewWidget(QWidget* parent = nullptr);
    ~CursorHighlightPreviewWidget() override;

    void SetDiameter(int diameter);
    void SetColor(const QColor& color);
    int Diameter() const;
    QColor Color() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int m_diameter = 30;
    QColor m_color = QColor(255, 214, 10, 153);
};
}
