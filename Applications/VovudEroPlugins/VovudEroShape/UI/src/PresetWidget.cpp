/*
 * Shows a preset list and remembers the chosen preset. Initialize loads a document into the model
 * and applies its first preset; a preset change reported by the model then updates currentPreset
 * and goes out as presetChanged, which is also registered with the objects connector.
 */
#include <Korvel/VovudEro/VovudEroShape/PresetWidget.h>

#include <Korvel/VovudEro/VovudEroShape/ShapeConnectorID.h>
#include <Korvel/VovudEro/VovudEroShape/ShapePresetListWidget.h>
#include <Korvel/VovudEro/VovudEroShape/ShapePresetModel.h>

#include <Korvel/PhotoUtil/Config/BaseConfig.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <QCoreApplication>
#include <QVBoxLayout>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
const std::string RESOURCE_SUBFOLDER = "VovudEroShape";
}

PresetWidget::PresetWidget(QWidget* parent)
    : QWidget(parent)
    , list(new ShapePresetListWidget(this))
{
    resize(400, 300);
    setWindowTitle(QCoreApplication::translate("PresetWidget", "Form"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    list->setObjectName(QStringLiteral("widget"));
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    layout->addWidget(list);
    Util::ObjectsConnector::registerEmitter(IObjectsConnectorID::SHAPE_PRESET_CHANGED, this, "2presetChanged()",
                                            false);
}

PresetWidget::~PresetWidget() = default;

void PresetWidget::Initialize(const std::string& documentName)
{
    model = new ShapePresetModel(this);
    PhotoUtil::Config::FilterConfig().Parse(*model, RESOURCE_SUBFOLDER, documentName, true);
    list->setModel(model);
    // The list and this connection must be in place before setData below, since the first preset
    // reaches the tabs and currentPreset through the model's signals.
    connect(model.data(), &ShapePresetModel::presetChanged, this, &PresetWidget::OnPresetChanged);
    const QModelIndex group = model->index(0, 0);
    model->setData(model->index(0, 0, group), true, ShapePresetModel::AppliedRole);
}

PhotoCore::ShapeInfo PresetWidget::GetCurrentPreset() const
{
    // Until a preset has been applied the result is empty, so callers have to test it.
    if (!currentPreset)
        return {};
    return PhotoCore::ShapeInfo(currentPreset.GetImpl());
}

void PresetWidget::SetCurrentPreset(const std::string& presetId)
{
    // Blocking silences what this widget and the list emit, not the model, so OnPresetChanged
    // still stores the new preset while presetChanged stays unsent.
    const bool wasBlocked = blockSignals(true);
    const bool listWasBlocked = list->blockSignals(true);
    list->SetPresetByID(presetId);
    list->blockSignals(listWasBlocked);
    blockSignals(wasBlocked);
}

void PresetWidget::OnPresetChanged(PhotoCore::ShapeInfo shape)
{
    currentPreset = shape;
    emit presetChanged();
}
}
