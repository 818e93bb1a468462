/*
 * Draws one history tile and keeps its overlay parts in step with hover, selection and the context
 * menu. Two flags drive it: whether the tile is selected, which SetChecked alone changes, and
 * whether the buttons are currently shown. Mouse events, the closing menu and SetChecked all go
 * through SetButtonsVisible. The overlay, the menu and the corner frames are built on first need,
 * so helpers test for null and each builder reapplies the remembered state, texts and positions.
 * Handlers of a click or a menu may delete the tile, so a guarded pointer is checked after each.
 */
#include "Korvel/Rv/Module/Editing/UI/HistoryPanelItem.h"

#include <Korvel/Util/Conversions.h>
#include <KorvelWidget/WidgetUtil.h>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTime>

namespace Korvel::Rv::Module::Editing::UI
{
const QString HistoryPanelItem::CONTEXT_MENU_NAME = QStringLiteral("historyPanelItemContextMenu");

namespace
{
// A tool tip shows markup when its text looks like markup; a file's name must show as it is.
QString PlainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Escaping makes a name such as "<b>a</b>.png" appear literally, and white-space:pre keeps
    // runs of spaces and prevents wrapping.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// A corner frame holding labels in a row without margins.
QFrame* MakeCornerFrame(QWidget* tile, const QString& name)
{
    auto* frame = new QFrame(tile);
    frame->setObjectName(name);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return frame;
}

// The frame must already have a layout, as those from MakeCornerFrame do; labels stand in the
// order they are added.
QLabel* AddLabel(QFrame* frame, const QString& name, Qt::Alignment alignment)
{
    auto* label = new QLabel(frame);
    label->setObjectName(name);
    label->setAlignment(alignment);
    frame->layout()->addWidget(label);
    return label;
}
}

struct HistoryPanelItem::Impl
{
    explicit Impl(HistoryPanelItem* tile, const QString& id)
        : tile(tile)
        , id(id)
    {
    }

    // The veil and the remove button are made when the tile is first polished for showing: the
    // tiles of a long history that are never laid out cost one button each.
    void EnsureOverlay()
    {
        // The veil and the button are made together, so a test of the veil answers for both.
        if (veil)
            return;
        veil = new QFrame(tile);
        veil->setObjectName("semitransparentFrame");
        // The veil covers the whole tile and would otherwise take the clicks meant for it.
        veil->setAttribute(Qt::WA_TransparentForMouseEvents);
        removeButton = new QToolButton(tile);
        removeButton->setObjectName("removeButton");
        connect(removeButton, &QToolButton::clicked, tile, &HistoryPanelItem::RemoveProjectRequested);
        Retranslate();
        SetButtonsVisible(buttonsShown);
        PlaceChildren();
    }

    // The menu is made on its first use: most tiles of a long history are never right-clicked.
    QMenu* Menu()
    {
        if (menu)
            return menu;
        // The remove action is connected to the remove button, which must therefore exist first.
        EnsureOverlay();
        menu = new QMenu(tile);
        // Every tile's menu bears this name, by which enterEvent recognises a menu opened from
        // another tile.
        menu->setObjectName(CONTEXT_MENU_NAME);
        showInFolder = menu->addAction(QString());
        removeProject = menu->addAction(QString());
        // Lets the tile see the menu hide and work out its hover state again.
        menu->installEventFilter(tile);
        // The menu's own loop has ended before a request goes out, so handlers may open dialogs
        // or remove this tile.
        connect(showInFolder, &QAction::triggered, tile, &HistoryPanelItem::ShowProjectInFolderRequested,
                Qt::QueuedConnection);
        // Clicking the button in code sends menu removals down the same path as a direct click,
        // ending in RemoveProjectRequested.
        connect(removeProject, &QAction::triggered, removeButton, &QToolButton::click, Qt::QueuedConnection);
        Retranslate();
        return menu;
    }

    void Retranslate()
    {
        if (removeButton)
            removeButton->setToolTip(HistoryPanelItem::tr("Delete from disk"));
        if (!menu)
            return;
        showInFolder->setText(HistoryPanelItem::tr("Show in folder"));
        removeProject->setText(HistoryPanelItem::tr("Remove project"));
    }

    // The button and the veil take opposite states: showing the button hides the veil. The state
    // is stored even before the overlay exists, so a tile selected before its first showing gets
    // its button when EnsureOverlay runs.
    void SetButtonsVisible(bool shown)
    {
        buttonsShown = shown;
        if (veil)
        {
            removeButton->setVisible(shown);
            veil->setVisible(!shown);
        }
        for (QFrame* frame : {durationFrame, descriptionFrame})
        {
            if (frame)
                Korvel::Util::applyStyleHint(frame, shown ? QStringLiteral("visible") : QString());
        }
    }

    // No layout manages these children, so this must run after every change of the tile's size or
    // of a corner text. In a 160 by 90 tile, a 40 by 16 frame goes to (120, 74), the bottom right
    // corner, and a button 20 wide goes to (140, 0).
    void PlaceChildren()
    {
        if (veil)
        {
            veil->setGeometry(tile->rect());
            removeButton->adjustSize();
            removeButton->move(tile->width() - removeButton->width(), 0);
        }
        for (QFrame* frame : {durationFrame, descriptionFrame})
        {
            if (!frame)
                continue;
            frame->adjustSize();
            frame->move(tile->width() - frame->width(), tile->height() - frame->height());
        }
    }

    HistoryPanelItem* tile;
    const QString id;
    // The lasting selection mark, kept apart from the button's own checked state, which
    // mouseReleaseEvent resets for a moment.
    bool selected = false;
    bool buttonsShown = false;
    QFrame* veil = nullptr;
    QToolButton* removeButton = nullptr;
    QMenu* menu = nullptr;
    QAction* showInFolder = nullptr;
    QAction* removeProject = nullptr;
    QFrame* durationFrame = nullptr;
    QLabel* durationText = nullptr;
    QFrame* descriptionFrame = nullptr;
    QLabel* descriptionText = nullptr;
};

HistoryPanelItem::HistoryPanelItem(const QString& id, QWidget* parent)
    : QToolButton(parent)
    , m_impl(std::make_unique<Impl>(this, id))
{
    setObjectName("HistoryPanelItem");
    setCheckable(true);
    setToolTip(PlainToolTip(id));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_impl->Retranslate();
    m_impl->SetButtonsVisible(false);
}

HistoryPanelItem::~HistoryPanelItem() = default;

QString HistoryPanelItem::GetItemId() const
{
    return m_impl->id;
}

void HistoryPanelItem::SetChecked(bool selected)
{
    setChecked(selected);
    m_impl->SetButtonsVisible(selected);
    m_impl->selected = selected;
}

QString HistoryPanelItem::DurationText(Korvel::avTime duration)
{
    const QTime time = Korvel::Util::AvTimeToQTime(duration);
    // From one hour on, the hours are folded into the minutes: 1:05:09 gives 1 * 60 + 5 and so
    // "65:09". Shorter times keep the padded form, such as "05:09".
    if (time.hour() != 0)
        return QString::number(time.hour() * 60 + time.minute()) + ":" + time.toString("ss");
    return time.toString("mm:ss");
}

void HistoryPanelItem::SetDuration(Korvel::avTime duration)
{
    if (!m_impl->durationFrame)
    {
        m_impl->durationFrame = MakeCornerFrame(this, "durationFrame");
        AddLabel(m_impl->durationFrame, "durationIcon", Qt::AlignLeft | Qt::AlignVCenter);
        m_impl->durationText = AddLabel(m_impl->durationFrame, "durationText", Qt::AlignLeft | Qt::AlignVCenter);
        // A child added to a tile that is already visible stays hidden until it is shown
        // explicitly.
        m_impl->durationFrame->show();
        // Gives the new frame the style hint that matches the current state.
        m_impl->SetButtonsVisible(m_impl->buttonsShown);
    }
    m_impl->durationText->setText(DurationText(duration));
    // The new text may change the frame's width, so it has to be aligned to the right edge again.
    m_impl->PlaceChildren();
}

void HistoryPanelItem::SetDescription(const QString& text)
{
    if (!m_impl->descriptionFrame)
    {
        m_impl->descriptionFrame = MakeCornerFrame(this, "descriptionFrame");
        m_impl->descriptionText = AddLabel(m_impl->descriptionFrame, "descriptionText", Qt::AlignCenter);
        m_impl->descriptionFrame->show();
        m_impl->SetButtonsVisible(m_impl->buttonsShown);
    }
    m_impl->descriptionText->setText(text);
    m_impl->PlaceChildren();
}

bool HistoryPanelItem::eventFilter(QObject* watched, QEvent* event)
{
    // While the menu was open, leaveEvent kept the buttons shown. Now they stay only if the tile
    // is selected or the pointer is still over it.
    if (watched == m_impl->menu && m_impl->menu && event->type() == QEvent::Hide)
        m_impl->SetButtonsVisible(m_impl->selected || rect().contains(mapFromGlobal(QCursor::pos())));
    return QToolButton::eventFilter(watched, event);
}

void HistoryPanelItem::mouseReleaseEvent(QMouseEvent* event)
{
    // A click asks for the selection; only SetChecked marks the tile.
    {
        const QSignalBlocker blocker(this);
        // An uncheckable button does not toggle on a click. The blocker ends with this block, so
        // that the base class can still emit clicked.
        setCheckable(false);
    }
    QPointer<HistoryPanelItem> self(this);
    QToolButton::mouseReleaseEvent(event);
    if (!self)
        return;
    {
        const QSignalBlocker blocker(this);
        setCheckable(true);
        // Turning checkable off also cleared the checked state. If a clicked handler calls
        // SetChecked(true), the button ignores it while uncheckable, but the selected flag is
        // stored and takes effect here.
        setChecked(m_impl->selected);
    }
    if (event->button() == Qt::MiddleButton)
        return;
    // After a click on an unselected tile the buttons disappear even under the pointer, until it
    // enters again.
    m_impl->SetButtonsVisible(m_impl->selected);
    if (event->button() == Qt::RightButton)
    {
        // Runs a nested event loop in which this tile may be deleted, hence the check after it.
        m_impl->Menu()->exec(event->globalPos());
        if (!self)
            return;
        hide();
        show();
    }
}

void HistoryPanelItem::enterEvent(QEvent* event)
{
    const QWidget* popup = QApplication::activePopupWidget();
    // With a tile's menu open, moving over other tiles does not light them up.
    if (!(popup && popup->objectName() == CONTEXT_MENU_NAME) && !m_impl->selected)
        m_impl->SetButtonsVisible(true);
    QToolButton::enterEvent(event);
}

void HistoryPanelItem::leaveEvent(QEvent* event)
{
    // A selected tile keeps its buttons, and an open menu leaves the decision to eventFilter.
    if (!m_impl->selected && !(m_impl->menu && m_impl->menu->isVisible()))
        m_impl->SetButtonsVisible(false);
    QToolButton::leaveEvent(event);
}

bool HistoryPanelItem::event(QEvent* event)
{
    if (event->type() == QEvent::Polish)
        m_impl->EnsureOverlay();
    return QToolButton::event(event);
}

void HistoryPanelItem::resizeEvent(QResizeEvent* event)
{
    m_impl->PlaceChildren();
    QToolButton::resizeEvent(event);
}

void HistoryPanelItem::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_impl->Retranslate();
    QToolButton::changeEvent(event);
}
}
