#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QWidget>

namespace Korvel::Rv::Service::Tutorial
{
// The balloon next to the tray icon: a frameless window above the others with a header, a
// description, a close button and "Understood". It closes on either button or Escape and
// deletes itself when closed.
class BaloonWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int lineHeight READ GetLineHeight WRITE SetLineHeight)
    Q_PROPERTY(int arrowOffset READ GetArrowOffset WRITE SetArrowOffset)

public:
    explicit BaloonWidget(QWidget* parent = nullptr);
    ~BaloonWidget() override;

    // The side that points at the icon ("up", "down", "left", "right"), for the style sheet.
    void SetScreenEdge(const QString& edge);

    // Line height of the description, in percent.
    int GetLineHeight() const;
    void SetLineHeight(int percent);
    // Distance from the balloon's edge to the point of its arrow.
    int GetArrowOffset() const;
    void SetArrowOffset(int offset);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
