/*
 * Gathers one line of text for each step of a click, from the X server's events down to the
 * button's own signal. Start clears the lines, notes the focused window and follows the new
 * button; from then on two application-wide filters append to the same list in order of arrival.
 * The native filter sees an event before Qt turns it into a QEvent, so a break in the chain shows
 * where the click was lost. Text joins the lines at any moment, and neither filter holds an event
 * back.
 */
#pragma once

// What became of a click the rig made, told when it did not act: the window that had the
// keyboard at the press, the objects the press and the release went to, and whether the button
// reported a click.

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStringList>
#include <QWindow>

#include <string>

namespace Korvel::Testing
{
class ClickTrace : public QObject, public QAbstractNativeEventFilter
{
public:
    // Needs the application object to be alive still, as both filters are removed through it.
    // Removing them is harmless if Start was never called.
    ~ClickTrace() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    // Starts over for a click on `widget`, about to be made.
    void Start(QWidget* widget)
    {
        // The filters are installed at the first Start and stay until destruction, so one trace
        // can serve many clicks.
        if (!m_watching)
        {
            QCoreApplication::instance()->installEventFilter(this);
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        m_watching = true;
        const QWindow* focus = QGuiApplication::focusWindow();
        m_lines =
            QStringList{QStringLiteral("the keyboard at %1").arg(focus ? focus->objectName() : QStringLiteral("none"))};
        // Cuts the tie to the previous button, whose later clicks would otherwise appear in this
        // trace. On the first call the connection is empty and nothing happens.
        disconnect(m_clicked);
        // A widget of another kind gets no connection, so for it a missing "clicked" line means
        // nothing.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            m_clicked =
                connect(button, &QAbstractButton::clicked, this, [this] { m_lines << QStringLiteral("clicked"); });
    }

    std::string Text() const { return m_lines.join(QStringLiteral("; ")).toStdString(); }

    // DIAGNOSTIC: the X events of the buttons the application took in.
    bool nativeEventFilter(const QByteArray&, void* message, long*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client and is masked off, so 0x89 is read as
        // 9, a focus-in.
        const int type = event->response_type & 0x7f;
        // XInput 2 events arrive inside the generic event type; their actual kind is in
        // event_type.
        if (type == XCB_GE_GENERIC)
        {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (generic->event_type == XCB_INPUT_BUTTON_PRESS || generic->event_type == XCB_INPUT_BUTTON_RELEASE)
            {
                // Press and release share one layout in xcb, so one cast serves both. The same
                // holds for enter and leave, and for focus in and out.
                const auto* button = reinterpret_cast<const xcb_input_button_press_event_t*>(event);
                m_lines << QStringLiteral("X %1 at window 0x%2 flags %3")
                               .arg(generic->event_type == XCB_INPUT_BUTTON_PRESS ? "press" : "release")
                               .arg(button->event, 0, 16)
                               .arg(button->flags);
            }
            else if (generic->event_type == XCB_INPUT_ENTER || generic->event_type == XCB_INPUT_LEAVE)
            {
                const auto* crossing = reinterpret_cast<const xcb_input_enter_event_t*>(event);
                m_lines << QStringLiteral("X %1 window 0x%2 mode %3 detail %4")
                               .arg(generic->event_type == XCB_INPUT_ENTER ? "enter" : "leave")
                               .arg(crossing->event, 0, 16)
                               .arg(crossing->mode)
                               .arg(crossing->detail);
            }
        }
        else if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT)
        {
            const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
            m_lines << QStringLiteral("X focus %1 0x%2 mode %3")
                           .arg(type == XCB_FOCUS_IN ? "in" : "out")
                           .arg(focus->event, 0, 16)
                           .arg(focus->mode);
        }
        return false;
    }

    // Installed on the application, so it sees an event before its receiver does. One press can
    // give several lines, as Qt hands it to the window, then the widget, then its parents while it
    // is ignored.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const char* what = nullptr;
        switch (event->type())
        {
        case QEvent::MouseButtonPress:
        case QEvent::GraphicsSceneMousePress:
            what = "press";
            break;
        // Qt delivers a quick second press to a widget as a double click in place of a press, so
        // it is named apart.
        case QEvent::MouseButtonDblClick:
        case QEvent::GraphicsSceneMouseDoubleClick:
            what = "double click";
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::GraphicsSceneMouseRelease:
            what = "release";
            break;
        default:
            return false;
        }
        // The three-argument form of arg fills all places in one pass, so a percent sign in an
        // object name is not taken for a place marker.
        m_lines
            << QStringLiteral("%1 to %2 '%3'").arg(what, receiver->metaObject()->className(), receiver->objectName());
        return false;
    }

private:
    bool m_watching = false;
    QStringList m_lines;
    QMetaObject::Connection m_clicked;
};
}
