/*
 * Builds a row of buttons and turns their clicks into the panel's signals, leaving the work itself
 * to whoever is connected. Impl holds the buttons and the customization manager. The constructor
 * creates the widgets, fills the sharing list, applies the customization, measures the panel and
 * then connects the signals. A language change repeats the part of this that depends on text:
 * tooltips, customization and size.
 */
#include "Screenshoting/UI/ScreenshotHPanel.h"

#include "PanelLayouts.h"
#include "ScreenshotPanelTexts.h"
#include "TextEditingEscape.h"

#include <Korvel/App/ICustomizationManager.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/Sharing/SharingButtons.h>
#include <Korvel/Rv/Sharing/SharingServices.h>
#include <KorvelWidget/KBoxLayout.h>
#include <KorvelWidget/WidgetUtil.h>

#include <QEvent>
#include <QToolButton>

namespace Korvel::Rv::UI
{
// The button pointers do not own anything: the widgets belong to their Qt parents and go with the
// panel.
class ScreenshotHPanel::Impl
{
public:
    // Storing the manager in a NotNull rejects a null one here, before BuildWidgets creates the
    // first button.
    explicit Impl(const std::shared_ptr<App::ICustomizationManager>& customizationManager)
        : customization(customizationManager)
    {
    }

    void BuildWidgets(ScreenshotHPanel& panel)
    {
        // The panel's own layout holds just centralFrame; the save options, separator and exit
        // frame sit in a second row inside it.
        auto* layout = BareLayout<KHBoxLayout>(&panel);
        auto* centralFrame = Named<KFrame>("centralFrame", &panel);
        layout->addWidget(centralFrame);
        auto* row = BareLayout<KHBoxLayout>(centralFrame);

        auto* saveOptionsFrame = Named<KFrame>("saveOptionsFrame", centralFrame);
        auto* saveOptions = BareLayout<KHBoxLayout>(saveOptionsFrame);
        takeToClipboardButton = Named<QToolButton>("takeToClipboardButton", saveOptionsFrame);
        takeAndSaveButton = Named<QToolButton>("takeAndSaveButton", saveOptionsFrame);
        sharingButtonsList = Named<SharingButtonsList>("sharingButtonsList", saveOptionsFrame);
        saveOptions->addWidget(takeToClipboardButton);
        saveOptions->addWidget(takeAndSaveButton);
        saveOptions->addWidget(sharingButtonsList);

        auto* rightControlsFrame = Named<KFrame>("rightControlsFrame", centralFrame);
        auto* rightControls = BareLayout<KHBoxLayout>(rightControlsFrame);
        exitButton = Named<QToolButton>("exitButton", rightControlsFrame);
        rightControls->addWidget(exitButton);

        row->addWidget(saveOptionsFrame);
        row->addWidget(::Util::createSpacer(&panel, QStringLiteral("separator")));
        row->addWidget(rightControlsFrame);
        // Comes last because it dereferences all four button pointers.
        Retranslate();
    }

    // QT_TRANSLATE_NOOP only marks a literal for the translation tools and returns it unchanged,
    // so the lookup happens at run time. A tooltip keeps the string it was given, hence the repeat
    // after a language change.
    void Retranslate()
    {
        takeToClipboardButton->setToolTip(ScreenshotPanelTr(
            QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Take a screenshot to the clipboard")));
        takeAndSaveButton->setToolTip(
            ScreenshotPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Take a screenshot and save")));
        sharingButtonsList->setToolTip(ScreenshotPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Share")));
        exitButton->setToolTip(ScreenshotPanelTr(QT_TRANSLATE_NOOP("Korvel::Rv::UI::ScreenshotPanel", "Back")));
    }

    NotNull<std::shared_ptr<App::ICustomizationManager>> customization;
    QToolButton* takeToClipboardButton = nullptr;
    QToolButton* takeAndSaveButton = nullptr;
    SharingButtonsList* sharingButtonsList = nullptr;
    QToolButton* exitButton = nullptr;
};

ScreenshotHPanel::ScreenshotHPanel(const std::shared_ptr<App::ICustomizationManager>& customization,
                                   QWidget* parent)
    : KFrame(parent)
    , m_impl(std::make_unique<Impl>(customization))
{
    // Has to come first, since the lines below use the buttons it creates.
    m_impl->BuildWidgets(*this);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("ScreenshotHPanel"));
    m_impl->sharingButtonsList->SetShareServices(Service::Sharing::SHARING_SERVICES_IMAGE);
    m_impl->customization->UpdateControls(this);
    // Qt otherwise applies the style when a widget is first shown. Polishing now lets adjustSize()
    // measure the styled panel, with its sharing services already set.
    ensurePolished();
    adjustSize();

    // Signals are connected straight to signals; the checked flag of clicked() is dropped.
    connect(m_impl->exitButton, &QToolButton::clicked, this, &ScreenshotHPanel::CloseRequest);
    connect(m_impl->takeAndSaveButton, &QToolButton::clicked, this, &ScreenshotHPanel::ScreenshotSavingRequested);
    connect(m_impl->takeToClipboardButton, &QToolButton::clicked, this,
            &ScreenshotHPanel::ScreenshotToClipboardRequested);
    connect(m_impl->sharingButtonsList, &SharingButtonsList::SharingItemClicked, this,
            &ScreenshotHPanel::SharingRequested);
    // The shortcut acts as a click on the button, so Escape reaches CloseRequest by the same
    // connection as the mouse.
    m_impl->exitButton->setShortcut(QKeySequence(Qt::Key_Escape));
    new TextEditingEscape(m_impl->exitButton);
}

// Defined here, where Impl is complete, as the unique_ptr needs the full type to delete it.
ScreenshotHPanel::~ScreenshotHPanel() = default;

void ScreenshotHPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_impl)
    {
        // Keeps the constructor's order, with the size taken after the new texts and
        // customization.
        m_impl->Retranslate();
        m_impl->customization->UpdateControls(this);
        adjustSize();
    }
    // The base class receives every change event, including the language change handled above.
    KFrame::changeEvent(event);
}
}
