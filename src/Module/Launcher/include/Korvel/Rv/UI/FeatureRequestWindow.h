#pragma once

#include <QDialog>

namespace Korvel::Rv::UI
{
// A small frameless dialog in which the user describes a missing feature. Send is enabled
// while the text holds 1 to 2000 UTF-16 code units; Send accepts, the close button and Escape
// reject. The caller reads the text after an acceptance.
class FeatureRequestWindow : public QDialog
{
    Q_OBJECT
    // Line height, in percent, of the description paragraph; the style sheet may set it.
    Q_PROPERTY(int lineHeight MEMBER lineHeight)
public:
    explicit FeatureRequestWindow(QWidget* parent);
    ~FeatureRequestWindow() override;

    // The typed text as it is: not trimmed, not shortened.
    QString GetFeatureDetails() const;

    class UI;

protected:
    void changeEvent(QEvent* event) override;

private:
    int lineHeight = 100;
    UI* m_ui;
};
}
