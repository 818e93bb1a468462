/*
 * Drives a button with three states and a two-entry pop-up. Clicks on the button and on the
 * entries end in SetRecordKeystrokes(), which updates the visible marks and then hands the type to
 * SetRecordKeystrokesType(), where it is stored and announced. m_type decides what the next click
 * on the button does.
 */
#include "UI/ConfiguringPanel/RecordKeystrokesButton.h"

#include "Korvel/Util/WidgetStyle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

namespace Korvel::Rv::Module::Capturing::UI
{
namespace
{
const char ACTIVE[] = "Active";

QString YesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}
}

RecordKeystrokesButton::RecordKeystrokesButton(QWidget* parent)
    : ButtonWithPopUpContainer(parent)
    , m_allKeystrokes(new QPushButton(this))
    , m_hotkeys(new QPushButton(this))
{
    m_allKeystrokes->setObjectName(QStringLiteral("allKeystrokes"));
    m_hotkeys->setObjectName(QStringLiteral("hotkeys"));
    AppendWidget(m_allKeystrokes);
    AppendWidget(m_hotkeys);
    // The type is set, and its change signal sent, before the pop-up is hidden, so direct
    // receivers run while it is still open.
    connect(m_allKeystrokes, &QPushButton::clicked, this, [this] {
        SetRecordKeystrokes(Korvel::Rv::RecordKeystrokesAll);
        HidePopup();
    });
    connect(m_hotkeys, &QPushButton::clicked, this, [this] {
        SetRecordKeystrokes(Korvel::Rv::RecordKeystrokesHotkeysOnly);
        HidePopup();
    });
    // OnClicked() decides whether the pop-up opens; the base class must not open it on every
    // click, since a click may also mean "off".
    SetShowPopupOnClick(false);
    connect(this, &QToolButton::clicked, this, &RecordKeystrokesButton::OnClicked);
    Retranslate();
}

RecordKeystrokesButton::~RecordKeystrokesButton() = default;

// The marks are applied even if the type stays the same, because the check for a change is in
// SetRecordKeystrokesType(). They come first so that receivers of the signal find the button
// already up to date. For RecordKeystrokesHotkeysOnly the button and m_hotkeys get "Yes" and
// m_allKeystrokes gets "No".
void RecordKeystrokesButton::SetRecordKeystrokes(Korvel::Rv::TypeRecordKeystrokes type)
{
    Korvel::Util::ApplyWidgetStyle(this, YesNo(type != Korvel::Rv::RecordKeystrokesNone), ACTIVE);
    Korvel::Util::ApplyWidgetStyle(m_hotkeys, YesNo(type == Korvel::Rv::RecordKeystrokesHotkeysOnly), ACTIVE);
    Korvel::Util::ApplyWidgetStyle(m_allKeystrokes, YesNo(type == Korvel::Rv::RecordKeystrokesAll), ACTIVE);
    SetRecordKeystrokesType(type);
}

void RecordKeystrokesButton::Retranslate()
{
    m_allKeystrokes->setText(QCoreApplication::translate("ConfiguringVPanel", "Highlight any key"));
    m_hotkeys->setText(QCoreApplication::translate("ConfiguringVPanel", "Highlight hotkeys only"));
}

Korvel::Rv::TypeRecordKeystrokes RecordKeystrokesButton::GetRecordKeystrokesType() const
{
    return m_type;
}

void RecordKeystrokesButton::SetRecordKeystrokesType(Korvel::Rv::TypeRecordKeystrokes type)
{
    // Ends a feedback loop: a receiver that sets the same type again from the signal comes back
    // here and stops.
    if (type == m_type)
        return;
    m_type = type;
    emit RecordKeystrokesTypeChanged(type);
}

void RecordKeystrokesButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    ButtonWithPopUpContainer::changeEvent(event);
}

// From RecordKeystrokesAll a click goes to RecordKeystrokesNone with no pop-up; the next click
// finds RecordKeystrokesNone and opens it. Going from one highlighting to the other by mouse
// therefore takes two clicks and a choice.
void RecordKeystrokesButton::OnClicked()
{
    if (m_type != Korvel::Rv::RecordKeystrokesNone)
        SetRecordKeystrokes(Korvel::Rv::RecordKeystrokesNone);
    else
        ShowPopup();
}
}
