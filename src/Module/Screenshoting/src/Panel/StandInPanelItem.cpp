#include "Panel/StandInPanelItem.h"

#include "DesktopCanvas/IPaintDevice.h"
#include "GraphicsItems/GraphicsProxyWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QToolButton>

namespace Korvel::Rv::Module::Screenshoting
{
namespace
{
// Distance between the area and the panel.
const int PANEL_GAP = 8;

QToolButton* AddButton(QWidget* parent, QLayout* layout, const char* name, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(text);
    layout->addWidget(button);
    return button;
}
}

StandInPanelItem::StandInPanelItem(const std::shared_ptr<Service::ScreenPainting::IPaintingController>&,
                                   const std::shared_ptr<App::ICustomizationManager>&, QGraphicsItem* parent)
    : QGraphicsItemGroup(parent)
    , m_proxy(new GraphicsProxyWidget(this))
{
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("ScreenshotHPanel"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton* clipboard = AddButton(panel, layout, "takeToClipboardButton", tr("Copy"));
    QToolButton* save = AddButton(panel, layout, "takeAndSaveButton", tr("Save"));
    QToolButton* back = AddButton(panel, layout, "exitButton", tr("Back"));
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    panel->adjustSize();
    m_proxy->setObjectName(QStringLiteral("ScreenshotHPanelItem"));
    m_proxy->setWidget(panel);
    addToGroup(m_proxy);

    setObjectName(QStringLiteral("ScreenshotPanelItem"));
    setHandlesChildEvents(false);
    setPos(0, 0);

    connect(clipboard, &QToolButton::clicked, this, &StandInPanelItem::ScreenshotToClipboardRequested);
    connect(save, &QToolButton::clicked, this, &StandInPanelItem::ScreenshotSavingRequested);
    connect(back, &QToolButton::clicked, this, &StandInPanelItem::CloseRequest);
}

StandInPanelItem::~StandInPanelItem() = default;

QRectF StandInPanelItem::boundingRect() const
{
    return QRectF();
}

void StandInPanelItem::UpdatePositions(const Context& context)
{
    QRect area = context.area.rect;
    if (context.paintDevice)
        area = context.paintDevice->MapGlobalToScene(area);
    const QSizeF size = m_proxy->size();
    m_proxy->setPos(area.right() + 1 - size.width(), area.bottom() + 1 + PANEL_GAP);
}
}
