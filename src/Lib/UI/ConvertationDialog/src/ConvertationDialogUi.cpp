#include "ConvertationDialogUi.h"

#include <KorvelWidget/KFrame.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

namespace Korvel::Rv::UI
{
namespace
{
template <class Widget>
Widget* Named(const char* name, QWidget* parent)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

template <class Layout>
Layout* BareLayout(QWidget* owner)
{
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
}

ConvertationDialog::UI::UI(QDialog* dialog)
{
    stackedWidget = Named<QStackedWidget>("stackedWidget", dialog);
    progressCentralFrame = Named<KFrame>("progressCentralFrame", dialog);
    progressFrame = Named<KFrame>("progressFrame", progressCentralFrame);
    formatAndAccelerationFrame = Named<KFrame>("formatAndAccelerationFrame", progressFrame);
    saveFormatLabel = Named<QLabel>("saveFormatLabel", formatAndAccelerationFrame);
    accelerationLabel = Named<QLabel>("accelerationLabel", formatAndAccelerationFrame);
    progressBar = Named<QProgressBar>("progressBar", progressFrame);
    progressTimeFrame = Named<KFrame>("progressTimeFrame", progressFrame);
    elapsedTimeLabel = Named<QLabel>("elapsedTimeLabel", progressTimeFrame);
    remainedTimeLabel = Named<QLabel>("remainedTimeLabel", progressTimeFrame);
    progressDescriptionLabel = Named<QLabel>("progressDescriptionLabel", progressFrame);
    cancelButton = Named<QPushButton>("cancelButton", progressFrame);
    successCentralFrame = Named<KFrame>("successCentralFrame", dialog);
    successFrame = Named<KFrame>("successFrame", successCentralFrame);
    successText = Named<QLabel>("successText", successFrame);
    successButton = Named<QPushButton>("successButton", successFrame);

    stackedWidget->addWidget(progressCentralFrame);
    stackedWidget->addWidget(successCentralFrame);
    BareLayout<QVBoxLayout>(dialog)->addWidget(stackedWidget);
    SetupProgressFrame();
    SetupSuccessFrame();
    Retranslate();
}

void ConvertationDialog::UI::SetupProgressFrame()
{
    auto* formatAndAcceleration = BareLayout<QHBoxLayout>(formatAndAccelerationFrame);
    formatAndAcceleration->addWidget(saveFormatLabel);
    formatAndAcceleration->addStretch();
    formatAndAcceleration->addWidget(accelerationLabel);

    auto* times = BareLayout<QHBoxLayout>(progressTimeFrame);
    times->addWidget(elapsedTimeLabel);
    times->addStretch();
    times->addWidget(remainedTimeLabel);

    auto* progress = BareLayout<QVBoxLayout>(progressFrame);
    progress->addWidget(formatAndAccelerationFrame, 0, Qt::AlignBottom);
    progress->addWidget(progressBar);
    progress->addWidget(progressTimeFrame, 0, Qt::AlignTop);
    progress->addWidget(progressDescriptionLabel, 0, Qt::AlignTop);
    progress->addWidget(cancelButton, 0, Qt::AlignRight);

    BareLayout<QHBoxLayout>(progressCentralFrame)->addWidget(progressFrame);
}

void ConvertationDialog::UI::SetupSuccessFrame()
{
    successText->setOpenExternalLinks(true);
    auto* success = BareLayout<QVBoxLayout>(successFrame);
    success->addWidget(successText);
    success->addWidget(successButton, 0, Qt::AlignRight | Qt::AlignBottom);

    BareLayout<QHBoxLayout>(successCentralFrame)->addWidget(successFrame);
}

void ConvertationDialog::UI::Retranslate()
{
    cancelButton->setText(QCoreApplication::translate("ConvertationDialog", "Cancel"));
    successButton->setText(QCoreApplication::translate("ConvertationDialog", "View in folder"));
}
}
