#pragma once

#include <Korvel/PropagateConstPtr.h>

#include <QGraphicsView>
#include <QPixmap>

namespace Korvel::Rv::Module::Editing::UI
{
class PixmapGraphicsItem;

// A view of one picture at a zoom in percent between a lowest and a highest scale. Zooms by
// commands, by the wheel with Control (one notch multiplies or divides by 1.1) and by a pinch;
// the hand drags the picture while it does not fit.
class PixmapViewWidget : public QGraphicsView
{
    Q_OBJECT
public:
    explicit PixmapViewWidget(QWidget* parent = nullptr);
    ~PixmapViewWidget() override;

    // A null picture clears the view.
    void SetPixmap(const QPixmap& pixmap);
    // Removes the picture; the scale stays as it was.
    void Clear();
    // The shown picture's item, or null.
    PixmapGraphicsItem* GetItem() const;

    // Clamped to the limits.
    void SetScale(int percent);
    int GetScale() const;
    int GetMinScale() const;
    int GetMaxScale() const;
    int GetScaleStep() const;
    void SetMinScale(int percent);
    void SetMaxScale(int percent);
    void SetScaleStep(int percent);

    // By the step.
    void ZoomIn();
    void ZoomOut();
    // 100 %.
    void ZoomOriginalSize();
    // The largest scale at which the whole picture fits.
    void ZoomFitToWidget();
    // As ZoomFitToWidget, but never above 100 %.
    void ZoomAuto();

    // Room for a picture of 1200 x 800 at 100 %.
    QSize sizeHint() const override;

signals:
    // After every change of the scale.
    void ScaleChanged(int newScale);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
