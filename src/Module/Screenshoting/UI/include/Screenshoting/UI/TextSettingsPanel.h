#pragma once

#include <KorvelWidget/KFrame.h>

#include <QColor>
#include <QList>
#include <QStringList>

#include <memory>

namespace Korvel::Rv::Service::ScreenPainting
{
class IPaintingController;
}

namespace Korvel::Rv::UI
{
// The swatches of the text background and outline; the first is transparent.
const QList<QColor>& DecorationColors();
// The swatches of the text colour.
const QList<QColor>& TextColors();
// The sizes the size list offers.
const QList<int>& FontSizes();
// The families tried, in this order, when the stored one is not installed.
const QStringList& DefaultFonts();

// The bar of the text tool: font family and size, bold, italic, strikethrough and underline,
// background, outline and text colours. Shown only while the text tool is active; every edit
// goes into the painting controller's tool settings, and every change there shows here.
class TextSettingsPanel : public KFrame
{
    Q_OBJECT
public:
    // Throws std::logic_error for a null controller.
    TextSettingsPanel(const std::shared_ptr<Service::ScreenPainting::IPaintingController>& painting,
                      QWidget* parent);
    ~TextSettingsPanel() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
}
