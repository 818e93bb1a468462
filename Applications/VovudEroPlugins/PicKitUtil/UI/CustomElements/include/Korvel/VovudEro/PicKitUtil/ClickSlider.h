#pragma once

#include <QSlider>
#include <QString>

#include <functional>

namespace Korvel::VovudEro
{
// The horizontal slider of the kit's slider widgets. It announces a user's change before the
// value moves (a press, the first step of a run of wheel steps) and the end of a wheel run, asks
// the drawing workspace for the keyboard focus when the user starts to use it, and restyles its
// groove through a replaceable style function from six colour properties.
class ClickSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(QString fillColor READ fillColor WRITE setFillColor NOTIFY needUpdateStyle)
    Q_PROPERTY(QString fillColorDisabled READ fillColorDisabled WRITE setFillColorDisabled NOTIFY needUpdateStyle)
    Q_PROPERTY(QString fillColorHover READ fillColorHover WRITE setFillColorHover NOTIFY needUpdateStyle)
    Q_PROPERTY(QString bgColor READ bgColor WRITE setBgColor NOTIFY needUpdateStyle)
    Q_PROPERTY(QString bgColorDisabled READ bgColorDisabled WRITE setBgColorDisabled NOTIFY needUpdateStyle)
    Q_PROPERTY(QString bgColorHover READ bgColorHover WRITE setBgColorHover NOTIFY needUpdateStyle)

public:
    // (slider, fill, fill disabled, fill hover, background, background disabled, background hover)
    using StyleFunction = std::function<void(QSlider*, const QString&, const QString&, const QString&, const QString&,
                                             const QString&, const QString&)>;

    static const char* const SLIDER_FILL_TYPE_TAG;     // "fillTypeTag"
    static const char* const SLIDER_FILL_CENTER;       // "center"
    static const char* const SLIDER_FILL_START_TO_END; // "startToEnd"
    static const char* const SLIDER_FILL_CUSTOM;       // "custom"

    explicit ClickSlider(QWidget* parent = nullptr);
    ~ClickSlider() override;

    // A range reaching below zero switches the groove to the centre fill, unless the slider is
    // tagged "custom". Hides QAbstractSlider::setMinimum.
    void setMinimum(int minimum);
    // A run of wheel steps is under way.
    bool WheelInProcess() const;

    QString fillColor() const { return m_fillColor; }
    QString fillColorDisabled() const { return m_fillColorDisabled; }
    QString fillColorHover() const { return m_fillColorHover; }
    QString bgColor() const { return m_bgColor; }
    QString bgColorDisabled() const { return m_bgColorDisabled; }
    QString bgColorHover() const { return m_bgColorHover; }
    void setFillColor(const QString& color);
    void setFillColorDisabled(const QString& color);
    void setFillColorHover(const QString& color);
    void setBgColor(const QString& color);
    void setBgColorDisabled(const QString& color);
    void setBgColorHover(const QString& color);

signals:
    void sliderPressedBeforeChanged();
    void setWorkspaceFocus(bool focus);
    void wheelFinished();
    void needUpdateStyle();

public slots:
    void setValue(int value);
    void updateStyle();
    void onCoreDrawerLock(bool lock);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetColor(QString& member, const QString& color);
    void EndWheelRun();

    StyleFunction m_styleFunction;
    bool m_wheelRun = false;
    QString m_fillColor;
    QString m_fillColorDisabled;
    QString m_fillColorHover;
    QString m_bgColor;
    QString m_bgColorDisabled;
    QString m_bgColorHover;
};

// The centre fill: the groove is filled from its centre to the slider's value (rightwards for
// positive values, leftwards for negative ones), for a range symmetric around zero. Does nothing
// unless `fillOption` is true.
void FillCenterSliderWithOption(bool fillOption, QSlider* slider, const QString& fill, const QString& fillDisabled,
                                const QString& fillHover, const QString& background,
                                const QString& backgroundDisabled, const QString& backgroundHover);
// The centre fill under the kit's style option "FillSlider".
void FillCenterSliderStyle(QSlider* slider, const QString& fill, const QString& fillDisabled, const QString& fillHover,
                           const QString& background, const QString& backgroundDisabled,
                           const QString& backgroundHover);

// The style function a slider installs for itself when its range reaches below zero.
const ClickSlider::StyleFunction FillCenterSlider = &FillCenterSliderStyle;
}
