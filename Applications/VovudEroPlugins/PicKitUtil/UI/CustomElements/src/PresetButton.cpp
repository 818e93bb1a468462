/*
 * Wraps a checkable tool button and a name label, and keeps the label's STATE style in step with
 * the button. The button's signals and an event filter on it both end in UpdateStateLabel, which
 * restyles the label. While the button is checked, hovering and releasing leave the label alone,
 * so it stays PRESSED.
 */
#include <Korvel/VovudEro/PicKitUtil/PresetButton.h>

#include "ui_PresetButton.h"

#include <Korvel/Util/WidgetStyle.h>

#include <QEvent>

namespace Korvel::VovudEro
{
namespace
{
const char* const STATE_PROPERTY = "STATE";
const char* const STATE_NORMAL = "NORMAL";
const char* const STATE_HOVER = "HOVER";
const char* const STATE_PRESSED = "PRESSED";
}

PresetButton::PresetButton(int index, QWidget* parent) : QWidget(parent), m_ui(new Ui_PresetButton), m_index(index)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("presetButtonWidget"));
    QToolButton* button = m_ui->toolButton;
    button->setObjectName(QStringLiteral("presetButton") + QString::number(m_index));
    button->setCheckable(true);
    connect(button, &QToolButton::toggled, this,
            [this](bool checked) { UpdateStateLabel(checked ? STATE_PRESSED : STATE_NORMAL); });
    connect(button, &QToolButton::pressed, this, [this] { UpdateStateLabel(STATE_PRESSED); });
    // A click changes the checked state before released is emitted. A click that checks the button
    // therefore keeps PRESSED, and only a button left unchecked returns to NORMAL.
    connect(button, &QToolButton::released, this, [this] {
        if (!m_ui->toolButton->isChecked())
            UpdateStateLabel(STATE_NORMAL);
    });
    button->installEventFilter(this);
}

PresetButton::~PresetButton()
{
    // Frees the form object only; the widgets it points to are children of this one and go with
    // it.
    delete m_ui;
}

QPointer<QToolButton> PresetButton::btn() const
{
    return m_ui->toolButton;
}

void PresetButton::UpdateState(const QString& name, Orientation orientation)
{
    m_ui->nameLabel->setText(name);
    Util::ApplyWidgetStyle(m_ui->toolButton, orientation == Vertical ? QStringLiteral("vertical") : QString(),
                           "orientation");
}

void PresetButton::UpdateStateLabel(const char* state)
{
    Util::ApplyWidgetStyle(m_ui->nameLabel, QString::fromLatin1(state), STATE_PROPERTY);
}

bool PresetButton::eventFilter(QObject* watched, QEvent* event)
{
    // A checked button ignores the pointer, or leaving it would wipe its PRESSED look.
    if (watched == m_ui->toolButton && !m_ui->toolButton->isChecked())
    {
        if (event->type() == QEvent::Enter)
            UpdateStateLabel(STATE_HOVER);
        else if (event->type() == QEvent::Leave)
            UpdateStateLabel(STATE_NORMAL);
    }
    return QWidget::eventFilter(watched, event);
}

void PresetButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

void PresetButton::showEvent(QShowEvent* event)
{
    if (!m_styleApplied)
    {
        // Only the first show sets the sheet; later shows leave the button's style sheet as it is.
        m_styleApplied = true;
        m_ui->toolButton->setStyleSheet(createCustomStyleSheet());
    }
    QWidget::showEvent(event);
}

QString PresetButton::createCustomStyleSheet() const
{
    return QString();
}
}
