#include "Korvel/Rv/Module/Editing/UI/QtImageEditor.h"

#include "Korvel/Rv/Module/Editing/UI/PixmapViewWidget.h"
#include "ScreenshotWriting.h"
#include "SimplePixmapProject.h"

#include <Korvel/Rv/Module/Editing/UI/EditorBox.h>
#include <Korvel/Rv/Sharing/SharingButtons.h>
#include <Korvel/Rv/Sharing/SharingServices.h>
#include <Korvel/Util/AlertBox.h>
#include <KorvelWidget/KFrame.h>

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>

#include <glog/logging.h>

#include <functional>
#include <memory>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
const QString PNG_SAVE_FILTER = QStringLiteral("PNG (*.png)");
const QString BMP_SAVE_FILTER = QStringLiteral("BMP (*.bmp *.rle *.dib)");
const QString JPG_SAVE_FILTER = QStringLiteral("JPG (*.jpg *.jpeg *.jpe)");
const QString ALL_SAVE_FILTER = PNG_SAVE_FILTER + ";;" + BMP_SAVE_FILTER + ";;" + JPG_SAVE_FILTER;

const int MIN_SCALE = 5;
const int MAX_SCALE = 1000;
const int SCALE_STEP = 10;
const int SHORTCUT_CLICK_MS = 100;

// The first filter that names the suffix, and the format it stands for; none when no filter
// does. A file without suffix counts as PNG.
struct SaveFormat
{
    QString filter;
    QByteArray format;
};

SaveFormat FindSaveFormat(const QString& suffix)
{
    const SaveFormat formats[] = {
        {PNG_SAVE_FILTER, "PNG"}, {BMP_SAVE_FILTER, "BMP"}, {JPG_SAVE_FILTER, "JPG"}};
    for (const SaveFormat& entry : formats)
        if (entry.filter.contains(suffix, Qt::CaseInsensitive))
            return entry;
    return {};
}

QString Translate(const char* text)
{
    return QCoreApplication::translate("QtImageEditor", text);
}

// Every layout of the page sits without margins or spacing; the style sheet spaces the frames.
template <class Layout>
Layout* BareLayout(QWidget* on)
{
    auto* layout = new Layout(on);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

template <class Widget>
Widget* NewNamed(const char* name, QWidget* parent)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
}

struct QtImageEditor::Impl
{
    struct Ui
    {
        explicit Ui(QtImageEditor* page)
            : viewWidget(NewNamed<PixmapViewWidget>("viewWidget", page))
            , bottomPanel(NewNamed<KFrame>("bottomPanel", page))
            , viewToolsSubPanel(NewNamed<KFrame>("viewToolsSubPanel", bottomPanel))
            , zoomFrame(NewNamed<KFrame>("zoomFrame", viewToolsSubPanel))
            , zoomLabel(NewNamed<QLabel>("zoomLabel", zoomFrame))
            , zoomSliderFrame(NewNamed<KFrame>("zoomSliderFrame", zoomFrame))
            , zoomOutButton(NewNamed<QToolButton>("zoomOutButton", zoomSliderFrame))
            , scaleSlider(NewNamed<QSlider>("scaleSlider", zoomSliderFrame))
            , zoomInButton(NewNamed<QToolButton>("zoomInButton", zoomSliderFrame))
            , zoomPercentLabel(NewNamed<QLabel>("zoomPercentLabel", zoomFrame))
            , shareFrame(NewNamed<KFrame>("shareFrame", viewToolsSubPanel))
            , shareLabel(NewNamed<QLabel>("shareLabel", shareFrame))
            , shareImageButtons(NewNamed<Rv::UI::SharingButtonsRow>("shareImageButtons", shareFrame))
            , undoAction(new QAction(page))
            , redoAction(new QAction(page))
        {
            scaleSlider->setOrientation(Qt::Horizontal);

            auto* sliderRow = BareLayout<QHBoxLayout>(zoomSliderFrame);
            sliderRow->addWidget(zoomOutButton);
            sliderRow->addWidget(scaleSlider);
            sliderRow->addWidget(zoomInButton);
            sliderRow->addWidget(zoomPercentLabel);

            auto* zoomColumn = BareLayout<QVBoxLayout>(zoomFrame);
            zoomColumn->addWidget(zoomLabel);
            zoomColumn->addWidget(zoomSliderFrame);
            zoomColumn->addStretch();

            auto* shareColumn = BareLayout<QVBoxLayout>(shareFrame);
            shareColumn->addWidget(shareLabel);
            shareColumn->addWidget(shareImageButtons);
            shareColumn->addStretch();

            // The tools panel holds both frames, so that disabling it reaches them.
            auto* toolsRow = BareLayout<QHBoxLayout>(viewToolsSubPanel);
            toolsRow->addWidget(zoomFrame);
            toolsRow->addWidget(shareFrame);

            auto* bottomRow = BareLayout<QHBoxLayout>(bottomPanel);
            bottomRow->addWidget(viewToolsSubPanel);
            bottomRow->addStretch();

            auto* line = NewNamed<QFrame>("horizontalLine", page);
            line->setFrameShape(QFrame::HLine);
            auto* pageColumn = BareLayout<QVBoxLayout>(page);
            pageColumn->addWidget(viewWidget);
            pageColumn->addWidget(line);
            pageColumn->addWidget(bottomPanel);
        }

        PixmapViewWidget* viewWidget;
        KFrame* bottomPanel;
        KFrame* viewToolsSubPanel;
        KFrame* zoomFrame;
        QLabel* zoomLabel;
        KFrame* zoomSliderFrame;
        QToolButton* zoomOutButton;
        QSlider* scaleSlider;
        QToolButton* zoomInButton;
        QLabel* zoomPercentLabel;
        KFrame* shareFrame;
        QLabel* shareLabel;
        Rv::UI::SharingButtonsRow* shareImageButtons;
        QAction* undoAction;
        QAction* redoAction;
    };

    explicit Impl(QtImageEditor* page)
        : editor(page)
        , ui(std::make_unique<Ui>(page))
    {
    }

    void RetranslateUi()
    {
        ui->undoAction->setText(Translate("ActionUndo"));
        ui->redoAction->setText(Translate("ActionRedo"));
        ui->zoomLabel->setText(Translate("Zoom"));
        ui->zoomOutButton->setToolTip(Translate("Zoom out"));
        ui->zoomInButton->setToolTip(Translate("Zoom in"));
        ui->shareLabel->setText(Translate("Share"));
    }

    // The shortcuts follow the panel and their buttons: a disabled control keeps no live key.
    void ShowScale(int scale)
    {
        ui->zoomPercentLabel->setText(QStringLiteral("%1%").arg(scale));
        const bool zoomOut = scale > ui->viewWidget->GetMinScale();
        const bool zoomIn = scale < ui->viewWidget->GetMaxScale();
        ui->zoomOutButton->setEnabled(zoomOut);
        ui->zoomInButton->setEnabled(zoomIn);
        const bool tools = ui->viewToolsSubPanel->isEnabledTo(editor);
        fitShortcut->setEnabled(tools);
        zoomOutShortcut->setEnabled(tools && zoomOut);
        for (QShortcut* shortcut : zoomInShortcuts)
            shortcut->setEnabled(tools && zoomIn);
        const QSignalBlocker blocker(ui->scaleSlider);
        ui->scaleSlider->setValue(scale);
    }

    void UpdateControls()
    {
        if (project && project->IsLoaded())
        {
            ui->viewToolsSubPanel->setEnabled(true);
            ShowScale(ui->viewWidget->GetScale());
            return;
        }
        ui->viewToolsSubPanel->setEnabled(false);
        ShowScale(100);
        ui->zoomPercentLabel->clear();
    }

    QShortcut* NewShortcut(const QKeySequence& keys, const std::function<void()>& action)
    {
        auto* shortcut = new QShortcut(keys, editor);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, editor, action);
        return shortcut;
    }

    // The box must outlive a page destroyed while it runs: its own Exec() reads it after the
    // nested loop. It is closed and taken off the page; ShowExportError deletes it.
    ~Impl()
    {
        if (exportErrorBox)
        {
            exportErrorBox->done(QMessageBox::Ok);
            exportErrorBox->setParent(nullptr);
        }
    }

    // Shown modally over the page with the global hotkeys locked; hiding the page closes it.
    // The page may be destroyed while the box runs: nothing of it is touched after that.
    void ShowExportError(const QString& text)
    {
        const QPointer<QtImageEditor> alive(editor);
        const QPointer<Korvel::Util::AlertBox> box(
            new Korvel::Util::AlertBox(Korvel::Util::AlertBox::Error, QString(), text, QMessageBox::Ok, editor));
        box->setObjectName(QStringLiteral("screenshotExportErrorDialog"));
        // The writer's text may name the file: it is shown as written, never as markup.
        box->setTextFormat(Qt::PlainText);
        box->setDefaultButton(QMessageBox::Ok);
        exportErrorBox = box;
        std::function<void()> previous = std::move(hideHandler);
        hideHandler = [box] {
            if (box)
                box->close();
        };
        ExecEditorBox(box.data(), editor->GetHotkeyGuard());
        if (alive)
        {
            hideHandler = std::move(previous);
            exportErrorBox = nullptr;
        }
    }

    QtImageEditor* editor;
    std::unique_ptr<Ui> ui;
    std::shared_ptr<SimplePixmapProject> project;
    std::function<void()> hideHandler;
    QPointer<Korvel::Util::AlertBox> exportErrorBox;
    QShortcut* fitShortcut = nullptr;
    QShortcut* zoomOutShortcut = nullptr;
    QList<QShortcut*> zoomInShortcuts;
};

QtImageEditor::QtImageEditor(const std::shared_ptr<PathsSettings>& pathsSettings,
                             const std::shared_ptr<GlobalHotkeyGuard>& hotkeyGuard,
                             const std::shared_ptr<Rv::UI::CaptureTrayIconBlocker>& trayIconBlocker, QWidget* parent)
    : AbstractImageEditor(pathsSettings, hotkeyGuard, trayIconBlocker, parent)
    , m_impl(new Impl(this))
{
    setObjectName("QtImageEditor");
    Impl::Ui& ui = *m_impl->ui;
    PixmapViewWidget* view = ui.viewWidget;

    view->SetMinScale(MIN_SCALE);
    view->SetMaxScale(MAX_SCALE);
    view->SetScaleStep(SCALE_STEP);
    ui.scaleSlider->setRange(MIN_SCALE, MAX_SCALE);
    ui.undoAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_Z));
    ui.redoAction->setShortcut(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z));
    ui.undoAction->setEnabled(false);
    ui.redoAction->setEnabled(false);
    m_impl->RetranslateUi();

    QToolButton* zoomIn = ui.zoomInButton;
    QToolButton* zoomOut = ui.zoomOutButton;
    const auto clickIn = [zoomIn] { zoomIn->animateClick(SHORTCUT_CLICK_MS); };
    const auto clickOut = [zoomOut] { zoomOut->animateClick(SHORTCUT_CLICK_MS); };
    m_impl->fitShortcut = m_impl->NewShortcut(QKeySequence(Qt::CTRL + Qt::Key_0), [view] { view->ZoomFitToWidget(); });
    m_impl->zoomInShortcuts = {m_impl->NewShortcut(QKeySequence(Qt::CTRL + Qt::Key_Plus), clickIn),
                               m_impl->NewShortcut(QKeySequence(Qt::CTRL + Qt::Key_Equal), clickIn)};
    m_impl->zoomOutShortcut = m_impl->NewShortcut(QKeySequence(Qt::CTRL + Qt::Key_Minus), clickOut);

    m_impl->UpdateControls();

    Impl* impl = m_impl.get();
    connect(view, &PixmapViewWidget::ScaleChanged, this, [impl](int scale) { impl->ShowScale(scale); });
    connect(zoomIn, &QToolButton::clicked, view, &PixmapViewWidget::ZoomIn);
    connect(zoomOut, &QToolButton::clicked, view, &PixmapViewWidget::ZoomOut);
    connect(ui.scaleSlider, &QSlider::valueChanged, view, &PixmapViewWidget::SetScale);

    ui.shareImageButtons->SetShareServices(Korvel::Rv::Service::Sharing::SHARING_SERVICES_IMAGE);
    connect(ui.shareImageButtons, &Rv::UI::SharingButtonsRow::SharingItemClicked, this,
            &AbstractImageEditor::ShareRequested);
}

QtImageEditor::~QtImageEditor() = default;

QList<QAction*> QtImageEditor::GetUndoRedoActions() const
{
    return {m_impl->ui->undoAction, m_impl->ui->redoAction};
}

QList<QAction*> QtImageEditor::GetEditActions() const
{
    return {};
}

bool QtImageEditor::LoadProject(const QString& path)
{
    auto project = std::make_shared<SimplePixmapProject>(path);
    if (!project->IsLoaded())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Can't open project " << path.toStdString();
        return false;
    }
    m_impl->project = project;
    m_impl->ui->viewWidget->SetPixmap(project->pixmap);
    m_impl->UpdateControls();
    m_impl->ui->viewWidget->ZoomAuto();
    return true;
}

void QtImageEditor::UnloadProject()
{
    m_impl->project.reset();
    m_impl->UpdateControls();
    m_impl->ui->viewWidget->Clear();
}

bool QtImageEditor::IsProjectLoaded() const
{
    return m_impl->project && m_impl->project->IsLoaded();
}

bool QtImageEditor::ExportProjectWithDialog()
{
    if (!IsProjectLoaded())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Project is not opened";
        return false;
    }
    // The screenshot being exported, whatever the page shows by the time the dialog closes.
    const std::shared_ptr<SimplePixmapProject> project = m_impl->project;
    const QPointer<QtImageEditor> alive(this);
    emit BeforeExportProject();
    if (!alive)
        return false;
    if (!GetAllowExportProject())
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": Screenshot exporting is not allowed";
        return false;
    }

    const QString preselected = FindSaveFormat(project->fileInfo.suffix()).filter;
    const QString target = GetExportFilePathWithDialog(ALL_SAVE_FILTER, preselected, project->fileInfo.fileName());
    if (!alive)
        return false;
    if (target.isEmpty())
    {
        LOG(INFO) << __PRETTY_FUNCTION__ << ": Screenshot exporting cancelled in dialog";
        return false;
    }

    const ScreenshotWriteResult result =
        WriteScreenshot(project->pixmap.toImage(), target, FindSaveFormat(QFileInfo(target).suffix()).format);
    if (result.written)
    {
        emit AfterExportProject(target);
        return true;
    }
    if (!result.errorText.isEmpty())
        m_impl->ShowExportError(result.errorText);
    LOG(ERROR) << __PRETTY_FUNCTION__ << ": Screenshot exporting failed,"
               << " project=" << project->fileInfo.absoluteFilePath().toStdString()
               << " target=" << target.toStdString() << " error=" << ImageWriterErrorName(result.error).toStdString();
    return false;
}

void QtImageEditor::HideChildWindows()
{
}

void QtImageEditor::hideEvent(QHideEvent* event)
{
    // From a copy: the handler may replace the stored one.
    if (const std::function<void()> handler = m_impl->hideHandler)
        handler();
    AbstractImageEditor::hideEvent(event);
}

void QtImageEditor::changeEvent(QEvent* event)
{
    AbstractImageEditor::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_impl->RetranslateUi();
}
}
