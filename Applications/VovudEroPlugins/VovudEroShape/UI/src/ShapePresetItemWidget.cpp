/*
 * Shows one preset as a checkable image button and applies it on a click. The widget keeps a
 * persistent index into the model: Apply writes the applied role there, and UpdateState reads
 * picture and state back when the list passes on a change.
 */
#include <Korvel/VovudEro/VovudEroShape/ShapePresetItemWidget.h>

#include <Korvel/VovudEro/VovudEroShape/ShapePresetModel.h>

#include <Korvel/VovudEro/PicKitUtil/ToolButtonWithImage.h>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
constexpr int IMAGE_SIZE = 50;
}

ShapePresetItemWidget::ShapePresetItemWidget(QWidget* parent)
    : QWidget(parent)
    , button(new ToolButtonWithImage(this))
{
    resize(40, 40);
    setWindowTitle(QCoreApplication::translate("ShapePresetItemWidget", "Form"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    button->setObjectName(QStringLiteral("toolButton"));
    button->setMinimumSize(40, 40);
    button->setText(QString());
    button->setCheckable(true);
    layout->addWidget(button);
    connect(button, &ToolButtonWithImage::clicked, this, &ShapePresetItemWidget::Apply);
}

ShapePresetItemWidget::~ShapePresetItemWidget() = default;

void ShapePresetItemWidget::SetPersistentIndex(const QPersistentModelIndex& persistent)
{
    index = persistent;
    const auto shape = index.data(ShapePresetModel::ShapeRole).value<PhotoCore::ShapeInfo>();
    // The id is cached here, and stays empty when the model gives no shape.
    presetId = shape ? shape->GetPresetId() : std::string();
    UpdateState();
}

void ShapePresetItemWidget::UpdateState()
{
    // setChecked would otherwise emit toggled as if the user had acted.
    const bool wasBlocked = button->blockSignals(true);
    const QPixmap picture = QPixmap::fromImage(index.data(ShapePresetModel::ImageRole).value<QImage>());
    // Without a picture the earlier preview stays.
    if (!picture.isNull())
        button->setPreview(picture.scaled(IMAGE_SIZE, IMAGE_SIZE, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    button->setFixedSize(IMAGE_SIZE, IMAGE_SIZE);
    button->setChecked(index.data(ShapePresetModel::AppliedRole).toBool());
    button->blockSignals(wasBlocked);
}

void ShapePresetItemWidget::Apply()
{
    // A click on the preset already applied has just unchecked the button, and the model sends no
    // change in that case, so the check mark is put back here.
    button->setChecked(true);
    if (auto* model = const_cast<QAbstractItemModel*>(index.model()))
        model->setData(index, true, ShapePresetModel::AppliedRole);
}

bool ShapePresetItemWidget::IsApplied() const
{
    return button->isChecked();
}

std::string ShapePresetItemWidget::GetPresetID() const
{
    return presetId;
}
}
