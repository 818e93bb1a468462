#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace Korvel::Rv
{
// A tab bar whose labels stay horizontal when the tabs run down the left or right edge; each
// tab is then as wide as the widest label and as tall as its own lines of text.
class CustomTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit CustomTabBar(QWidget* parent = nullptr);
    ~CustomTabBar() override;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsVertical() const;
};

// A tab widget with the CustomTabBar: with the tab position West or East, the page list reads
// like a list of labels beside the pages.
class CustomTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit CustomTabWidget(QWidget* parent = nullptr);
    ~CustomTabWidget() override;

    // The tab bar, for object names and style sheets.
    QTabBar* tabBar() const;
};
}
