/*
 * Provides a tab widget whose tab bar keeps its labels upright when the tabs stand at the left or
 * right side. CustomTabWidget installs the bar, and the bar takes over size and painting only for
 * vertical shapes; horizontal ones go to QTabBar unchanged.
 */
#include "RvUiWidgets/CustomTabWidget.h"

#include <QStyleOptionTab>
#include <QStylePainter>

namespace Korvel::Rv
{
namespace
{
constexpr int LABEL_HORIZONTAL_PADDING = 24;
constexpr int LABEL_VERTICAL_PADDING = 16;
}

CustomTabBar::CustomTabBar(QWidget* parent)
    : QTabBar(parent)
{
    setObjectName(QStringLiteral("CustomTabBar"));
}

CustomTabBar::~CustomTabBar() = default;

bool CustomTabBar::IsVertical() const
{
    switch (shape())
    {
    case QTabBar::RoundedWest:
    case QTabBar::RoundedEast:
    case QTabBar::TriangularWest:
    case QTabBar::TriangularEast:
        return true;
    default:
        return false;
    }
}

QSize CustomTabBar::tabSizeHint(int index) const
{
    if (!IsVertical())
        return QTabBar::tabSizeHint(index);
    // Vertical tabs share the width of the widest label, while the height follows each tab's own
    // text. Labels 40 and 70 wide both give 70 + 24 = 94.
    int widest = 0;
    for (int tab = 0; tab < count(); ++tab)
        widest = qMax(widest, fontMetrics().size(0, tabText(tab)).width());
    const QSize label = fontMetrics().size(0, tabText(index));
    return QSize(widest + LABEL_HORIZONTAL_PADDING, label.height() + LABEL_VERTICAL_PADDING);
}

void CustomTabBar::paintEvent(QPaintEvent* event)
{
    if (!IsVertical())
    {
        QTabBar::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    for (int index = 0; index < count(); ++index)
    {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        // The label is drawn upright, centred in the tab.
        const QString text = option.text;
        // With the text cleared, the style draws the rest of the label, such as an icon, and
        // leaves out its rotated text.
        option.text.clear();
        painter.drawControl(QStyle::CE_TabBarTabLabel, option);
        painter.drawItemText(option.rect, Qt::AlignCenter, option.palette, option.state & QStyle::State_Enabled, text,
                             QPalette::WindowText);
    }
}

CustomTabWidget::CustomTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    // QTabWidget expects its bar to be replaced before the first page is added, so this belongs in
    // the constructor.
    setTabBar(new CustomTabBar(this));
}

CustomTabWidget::~CustomTabWidget() = default;

QTabBar* CustomTabWidget::tabBar() const
{
    return QTabWidget::tabBar();
}
}
