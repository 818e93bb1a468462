#pragma once

#include <QAbstractSlider>
#include <QList>
#include <QString>

#include <vector>

class MSliderThumb;

// A horizontal, custom-painted slider that carries named thumbs besides its main thumb (which
// mirrors the slider's value) and draws coloured ranges along its groove. A press on the groove
// seeks the main thumb there and drags it until release; arrow keys step the value.
class MSlider : public QAbstractSlider
{
    Q_OBJECT
public:
    struct Range
    {
        int from = 0;
        int to = 0;
        bool marked = false;
        bool operator==(const Range& other) const
        {
            return from == other.from && to == other.to && marked == other.marked;
        }
    };

    explicit MSlider(QWidget* parent = nullptr);
    ~MSlider() override;

    MSliderThumb* mainThumb() const;
    // The last thumb that was checked and is still checked; the main thumb otherwise.
    MSliderThumb* currentThumb() const;
    MSliderThumb* addThumb(const QString& name);
    void removeThumb(const QString& name);
    MSliderThumb* thumb(const QString& name) const;
    const std::vector<MSliderThumb*>& thumbs() const;
    void moveThumbTo(MSliderThumb* thumb, int value);

    void setRanges(const QList<Range>& ranges);
    const QList<Range>& ranges() const;

    // Mapping between values and pixels along the groove (x in this widget).
    int pixelFromValue(int value) const;
    int valueFromPixel(int pixel) const;
    // The value a thumb dragged to the pixel takes: a pulling thumb's value or the pixel's.
    int dragValue(MSliderThumb* mover, int pixel);
    virtual QString valueText(int value) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int THUMB_WIDTH = 11;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeThumb(MSliderThumb* thumb);
    void connectThumb(MSliderThumb* thumb);

    MSliderThumb* m_main;
    MSliderThumb* m_current;
    std::vector<MSliderThumb*> m_thumbs;
    QList<Range> m_ranges;
    bool m_groovePressed = false;
};
