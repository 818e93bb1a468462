#include "AccessibilityRequestDialog/AccessibilityRequestDialog.h"

#include "AccessibilityRequestDialogUi.h"

#include "Korvel/App/ILinksOpener.h"
#include "Korvel/URLKeys.h"
#include "Native/AccessibilitySettingsPage.h"
#include "Native/Privacy.h"
#include "UtilUI/WindowMouseMoveHelper.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace Korvel::Rv::UI
{
AccessibilityRequestDialog::AccessibilityRequestDialog(
    const std::shared_ptr<const App::ICustomizationManager>& customization,
    const std::shared_ptr<App::ILinksOpener>& linksOpener, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<UI>(this, customization))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    new Util::WindowMouseMoveHelper(this, m_ui->DragHandles());

    // Where the desktop has no accessibility settings page the button only closes the request
    // (its text says so, see Retranslate).
    connect(m_ui->preferencesButton, &QPushButton::clicked, this, [this] {
        accept();
        if (!::Native::AccessibilitySettingsPage())
            return;
        ::Native::OpenPrivacySettings(::Native::kPrivacyAccessibility);
        ::Native::OpenAccessibilitySettingsPage();
    });
    connect(m_ui->denyButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->linkLabel, &QLabel::linkActivated, this, [linksOpener](const QString&) {
        if (linksOpener)
            linksOpener->OpenLink(URLKeys::HELP_ACCESSIBILITY_ACCESS_URL);
    });
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::close);

    ensurePolished();
    m_ui->Retranslate();
}

AccessibilityRequestDialog::~AccessibilityRequestDialog() = default;

int AccessibilityRequestDialog::ShowDialog()
{
    return exec();
}

void AccessibilityRequestDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->Retranslate();
    QDialog::changeEvent(event);
}
}
