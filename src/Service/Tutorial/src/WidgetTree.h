#pragma once

#include <QString>

class KFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace Korvel::Rv::Service::Tutorial
{
// A layout of the given kind on `owner` without margins and spacing: the style sheet spaces
// the tutorial widgets.
template <class Layout>
Layout* BareLayout(QWidget* owner)
{
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The widget, named for the style sheet.
template <class Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The description text with the line height (percent) the style sheet asks for.
inline QString WithLineHeight(const QString& text, int lineHeight)
{
    return QStringLiteral("<p style=\"line-height:%1%\">%2</p>").arg(lineHeight).arg(text);
}

// The tree the tooltip and the balloon share: the widget holds "contentFrame", which holds
// "closeButtonFrame" (a stretch and "closeButton"), "textFrame" ("headerLabel" over
// "descriptionLabel"), a stretch and "navigationFrame", whose row the caller fills.
struct TipTree
{
    KFrame* contentFrame = nullptr;
    QPushButton* closeButton = nullptr;
    QLabel* headerLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    KFrame* navigationFrame = nullptr;
    QHBoxLayout* navigation = nullptr;
};

TipTree BuildTipTree(QWidget* owner);
}
