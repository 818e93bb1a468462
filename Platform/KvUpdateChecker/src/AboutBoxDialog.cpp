/*
 * Builds a modal dialog as one column of labels with an OK button below. The constructor does all
 * the widget work and adds a home page line only when IsWebAddress accepts the link. exec() sends
 * the object name and title set there to the modal responder; an answer ends the dialog with that
 * result, and without one the usual modal loop runs.
 */
#include "Korvel/App/AboutBoxDialog.h"

#include "UpdateFeed.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Core/Version.h"
#include "Korvel/Util/ModalResponder.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include <glog/logging.h>

namespace Korvel::App
{
AboutBoxDialog::AboutBoxDialog(const QString& productName, const QString& homepageLink,
                               std::shared_ptr<ICustomizationManager> customization,
                               std::shared_ptr<ILinksGenerator> links, std::shared_ptr<ILookAndFeelManager> lookAndFeel,
                               QWidget* parent)
    : QDialog(parent)
    , m_customization(std::move(customization))
    , m_links(std::move(links))
    , m_lookAndFeel(std::move(lookAndFeel))
{
    setObjectName(QStringLiteral("AboutBoxDialog"));
    setWindowTitle(tr("About %1").arg(productName));

    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(productName, this);
    name->setObjectName(QStringLiteral("aboutProductName"));
    // Plain text keeps a product name that contains markup characters from being rendered as HTML.
    name->setTextFormat(Qt::PlainText);
    layout->addWidget(name);

    // Without a customization the version is an empty string, so the label is still added but
    // shows no number.
    const std::string version =
        m_customization ? Core::Util::VersionToString(m_customization->GetProductVersion(), 0, ".") : std::string();
    auto* versionLabel = new QLabel(tr("Version %1").arg(QString::fromStdString(version)), this);
    versionLabel->setObjectName(QStringLiteral("aboutVersion"));
    layout->addWidget(versionLabel);

    auto* copyright = new QLabel(QStringLiteral("\u00A9 Korvel"), this);
    copyright->setObjectName(QStringLiteral("aboutCopyright"));
    layout->addWidget(copyright);

    if (IsWebAddress(homepageLink))
    {
        // The address goes into the markup twice, as href and as visible text, so it is escaped
        // first: "&" becomes "&amp;" and a quote cannot end the attribute.
        const QString escaped = homepageLink.toHtmlEscaped();
        auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped), this);
        link->setObjectName(QStringLiteral("aboutHomepage"));
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::TextBrowserInteraction);
        // The label hands the clicked address back as a string, so it is checked again before the
        // desktop opens it.
        connect(link, &QLabel::linkActivated, this, [](const QString& address) {
            if (IsWebAddress(address))
                QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
        });
        layout->addWidget(link);
    }
    else if (!homepageLink.isEmpty())
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the home page link is not a web address and is left out";
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("aboutButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setModal(true);
}

AboutBoxDialog::~AboutBoxDialog() = default;

int AboutBoxDialog::exec()
{
    Util::ModalRequest request;
    request.kind = QStringLiteral("AboutBox");
    request.objectName = objectName();
    request.title = windowTitle();
    if (const auto answer = Util::ModalResponder::Ask(request))
    {
        // done() records the code and emits finished(), so result() and connected slots see the
        // same outcome as after a real click, though no event loop ran.
        done(answer->button);
        return answer->button;
    }
    return QDialog::exec();
}
}
