// The screenshot page of the editor window: the automatic zoom and every other road to a scale,
// the limits of the zoom controls and their shortcuts, the one smooth copy of a zoomed-out
// picture, the export with the format its suffix names and a failure that leaves the old file as
// it was, the share row, and the controls of a page without a screenshot.

#include "ImageEditorTestSupport.h"

#include "Korvel/Rv/Module/Editing/UI/PixmapGraphicsItem.h"
#include "Korvel/Rv/Module/Editing/UI/PixmapViewWidget.h"
#include "Korvel/Rv/Module/Editing/UI/QtImageEditor.h"

#include <Common/Helpers.h>
#include <FS/PathValidation.h>
#include <Korvel/Rv/Sharing/SharingButtons.h>
#include <Korvel/Testing/Settings/LogCapture.h>
#include <Korvel/Util/AlertBox.h>
#include <Korvel/Util/ModalResponder.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGestureEvent>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPinchGesture>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QSlider>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using namespace Korvel::Rv::Module::Editing::UI;
using Korvel::Rv::Service::Sharing::Type;
using Korvel::Util::ModalAnswer;
using Korvel::Util::ModalRequest;

QImage Filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// One-pixel black and white columns: sampled, it stays black and white; averaged, it is grey.
QImage Stripes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return image;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ScreenshotPage : public ::testing::Test, protected ImageEditorTesting::PageCollaborators
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        bundle.paths->SetScreenshotsFolderPath(folders.path());
        page = MakePage();
        page->resize(page->sizeHint());
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        view = Find<PixmapViewWidget>("viewWidget");
    }

    void TearDown() override { Korvel::Rv::SetFileDialogRunner(nullptr); }

    std::unique_ptr<QtImageEditor> MakePage(QWidget* parent = nullptr)
    {
        return std::make_unique<QtImageEditor>(bundle.paths, hotkeys, trayBlocker, parent);
    }

    template <class Widget>
    Widget* Find(const char* name) const
    {
        auto* widget = page->findChild<Widget*>(name);
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    QString Picture(const QString& name, const QImage& image)
    {
        const QString path = QDir(folders.path()).absoluteFilePath(name);
        EXPECT_TRUE(image.save(path, "PNG")) << name.toStdString();
        return path;
    }

    QString Label() const { return page->findChild<QLabel*>("zoomPercentLabel")->text(); }

    // A shortcut clicks its button animated: the click lands 100 ms later.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(page->window(), Qt::Key(key), modifiers);
        QTest::qWait(250);
    }

    // Answers the next save dialogs with `target` (empty: cancel), noting the filter it showed.
    void AnswerSaveDialog(const QString& target)
    {
        Korvel::Rv::SetFileDialogRunner([this, target](QFileDialog& dialog) {
            ++dialogs;
            preselectedFilter = dialog.selectedNameFilter();
            if (target.isEmpty())
                return int(QDialog::Rejected);
            dialog.selectFile(target);
            answered = dialog.selectedFiles().value(0);
            return int(QDialog::Accepted);
        });
    }

    QTemporaryDir folders;
    std::unique_ptr<QtImageEditor> page;
    PixmapViewWidget* view = nullptr;
    int dialogs = 0;
    QString preselectedFilter;
    // The path the dialog gave back for the last answer.
    QString answered;
};

TEST_F(ScreenshotPage, WithoutAScreenshotZoomAndShareControlsAreOff)
{
    const QStringList targets{"KorvelCloud", "WhatsApp", "Telegram", "Mailto", "GoogleDrive"};
    const auto expectControls = [&](bool on) {
        EXPECT_EQ(on, Find<QWidget>("zoomFrame")->isEnabled());
        EXPECT_EQ(on, Find<QWidget>("shareFrame")->isEnabled());
        EXPECT_EQ(on, Find<QWidget>("scaleSlider")->isEnabled());
        QStringList names;
        for (auto* button : page->findChildren<Korvel::Rv::UI::SharingButton*>())
        {
            names << button->objectName();
            EXPECT_EQ(on, button->isEnabled()) << button->objectName().toStdString();
        }
        EXPECT_EQ(targets, names);
    };

    expectControls(false);
    EXPECT_TRUE(Label().isEmpty());
    EXPECT_EQ(100, Find<QSlider>("scaleSlider")->value());
    Press(Qt::Key_Equal);
    Press(Qt::Key_0);
    EXPECT_EQ(100, view->GetScale());
    EXPECT_TRUE(Label().isEmpty());

    ASSERT_TRUE(page->LoadProject(Picture("shot.png", Filled(300, 200, Qt::darkCyan))));
    expectControls(true);
    EXPECT_EQ("100%", Label());

    page->UnloadProject();
    expectControls(false);
    EXPECT_TRUE(Label().isEmpty());
    EXPECT_FALSE(view->GetItem());
    EXPECT_FALSE(page->IsProjectLoaded());

    // No editing tools: the undo and redo actions stay off.
    const QList<QAction*> undoRedo = page->GetUndoRedoActions();
    ASSERT_EQ(2, undoRedo.size());
    EXPECT_EQ(QKeySequence(Qt::CTRL + Qt::Key_Z), undoRedo[0]->shortcut());
    EXPECT_EQ(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z), undoRedo[1]->shortcut());
    EXPECT_FALSE(undoRedo[0]->isEnabled());
    EXPECT_FALSE(undoRedo[1]->isEnabled());
    EXPECT_TRUE(page->GetEditActions().isEmpty());
}

TEST_F(ScreenshotPage, AutomaticZoomFitsThePictureButNeverEnlargesIt)
{
    ASSERT_EQ(QSize(1202, 802), view->size());
    const struct
    {
        int width, height;
        int shown;
        int afterZoomIn;
        int fit;
    } cases[] = {{3000, 2000, 39, 49, 39}, {200, 100, 100, 110, 594}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.width);
        page->UnloadProject();
        ASSERT_TRUE(page->LoadProject(Picture("shot.png", Filled(entry.width, entry.height, Qt::darkCyan))));
        EXPECT_EQ(entry.shown, view->GetScale());
        EXPECT_EQ(QString("%1%").arg(entry.shown), Label());
        EXPECT_EQ(QGraphicsView::NoDrag, view->dragMode());

        Press(Qt::Key_Equal);
        EXPECT_EQ(entry.afterZoomIn, view->GetScale());
        EXPECT_EQ(entry.afterZoomIn > entry.fit ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag,
                  view->dragMode());

        Press(Qt::Key_0);
        EXPECT_EQ(entry.fit, view->GetScale());
        EXPECT_EQ(QGraphicsView::NoDrag, view->dragMode());
        EXPECT_EQ(entry.fit, Find<QSlider>("scaleSlider")->value());
    }
}

TEST_F(ScreenshotPage, ZoomStopsAtItsLimitsWithItsButtonAndShortcut)
{
    ASSERT_TRUE(page->LoadProject(Picture("shot.png", Filled(300, 200, Qt::darkCyan))));
    auto* slider = Find<QSlider>("scaleSlider");
    auto* zoomIn = Find<QToolButton>("zoomInButton");
    auto* zoomOut = Find<QToolButton>("zoomOutButton");
    const auto shortcutOn = [&](const QKeySequence& keys) {
        for (auto* shortcut : page->findChildren<QShortcut*>())
            if (shortcut->key() == keys)
                return shortcut->isEnabled();
        ADD_FAILURE() << keys.toString().toStdString();
        return false;
    };

    slider->setValue(1000);
    EXPECT_EQ(1000, view->GetScale());
    EXPECT_FALSE(zoomIn->isEnabled());
    EXPECT_TRUE(zoomOut->isEnabled());
    EXPECT_FALSE(shortcutOn(QKeySequence(Qt::CTRL + Qt::Key_Equal)));
    EXPECT_FALSE(shortcutOn(QKeySequence(Qt::CTRL + Qt::Key_Plus)));
    Press(Qt::Key_Equal);
    EXPECT_EQ(1000, view->GetScale());

    slider->setValue(5);
    EXPECT_EQ("5%", Label());
    EXPECT_FALSE(zoomOut->isEnabled());
    EXPECT_FALSE(shortcutOn(QKeySequence(Qt::CTRL + Qt::Key_Minus)));
    Press(Qt::Key_Minus);
    EXPECT_EQ(5, view->GetScale());

    slider->setValue(250);
    EXPECT_EQ("250%", Label());
    EXPECT_TRUE(zoomIn->isEnabled());
    EXPECT_TRUE(zoomOut->isEnabled());
    EXPECT_TRUE(shortcutOn(QKeySequence(Qt::CTRL + Qt::Key_Minus)));
    Press(Qt::Key_Minus);
    EXPECT_EQ(240, view->GetScale());
    EXPECT_EQ(240, slider->value());

    // A step past the limit stops at it.
    view->SetScale(995);
    zoomIn->click();
    EXPECT_EQ(1000, view->GetScale());
    view->SetScale(12);
    zoomOut->click();
    EXPECT_EQ(5, view->GetScale());
}

TEST_F(ScreenshotPage, ControlWheelStepsByATenthAndThePlainWheelScrolls)
{
    ASSERT_TRUE(page->LoadProject(Picture("shot.png", Filled(3000, 2000, Qt::darkCyan))));
    const auto turn = [&](int angle, Qt::KeyboardModifiers modifiers) {
        const QPointF at(view->viewport()->rect().center());
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, angle), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    };
    const struct
    {
        int from;
        int angle;
        int to;
    } cases[] = {{100, 120, 110}, {100, -120, 91}, {110, -120, 100}, {100, 240, 120}, {950, 120, 1000}, {5, -120, 5}};
    for (const auto& entry : cases)
    {
        view->SetScale(entry.from);
        turn(entry.angle, Qt::ControlModifier);
        EXPECT_EQ(entry.to, view->GetScale()) << entry.from << " turned by " << entry.angle;
    }

    view->SetScale(100);
    const int before = view->verticalScrollBar()->value();
    turn(-120, Qt::NoModifier);
    EXPECT_EQ(100, view->GetScale());
    EXPECT_GT(view->verticalScrollBar()->value(), before);
}

TEST_F(ScreenshotPage, PinchScalesByTheGesturesFactor)
{
    ASSERT_TRUE(page->LoadProject(Picture("shot.png", Filled(3000, 2000, Qt::darkCyan))));
    // X11 delivers no pinch: the gesture is posted as the gesture machinery would post it.
    const auto pinch = [&](qreal factor, QPinchGesture::ChangeFlags flags) {
        QPinchGesture gesture;
        gesture.setScaleFactor(factor);
        gesture.setChangeFlags(flags);
        QCoreApplication::postEvent(view, new QGestureEvent(QList<QGesture*>{&gesture}));
        QCoreApplication::sendPostedEvents(view, QEvent::Gesture);
    };
    view->SetScale(100);
    pinch(1.5, QPinchGesture::ScaleFactorChanged);
    EXPECT_EQ(150, view->GetScale());
    EXPECT_EQ("150%", Label());
    pinch(0.5, QPinchGesture::RotationAngleChanged);
    EXPECT_EQ(150, view->GetScale());
    pinch(0.333, QPinchGesture::ScaleFactorChanged | QPinchGesture::CenterPointChanged);
    EXPECT_EQ(50, view->GetScale());
    pinch(40, QPinchGesture::ScaleFactorChanged);
    EXPECT_EQ(1000, view->GetScale());
}

TEST_F(ScreenshotPage, ZoomedOutPictureIsScaledOnceAndSmoothly)
{
    ASSERT_TRUE(page->LoadProject(Picture("stripes.png", Stripes(3000, 2000))));
    ASSERT_EQ(39, view->GetScale());
    QImage shown = view->viewport()->grab().toImage();
    PixmapGraphicsItem* item = view->GetItem();
    ASSERT_TRUE(item);
    const QPixmap copy = item->GetScaledCopy();
    EXPECT_EQ(QSize(1170, 780), copy.size());

    // Averaged over the columns, not sampled from them: grey throughout.
    const QRect picture = view->mapFromScene(item->sceneBoundingRect()).boundingRect().adjusted(4, 4, -4, -4);
    int sampled = 0;
    for (int y = picture.top(); y < picture.bottom(); y += 7)
        for (int x = picture.left(); x < picture.right(); ++x)
        {
            const int grey = qGray(shown.pixel(x, y));
            sampled += grey < 80 || grey > 175;
        }
    EXPECT_EQ(0, sampled);

    // Further repaints draw the same copy; a new scale makes one new copy.
    view->viewport()->grab();
    view->viewport()->grab();
    EXPECT_EQ(copy.cacheKey(), item->GetScaledCopy().cacheKey());
    Press(Qt::Key_Equal);
    view->viewport()->grab();
    const QPixmap next = item->GetScaledCopy();
    EXPECT_EQ(QSize(1470, 980), next.size());
    EXPECT_NE(copy.cacheKey(), next.cacheKey());

    // At full size the picture is drawn as it is, without a copy.
    view->SetScale(100);
    view->viewport()->grab();
    EXPECT_EQ(next.cacheKey(), item->GetScaledCopy().cacheKey());
}

TEST_F(ScreenshotPage, ExportWritesTheFormatTheTargetsSuffixNames)
{
    const QString source = Picture("shot.png", Filled(64, 48, Qt::darkCyan));
    ASSERT_TRUE(page->LoadProject(source));
    QSignalSpy before(page.get(), &QtImageEditor::BeforeExportProject);
    QSignalSpy after(page.get(), &QtImageEditor::AfterExportProject);
    const struct
    {
        const char* target;
        QByteArray magic;
    } cases[] = {{"out.png", "\x89PNG"}, {"out.dib", "BM"}, {"out.jpg", "\xFF\xD8\xFF"},
                 {"out.jpe", "\xFF\xD8\xFF"}, {"plain", "\x89PNG"}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.target);
        const QString target = QDir(folders.path()).absoluteFilePath(entry.target);
        AnswerSaveDialog(target);
        after.clear();
        EXPECT_TRUE(page->ExportProjectWithDialog());
        EXPECT_TRUE(Bytes(target).startsWith(entry.magic));
        // Read by content: Qt reads a .dib as a bitmap without its file header.
        QImageReader reader(target);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(QSize(64, 48), reader.read().size());
        ASSERT_EQ(1, after.size());
        EXPECT_EQ(target, after[0][0].toString());
    }
    EXPECT_EQ(5, before.size());
    EXPECT_EQ(5, dialogs);
    EXPECT_EQ("PNG (*.png)", preselectedFilter);
}

TEST_F(ScreenshotPage, TheScreenshotsSuffixPreselectsTheDialogsFilter)
{
    const struct
    {
        const char* name;
        const char* format;
        const char* filter;
    } cases[] = {{"a.jpeg", "JPG", "JPG (*.jpg *.jpeg *.jpe)"}, {"b.BMP", "BMP", "BMP (*.bmp *.rle *.dib)"},
                 {"c.png", "PNG", "PNG (*.png)"}, {"d", "PNG", "PNG (*.png)"}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        const QString path = QDir(folders.path()).absoluteFilePath(entry.name);
        ASSERT_TRUE(Filled(40, 30, Qt::darkCyan).save(path, entry.format));
        ASSERT_TRUE(page->LoadProject(path));
        AnswerSaveDialog(QString());
        EXPECT_FALSE(page->ExportProjectWithDialog());
        EXPECT_EQ(entry.filter, preselectedFilter);
    }
}

TEST_F(ScreenshotPage, FailedWriteLeavesTheOldFileAsItWas)
{
    const QString source = Picture("shot.png", Filled(64, 48, Qt::darkCyan));
    ASSERT_TRUE(page->LoadProject(source));
    QSignalSpy after(page.get(), &QtImageEditor::AfterExportProject);
    QList<ModalRequest> boxes;
    const Korvel::Util::ScopedModalResponder responder([&](const ModalRequest& request) -> std::optional<ModalAnswer> {
        boxes << request;
        return ModalAnswer::Button(QMessageBox::Ok);
    });
    QDir(folders.path()).mkpath("kept");

    // An old picture in a format the writer cannot write, and a folder where the file would go.
    const QByteArray old = "GIF89a and the rest of a picture the user keeps";
    {
        QFile file(QDir(folders.path()).absoluteFilePath("kept/old.gif"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QDir(folders.path()).mkpath("kept/album.png");
    const struct
    {
        const char* target;
        const char* error;
    } cases[] = {{"kept/old.gif", "QImageWriter::UnsupportedFormatError"},
                 {"kept/album.png", "QImageWriter::DeviceError"}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.target);
        boxes.clear();
        Korvel::Testing::LogCapture log;
        AnswerSaveDialog(QDir(folders.path()).absoluteFilePath(entry.target));
        EXPECT_FALSE(page->ExportProjectWithDialog());

        EXPECT_EQ(old, Bytes(QDir(folders.path()).absoluteFilePath("kept/old.gif")));
        // Nothing half-written is left beside them.
        EXPECT_EQ(QStringList{"old.gif"}, QDir(folders.path() + "/kept").entryList(QDir::Files | QDir::Hidden));
        EXPECT_TRUE(QDir(folders.path() + "/kept/album.png").isEmpty());
        ASSERT_EQ(1, boxes.size());
        EXPECT_EQ("AlertBox", boxes[0].kind);
        EXPECT_EQ(Korvel::Util::AlertBox::Error, boxes[0].level);
        EXPECT_TRUE(boxes[0].title.isEmpty());
        EXPECT_FALSE(boxes[0].text.isEmpty());
        EXPECT_EQ(QMessageBox::StandardButtons(QMessageBox::Ok), boxes[0].buttons);
        EXPECT_TRUE(log.AnyContains(("Screenshot exporting failed, project=" + source + " target=" + answered +
                                     " error=" + entry.error)
                                        .toStdString()));
    }
    EXPECT_TRUE(after.isEmpty());
    EXPECT_TRUE(page->IsProjectLoaded());
}

TEST_F(ScreenshotPage, ExportIsRefusedWithoutScreenshotPermissionOrChoice)
{
    const QString source = Picture("shot.png", Filled(64, 48, Qt::darkCyan));
    QSignalSpy before(page.get(), &QtImageEditor::BeforeExportProject);
    QSignalSpy after(page.get(), &QtImageEditor::AfterExportProject);
    AnswerSaveDialog(QDir(folders.path()).absoluteFilePath("never.png"));
    Korvel::Testing::LogCapture log;

    EXPECT_FALSE(page->ExportProjectWithDialog());
    EXPECT_TRUE(log.AnyContains("Project is not opened"));
    EXPECT_EQ(0, before.size());

    ASSERT_TRUE(page->LoadProject(source));
    page->SetAllowExportProject(false);
    EXPECT_FALSE(page->ExportProjectWithDialog());
    EXPECT_TRUE(log.AnyContains("Screenshot exporting is not allowed"));
    EXPECT_EQ(1, before.size());
    EXPECT_EQ(0, dialogs);

    page->SetAllowExportProject(true);
    AnswerSaveDialog(QString());
    EXPECT_FALSE(page->ExportProjectWithDialog());
    EXPECT_TRUE(log.AnyContains("Screenshot exporting cancelled in dialog"));
    EXPECT_EQ(2, before.size());

    // A screenshot whose file went away counts as not loaded.
    ASSERT_TRUE(QFile::remove(source));
    EXPECT_FALSE(page->IsProjectLoaded());
    EXPECT_FALSE(page->ExportProjectWithDialog());
    EXPECT_EQ(2, log.Count("Project is not opened"));
    EXPECT_EQ(2, before.size());
    EXPECT_TRUE(after.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(folders.path()).absoluteFilePath("never.png")));
}

TEST_F(ScreenshotPage, AFileWithoutAPictureLeavesThePageAsItWas)
{
    ASSERT_TRUE(page->LoadProject(Picture("shot.png", Filled(3000, 2000, Qt::darkCyan))));
    view->SetScale(70);
    PixmapGraphicsItem* item = view->GetItem();
    QFile empty(QDir(folders.path()).absoluteFilePath("empty.png"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile text(QDir(folders.path()).absoluteFilePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    const QString missing = QDir(folders.path()).absoluteFilePath("missing.png");
    for (const QString& path : {missing, empty.fileName(), text.fileName()})
    {
        Korvel::Testing::LogCapture log;
        EXPECT_FALSE(page->LoadProject(path));
        EXPECT_TRUE(log.AnyContains(("Can't open project " + path).toStdString())) << path.toStdString();
        EXPECT_TRUE(page->IsProjectLoaded());
        EXPECT_EQ(item, view->GetItem());
        EXPECT_EQ(70, view->GetScale());
        EXPECT_TRUE(Find<QWidget>("viewToolsSubPanel")->isEnabled());
    }
}

TEST_F(ScreenshotPage, ShareButtonsAskForTheirTargets)
{
    ASSERT_TRUE(page->LoadProject(Picture("shot.png", Filled(64, 48, Qt::darkCyan))));
    QSignalSpy shares(page.get(), &QtImageEditor::ShareRequested);
    for (auto* button : page->findChildren<Korvel::Rv::UI::SharingButton*>())
        button->click();
    QList<Type> types;
    for (const QList<QVariant>& share : shares)
        types << share[0].value<Type>();
    EXPECT_EQ((QList<Type>{Type::KorvelCloud, Type::WhatsApp, Type::Telegram, Type::Mailto, Type::GoogleDrive}), types);
}

// The box runs its own event loop: the page may be hidden (the editor window hides) or destroyed
// (the program ends) while it shows.
TEST_F(ScreenshotPage, TheExportErrorBoxClosesWhenThePageHidesOrGoes)
{
    for (const bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        if (!page)
            page = MakePage();
        page->show();
        ASSERT_TRUE(page->LoadProject(Picture("shot.png", Filled(64, 48, Qt::darkCyan))));
        AnswerSaveDialog(QDir(folders.path()).absoluteFilePath("picture.gif"));
        QPointer<QWidget> shown;
        bool sawIt = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (qobject_cast<Korvel::Util::AlertBox*>(modal) && modal->isVisible())
            {
                shown = modal;
                sawIt = true;
                poll.stop();
                if (destroy)
                    page.reset();
                else
                    page->hide();
            }
        });
        poll.start(20);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->reject();
        });
        watchdog.start(10000);
        QtImageEditor* exporting = page.get();
        EXPECT_FALSE(exporting->ExportProjectWithDialog());
        EXPECT_TRUE(sawIt) << "the box never showed";
        EXPECT_FALSE(shown) << "the box outlived the export";
        EXPECT_EQ(destroy, !page);
        if (page)
        {
            EXPECT_FALSE(page->isVisible());
        }
    }
}

// What a user reads in a message box: its label's text as the label renders it.
struct ShownBox
{
    bool seen = false;
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QString shown;
};

// Reads the next alert box from inside its own loop and closes it with a click on its button.
void ReadNextBoxAndClickOk(ShownBox& out)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &out] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        out.seen = true;
        out.format = label ? label->textFormat() : box->textFormat();
        out.text = box->text();
        const bool rich = out.format == Qt::RichText || (out.format == Qt::AutoText && Qt::mightBeRichText(out.text));
        out.shown = rich ? QTextDocumentFragment::fromHtml(out.text).toPlainText() : out.text;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll->start(20);
}

TEST_F(ScreenshotPage, NamesInAlertsShowAsWritten)
{
    ASSERT_TRUE(page->LoadProject(Picture("shot.png", Filled(64, 48, Qt::darkCyan))));
    const QString name = QStringLiteral("<b>x</b>.mkv");
    QDir(folders.path()).mkpath(name + "/shot.png");
    const struct
    {
        const char* road;
        std::function<void()> run;
        // The name the box must show, where its text holds one.
        QString named;
    } roads[] = {
        {"screenshot export into a folder", [&] { page->ExportProjectWithDialog(); }, QString()},
        {"relative output folder", [&] { Korvel::Rv::CheckPathAndAnnoyUserIfInvalid(name, page.get()); }, name},
        {"output folder that is a file",
         [&] { Korvel::Rv::PrepareFolder(Picture(name + ".png", Filled(2, 2, Qt::red)), page.get()); },
         name + ".png"},
    };
    AnswerSaveDialog(QDir(folders.path()).absoluteFilePath(name + "/shot.png"));
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.road);
        ShownBox box;
        ReadNextBoxAndClickOk(box);
        road.run();
        ASSERT_TRUE(box.seen);
        EXPECT_EQ(Qt::PlainText, box.format);
        EXPECT_EQ(box.text, box.shown);
        if (!road.named.isEmpty())
        {
            EXPECT_TRUE(box.shown.contains(road.named)) << box.shown.toStdString();
        }
    }
}

TEST_F(ScreenshotPage, AHiddenOrDisabledPageKeepsNoLiveShortcuts)
{
    page->hide();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    std::unique_ptr<QtImageEditor> hosted = MakePage(&window);
    layout->addWidget(hosted.get());
    auto* other = new QWidget(&window);
    layout->addWidget(other);
    // As the editor window's Edit menu would hold them.
    window.addActions(hosted->GetUndoRedoActions());
    window.resize(hosted->sizeHint() + QSize(0, 40));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(hosted->LoadProject(Picture("shot.png", Filled(200, 100, Qt::darkCyan))));
    auto* hostedView = hosted->findChild<PixmapViewWidget*>("viewWidget");
    QSignalSpy undone(hosted->GetUndoRedoActions()[0], &QAction::triggered);
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(&window, Qt::Key(key), modifiers);
        QTest::qWait(250);
    };

    press(Qt::Key_Equal);
    ASSERT_EQ(110, hostedView->GetScale()) << "the shortcut works while the page shows";
    press(Qt::Key_Z);
    EXPECT_TRUE(undone.isEmpty());

    hosted->hide();
    press(Qt::Key_Equal);
    press(Qt::Key_0);
    EXPECT_EQ(110, hostedView->GetScale());

    hosted->show();
    hosted->setEnabled(false);
    press(Qt::Key_Minus);
    EXPECT_EQ(110, hostedView->GetScale());
    EXPECT_TRUE(undone.isEmpty());
}

TEST_F(ScreenshotPage, LooksRightWithTheProgramsStyle)
{
    QFile sheet(qEnvironmentVariable("LUMETRA_SOURCE_DIR") + "/resources/themes/DarkRv/style.qss");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    QImage picture(1600, 1000, QImage::Format_RGB32);
    picture.fill(QColor("#e9edf2"));
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(100, 100, 700, 400), QColor("#3d7bd9"));
        painter.fillRect(QRect(900, 300, 500, 500), QColor("#f2c94c"));
    }
    ASSERT_TRUE(page->LoadProject(Picture("styled.png", picture)));
    page->resize(page->sizeHint());
    QApplication::processEvents();
    for (auto* button : {Find<QToolButton>("zoomInButton"), Find<QToolButton>("zoomOutButton")})
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
    // The bottom panel stays well below the view's height.
    EXPECT_LT(Find<QWidget>("bottomPanel")->height(), 120);

    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
    {
        QDir().mkpath(folder);
        page->grab().save(folder + "/ScreenshotPage.png");
        page->UnloadProject();
        page->grab().save(folder + "/ScreenshotPage-empty.png");
    }
    qApp->setStyleSheet(QString());
}
}
