/*
 * Connects the notice's buttons and link to the links opener and to the dialog's own signal, and
 * renews the texts on a language change. The widgets must exist before the connections are made,
 * so the UI object is built in the initializer list. The texts come last, because they depend on
 * style properties.
 */
#include "AutoSwitchCaptureMethodHelper/AutoSwitchCaptureMethodDialog.h"

#include "AutoSwitchCaptureMethodDialogUi.h"

#include "Korvel/App/ILinksOpener.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/URLKeys.h"
#include "Korvel/Util/WidgetStyle.h"
#include "UtilUI/WindowMouseMoveHelper.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace Korvel::Rv::UI
{
AutoSwitchCaptureMethodDialog::AutoSwitchCaptureMethodDialog(
    const std::shared_ptr<App::ILinksOpener>& linksOpener,
    const std::shared_ptr<App::ICustomizationManager>& customization,
    const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<UI>(this, customization))
    , m_linksOpener(linksOpener)
    , m_lookAndFeel(lookAndFeel)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    new Util::WindowMouseMoveHelper(this, m_ui->DragHandles());

    connect(m_ui->instructionButton, &QPushButton::clicked, this,
            [this] { m_linksOpener->OpenLink(URLKeys::INSTRUCTION_FOR_CHANGED_SELECT_VIDEOCARDS_URL_kb_tip); });
    connect(m_ui->videoSettingsButton, &QPushButton::clicked, this, [this] {
        // Closing ends the modal loop, but exec returns after this handler does, so the signal
        // arrives before the caller of exec continues.
        close();
        emit OpenSettingsGeneralTab();
    });
    connect(m_ui->supportLinkLabel, &QLabel::linkActivated, this, &AutoSwitchCaptureMethodDialog::OnLinkClick);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::close);

    Retranslate();
}

// Defined here, where UI is a complete type, as the unique_ptr needs for deleting it.
AutoSwitchCaptureMethodDialog::~AutoSwitchCaptureMethodDialog() = default;

void AutoSwitchCaptureMethodDialog::Retranslate()
{
    const QString locale = QString::fromUtf8(m_lookAndFeel->GetLocale().c_str());
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_ui->descriptionLabel),
                            static_cast<QWidget*>(m_ui->instructionHeaderLabel)})
        Korvel::Util::ApplyWidgetStyle(widget, locale, "Locale");
    // Applies the style sheet even before the dialog is first shown. UI::Retranslate reads
    // properties such as linkColor, which could still be empty otherwise.
    ensurePolished();
    m_ui->Retranslate();
}

void AutoSwitchCaptureMethodDialog::OnLinkClick(const QString& link)
{
    m_linksOpener->OpenUrl(link);
}

void AutoSwitchCaptureMethodDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}
}
