#pragma once

#include "Korvel/App/EventHandler.h"

#include <QPointer>
#include <QWidget>

namespace Korvel::Rv::UI
{
// Keeps a window from being maximised by the system. Window managers on X11 honour the window's
// own flags and size limits for that, so the filter lets every native event through.
class DisableMaximizeFilter : public Korvel::App::EventHandler
{
public:
    explicit DisableMaximizeFilter(QWidget* widget) : m_widget(widget) {}

    bool OnNativeEvent(const QByteArray&, void*, long*) override { return false; }

    QWidget* GetWidget() const { return m_widget; }

private:
    QPointer<QWidget> m_widget;
};
}
