#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

namespace Korvel::Util
{
// Widgets that show hover together: while the pointer is over any of them, every widget of
// the group carries the dynamic property "hovered" = true (and is re-polished).
class HoverGroup : public QObject
{
    Q_OBJECT
public:
    explicit HoverGroup(QObject* parent = nullptr);
    ~HoverGroup() override;

    void addWidget(QWidget* widget);
    void removeWidget(QWidget* widget);
    bool isHovered() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetHovered(bool hovered);

    QVector<QPointer<QWidget>> m_widgets;
    int m_inside = 0;
};
}
