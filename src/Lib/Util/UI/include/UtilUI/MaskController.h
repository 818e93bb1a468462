#pragma once

#include <QString>
#include <QWidget>

namespace Korvel::Rv::UI::Util
{
// A hidden child that cuts its parent's shape from an image's alpha channel or from the
// parent's own rendering. Style sheets set its properties (qproperty-maskMode, ...). Its
// event filter (once installed on the parent) recomputes the mask on resize, show, language
// and style changes.
class MaskController : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(MaskMode maskMode READ GetMaskMode WRITE SetMaskMode)
    Q_PROPERTY(QString maskImagePath READ GetMaskImagePath WRITE SetMaskImagePath)
    Q_PROPERTY(double maskImageScale READ GetMaskImageScale WRITE SetMaskImageScale)
public:
    enum MaskMode
    {
        MASK_NONE = 0,
        MASK_IMAGE_ALPHA = 1,
        MASK_WIDGET_ALPHA = 2,
    };
    Q_ENUM(MaskMode)

    explicit MaskController(QWidget* parent);
    ~MaskController() override;

    MaskMode GetMaskMode() const;
    QString GetMaskImagePath() const;
    double GetMaskImageScale() const;
    void SetMaskMode(MaskMode mode);
    void SetMaskImagePath(const QString& path);
    void SetMaskImageScale(double scale);

    // Recomputes the parent's mask now.
    void UpdateMask();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MaskMode m_mode = MASK_NONE;
    QString m_imagePath;
    double m_scale = 1.0;
};

// Blocks mouse-wheel scrolling of its parent in the given orientations (a style sheet can set
// qproperty-blockedOrientations); nothing is blocked by default.
class WheelEventsBlocker : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientations blockedOrientations READ GetBlockedOrientations WRITE SetBlockedOrientations)
public:
    explicit WheelEventsBlocker(QWidget* parent);
    WheelEventsBlocker(Qt::Orientations blocked, QWidget* parent);
    ~WheelEventsBlocker() override;

    Qt::Orientations GetBlockedOrientations() const;
    void SetBlockedOrientations(Qt::Orientations orientations);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::Orientations m_blocked;
};

// Keeps a translucent top-level window usable without a compositing manager: its shape follows
// the pixels it paints (Korvel::Util::AutoMaskHelper); with a compositing manager nothing changes.
void AttachAutoMaskHelper(QWidget* widget);
}
