#include "ConvertationDialog/ConvertationDialog.h"

#include "ConvertationDialogUi.h"

#include <Korvel/Util/WidgetStyle.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

namespace Korvel::Rv::UI
{
namespace
{
const QMap<ConvertationDialog::Mode, QString>& ModeStyles()
{
    static const QMap<ConvertationDialog::Mode, QString> styles{
        {ConvertationDialog::Progress, QStringLiteral("progress")},
        {ConvertationDialog::Success, QStringLiteral("success")},
    };
    return styles;
}
}

ConvertationDialog::ConvertationDialog(QWidget* parent) : QDialog(parent), m_ui(new UI(this))
{
    // A title bar with a close button only, fixed size; still a dialog window, also once its owner
    // gives it a parent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &ConvertationDialog::CancelButtonClicked);
    connect(m_ui->successButton, &QPushButton::clicked, this, &ConvertationDialog::SuccessButtonClicked);
    Reset();
}

ConvertationDialog::~ConvertationDialog()
{
    delete m_ui;
}

void ConvertationDialog::Reset()
{
    m_ui->saveFormatLabel->clear();
    m_ui->accelerationLabel->clear();
    m_ui->successText->clear();
    SetProgressDescription(QString());
    m_ui->progressBar->setValue(0);
    SetTimes(QTime(0, 0), QTime(0, 0));
    SetMode(Progress);
}

void ConvertationDialog::SetMode(Mode mode)
{
    m_ui->stackedWidget->setCurrentIndex(mode);
    Korvel::Util::ApplyWidgetStyle(this, ModeStyles().value(mode), "mode");
}

void ConvertationDialog::SetSaveFormatText(const QString& text)
{
    m_ui->saveFormatLabel->setText(text);
}

void ConvertationDialog::SetAccelerationText(const QString& text)
{
    m_ui->accelerationLabel->setText(text);
}

void ConvertationDialog::SetProgressDescription(const QString& text)
{
    m_ui->progressDescriptionLabel->setText(text);
    m_ui->progressDescriptionLabel->setVisible(!text.isEmpty());
    Korvel::Util::ApplyWidgetStyle(this, text.isEmpty() ? QStringLiteral("no") : QStringLiteral("yes"),
                                   "progressDescription");
}

void ConvertationDialog::SetSuccessText(const QString& text)
{
    m_ui->successText->setText(text);
}

void ConvertationDialog::SetProgress(float progress)
{
    m_ui->progressBar->setValue(static_cast<int>(progress * 100.0f));
}

void ConvertationDialog::SetTimes(const QTime& elapsed, const QTime& remaining)
{
    m_ui->elapsedTimeLabel->setText(
        QCoreApplication::translate("ConvertationDialog", "Time Elapsed: %1").arg(elapsed.toString(Qt::TextDate)));
    m_ui->remainedTimeLabel->setText(
        QCoreApplication::translate("ConvertationDialog", "Time Remaining: %1").arg(remaining.toString(Qt::TextDate)));
}

void ConvertationDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
    {
        m_ui->Retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

void ConvertationDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit CloseRequest(m_ui->stackedWidget->currentIndex());
}

void ConvertationDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
    {
        event->accept();
        emit CloseRequest(m_ui->stackedWidget->currentIndex());
        return;
    }
    QDialog::keyPressEvent(event);
}
}
