/*
 * Shows the selected area's title and size and turns edits of the two spin boxes into
 * RequestAreaChange signals. UpdatePositions brings in the current area with the boxes' signals
 * blocked, so that showing a size does not request it again. The boxes' ranges follow the bounding
 * rectangle of the screens and are worked out anew when a screen comes, goes or changes geometry.
 * Key events arrive through HandleKeyEvent and go on to the box that holds the focus.
 */
#include "AreaSelector/AreaInfoWidget.h"

#include "Common/Helpers.h"
#include "KorvelWidget/KFrame.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
constexpr int kMinimumSide = 16;

template <class Widget>
Widget* Named(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

template <class Layout>
Layout* TightLayout(QWidget* owner)
{
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Plain pointers into the child tree of `owner`; Qt's parent-child ownership deletes the widgets,
// so nothing is freed here.
struct Ui
{
    explicit Ui(QWidget* owner)
        : owner(owner)
    {
        // Named before anything sizes (and so polishes) it, so that the style sheet's rules match.
        owner->setObjectName(QStringLiteral("areaInfoWidget"));
        mainFrame = Named<KFrame>(owner, "mainFrame");
        TightLayout<QVBoxLayout>(owner)->addWidget(mainFrame);
        titleLabel = Named<QLabel>(mainFrame, "selectedObjectTitleLabel");
        widthFrame = Named<KFrame>(mainFrame, "widthFrame");
        heightFrame = Named<KFrame>(mainFrame, "heightFrame");
        auto* main = TightLayout<QHBoxLayout>(mainFrame);
        main->addWidget(titleLabel);
        main->addWidget(widthFrame);
        main->addWidget(heightFrame);
        widthLabel = Named<QLabel>(widthFrame, "widthLabel");
        widthSpinBox = Named<QSpinBox>(widthFrame, "widthSpinBox");
        heightLabel = Named<QLabel>(heightFrame, "heightLabel");
        heightSpinBox = Named<QSpinBox>(heightFrame, "heightSpinBox");
        auto* width = TightLayout<QHBoxLayout>(widthFrame);
        width->addWidget(widthLabel);
        width->addWidget(widthSpinBox);
        auto* height = TightLayout<QHBoxLayout>(heightFrame);
        height->addWidget(heightLabel);
        height->addWidget(heightSpinBox);
        Retranslate();
    }

    // Looks the texts up again on each call, so a language change needs no more than another run.
    // The sizes are adjusted after the texts, since the size hints depend on them.
    void Retranslate()
    {
        widthLabel->setText(QCoreApplication::translate("AreaInfoWidget", "Width:"));
        heightLabel->setText(QCoreApplication::translate("AreaInfoWidget", "Height:"));
        mainFrame->adjustSize();
        owner->adjustSize();
    }

    QWidget* owner;
    KFrame* mainFrame;
    QLabel* titleLabel;
    KFrame* widthFrame;
    QLabel* widthLabel;
    QSpinBox* widthSpinBox;
    KFrame* heightFrame;
    QLabel* heightLabel;
    QSpinBox* heightSpinBox;
};
}

struct AreaInfoWidget::Impl
{
    explicit Impl(AreaInfoWidget* o)
        : owner(o)
        , ui(o)
    {
    }

    AreaInfoWidget* owner;
    Ui ui;
    // The rectangles the present ranges were computed from, kept to recognise notifications that
    // change nothing.
    QList<QRect> screenRects;

    // Limits the boxes to the union of the screens: two screens of 1920x1080 side by side allow
    // widths from 16 to 3840 and heights from 16 to 1080.
    void OnScreensChanged()
    {
        QList<QRect> rects;
        for (const QScreen* screen : QGuiApplication::screens())
            rects.append(MapGlobalToNative(screen->geometry(), screen));
        if (rects == screenRects)
            return;
        screenRects = rects;
        QRect bounds;
        for (const QRect& rect : rects)
            bounds |= rect;
        // When the last screen goes away, `bounds` is null with width 0, and std::max keeps the
        // upper limit at 16. Signals are not blocked here: a value pushed back into a narrower
        // range is sent out as a size request.
        ui.widthSpinBox->setRange(kMinimumSide, std::max(kMinimumSide, bounds.width()));
        ui.heightSpinBox->setRange(kMinimumSide, std::max(kMinimumSide, bounds.height()));
    }

    // An empty title hides the label. When neither text nor visibility changes, it returns before
    // any resizing, so repeated updates of the same area stay cheap.
    void UpdateTitle(const QString& title)
    {
        QLabel* label = ui.titleLabel;
        const bool wanted = !title.isEmpty();
        // The label's own shown state, so that it also holds while the panel is not on screen.
        const bool shown = !label->isHidden();
        if (label->text() == title && shown == wanted)
            return;
        if (label->text() != title)
            label->setText(title);
        if (shown != wanted)
            label->setVisible(wanted);
        ui.mainFrame->adjustSize();
        owner->adjustSize();
    }

    // The overlay need not be the application's active window (its keys come through the
    // selector), so a field also counts as focused when it holds the panel's own focus while
    // the panel is its scene's focus item.
    bool HasFocus(QSpinBox* box) const
    {
        if (box->hasFocus())
            return true;
        const QGraphicsProxyWidget* proxy = owner->graphicsProxyWidget();
        return proxy && proxy->scene() && proxy->scene()->focusItem() == proxy && owner->focusWidget() == box;
    }

    // Carries both values even when just one box changed, since the signal takes a whole size.
    void RequestSize() { emit owner->RequestAreaChange(QSize(ui.widthSpinBox->value(), ui.heightSpinBox->value())); }
};

AreaInfoWidget::AreaInfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_impl(new Impl(this))
{
    setCursor(Qt::ArrowCursor);
    Impl* impl = m_impl.get();
    const auto update = [impl] { impl->OnScreensChanged(); };
    // With `this` as context, the connections end with the widget, which owns the impl that the
    // lambdas hold by raw pointer.
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, update);
    connect(qApp, &QGuiApplication::screenRemoved, this, update);
    // A screen that comes later needs its own geometryChanged connection; the loop below covers
    // just those present now.
    connect(qApp, &QGuiApplication::screenAdded, this, [this, impl, update](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, update);
        impl->OnScreensChanged();
    });
    for (QScreen* screen : QGuiApplication::screens())
        connect(screen, &QScreen::geometryChanged, this, update);
    const auto request = [impl] { impl->RequestSize(); };
    connect(m_impl->ui.widthSpinBox, qOverload<int>(&QSpinBox::valueChanged), this, request);
    connect(m_impl->ui.heightSpinBox, qOverload<int>(&QSpinBox::valueChanged), this, request);
    // Runs last and lifts both values from 0 to the minimum of 16. The signals this emits reach no
    // outside receiver, as nobody can have connected to the widget yet.
    m_impl->OnScreensChanged();
}

AreaInfoWidget::~AreaInfoWidget() = default;

void AreaInfoWidget::SetSpinBoxesEditable(bool editable)
{
    for (QSpinBox* box : {m_impl->ui.widthSpinBox, m_impl->ui.heightSpinBox})
    {
        // Read-only stops the user's input but not setValue(), so the boxes still follow
        // UpdatePositions.
        box->setButtonSymbols(editable ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
        box->setReadOnly(!editable);
    }
}

void AreaInfoWidget::HandleKeyEvent(QKeyEvent* event)
{
    QSpinBox* target = nullptr;
    if (m_impl->HasFocus(m_impl->ui.widthSpinBox))
        target = m_impl->ui.widthSpinBox;
    else if (m_impl->HasFocus(m_impl->ui.heightSpinBox))
        target = m_impl->ui.heightSpinBox;
    // Without a focused box the event stays as it came, so the caller can tell that it was not
    // used here.
    if (!target)
        return;
    // Accepted beforehand, so that the event counts as handled unless its receiver ignores it.
    event->accept();
    QCoreApplication::sendEvent(target, event);
}

void AreaInfoWidget::UpdatePositions(const Context& context)
{
    m_impl->UpdateTitle(context.area.title);
    // The blockers restore the earlier state on every way out.
    const QSignalBlocker widthBlocker(m_impl->ui.widthSpinBox);
    const QSignalBlocker heightBlocker(m_impl->ui.heightSpinBox);
    // setValue() clamps to the range: an area 10 wide is shown as 16. The blocked signals keep
    // that rounded-up value from going out as a request that would resize the area.
    m_impl->ui.widthSpinBox->setValue(context.area.rect.width());
    m_impl->ui.heightSpinBox->setValue(context.area.rect.height());
}

void AreaInfoWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_impl->ui.Retranslate();
    QWidget::changeEvent(event);
}
}
