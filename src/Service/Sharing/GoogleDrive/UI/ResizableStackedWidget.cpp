/*
 * Answers both size queries from the current page, falling back to the stock stack when there is
 * none.
 */
#include "ResizableStackedWidget.h"

namespace Korvel::Rv::Service::Sharing::GoogleDrive::UI
{
ResizableStackedWidget::ResizableStackedWidget(QWidget* parent) : QStackedWidget(parent)
{
    // Layouts cache size hints, so the surrounding layout must be told to ask again after a page
    // change.
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

ResizableStackedWidget::~ResizableStackedWidget() = default;

QSize ResizableStackedWidget::sizeHint() const
{
    return currentWidget() ? currentWidget()->sizeHint() : QStackedWidget::sizeHint();
}

QSize ResizableStackedWidget::minimumSizeHint() const
{
    return currentWidget() ? currentWidget()->minimumSizeHint() : QStackedWidget::minimumSizeHint();
}
}
