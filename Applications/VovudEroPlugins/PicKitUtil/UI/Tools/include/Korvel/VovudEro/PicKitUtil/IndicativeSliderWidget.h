#pragma once

#include <Korvel/VovudEro/PicKitUtil/BrushWindow.h>
#include <Korvel/VovudEro/PicKitUtil/IRequestCurrentDrawingTool.h>
#include <Korvel/VovudEro/PicKitUtil/NamedSliderWidget.h>

#include <QPointer>
#include <QTimer>

namespace Korvel::VovudEro
{
// The brush-size slider: while the user changes it, the current drawing tool's cursor (asked for
// on the event bus under REQUEST_CURRENT_DRAWING_TOOL) shows in a brush window centred 68 px left
// of the slider, level with its middle. The window fades out 800 ms after the last change, or as
// soon as the pointer leaves the slider. A tool without a brush shows nothing.
class IndicativeSliderWidget : public NamedSliderWidget, protected virtual IRequestCurrentDrawingTool
{
    Q_OBJECT
public:
    explicit IndicativeSliderWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~IndicativeSliderWidget() override;

    void SetDrawingTool(IDrawingTool& tool) override;

signals:
    void requestDrawingTool(IRequestCurrentDrawingTool& request);

protected:
    bool event(QEvent* event) override;

private slots:
    void UpdateSize(int);
    void MoveBrushWindow();
    void TimerReset();
    void HideBrushWindow();

private:
    QPointer<BrushWindow> m_brushWindow;
    QPointer<QTimer> m_timer;
};
}
