#include "Style/RvStyle.h"

#include "KorvelWidget/WidgetUtil.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLayout>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyleFactory>
#include <QVariant>

namespace Korvel::Rv::UI
{
namespace
{
const char* const kApplied = "RvStyle_QDialogButtonBox_applied";
const char* const kButtonRole = "RvStyle_buttonRole";
const char* const kStandardButton = "RvStyle_standardButton";
const char* const kDefaultButton = "RvStyle_defaultButton";
const char* const kLayoutController = "layoutController";

void TagButtonBox(QDialogButtonBox* box)
{
    for (QAbstractButton* button : box->buttons())
    {
        if (button->property(kApplied).toBool())
            continue;
        button->setProperty(kButtonRole, ButtonRoleName(box->buttonRole(button)));
        button->setProperty(kStandardButton, StandardButtonName(box->standardButton(button)));
        button->setProperty(kApplied, true);
        ::Util::repolishWidget(button);
    }
    if (!box->property(kApplied).toBool())
    {
        QWidget* controller = ::Util::installLayoutController(box);
        controller->setObjectName(QString::fromLatin1(kLayoutController));
        box->setProperty(kApplied, true);
    }
}

void MoveMarginsIntoLayout(QMessageBox* box)
{
    QLayout* layout = box->layout();
    if (layout)
    {
        const QMargins own = box->contentsMargins();
        const QMargins inner = layout->contentsMargins();
        layout->setContentsMargins(inner.left() + own.left(), inner.top() + own.top(), inner.right() + own.right(),
                                   inner.bottom() + own.bottom());
    }
    box->setContentsMargins(0, 0, 0, 0);
    for (QWidget* child : box->findChildren<QWidget*>())
        child->setContentsMargins(0, 0, 0, 0);
}

void ShrinkSpacers(QMessageBox* box)
{
    QLayout* layout = box->layout();
    if (!layout)
        return;
    for (int index = 0; index < layout->count(); ++index)
    {
        if (QSpacerItem* spacer = layout->itemAt(index)->spacerItem())
        {
            const QSizePolicy policy = spacer->sizePolicy();
            spacer->changeSize(1, 1, policy.horizontalPolicy(), policy.verticalPolicy());
        }
    }
    layout->invalidate();
}

void TagDefaultButton(QMessageBox* box)
{
    QPushButton* defaultButton = box->defaultButton();
    for (QAbstractButton* button : box->buttons())
    {
        QString value = QStringLiteral("NotApplicable");
        if (defaultButton)
            value = (button == static_cast<QAbstractButton*>(defaultButton)) ? QStringLiteral("Yes") : QStringLiteral("No");
        ::Util::applyProperty(button, kDefaultButton, value);
    }
}

// Sets each capability property that is missing or different; true when any changed.
bool UpdateMessageBoxCapabilitiesStyle(QMessageBox* box)
{
    const std::pair<const char*, bool> capabilities[] = {
        {"RvStyle_hasIcon", box->icon() != QMessageBox::NoIcon},
        {"RvStyle_hasIconPixmap", !box->iconPixmap().isNull()},
        {"RvStyle_hasInformativeText", !box->informativeText().isEmpty()},
        {"RvStyle_hasCheckBox", box->checkBox() != nullptr},
        {"RvStyle_hasDetailedText", !box->detailedText().isEmpty()},
    };
    bool changed = false;
    for (const auto& [name, value] : capabilities)
    {
        const QVariant current = box->property(name);
        if (!current.isValid() || current.toBool() != value)
        {
            box->setProperty(name, value);
            changed = true;
        }
    }
    return changed;
}

void TagMessageBox(QMessageBox* box)
{
    MoveMarginsIntoLayout(box);
    ShrinkSpacers(box);
    QWidget* controller = ::Util::installLayoutController(box);
    controller->setObjectName(QString::fromLatin1(kLayoutController));
    ::Util::repolishWidget(controller);
    TagDefaultButton(box);
    if (UpdateMessageBoxCapabilitiesStyle(box))
        ::Util::repolishWidgetRecursive(box);
}
}

QString ButtonRoleName(int role)
{
    switch (role)
    {
    case QDialogButtonBox::InvalidRole:
        return QStringLiteral("InvalidRole");
    case QDialogButtonBox::AcceptRole:
        return QStringLiteral("AcceptRole");
    case QDialogButtonBox::RejectRole:
        return QStringLiteral("RejectRole");
    case QDialogButtonBox::DestructiveRole:
        return QStringLiteral("DestructiveRole");
    case QDialogButtonBox::ActionRole:
        return QStringLiteral("ActionRole");
    case QDialogButtonBox::HelpRole:
        return QStringLiteral("HelpRole");
    case QDialogButtonBox::YesRole:
        return QStringLiteral("YesRole");
    case QDialogButtonBox::NoRole:
        return QStringLiteral("NoRole");
    case QDialogButtonBox::ResetRole:
        return QStringLiteral("ResetRole");
    case QDialogButtonBox::ApplyRole:
        return QStringLiteral("ApplyRole");
    default:
        return QString();
    }
}

QString StandardButtonName(int standardButton)
{
    switch (standardButton)
    {
    case QDialogButtonBox::Ok:
        return QStringLiteral("Ok");
    case QDialogButtonBox::Save:
        return QStringLiteral("Save");
    case QDialogButtonBox::SaveAll:
        return QStringLiteral("SaveAll");
    case QDialogButtonBox::Open:
        return QStringLiteral("Open");
    case QDialogButtonBox::Yes:
        return QStringLiteral("Yes");
    case QDialogButtonBox::YesToAll:
        return QStringLiteral("YesToAll");
    case QDialogButtonBox::No:
        return QStringLiteral("No");
    case QDialogButtonBox::NoToAll:
        return QStringLiteral("NoToAll");
    case QDialogButtonBox::Abort:
        return QStringLiteral("Abort");
    case QDialogButtonBox::Retry:
        return QStringLiteral("Retry");
    case QDialogButtonBox::Ignore:
        return QStringLiteral("Ignore");
    case QDialogButtonBox::Close:
        return QStringLiteral("Close");
    case QDialogButtonBox::Cancel:
        return QStringLiteral("Cancel");
    case QDialogButtonBox::Discard:
        return QStringLiteral("Discard");
    case QDialogButtonBox::Help:
        return QStringLiteral("Help");
    case QDialogButtonBox::Apply:
        return QStringLiteral("Apply");
    case QDialogButtonBox::Reset:
        return QStringLiteral("Reset");
    case QDialogButtonBox::RestoreDefaults:
        return QStringLiteral("RestoreDefaults");
    default:
        return QString();
    }
}

RvStyle::RvStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

RvStyle::~RvStyle() = default;

void RvStyle::polish(QWidget* widget)
{
    if (auto* box = qobject_cast<QDialogButtonBox*>(widget))
        TagButtonBox(box);
    if (auto* box = qobject_cast<QMessageBox*>(widget))
        TagMessageBox(box);
    if (widget && widget->testAttribute(Qt::WA_MacShowFocusRect))
        widget->setAttribute(Qt::WA_MacShowFocusRect, false);
    QProxyStyle::polish(widget);
}

int RvStyle::pixelMetric(QStyle::PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric)
    {
    case PM_LayoutLeftMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin:
    case PM_LayoutVerticalSpacing:
        if (qobject_cast<const QProgressDialog*>(widget))
            return 0;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int RvStyle::styleHint(QStyle::StyleHint hint, const QStyleOption* option, const QWidget* widget,
                       QStyleHintReturn* returnData) const
{
    if (hint == SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton | Qt::MiddleButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
}
