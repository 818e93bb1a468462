#pragma once

#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>

#include <QPointer>
#include <QTimer>

namespace Korvel::VovudEro
{
// The slider widget in one row for dense panels: caption and spin box lie over the slider. When
// the pointer moves onto the spin box, the box lets the mouse through to the slider for a moment
// (until a timer tick finds no wheel run under way); it does so again only after the pointer has
// been on the caption or outside the widget. Caption and spin box carry "hover" while the pointer
// is over the widget.
class CompactSliderWidget : public AbstractSliderWidget
{
    Q_OBJECT
public:
    explicit CompactSliderWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CompactSliderWidget() override;

    // Ends a transparent phase and re-arms.
    void ResetSpinBoxState();
    void SetTransparentForMouseEvents(bool transparent);
    void SetStateCustomHover(bool hovered);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void ChangeLayoutToHorizontal() override;

protected:
    bool event(QEvent* event) override;

private:
    void OnTimeout();

    bool m_armed = true;
    QPointer<QTimer> m_timer;
};
}
