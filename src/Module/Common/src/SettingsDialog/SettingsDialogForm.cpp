#include "SettingsDialog/SettingsDialogForm.h"

#include "SettingsDialog/Widgets/Files/FilesTabWidget.h"
#include "SettingsDialog/Widgets/General/GeneralTabWidget.h"
#include "SettingsDialog/Widgets/Effects/EffectsTabWidget.h"
#include "SettingsDialog/Widgets/Shortcuts/ShortcutsTabWidget.h"
#include "SettingsDialog/Widgets/Social/SocialTabWidget.h"
#include "SettingsDialog/Widgets/Timer/TimerOptionsTabWidget.h"
#include "SettingsDialog/Widgets/Video/VideoTabWidget.h"
#include "SettingsDialog/Widgets/WebCamera/WebCameraTabWidget.h"

#include "RvUiWidgets/CustomTabWidget.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace Korvel::Rv::UI
{
namespace
{
struct PageDescription
{
    const char* objectName;
    const char* tabText;
};

// In page order; the texts are translated in the context "SettingsDialog".
constexpr PageDescription PAGES[SettingsDialog::UI::PAGE_COUNT] = {
    {"generalTab", QT_TRANSLATE_NOOP("SettingsDialog", "General")},
    {"fileTab", QT_TRANSLATE_NOOP("SettingsDialog", "Files")},
    {"shorcutsTab", QT_TRANSLATE_NOOP("SettingsDialog", "Keyboard\nShortcuts")},
    {nullptr, QT_TRANSLATE_NOOP("SettingsDialog", "Video")},
    {nullptr, QT_TRANSLATE_NOOP("SettingsDialog", "Web Camera")},
    {nullptr, QT_TRANSLATE_NOOP("SettingsDialog", "Effects")},
    {nullptr, QT_TRANSLATE_NOOP("SettingsDialog", "Timer\nOptions")},
    {nullptr, QT_TRANSLATE_NOOP("SettingsDialog", "Sharing")},
};

// The size of the pages, which gives the dialog its size whatever the pages hold.
constexpr QSize PAGE_SIZE(600, 480);

// The page of each place, in page order.
QWidget* CreatePage(int value, const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                    const std::shared_ptr<ICaptureLimitHelper>& captureLimitHelper,
                    const std::shared_ptr<App::ISettingsManager>& settingsManager, QWidget* parent)
{
    QWidget* page = nullptr;
    switch (value)
    {
    case General:
        page = new GeneralTabWidget(parent);
        break;
    case Files:
        page = new FilesTabWidget(parent);
        break;
    case Video:
        page = new VideoTabWidget(parent);
        break;
    case Shortcuts:
        page = new ShortcutsTabWidget(parent);
        break;
    case WebCamera:
        page = new WebCameraTabWidget(lookAndFeel, parent);
        break;
    case Effects:
        page = new EffectsTabWidget(parent);
        break;
    case TimerOptions:
        page = new TimerOptionsTabWidget(lookAndFeel, captureLimitHelper, settingsManager, parent);
        break;
    case Sharing:
    default:
        page = new SocialTabWidget(parent);
        break;
    }
    if (PAGES[value].objectName)
        page->setObjectName(QLatin1String(PAGES[value].objectName));
    page->setMinimumSize(page->minimumSize().expandedTo(PAGE_SIZE));
    return page;
}
}

SettingsDialog::UI::UI(const std::shared_ptr<App::ILookAndFeelManager>& lookAndFeel,
                       const std::shared_ptr<ICaptureLimitHelper>& captureLimitHelper,
                       const std::shared_ptr<App::ISettingsManager>& settingsManager, SettingsDialog* dialog)
{
    tabWidget = new CustomTabWidget(dialog);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->tabBar()->setObjectName(QStringLiteral("SettingsDialogTabBar"));
    tabWidget->setTabPosition(QTabWidget::West);

    buttonsFrame = new QFrame(dialog);
    buttonsFrame->setObjectName(QStringLiteral("buttonsFrame"));
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, buttonsFrame);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));

    for (int value = 0; value < PAGE_COUNT; ++value)
    {
        pages[value] = CreatePage(value, lookAndFeel, captureLimitHelper, settingsManager, tabWidget);
        tabWidget->addTab(pages[value], QString::fromUtf8(PAGES[value].tabText));
        retranslation.emplace_back(pages[value], PAGES[value].tabText);
    }

    auto* buttonsLayout = new QHBoxLayout(buttonsFrame);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->setSpacing(0);
    buttonsLayout->addWidget(buttons, 0, Qt::AlignRight | Qt::AlignBottom);

    auto* layout = new QGridLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabWidget, 0, 0);
    layout->addWidget(buttonsFrame, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    buttonsFrame->ensurePolished();
    buttonsFrame->resize(buttonsFrame->sizeHint());
    buttonsFrame->raise();

    Retranslate();
}

void SettingsDialog::UI::Retranslate()
{
    for (const auto& [page, source] : retranslation)
    {
        const int index = page ? tabWidget->indexOf(page) : -1;
        if (index >= 0)
            tabWidget->setTabText(index, QCoreApplication::translate("SettingsDialog", source.c_str()));
    }
}

QWidget* SettingsDialog::UI::Page(int value) const
{
    return value >= 0 && value < PAGE_COUNT ? pages[value] : nullptr;
}

ISettingsTab* SettingsDialog::UI::Tab(int value) const
{
    return dynamic_cast<ISettingsTab*>(Page(value));
}
}
