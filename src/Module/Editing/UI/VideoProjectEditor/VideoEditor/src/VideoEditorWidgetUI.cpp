#include "VideoEditorWidgetUI.h"

#include "Korvel/Rv/Module/Editing/UI/PlayerControlWidget.h"
#include "Korvel/Rv/Module/Editing/UI/PlayerWidget.h"

#include <KorvelWidget/KGridLayout.h>

#include <QFrame>

namespace Korvel::Rv::Module::Editing::UI
{
VideoEditorWidget::UI::UI(VideoEditorWidget* page)
    : player(new PlayerWidget(page)), playerBorder(new QFrame(page)), playerControl(new PlayerControlWidget(page))
{
    player->setObjectName(QStringLiteral("player"));
    player->setMinimumSize(100, 100);
    playerBorder->setObjectName(QStringLiteral("playerBorder"));
    // The bar keeps the name it gives itself: the style sheet selects the bar's parts by it.

    auto* grid = new KGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addRow({playerBorder, player});
    grid->addRow({LayoutHelpers::GridItem(playerControl), LayoutHelpers::SpanLeft});
    // The picture takes what the bar leaves.
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);
    Retranslate();
}

void VideoEditorWidget::UI::Retranslate()
{
    playerControl->Retranslate();
}
}
