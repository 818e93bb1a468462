/*
 * Builds a frameless column of three buttons and turns their clicks into the panel's signals.
 * State set from outside goes directly to the buttons, which are the only place it is kept. The
 * cursor and click buttons are plain toggles, while the hotkeys button holds a type with several
 * values and reports its own changes.
 */
#include "UI/ConfiguringPanel/ConfiguringVPanel.h"

#include "UI/NamedWidgets.h"
#include "UI/ConfiguringPanel/RecordKeystrokesButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace Korvel::Rv::Module::Capturing::UI
{
ConfiguringVPanel::ConfiguringVPanel(QWidget* parent)
    : KFrame(parent)
{
    auto* layout = BareBox<QVBoxLayout>(this);
    KFrame* mainFrame = Named<KFrame>(this, "mainFrame");
    layout->addWidget(mainFrame);
    auto* mainLayout = BareBox<QVBoxLayout>(mainFrame);
    m_highlightHotkeysButton = Named<RecordKeystrokesButton>(mainFrame, "highlightHotkeysButton");
    m_highlightCursorButton = Toggle(mainFrame, "highlightCursorButton");
    m_highlightClicksButton = Toggle(mainFrame, "highlightClicksButton");
    mainLayout->addWidget(m_highlightHotkeysButton);
    mainLayout->addWidget(m_highlightCursorButton);
    mainLayout->addWidget(m_highlightClicksButton);

    setWindowFlags(Qt::FramelessWindowHint);
    // Lets whatever lies behind show through where mainFrame and its children do not paint, for
    // instance at rounded corners.
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("ConfiguringVPanel"));
    // clicked, unlike toggled, is emitted for user actions and not for setChecked(), so
    // EnableHighlightClicks() and EnableHighlightCursor() do not send the value back as a request.
    // The bool is the state after the click.
    connect(m_highlightClicksButton, &QToolButton::clicked, this, &ConfiguringVPanel::HighlightClicksClicked);
    connect(m_highlightCursorButton, &QToolButton::clicked, this, &ConfiguringVPanel::HighlightCursorClicked);
    connect(m_highlightHotkeysButton, &RecordKeystrokesButton::RecordKeystrokesTypeChanged, this,
            &ConfiguringVPanel::HighlightHotkeysRequested);
    // LanguageChange events come only with a later change of translator, so the first texts have
    // to be set here.
    Retranslate();
}

ConfiguringVPanel::~ConfiguringVPanel() = default;

void ConfiguringVPanel::EnableHighlightClicks(bool on)
{
    m_highlightClicksButton->setChecked(on);
}

void ConfiguringVPanel::EnableHighlightCursor(bool on)
{
    m_highlightCursorButton->setChecked(on);
}

// Differs from the two setters above: when the type is not the one already held, the button emits
// its change signal and HighlightHotkeysRequested goes out during this call. Setting the same type
// again stays silent.
void ConfiguringVPanel::EnableHighlightHotkeys(Korvel::Rv::TypeRecordKeystrokes type)
{
    m_highlightHotkeysButton->SetRecordKeystrokes(type);
}

void ConfiguringVPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    KFrame::changeEvent(event);
}

// The translation context is the literal "ConfiguringCapturePanel", not the class name. With tr()
// the lookup would use another context and miss these entries.
void ConfiguringVPanel::Retranslate()
{
    m_highlightHotkeysButton->setToolTip(QCoreApplication::translate("ConfiguringCapturePanel", "Highlight hotkeys"));
    m_highlightCursorButton->setToolTip(QCoreApplication::translate("ConfiguringCapturePanel", "Highlight cursor"));
    m_highlightClicksButton->setToolTip(QCoreApplication::translate("ConfiguringCapturePanel", "Highlight clicks"));
}
}
