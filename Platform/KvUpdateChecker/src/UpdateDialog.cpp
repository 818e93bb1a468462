/*
 * Lays out the update message from the strings it is given and turns the two buttons into the
 * dialog's result. It compares no versions and opens no address itself: the caller learns the
 * choice from the result, Accepted for Download and Rejected for Later.
 */
#include "UpdateDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Korvel::App
{
UpdateDialog::UpdateDialog(const QString& offeredVersion, const QString& installedVersion, const QString& notes,
                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UpdateDialog"));
    setWindowTitle(tr("A new version is available"));

    auto* layout = new QVBoxLayout(this);
    auto* headline = new QLabel(tr("A new version is available"), this);
    headline->setObjectName(QStringLiteral("updateHeadline"));
    layout->addWidget(headline);
    // Both values go into one arg() call, which replaces them in a single pass. With chained
    // calls, a "%2" inside the offered version would itself be replaced.
    auto* versions = new QLabel(tr("Version %1 is available. You have version %2.").arg(offeredVersion, installedVersion), this);
    versions->setObjectName(QStringLiteral("updateVersions"));
    versions->setTextFormat(Qt::PlainText);
    layout->addWidget(versions);
    // Empty notes add no widget, so "updateNotes" cannot be found as a child in that case.
    if (!notes.isEmpty())
    {
        // Notes come from the network: shown as plain text, never as rich text with links.
        auto* notesView = new QPlainTextEdit(notes, this);
        notesView->setObjectName(QStringLiteral("updateNotes"));
        notesView->setReadOnly(true);
        layout->addWidget(notesView);
    }

    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("updateButtons"));
    QPushButton* download = buttons->addButton(tr("Download"), QDialogButtonBox::AcceptRole);
    download->setObjectName(QStringLiteral("downloadButton"));
    // Enter triggers Download unless another button has the focus.
    download->setDefault(true);
    QPushButton* later = buttons->addButton(tr("Later"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("laterButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

UpdateDialog::~UpdateDialog() = default;
}
