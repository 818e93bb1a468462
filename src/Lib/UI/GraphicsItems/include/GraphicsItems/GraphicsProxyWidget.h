#pragma once

#include <QGraphicsProxyWidget>
#include <QList>
#include <QPointer>

namespace Korvel::Rv
{
// A proxy for widgets on overlay scenes: keeps the extended style option off on itself and on
// the proxy of every widget shown inside, follows widgets added later to the embedded tree, and
// gives popups of the embedded widgets proxies of this class.
class GraphicsProxyWidget : public QGraphicsProxyWidget
{
    Q_OBJECT
public:
    class EventFilter;

    explicit GraphicsProxyWidget(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~GraphicsProxyWidget() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The dynamic property that marks a widget as attached to some proxy's filter.
    static const char* MarkerProperty();

public slots:
    // Qt asks for the proxy of a popup by this name.
    QGraphicsProxyWidget* newProxyWidget(const QWidget* widget);

private:
    EventFilter* m_filter;
};

// Follows one embedded widget tree (see GraphicsProxyWidget).
class GraphicsProxyWidget::EventFilter : public QObject
{
    Q_OBJECT
public:
    explicit EventFilter(QObject* parent);
    ~EventFilter() override;

    void AttachWidget(QWidget* widget);
    void DetachCurrentWidgets();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> m_widgets;
};
}
