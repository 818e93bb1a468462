#pragma once

#include <QDialog>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksGenerator;
class ILookAndFeelManager;

// The about box: product name, version, copyright and the product's home page. exec() asks
// the modal responder first (kind "AboutBox").
class AboutBoxDialog : public QDialog
{
    Q_OBJECT

public:
    AboutBoxDialog(const QString& productName, const QString& homepageLink,
                   std::shared_ptr<ICustomizationManager> customization, std::shared_ptr<ILinksGenerator> links,
                   std::shared_ptr<ILookAndFeelManager> lookAndFeel, QWidget* parent);
    ~AboutBoxDialog() override;

    int exec() override;

private:
    std::shared_ptr<ICustomizationManager> m_customization;
    std::shared_ptr<ILinksGenerator> m_links;
    std::shared_ptr<ILookAndFeelManager> m_lookAndFeel;
};
}
