#pragma once

#include <QStackedWidget>

namespace Korvel::Rv::Service::Sharing::GoogleDrive::UI
{
// A stack whose size is that of the page it shows, so that a dialog around it fits each page.
class ResizableStackedWidget : public QStackedWidget
{
    Q_OBJECT
public:
    explicit ResizableStackedWidget(QWidget* parent = nullptr);
    ~ResizableStackedWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
}
