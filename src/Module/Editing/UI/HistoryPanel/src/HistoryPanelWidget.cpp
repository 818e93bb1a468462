#include "Korvel/Rv/Module/Editing/UI/HistoryPanelWidget.h"

#include "Korvel/Rv/Module/Editing/UI/HistoryPanelItem.h"
#include "Korvel/Rv/Module/Editing/UI/HistoryPanelViewOptions.h"
#include "Korvel/Rv/Module/Editing/UI/RemoveProjectErrorPopup.h"

#include <Korvel/NotNull.h>
#include <Korvel/Rv/Tracking/IStatisticsManager.h>
#include <Korvel/Util/PathUtils.h>
#include <KorvelWidget/KFrame.h>
#include <KorvelWidget/KGridLayout.h>
#include <UtilUI/PopupShower.h>

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVector>
#include <QWheelEvent>

#include <algorithm>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
QString Tr(const char* text)
{
    return QCoreApplication::translate("HistoryPanelWidget", text);
}

QPixmap GetRoundedPixmap(const QPixmap& pixmap, int radius)
{
    QPixmap rounded(pixmap.size());
    rounded.fill(Qt::transparent);
    QPainterPath path;
    path.addRoundedRect(QRectF(rounded.rect()), radius, radius, Qt::AbsoluteSize);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(path, Qt::ReplaceClip);
    painter.drawPixmap(rounded.rect(), pixmap);
    return rounded;
}

QVBoxLayout* BareBoxLayout(QWidget* widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
}

struct HistoryPanelWidget::Impl
{
    Impl(HistoryPanelWidget* owner, const std::shared_ptr<Korvel::Rv::Tracking::IStatisticsManager>& statisticsManager)
        : owner(owner)
        , statisticsManager(statisticsManager)
        , optionsFrame(new KFrame(owner))
        , folderFrame(new KFrame(optionsFrame))
        , folderLabel(new QLabel(folderFrame))
        , folderLineEdit(new QLineEdit(folderFrame))
        , folderButton(new QToolButton(folderFrame))
        , folderWarningLabel(new QLabel(folderFrame))
        , typeFrame(new KFrame(optionsFrame))
        , typeLabel(new QLabel(typeFrame))
        , typeComboBox(new QComboBox(typeFrame))
        , showMoreButton(new QToolButton(owner))
        , scrollArea(new QScrollArea(owner))
        , itemsFrame(new QFrame(scrollArea))
        , grid(new KGridLayout(itemsFrame))
    {
        optionsFrame->setObjectName("historyPanelOptionsFrame");
        folderFrame->setObjectName("folderSelectingFrame");
        folderLabel->setObjectName("folderSelectingLabel");
        folderLineEdit->setObjectName("folderSelectingLineEdit");
        folderLineEdit->setReadOnly(true);
        folderButton->setObjectName("folderSelectingButton");
        folderWarningLabel->setObjectName("folderSelectingWarningLabel");
        folderWarningLabel->hide();
        typeFrame->setObjectName("viewTypeSelectingFrame");
        typeLabel->setObjectName("viewTypeSelectingLabel");
        typeComboBox->setObjectName("viewTypeSelectingComboBox");
        showMoreButton->setObjectName("showMoreItemsButton");
        showMoreButton->hide();
        scrollArea->setObjectName("historyItemsScrollArea");
        scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scrollArea->horizontalScrollBar()->setEnabled(false);
        scrollArea->setWidgetResizable(true);
        itemsFrame->setObjectName("historyItemsFrame");
        scrollArea->setWidget(itemsFrame);

        auto* folderLayout = new KGridLayout(folderFrame);
        folderLayout->setContentsMargins(0, 0, 0, 0);
        folderLayout->setSpacing(0);
        folderLayout->addRow({folderLabel, LayoutHelpers::SpanLeft});
        folderLayout->addRow({LayoutHelpers::GridItem(folderLineEdit, Qt::AlignLeft | Qt::AlignVCenter), folderButton});
        folderLayout->addRow({folderWarningLabel, LayoutHelpers::SpanLeft});

        QVBoxLayout* typeLayout = BareBoxLayout(typeFrame);
        typeLayout->addWidget(typeLabel);
        typeLayout->addWidget(typeComboBox);

        QVBoxLayout* optionsLayout = BareBoxLayout(optionsFrame);
        optionsLayout->addWidget(folderFrame);
        optionsLayout->addWidget(typeFrame);

        QVBoxLayout* panelLayout = BareBoxLayout(owner);
        panelLayout->addWidget(optionsFrame);
        panelLayout->addWidget(scrollArea);

        grid->setContentsMargins(0, 0, 0, 0);
        Retranslate();
    }

    void Retranslate()
    {
        folderLabel->setText(Tr("View files in folder:"));
        folderButton->setToolTip(Tr("Select folder"));
        typeLabel->setText(Tr("Show:"));
        showMoreButton->setText(Tr("Show more"));
        const QSignalBlocker blocker(typeComboBox);
        const int index = std::max(0, typeComboBox->currentIndex());
        typeComboBox->clear();
        for (const auto& [option, text] : VIEW_OPTIONS_TRANSLATION_MAP)
            typeComboBox->addItem(text());
        typeComboBox->setCurrentIndex(index);
        CheckFolderText();
    }

    void CheckFolderText()
    {
        QString message;
        const bool usable = Korvel::Util::IsThisPathValid(folderLineEdit->text(), &message);
        folderWarningLabel->setText(usable ? QString() : message);
        folderWarningLabel->setVisible(!usable);
    }

    void OnTypeFilterChanged(int index)
    {
        switch (index)
        {
        case RV_HISTORY_PANEL_VIEW_ALL_FILES:
            emit owner->ProjectsShowWithoutExcludedTypesRequested({});
            break;
        case RV_HISTORY_PANEL_VIEW_VIDEO:
            emit owner->ProjectsShowWithoutExcludedTypesRequested({HistoryPanelItemType::Screenshot});
            break;
        case RV_HISTORY_PANEL_VIEW_SCREENSHOT:
            emit owner->ProjectsShowWithoutExcludedTypesRequested({HistoryPanelItemType::Video});
            break;
        default:
            break;
        }
    }

    void OnShowMoreClicked()
    {
        RemoveStretch();
        TakeShowMoreButton();
        AddItemsChunkToLayout(ITEMS_CHUNK);
        SetItemNames();
    }

    HistoryPanelItem* FindTile(const QString& id) const
    {
        const auto found = std::find_if(tiles.begin(), tiles.end(),
                                        [&id](const HistoryPanelItem* tile) { return tile->GetItemId() == id; });
        return found == tiles.end() ? nullptr : *found;
    }

    void SetIcon(HistoryPanelItem* tile, const QPixmap& preview)
    {
        tile->setIcon(QIcon(GetRoundedPixmap(preview, owner->m_itemBorderRadius)));
    }

    HistoryPanelItem* CreateItem(const QPointer<HistoryPanelModelItem>& item)
    {
        if (!item)
            return nullptr;
        const QString id = item->GetFileInfo().absoluteFilePath();
        auto* tile = new HistoryPanelItem(id, owner);
        tile->hide();
        if (!item->GetPreview().isNull())
            SetIcon(tile, item->GetPreview());
        connect(item, &HistoryPanelModelItem::PreviewChanged, tile,
                [this, tile](const QPixmap& preview) { SetIcon(tile, preview); });
        if (item->GetVideoDuration().time_since_epoch().count() > 0)
            tile->SetDuration(item->GetVideoDuration());
        connect(item, &HistoryPanelModelItem::VideoDurationChanged, tile, &HistoryPanelItem::SetDuration);
        if (!item->GetScreenshotDescription().isEmpty())
            tile->SetDescription(item->GetScreenshotDescription());
        connect(item, &HistoryPanelModelItem::ScreenshotDescriptionChanged, tile, &HistoryPanelItem::SetDescription);
        connect(tile, &HistoryPanelItem::ShowProjectInFolderRequested, owner,
                [this, id] { emit owner->ProjectShowInFolderRequested(id); });
        connect(tile, &HistoryPanelItem::RemoveProjectRequested, owner,
                [this, id] { emit owner->ProjectRemoveRequested(id); });
        connect(tile, &HistoryPanelItem::clicked, owner, [this, tile, id] {
            if (tile != currentTile)
                emit owner->ProjectSelectRequested(id);
        });
        // Usage statistics see the tile by its object name; its id (a path) stays in the tooltip.
        statisticsManager->AttachQObject(tile);
        return tile;
    }

    void RemoveStretch()
    {
        for (QSpacerItem* spacer : stretch)
        {
            grid->removeItem(spacer);
            delete spacer;
        }
        stretch.clear();
    }

    void TakeShowMoreButton()
    {
        grid->removeWidget(showMoreButton);
        showMoreButton->hide();
    }

    void ClearLayout()
    {
        for (int i = 0; i < laidOut && i < tiles.size(); ++i)
            grid->removeWidget(tiles[i]);
        laidOut = 0;
        TakeShowMoreButton();
        RemoveStretch();
    }

    int AddItemsChunkToLayout(int count)
    {
        const int start = laidOut;
        const int end = std::min<int>(start + count, tiles.size());
        int row = start / COLUMNS;
        int column = start % COLUMNS;
        for (int i = start; i < end; ++i)
        {
            HistoryPanelItem* tile = tiles[i];
            if (tile->icon().isNull())
                emit owner->ProjectPreviewRequested(tile->GetItemId());
            tile->show();
            grid->addWidget(tile, row, column);
            if (++column == COLUMNS)
            {
                column = 0;
                ++row;
            }
        }
        laidOut = std::max(start, end);
        const bool remaining = laidOut < tiles.size();
        if (remaining)
            grid->addWidget(showMoreButton, row, column);
        showMoreButton->setVisible(remaining);
        const int rows = row + (column > 0 || remaining ? 1 : 0);
        stretch = {new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum),
                   new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding)};
        grid->addItem(stretch[0], 0, COLUMNS, std::max(1, rows), 1);
        grid->addItem(stretch[1], rows, 0, 1, COLUMNS);
        KeepRoomForScrollBar();
        return laidOut - start;
    }

    // The tiles never get narrower than their columns, so the scroll bar takes its room beside
    // them: over them it would cover the last column. The room is there before the first tile, so
    // that the window counts with it from its first layout.
    void KeepRoomForScrollBar()
    {
        HistoryPanelItem probe(QString(), itemsFrame);
        probe.hide();
        probe.ensurePolished();
        const int columns = COLUMNS * probe.minimumSizeHint().width() + (COLUMNS - 1) * grid->spacing();
        const int tiles = std::max(columns, grid->minimumSize().width());
        scrollArea->setMinimumWidth(tiles + scrollArea->verticalScrollBar()->sizeHint().width()
                                    + 2 * scrollArea->frameWidth());
    }

    void SetItemNames()
    {
        for (int i = 0; i < laidOut; ++i)
            tiles[i]->setObjectName(QStringLiteral("HistoryPanelItem_%1").arg(i + 1));
    }

    void EnsureItemVisible(HistoryPanelItem* tile)
    {
        QTimer::singleShot(0, owner, [this, guarded = QPointer<HistoryPanelItem>(tile)] {
            if (guarded)
                scrollArea->ensureWidgetVisible(guarded, 50, 50);
        });
    }

    HistoryPanelWidget* owner;
    Korvel::NotNull<std::shared_ptr<Korvel::Rv::Tracking::IStatisticsManager>> statisticsManager;
    QPointer<HistoryPanelItem> currentTile;
    QVector<HistoryPanelItem*> tiles;
    int laidOut = 0;
    QList<QSpacerItem*> stretch;
    QPointer<RemoveProjectErrorPopup> removeProjectErrorPopup;
    Korvel::Rv::PopupShower popupShower;

    KFrame* optionsFrame;
    KFrame* folderFrame;
    QLabel* folderLabel;
    QLineEdit* folderLineEdit;
    QToolButton* folderButton;
    QLabel* folderWarningLabel;
    KFrame* typeFrame;
    QLabel* typeLabel;
    QComboBox* typeComboBox;
    QToolButton* showMoreButton;
    QScrollArea* scrollArea;
    QFrame* itemsFrame;
    KGridLayout* grid;
};

HistoryPanelWidget::HistoryPanelWidget(
    const std::shared_ptr<Korvel::Rv::Tracking::IStatisticsManager>& statisticsManager, QWidget* parent)
    : QFrame(parent)
    , m_impl(std::make_unique<Impl>(this, statisticsManager))
{
    qRegisterMetaType<QList<HistoryPanelItemType>>("QList<Korvel::Rv::Module::Editing::HistoryPanelItemType>");
    ensurePolished();
    m_impl->grid->setSpacing(m_itemsSpacing);
    m_impl->KeepRoomForScrollBar();
    m_impl->itemsFrame->installEventFilter(this);
    m_impl->scrollArea->installEventFilter(this);
    connect(m_impl->folderLineEdit, &QLineEdit::textChanged, this, [this] { m_impl->CheckFolderText(); });
    connect(m_impl->folderButton, &QToolButton::clicked, this,
            [this] { emit FolderPathChangeRequested(m_impl->folderLineEdit->text()); });
    connect(m_impl->typeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { m_impl->OnTypeFilterChanged(index); });
    connect(m_impl->showMoreButton, &QToolButton::clicked, this, [this] { m_impl->OnShowMoreClicked(); });
}

HistoryPanelWidget::~HistoryPanelWidget() = default;

void HistoryPanelWidget::AddProjects(const HistoryPanelItems& items)
{
    for (auto item = items.rbegin(); item != items.rend(); ++item)
    {
        if (HistoryPanelItem* tile = m_impl->CreateItem(*item))
            m_impl->tiles.prepend(tile);
    }
    m_impl->ClearLayout();
    m_impl->AddItemsChunkToLayout(ITEMS_CHUNK);
    m_impl->SetItemNames();
}

void HistoryPanelWidget::RemoveProject(const QString& id)
{
    HistoryPanelItem* tile = m_impl->FindTile(id);
    if (!tile)
        return;
    m_impl->ClearLayout();
    tile->hide();
    m_impl->tiles.removeOne(tile);
    if (tile == m_impl->currentTile)
        m_impl->currentTile = nullptr;
    tile->deleteLater();
    if (!m_impl->tiles.isEmpty())
    {
        m_impl->AddItemsChunkToLayout(ITEMS_CHUNK);
        m_impl->SetItemNames();
    }
}

void HistoryPanelWidget::SelectProject(const QString& id)
{
    HistoryPanelItem* tile = m_impl->FindTile(id);
    if (!tile)
        return;
    m_impl->currentTile = tile;
    for (HistoryPanelItem* each : m_impl->tiles)
        each->SetChecked(each == tile);
    const int index = m_impl->tiles.indexOf(tile);
    if (index >= m_impl->laidOut)
    {
        m_impl->ClearLayout();
        m_impl->AddItemsChunkToLayout(ITEMS_CHUNK);
        while (index >= m_impl->laidOut)
        {
            m_impl->RemoveStretch();
            m_impl->TakeShowMoreButton();
            if (m_impl->AddItemsChunkToLayout(ITEMS_CHUNK) == 0)
                break;
        }
        m_impl->SetItemNames();
    }
    m_impl->EnsureItemVisible(tile);
}

void HistoryPanelWidget::ClearProjects()
{
    m_impl->ClearLayout();
    m_impl->currentTile = nullptr;
    for (HistoryPanelItem* tile : m_impl->tiles)
    {
        tile->hide();
        tile->deleteLater();
    }
    m_impl->tiles.clear();
}

void HistoryPanelWidget::SetFolderPath(const QString& path)
{
    m_impl->folderLineEdit->setText(path);
    m_impl->folderLineEdit->setCursorPosition(0);
    m_impl->CheckFolderText();
}

void HistoryPanelWidget::ShowProjectRemoveErrorPopup(const QString& id, const std::function<void()>& callback)
{
    HistoryPanelItem* tile = m_impl->FindTile(id);
    if (!tile)
        return;
    if (!m_impl->removeProjectErrorPopup)
    {
        m_impl->removeProjectErrorPopup = new RemoveProjectErrorPopup(this);
        m_impl->removeProjectErrorPopup->setObjectName("m_impl->removeProjectErrorPopup");
    }
    QPointer<RemoveProjectErrorPopup> popup = m_impl->removeProjectErrorPopup;
    popup->SetOnHideCallback([popup, callback] {
        // The popup runs a copy of this function, so clearing the stored one here is safe.
        if (popup)
            popup->SetOnHideCallback({});
        if (callback)
            callback();
    });
    const QPoint anchor = tile->parentWidget()->mapToGlobal(tile->pos());
    // The place is chosen by the popup's size, which its layout gives it only when asked.
    popup->adjustSize();
    m_impl->popupShower.ShowPopup(popup, anchor);
}

bool HistoryPanelWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_impl->Retranslate();
    if (watched == m_impl->itemsFrame && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        && m_impl->currentTile)
        m_impl->EnsureItemVisible(m_impl->currentTile);
    return QFrame::eventFilter(watched, event);
}

void HistoryPanelWidget::hideEvent(QHideEvent* event)
{
    if (!window()->isMinimized())
        emit AboutToHide();
    QFrame::hideEvent(event);
}
}
