/*
 * Lets a test act on a modal widget whose own event loop blocks the caller: a step polls from a
 * timer, which that nested loop keeps serving, and runs its act on the first visible modal widget
 * its match accepts. The match builders and the click helper supply the two halves of such a step.
 * The step acts at most once, and one that finds no match in time adds a test failure.
 */
#include "Lumetra/Testing/ModalLoop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace Lumetra::Testing
{
ModalStep::ModalStep(ModalMatch match, ModalAct act, int timeoutMs)
{
    auto* timer = new QTimer;
    m_timer = timer;
    // The timeout counts from this construction, not from the moment a modal widget opens.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout,
                     [timer, clock, state = m_state, match = std::move(match), act = std::move(act), timeoutMs] {
                         QWidget* modal = QApplication::activeModalWidget();
                         if (modal && modal->isVisible() && match(modal))
                         {
                             // Stopped first: `act` may run the event loop, and the step acts once.
                             timer->stop();
                             // Set before the act, so code that the act runs in a nested loop
                             // already sees the step as run.
                             state->ran = true;
                             act(modal);
                             return;
                         }
                         if (clock->elapsed() < timeoutMs)
                             return;
                         timer->stop();
                         state->timedOut = true;
                         ADD_FAILURE() << "no matching modal widget showed within " << timeoutMs
                                       << " ms (the active one: " << (modal ? modal->metaObject()->className() : "none")
                                       << " \"" << (modal ? modal->objectName().toStdString() : std::string()) << "\")";
                     });
    timer->start(10);
}

ModalStep::~ModalStep()
{
    // Later: the step may go while its own act runs.
    auto* timer = static_cast<QTimer*>(m_timer);
    timer->stop();
    // The connection owns the lambda that holds the act, so deleting the timer at once would
    // destroy the act while it executes.
    timer->deleteLater();
}

std::unique_ptr<ModalStep> WhenModal(ModalMatch match, ModalAct act, int timeoutMs)
{
    return std::make_unique<ModalStep>(std::move(match), std::move(act), timeoutMs);
}

ModalMatch BoxNamed(const QString& objectName)
{
    return [objectName](QWidget* widget) {
        return qobject_cast<QMessageBox*>(widget) && widget->objectName() == objectName;
    };
}

ModalMatch BoxWithText(const QString& text)
{
    return [text](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        return box && box->text() == text;
    };
}

void Click(QWidget* widget, QMessageBox::StandardButton button)
{
    auto* box = qobject_cast<QMessageBox*>(widget);
    QAbstractButton* target = box ? box->button(button) : nullptr;
    if (!target)
    {
        ADD_FAILURE() << "no button " << button << " on the modal widget";
        // Closes the box, so the exec() waiting on it returns and the test fails instead of
        // hanging.
        if (box)
            box->reject();
        return;
    }
    target->click();
}
}
