/*
 * A popup frame that shows one fixed, translated message and runs a callback whenever it is
 * hidden. The text is set at construction and again on each language change.
 */
#include "Korvel/Rv/Module/Editing/UI/RemoveProjectErrorPopup.h"

#include <UtilUI/PopupHider.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
// Translated anew on each call, so the result follows the translator installed at that moment.
QString MessageText()
{
    return QCoreApplication::translate("RemoveProjectErrorPopup",
                                       "<b>You do not have permission to delete this file.</b>");
}
}

struct RemoveProjectErrorPopup::Impl
{
    // The label is a child of the popup, which deletes it, so the raw pointer needs no cleanup.
    explicit Impl(RemoveProjectErrorPopup* popup)
        : label(new QLabel(popup))
        , hider(popup)
    {
        label->setObjectName("removeProjectErrorLabel");
        label->setTextFormat(Qt::RichText);
        label->setText(MessageText());
    }

    QLabel* label;
    Korvel::Rv::PopupHider hider;
    std::function<void()> callback;
};

RemoveProjectErrorPopup::RemoveProjectErrorPopup(QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_impl(std::make_unique<Impl>(this))
{
    setObjectName("removeProjectErrorFrame");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_impl->label);
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
RemoveProjectErrorPopup::~RemoveProjectErrorPopup() = default;

// Replaces any earlier callback; an empty function switches the notification off.
void RemoveProjectErrorPopup::SetOnHideCallback(const std::function<void()>& callback)
{
    m_impl->callback = callback;
}

void RemoveProjectErrorPopup::hideEvent(QHideEvent* event)
{
    // The callback runs from a copy: it may replace or clear the stored one while it runs.
    if (const std::function<void()> callback = m_impl->callback)
        callback();
    QWidget::hideEvent(event);
}

void RemoveProjectErrorPopup::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed, and the label does not
    // retranslate its text by itself.
    if (event->type() == QEvent::LanguageChange)
        m_impl->label->setText(MessageText());
    QFrame::changeEvent(event);
}
}
