#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksOpener;
}

namespace Korvel::Rv::UI
{
// Asks the user to grant the application the accessibility permission, which picking the parts
// of a window needs. Modal and frameless; dragged by its frames and texts. ShowDialog answers 1
// when the user chose to open the system's settings, 0 for "Deny", the close button or Escape.
class AccessibilityRequestDialog : public QDialog
{
    Q_OBJECT
    // CSS styles the style sheet sets: of the help link, the line height of the description and
    // the instruction points, and that of the header.
    Q_PROPERTY(QString linkColor MEMBER m_linkColor)
    Q_PROPERTY(QString lineHeight MEMBER m_lineHeight)
    Q_PROPERTY(QString headerLineHeight MEMBER m_headerLineHeight)

public:
    class UI;

    AccessibilityRequestDialog(const std::shared_ptr<const App::ICustomizationManager>& customization,
                               const std::shared_ptr<App::ILinksOpener>& linksOpener, QWidget* parent = nullptr);
    ~AccessibilityRequestDialog() override;

    int ShowDialog();

signals:
    void OpenSettingsGeneralTab();

protected:
    void changeEvent(QEvent* event) override;

private:
    QString m_linkColor;
    QString m_lineHeight;
    QString m_headerLineHeight;
    std::unique_ptr<UI> m_ui;
};
}
