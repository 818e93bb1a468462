/*
 * Shows an icon beside a line of rich text that names the key for selecting the full screen. The
 * text is built once at construction, after polishing, and again on each language change, with the
 * sizes adjusted after it.
 */
#include "AreaSelector/FullscreenTipWidget.h"

#include "KorvelWidget/KBoxLayout.h"
#include "KorvelWidget/KFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
void TightAutoFill(QWidget* owner)
{
    auto* layout = new KHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->autoFill();
}
}

struct FullscreenTipWidget::Impl
{
    explicit Impl(FullscreenTipWidget* o)
        : owner(o)
        , mainFrame(new KFrame(o))
        , icon(new QLabel(mainFrame))
        , description(new QLabel(mainFrame))
    {
        mainFrame->setObjectName(QStringLiteral("mainFrame"));
        icon->setObjectName(QStringLiteral("tipIcon"));
        description->setObjectName(QStringLiteral("tipDescription"));
        // Set explicitly, so that the font tag in the text is always read as markup.
        description->setTextFormat(Qt::RichText);
        TightAutoFill(mainFrame);
        TightAutoFill(owner);
    }

    void Retranslate()
    {
        // %1 takes the colour and %2 the key's name in the platform's notation, so a translation
        // has to keep both markers.
        description->setText(
            QCoreApplication::translate("FullscreenTipWidget", "To select full screen, press <font color='%1'>%2</font>")
                .arg(owner->m_fullscreenButtonColor, 0, QLatin1Char(' '))
                .arg(QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText), 0, QLatin1Char(' ')));
        mainFrame->adjustSize();
        owner->adjustSize();
    }

    FullscreenTipWidget* owner;
    // Must stay declared before the labels: members are initialised in this order, and both labels
    // take the frame as parent.
    KFrame* mainFrame;
    QLabel* icon;
    QLabel* description;
};

FullscreenTipWidget::FullscreenTipWidget(QWidget* parent)
    : QWidget(parent)
    , m_impl(new Impl(this))
{
    // Named before polishing, so that rules for this id match. The colour is written into the
    // text, so one that changes later shows only after the next Retranslate().
    setObjectName(QStringLiteral("FullscreenTipWidget"));
    ensurePolished();
    // The text first, so that the size (and with it the tip's place) is right on first showing.
    m_impl->Retranslate();
}

FullscreenTipWidget::~FullscreenTipWidget() = default;

void FullscreenTipWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_impl->Retranslate();
    QWidget::changeEvent(event);
}
}
