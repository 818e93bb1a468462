/*
 * Shows the presets in one tab per group and keeps the tabs in step with the model. setModel
 * builds the item widgets once, so the model has to be filled first; groups then mirrors the
 * model's rows, and a model index leads straight to its widget. Changes run both ways: opening a
 * tab applies the group's first preset, while a preset applied elsewhere opens its tab and scrolls
 * to it.
 */
#include <Korvel/VovudEro/VovudEroShape/ShapePresetListWidget.h>

#include <Korvel/VovudEro/VovudEroShape/ShapePresetItemWidget.h>
#include <Korvel/VovudEro/VovudEroShape/ShapePresetModel.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
constexpr int COLUMNS = 4;
constexpr int VISIBLE_MARGIN = 50;
// Has to equal the context in the macros below, or translate finds no entry and returns the source
// name.
const char* const LIST_CONTEXT = "Korvel::VovudEro::VovudEroShape::ShapePresetListWidget";
// The group names of the preset documents the plug-in ships.
[[maybe_unused]] const char* const SHIPPED_GROUP_NAMES[] = {
    QT_TRANSLATE_NOOP("Korvel::VovudEro::VovudEroShape::ShapePresetListWidget", "Classic Arrows"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::VovudEroShape::ShapePresetListWidget", "Shaped Arrows"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::VovudEroShape::ShapePresetListWidget", "Lines"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::VovudEroShape::ShapePresetListWidget", "Markers"),
    QT_TRANSLATE_NOOP("Korvel::VovudEro::VovudEroShape::ShapePresetListWidget", "Frames"),
};

QString GroupTitle(const std::string& name)
{
    return QCoreApplication::translate(LIST_CONTEXT, name.c_str(), nullptr, -1);
}
}

ShapePresetListWidget::ShapePresetListWidget(QWidget* parent)
    : QTabWidget(parent)
{
    setTabBarAutoHide(true);
    connect(this, &QTabWidget::currentChanged, this, &ShapePresetListWidget::OnCurrentIndexChanged);
}

void ShapePresetListWidget::setModel(QAbstractItemModel* model)
{
    connect(model, &QAbstractItemModel::dataChanged, this, &ShapePresetListWidget::OnModelDataChanged);
    InitGroups(model);
    UpdateGroupNames();
}

void ShapePresetListWidget::InitGroups(QAbstractItemModel* model)
{
    const int count = model->rowCount();
    if (count < 1)
        return;
    for (int g = 0; g < count; ++g)
    {
        const QModelIndex groupIndex = model->index(g, 0);
        PresetGroup group;
        // The untranslated name is kept because it is the key for translating the tab again after
        // a language change.
        group.name = model->data(groupIndex, ShapePresetModel::GroupNameRole).toString().toStdString();

        auto* pane = new QWidget;
        pane->setObjectName(QStringLiteral("presetListWidgetGroupPane"));
        auto* grid = new QGridLayout(pane);
        grid->setContentsMargins(12, 12, 5, 12);
        grid->setVerticalSpacing(7);
        grid->setHorizontalSpacing(7);
        const int rows = model->rowCount(groupIndex);
        for (int r = 0; r < rows; ++r)
        {
            auto* item = new ShapePresetItemWidget(pane);
            item->SetPersistentIndex(QPersistentModelIndex(model->index(r, 0, groupIndex)));
            group.items.emplace_back(item);
            // Fills the grid row by row: with four columns, the preset at r = 5 goes to row 1,
            // column 1.
            grid->addWidget(item, r / COLUMNS, r % COLUMNS, Qt::AlignCenter);
        }

        auto* scroll = new QScrollArea(this);
        scroll->setContentsMargins(0, 0, 0, 0);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setWidget(pane);
        // The first tab announces itself before its record exists, so that applies nothing.
        addTab(scroll, GroupTitle(group.name));
        groups.push_back(std::move(group));
    }
    if (count >= 2)
        setProperty("tabBarVisible", true);
}

void ShapePresetListWidget::UpdateGroupNames()
{
    for (std::size_t i = 0; i < groups.size() && int(i) < count(); ++i)
        setTabText(int(i), GroupTitle(groups[i].name));
}

// Applies the first item with this id; later duplicates are passed over, and an unknown id changes
// nothing.
void ShapePresetListWidget::SetPresetByID(const std::string& id)
{
    for (const PresetGroup& group : groups)
    {
        for (const auto& item : group.items)
        {
            if (item && item->GetPresetID() == id)
            {
                item->Apply();
                return;
            }
        }
    }
}

void ShapePresetListWidget::OnModelDataChanged(const QModelIndex& topLeft, const QModelIndex&,
                                               const QVector<int>& roles)
{
    if (!roles.contains(ShapePresetModel::AppliedRole))
        return;
    // Lets presets through, which have a parent that itself has none. Group rows and deeper levels
    // are passed over.
    if (!topLeft.isValid() || !topLeft.parent().isValid() || topLeft.parent().parent().isValid())
        return;
    const auto groupRow = std::size_t(topLeft.parent().row());
    if (groupRow >= groups.size() || std::size_t(topLeft.row()) >= groups[groupRow].items.size())
        return;
    ShapePresetItemWidget* item = groups[groupRow].items[std::size_t(topLeft.row())];
    if (!item)
        return;
    item->UpdateState();
    // The model also reports the preset that lost its mark. Its button has been refreshed above,
    // but it must not pull its tab to the front.
    if (!item->IsApplied())
        return;
    // Without the block, setCurrentIndex would lead to OnCurrentIndexChanged, which applies the
    // group's first preset over the one just chosen, for example over the third preset of another
    // tab.
    const bool wasBlocked = blockSignals(true);
    setCurrentIndex(int(groupRow));
    if (auto* scroll = qobject_cast<QScrollArea*>(currentWidget()))
        scroll->ensureWidgetVisible(item, VISIBLE_MARGIN, VISIBLE_MARGIN);
    blockSignals(wasBlocked);
}

void ShapePresetListWidget::OnCurrentIndexChanged(int index)
{
    // The index is -1 when no tab is current, and a group may hold no presets.
    if (index < 0 || std::size_t(index) >= groups.size() || groups[std::size_t(index)].items.empty())
        return;
    if (ShapePresetItemWidget* first = groups[std::size_t(index)].items.front())
        first->Apply();
}

void ShapePresetListWidget::changeEvent(QEvent* event)
{
    QTabWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        UpdateGroupNames();
}
}
