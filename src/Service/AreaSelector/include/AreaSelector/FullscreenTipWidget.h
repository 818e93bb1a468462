#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QWidget>

namespace Korvel::Rv::Service::AreaSelector
{
// The tip that tells the user the space bar selects the whole screen. Its colour and its
// distance from the screen's corner come from the style sheet.
class FullscreenTipWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString fullscreenButtonColor MEMBER m_fullscreenButtonColor)
    Q_PROPERTY(int tipRightOffset MEMBER m_tipRightOffset)
    Q_PROPERTY(int tipBottomOffset MEMBER m_tipBottomOffset)
public:
    explicit FullscreenTipWidget(QWidget* parent = nullptr);
    ~FullscreenTipWidget() override;

    int GetTipRightOffset() const { return m_tipRightOffset; }
    int GetTipBottomOffset() const { return m_tipBottomOffset; }

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
    QString m_fullscreenButtonColor;
    int m_tipRightOffset = 0;
    int m_tipBottomOffset = 0;
};
}
