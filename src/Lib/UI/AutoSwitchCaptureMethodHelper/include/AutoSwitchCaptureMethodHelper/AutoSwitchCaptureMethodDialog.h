#pragma once

#include "Korvel/NotNull.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksOpener;
class ILookAndFeelManager;
}

namespace Korvel::Rv::UI
{
// Tells the user that recording switched to the alternative capture mode because the graphics
// card settings are not defined correctly, with a troubleshooting link, a shortcut to the video
// preferences and the support address. Frameless; dragged by its frames and texts.
class AutoSwitchCaptureMethodDialog : public QDialog
{
    Q_OBJECT
    // CSS styles the style sheet sets: of the support link, of the highlighted words, and the
    // line heights of the description and of the instruction points.
    Q_PROPERTY(QString linkColor MEMBER m_linkColor)
    Q_PROPERTY(QString textColor MEMBER m_textColor)
    Q_PROPERTY(QString descriptionLineHeight MEMBER m_descriptionLineHeight)
    Q_PROPERTY(QString instructionLineHeight MEMBER m_instructionLineHeight)

public:
    class UI;

    AutoSwitchCaptureMethodDialog(const std::shared_ptr<App::ILinksOpener>& linksOpener,
                                  const std::shared_ptr<App::ICustomizationManager>& customization,
                                  const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel, QWidget* parent);
    ~AutoSwitchCaptureMethodDialog() override;

    void Retranslate();

signals:
    void OpenSettingsGeneralTab();

public slots:
    void OnLinkClick(const QString& link);

protected:
    void changeEvent(QEvent* event) override;

private:
    QString m_linkColor;
    QString m_textColor;
    QString m_descriptionLineHeight;
    QString m_instructionLineHeight;
    std::unique_ptr<UI> m_ui;
    Korvel::NotNull<std::shared_ptr<App::ILinksOpener>> m_linksOpener;
    Korvel::NotNull<std::shared_ptr<App::ILookAndFeelManager>> m_lookAndFeel;
};
}
