#pragma once

#include <Korvel/VovudEro/PicKitUtil/Orientation.h>

#include <QAbstractButton>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QToolButton>

#include <string>

class QBoxLayout;
class Ui_ToolButtonWithMenu;

namespace Korvel::VovudEro
{
// A split tool button: its right part (the "menuIndicator") opens a pop-up menu of mode buttons
// right-aligned above or below it, and the chosen mode becomes the button's current mode, shown
// by the "mode" property of its content. The mode buttons carry "order" (first and last of the
// menu) and "stateChecked" for the style sheet.
class ToolButtonWithMenu : public QToolButton
{
    Q_OBJECT
public:
    enum MenuPosition
    {
        Above = 0,
        Below = 1,
    };

    explicit ToolButtonWithMenu(QWidget* parent = nullptr);
    ~ToolButtonWithMenu() override;

    // The button joins the menu at its front or at its end; the first one becomes current.
    void AddButton(const QPointer<QAbstractButton>& button, bool front);
    // The button leaves the menu and belongs to the caller again.
    void RemoveButton(const QPointer<QAbstractButton>& button);
    void SetPosition(MenuPosition position);
    void SetMenuDirection(Orientation direction);
    // The current button's "mode"; empty without a current button.
    std::string GetCurrentMode() const;
    QPointer<QAbstractButton> GetCurrentControl() const;
    // Also puts the button and its indicator into the hover group of that name.
    void setObjectName(const QString& name);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void ShowDropDown();

public slots:
    void OnMenuButtonClicked();
    void OnMenuButtonToggled(bool checked);

protected:
    void changeEvent(QEvent* event) override;

private:
    // A mode button destroyed by its owner leaves the menu as if removed.
    void OnMenuButtonDestroyed(QObject* gone);
    void UpdateCurrentButtonState();
    void UpdateToolTip();

    Ui_ToolButtonWithMenu* m_ui;
    MenuPosition m_position = Above;
    Orientation m_direction = Vertical;
    QPointer<QFrame> m_menu;
    // Held as widgets: a button being destroyed tells of it from its widget part, when it is no
    // longer a button, and a guard of a button would cast it to one.
    QList<QPointer<QWidget>> m_buttons;
    QPointer<QWidget> m_current;
};
}
