/*
 * A tool button with a content area and an indicator that opens a popup frame holding further
 * buttons, one of which is current. A click in the popup makes its button current, copies that
 * button's MODE style and tooltip to the content area and hides the popup. Buttons are held
 * through guarded pointers in m_buttons, in the same order as in the popup's layout, so when the
 * current one goes the first in the row takes over. Styling runs through widget properties: ORDER
 * for the ends of the row, MODE for the content and stateChecked for highlighting.
 */
#include <Korvel/VovudEro/PicKitUtil/ToolButtonWithMenu.h>

#include "ui_ToolButtonWithMenu.h"

#include <Korvel/Util/WidgetStyle.h>
#include <Korvel/VovudEro/PicKitUtil/StyleFix.h>
#include <Korvel/VovudEro/PropertyConstants.h>

#include <QBoxLayout>
#include <QCursor>
#include <QEvent>

#include <algorithm>

namespace Korvel::VovudEro
{
namespace
{
const char* const STATE_CHECKED = "stateChecked";

QString CheckedText(bool checked)
{
    return checked ? QStringLiteral("true") : QStringLiteral("false");
}

QBoxLayout* NewMenuLayout(Orientation direction)
{
    // Both arms are cast because the conditional operator needs one common type.
    QBoxLayout* layout = direction == Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                               : static_cast<QBoxLayout*>(new QHBoxLayout);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QBoxLayout* MenuLayout(const QPointer<QFrame>& menu)
{
    return menu ? qobject_cast<QBoxLayout*>(menu->layout()) : nullptr;
}

// Marks the first and the last widget of the row for the style sheet.
void UpdateLayoutOrder(QBoxLayout* layout)
{
    const int count = layout->count();
    if (count == 0)
        return;
    Util::ApplyWidgetStyle(layout->itemAt(0)->widget(), QStringLiteral("first"), PropertyConstants::ORDER);
    // A single button is both ends of the row: it gets "first" above and "firstlast" here, which
    // replaces it.
    Util::ApplyWidgetStyle(layout->itemAt(count - 1)->widget(),
                           count == 1 ? QStringLiteral("firstlast") : QStringLiteral("last"), PropertyConstants::ORDER);
}
}

ToolButtonWithMenu::ToolButtonWithMenu(QWidget* parent) : QToolButton(parent), m_ui(new Ui_ToolButtonWithMenu)
{
    m_ui->setupUi(this);
    m_menu = new QFrame(this, Qt::Popup);
    m_menu->setObjectName(QStringLiteral("menu"));
    m_menu->setAttribute(Qt::WA_TranslucentBackground);
    m_menu->installEventFilter(this);
    connect(m_ui->menuIndicator, &QToolButton::clicked, this, &ToolButtonWithMenu::ShowDropDown);
    connect(this, &QToolButton::toggled, this, [this](bool checked) {
        const QString text = checked ? QStringLiteral("true") : QString();
        Util::ApplyWidgetStyle(m_ui->content, text, STATE_CHECKED);
        Util::ApplyWidgetStyle(m_ui->menuIndicator, text, STATE_CHECKED);
    });
    // Creates the popup's first layout. AddButton does nothing without one, so this must happen
    // before any button comes.
    SetMenuDirection(Vertical);
    // During construction metaObject() is still this class's own, so a subclass is tracked under
    // this name too until setObjectName passes another.
    const QString className = QString::fromLatin1(metaObject()->className());
    StyleFix::Instance().TrackHover(this, className);
    StyleFix::Instance().TrackHover(m_ui->menuIndicator, className);
}

ToolButtonWithMenu::~ToolButtonWithMenu()
{
    // The menu and its buttons are destroyed after this part of the object: they must not call
    // back into it.
    for (const QPointer<QWidget>& button : m_buttons)
        if (button)
            disconnect(button.data(), &QObject::destroyed, this, &ToolButtonWithMenu::OnMenuButtonDestroyed);
    delete m_ui;
}

void ToolButtonWithMenu::ShowDropDown()
{
    if (!m_menu)
        return;
    // The width and height used below must fit the buttons now in the popup, so it is resized
    // before it is placed.
    m_menu->adjustSize();
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // Lines up the right edges: a button at 100, 40 wide, with a popup 60 wide gives x = 80, and
    // both end at 140.
    const int x = topLeft.x() + width() - m_menu->width();
    if (m_position == Above)
        m_menu->move(x, topLeft.y() - m_menu->height());
    else if (m_position == Below)
        m_menu->move(x, topLeft.y() + height());
    // Highlights the current button while the popup is open; the Hide event in eventFilter takes
    // the mark away again.
    Util::ApplyWidgetStyle(m_current.data(), CheckedText(true), STATE_CHECKED);
    m_menu->show();
}

bool ToolButtonWithMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (m_menu && watched == m_menu.data())
    {
        if (event->type() == QEvent::MouseButtonPress)
        {
            // The press that closes the menu on the indicator must not reach the indicator
            // afterwards as well, or its click would open the menu again.
            QToolButton* indicator = m_ui->menuIndicator;
            const bool onIndicator = indicator->rect().contains(indicator->mapFromGlobal(QCursor::pos()));
            m_menu->setAttribute(Qt::WA_NoMouseReplay, onIndicator);
        }
        else if (event->type() == QEvent::Hide)
            Util::ApplyWidgetStyle(m_current.data(), CheckedText(false), STATE_CHECKED);
    }
    return QToolButton::eventFilter(watched, event);
}

void ToolButtonWithMenu::SetMenuDirection(Orientation direction)
{
    if (!m_menu)
        return;
    // The first call only installs a layout. A later call rebuilds it if the direction differs,
    // keeping the widgets in their order, so their ORDER marks stay right.
    QLayout* old = m_menu->layout();
    if (!old)
        m_menu->setLayout(NewMenuLayout(direction));
    else if (direction != m_direction)
    {
        QList<QWidget*> widgets;
        while (QLayoutItem* item = old->takeAt(0))
        {
            if (QWidget* widget = item->widget())
            {
                widget->setParent(nullptr);
                widgets.append(widget);
            }
            // Deletes only the layout's wrapper; the widget itself waits in the list.
            delete item;
        }
        // A widget refuses a second layout while it has one, so the old one must go before the new
        // one is set.
        delete old;
        QBoxLayout* layout = NewMenuLayout(direction);
        m_menu->setLayout(layout);
        for (QWidget* widget : widgets)
            layout->addWidget(widget);
    }
    m_direction = direction;
}

void ToolButtonWithMenu::SetPosition(MenuPosition position)
{
    m_position = position;
}

void ToolButtonWithMenu::AddButton(const QPointer<QAbstractButton>& button, bool front)
{
    QBoxLayout* layout = MenuLayout(m_menu);
    if (!button || !layout)
        return;
    // Mirrors the position in the layout, so that m_buttons.first() is also the first button
    // shown.
    if (front)
        m_buttons.prepend(button.data());
    else
        m_buttons.append(button.data());
    button->setCheckable(true);
    connect(button.data(), &QAbstractButton::clicked, this, &ToolButtonWithMenu::OnMenuButtonClicked);
    connect(button.data(), &QAbstractButton::toggled, this, &ToolButtonWithMenu::OnMenuButtonToggled);
    connect(button.data(), &QObject::destroyed, this, &ToolButtonWithMenu::OnMenuButtonDestroyed);
    button->setParent(this);
    // The button now at that end loses its mark before the new one takes its place: after "first",
    // "last", adding at the back clears the second, and UpdateLayoutOrder marks the third as
    // "last".
    if (const int count = layout->count())
        Util::ApplyWidgetStyle(layout->itemAt(front ? 0 : count - 1)->widget(), QString(), PropertyConstants::ORDER);
    if (front)
        layout->insertWidget(0, button.data());
    else
        layout->addWidget(button.data());
    // The first button added becomes current without a click, so the content area has a mode to
    // show.
    if (!m_current)
    {
        m_current = button.data();
        UpdateCurrentButtonState();
    }
    UpdateToolTip();
    UpdateLayoutOrder(layout);
}

void ToolButtonWithMenu::RemoveButton(const QPointer<QAbstractButton>& button)
{
    if (!button || !m_buttons.contains(button.data()))
        return;
    m_buttons.removeAll(button.data());
    disconnect(button.data(), &QAbstractButton::clicked, this, &ToolButtonWithMenu::OnMenuButtonClicked);
    disconnect(button.data(), &QAbstractButton::toggled, this, &ToolButtonWithMenu::OnMenuButtonToggled);
    disconnect(button.data(), &QObject::destroyed, this, &ToolButtonWithMenu::OnMenuButtonDestroyed);
    // The button has already left m_buttons, so the fallback cannot choose it again.
    if (m_current.data() == button.data())
    {
        m_current = m_buttons.isEmpty() ? QPointer<QWidget>() : m_buttons.first();
        UpdateCurrentButtonState();
    }
    QBoxLayout* layout = MenuLayout(m_menu);
    if (layout)
        layout->removeWidget(button.data());
    // The button leaves without a parent: from here on this object no longer deletes it, and its
    // new holder must.
    button->setParent(nullptr);
    Util::ApplyWidgetStyle(button.data(), QString(), PropertyConstants::ORDER);
    if (layout && layout->count() > 0)
        UpdateLayoutOrder(layout);
}

std::string ToolButtonWithMenu::GetCurrentMode() const
{
    return Util::GetWidgetStyle(m_current.data(), PropertyConstants::MODE).toStdString();
}

QPointer<QAbstractButton> ToolButtonWithMenu::GetCurrentControl() const
{
    return qobject_cast<QAbstractButton*>(m_current.data());
}

void ToolButtonWithMenu::setObjectName(const QString& name)
{
    // QObject's setter is not virtual, so a call through a QObject pointer sets the name but skips
    // the hover tracking below.
    QObject::setObjectName(name);
    StyleFix::Instance().TrackHover(this, name);
    StyleFix::Instance().TrackHover(m_ui->menuIndicator, name);
}

void ToolButtonWithMenu::OnMenuButtonClicked()
{
    // sender() is set only while a signal is being delivered; a direct call would keep the current
    // button. The new one is stored before the popup hides, because the Hide handler clears the
    // highlight of whichever button is current then.
    if (auto* button = qobject_cast<QAbstractButton*>(sender()))
        m_current = button;
    UpdateCurrentButtonState();
    if (m_menu)
        m_menu->hide();
}

void ToolButtonWithMenu::OnMenuButtonToggled(bool checked)
{
    // Clears only the style marks, not the buttons' checked states, so that one button at most
    // looks checked. The sender gets its own mark afterwards, or this loop would wipe it.
    if (checked)
        for (const QPointer<QWidget>& button : m_buttons)
            Util::ApplyWidgetStyle(button.data(), CheckedText(false), STATE_CHECKED);
    if (auto* widget = qobject_cast<QWidget*>(sender()))
        Util::ApplyWidgetStyle(widget, CheckedText(checked), STATE_CHECKED);
}

void ToolButtonWithMenu::OnMenuButtonDestroyed(QObject* gone)
{
    // A widget's guards may still point at it while it is being destroyed.
    const auto isGone = [gone](const QPointer<QWidget>& button) {
        return !button || static_cast<QObject*>(button.data()) == gone;
    };
    m_buttons.erase(std::remove_if(m_buttons.begin(), m_buttons.end(), isGone), m_buttons.end());
    if (QBoxLayout* layout = MenuLayout(m_menu))
    {
        layout->removeWidget(static_cast<QWidget*>(gone));
        UpdateLayoutOrder(layout);
    }
    if (isGone(m_current))
    {
        // Falls back to the first button left, or to none when the last one is gone.
        m_current = m_buttons.isEmpty() ? QPointer<QWidget>() : m_buttons.first();
        UpdateCurrentButtonState();
    }
}

void ToolButtonWithMenu::UpdateCurrentButtonState()
{
    if (m_current)
        Util::ApplyWidgetStyle(m_ui->content, Util::GetWidgetStyle(m_current.data(), PropertyConstants::MODE),
                               PropertyConstants::MODE);
    UpdateToolTip();
}

void ToolButtonWithMenu::UpdateToolTip()
{
    for (const QPointer<QWidget>& button : m_buttons)
    {
        // The property keeps the untranslated text and the tooltip gets the translation, so each
        // language change starts from the source text again. Buttons without the property keep
        // their tooltip.
        const QVariant text = button ? button->property(PropertyConstants::TOOLTIP) : QVariant();
        if (text.isValid())
            button->setToolTip(tr(text.toString().toUtf8().constData()));
    }
    if (!m_current)
        return;
    const QVariant text = m_current->property(PropertyConstants::TOOLTIP);
    if (text.isValid())
        m_ui->content->setToolTip(tr(text.toString().toUtf8().constData()));
}

void ToolButtonWithMenu::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        UpdateToolTip();
}
}
