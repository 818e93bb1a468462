#pragma once

#include <QImage>
#include <QWidget>

namespace Korvel::Rv::UI
{
// Shows a video picture scaled to fit (bars on the sides keep its aspect), or the default
// image while there is no picture.
class VideoPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPreviewWidget(QWidget* parent = nullptr);
    ~VideoPreviewWidget() override;

    // The picture shown while no frame is shown; a null image shows an empty dark area.
    void SetDefaultImage(const QImage& image);
    // Shows the frame until the next one or ClearFrame.
    void ShowFrame(const QImage& frame);
    void ClearFrame();
    bool HasFrame() const;

    // How many frames were painted at least once since construction.
    long long PaintedFrameCount() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_default;
    QImage m_frame;
    bool m_framePainted = true;
    long long m_paintedFrames = 0;
};
}
