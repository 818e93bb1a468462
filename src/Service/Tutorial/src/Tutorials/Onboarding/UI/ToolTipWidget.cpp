/*
 * Shows the texts of a slide in a frameless box and reports clicks on its three buttons as
 * signals. The texts are kept as functions, which are called again whenever a text is set, the
 * line height changes or the language changes. Whether a label or button is visible depends on its
 * function being set, not on the text it returns. Offset and background colour are merely stored
 * here for the slide item and the scene to read.
 */
#include "Tutorials/Onboarding/UI/ToolTipWidget.h"

#include "WidgetTree.h"

#include "KorvelWidget/KFrame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Korvel::Rv::Service::Tutorial
{
namespace
{
// Calling an empty std::function throws std::bad_function_call, so an unset provider is turned
// into an empty string here.
QString TextOf(const ToolTipWidget::TextProvider& provider)
{
    return provider ? provider() : QString();
}
}

struct ToolTipWidget::Impl
{
    QLabel* headerLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* counterLabel = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* prevButton = nullptr;
    QPushButton* nextButton = nullptr;

    TextProvider header;
    TextProvider description;
    TextProvider counter;
    TextProvider previous;
    TextProvider next;

    // These defaults hold until something writes the matching Qt properties, as a style sheet can.
    int toolTipOffset = 0;
    int lineHeight = 100;
    QColor backgroundColor = Qt::transparent;

    // Must run before any other method of Impl, since the widget pointers are null until then. The
    // stretch keeps the counter apart from the two buttons.
    void Build(QWidget* owner)
    {
        const TipTree tree = BuildTipTree(owner);
        closeButton = tree.closeButton;
        headerLabel = tree.headerLabel;
        descriptionLabel = tree.descriptionLabel;
        tree.navigation->addWidget(counterLabel = Named(new QLabel(tree.navigationFrame), "counterLabel"));
        tree.navigation->addStretch();
        tree.navigation->addWidget(prevButton = Named(new QPushButton(tree.navigationFrame), "prevButton"));
        tree.navigation->addWidget(nextButton = Named(new QPushButton(tree.navigationFrame), "nextButton"));
    }

    // Leaves visibility alone, which is enough when the providers themselves have not changed.
    void Retranslate()
    {
        headerLabel->setText(TextOf(header));
        descriptionLabel->setText(WithLineHeight(TextOf(description), lineHeight));
        counterLabel->setText(TextOf(counter));
        prevButton->setText(TextOf(previous));
        nextButton->setText(TextOf(next));
    }

    // A provider that returns an empty string still leaves its widget visible; only an unset one
    // hides it.
    void ApplyVisibility()
    {
        headerLabel->setVisible(static_cast<bool>(header));
        descriptionLabel->setVisible(static_cast<bool>(description));
        counterLabel->setVisible(static_cast<bool>(counter));
        prevButton->setVisible(static_cast<bool>(previous));
        nextButton->setVisible(static_cast<bool>(next));
    }

    void Refresh()
    {
        Retranslate();
        ApplyVisibility();
    }
};

ToolTipWidget::ToolTipWidget(QWidget* parent)
    : QWidget(parent)
    , m_impl(new Impl)
{
    // Comes before ensurePolished(), because a style that writes lineHeight there calls
    // Retranslate(), which needs the labels.
    m_impl->Build(this);
    m_impl->Refresh();
    setObjectName(QStringLiteral("ToolTipWidget"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Applies the style sheet now and not at the first show, so that the minimum size read below
    // already includes it. The object name is set earlier so that rules selecting by that name can
    // match.
    ensurePolished();
    adjustSize();
    setFixedSize(minimumSize());
    connect(m_impl->closeButton, &QPushButton::clicked, this, &ToolTipWidget::CloseRequested);
    connect(m_impl->prevButton, &QPushButton::clicked, this, &ToolTipWidget::PreviousRequested);
    connect(m_impl->nextButton, &QPushButton::clicked, this, &ToolTipWidget::NextRequested);
}

ToolTipWidget::~ToolTipWidget() = default;

// Passing an empty function hides the header again. The other text setters work the same way, and
// each refreshes the whole box.
void ToolTipWidget::SetHeaderText(const TextProvider& text)
{
    m_impl->header = text;
    m_impl->Refresh();
}

void ToolTipWidget::SetDescriptionText(const TextProvider& text)
{
    m_impl->description = text;
    m_impl->Refresh();
}

void ToolTipWidget::SetCounterText(const TextProvider& text)
{
    m_impl->counter = text;
    m_impl->Refresh();
}

void ToolTipWidget::SetPreviousText(const TextProvider& text)
{
    m_impl->previous = text;
    m_impl->Refresh();
}

void ToolTipWidget::SetNextText(const TextProvider& text)
{
    m_impl->next = text;
    m_impl->Refresh();
}

int ToolTipWidget::GetToolTipOffset() const
{
    return m_impl->toolTipOffset;
}

// Does not move anything by itself; the new gap is used at the next
// SlideGraphicsItem::UpdatePosition().
void ToolTipWidget::SetToolTipOffset(int offset)
{
    m_impl->toolTipOffset = offset;
}

int ToolTipWidget::GetLineHeight() const
{
    return m_impl->lineHeight;
}

void ToolTipWidget::SetLineHeight(int percent)
{
    m_impl->lineHeight = percent;
    // The line height is worked into the description text itself, so that text has to be built
    // again.
    m_impl->Retranslate();
}

QColor ToolTipWidget::GetBackgroundColor() const
{
    return m_impl->backgroundColor;
}

// Stored without a repaint. SlidesManager reads the colour once, when it sets up its scene, so a
// later change does not reach the scene's background.
void ToolTipWidget::SetBackgroundColor(const QColor& colour)
{
    m_impl->backgroundColor = colour;
}

// The providers look their texts up on each call, so running them again is enough to switch the
// language. The base class still gets the event.
void ToolTipWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_impl->Retranslate();
    QWidget::changeEvent(event);
}
}
