#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace Korvel::Rv::Service::Tutorial
{
// The box of one onboarding slide: header, description, counter and navigation buttons. Each
// label and button shows while its text provider is set. The style sheet gives the box its size,
// which is fixed once, when it is built.
class ToolTipWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int toolTipOffset READ GetToolTipOffset WRITE SetToolTipOffset)
    Q_PROPERTY(int lineHeight READ GetLineHeight WRITE SetLineHeight)
    Q_PROPERTY(QColor backgroundColor READ GetBackgroundColor WRITE SetBackgroundColor)

public:
    using TextProvider = std::function<QString()>;

    explicit ToolTipWidget(QWidget* parent = nullptr);
    ~ToolTipWidget() override;

    void SetHeaderText(const TextProvider& text);
    void SetDescriptionText(const TextProvider& text);
    void SetCounterText(const TextProvider& text);
    void SetPreviousText(const TextProvider& text);
    void SetNextText(const TextProvider& text);

    // Gap between the sidebar picture and the box.
    int GetToolTipOffset() const;
    void SetToolTipOffset(int offset);
    // Line height of the description, in percent.
    int GetLineHeight() const;
    void SetLineHeight(int percent);
    // Colour of the desktop behind the slide.
    QColor GetBackgroundColor() const;
    void SetBackgroundColor(const QColor& colour);

signals:
    void PreviousRequested();
    void NextRequested();
    void CloseRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
