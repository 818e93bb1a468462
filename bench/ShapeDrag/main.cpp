// Rotate and resize drags of one shape group among 50 against moving a plain path item.

#include <SceneGroupSupport.h>

#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/VovudEroShape/LineGroup.h>
#include <Korvel/VovudEro/VovudEroShape/RectGroup.h>
#include <Korvel/VovudEro/VovudEroShape/RectItems.h>

#include <Korvel/PhotoCore/ShapeKinds.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

namespace
{
using namespace Korvel;
using VovudEro::VovudEroShape::LineGroup;
using VovudEro::VovudEroShape::RectGroup;
using VovudEro::VovudEroShape::ShapeGroup;

// The scene rectangle, the backdrop and the frameless view all use these two numbers, so one scene
// pixel is one view pixel and pointer positions worked out in the scene need no scaling.
const int WIDTH = 1920;
const int HEIGHT = 1080;
// Counts the dragged frame too: main adds SHAPES - 1 = 49 others and then the frame itself.
const int SHAPES = 50;
// Each block runs all four series one after another, so a change in the machine's load during the
// run falls on the group and on the plain item alike.
const int BLOCKS = 10;
// The dragged frame: centred on the view, 300 x 200.
const QPointF CENTRE(960, 540);
const QSizeF SIZE(300, 200);

// The program's theme, which sizes the handles (pictures read from the source tree).
bool UseProgramStyleSheet()
{
    // The macro has to be a string literal, because it is joined to the path at compile time. If
    // that tree is gone at run time, the open fails and main stops with status 1.
    QFile file(QStringLiteral(LUMETRA_SOURCE_DIR "/resources/themes/DarkRv/style.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString sheet = QString::fromUtf8(file.readAll());
    // The sheet names its pictures by resource path; pointing those at the directory on disk lets
    // them load without the program's compiled-in resources.
    sheet.replace(QStringLiteral(":/themes"), QStringLiteral(LUMETRA_SOURCE_DIR "/resources/themes"));
    qApp->setStyleSheet(sheet);
    return true;
}

// A frozen screen to draw on, as screen painting has.
QPixmap Backdrop()
{
    QImage image(WIDTH, HEIGHT, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, WIDTH, HEIGHT);
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(230, 180, 60));
    painter.fillRect(image.rect(), gradient);
    // Line i runs from x = 10i at the top to 1920 - 10i at the bottom, so every line passes
    // through (960, 540), the centre of the dragged frame.
    for (int i = 0; i < 200; ++i)
        painter.drawLine(i * 10, 0, WIDTH - i * 10, HEIGHT);
    // Painting has to be finished before the image is converted below.
    painter.end();
    return QPixmap::fromImage(image);
}

template <class Info>
void Colour(Info& shape, int i)
{
    auto& settings = shape.Settings();
    // The cast keeps the red value modulo 256: the dragged frame has i = 7, and 280 becomes 24.
    settings.color = Proc::Color(static_cast<std::uint8_t>(40 * i), 30, 200);
    // For markers this branch is discarded at compile time, so the fields set in it are not
    // required of their settings type.
    if constexpr (!std::is_same_v<Info, PhotoCore::MarkerInfo>)
    {
        settings.outlineColor = Proc::Color(255, 255, 255);
        settings.thickness = 5;
        settings.outlineThickness = 0.1;
    }
}

// Positions and lengths in scene pixels: the painting storage's picture is 1 x 1.
template <class Info>
PhotoCore::ShapeInfo LineShape(QPointF start, double length, double angle, int i)
{
    Info shape(PhotoCore::IToolsId::Value{});
    shape.GetPosition().SetX(start.x());
    shape.GetPosition().SetY(start.y());
    shape.GetPosition().SetAngle(angle);
    Colour(shape, i);
    shape.Settings().length = length;
    if constexpr (std::is_same_v<Info, PhotoCore::ArrowInfo>)
        shape.Settings().tailType = 1;
    return PhotoCore::ShapeInfo(shape);
}

// Boxes are placed by their centre, while LineShape places a line by its start and angle. The
// rounded corner is set for rectangles alone.
template <class Info>
PhotoCore::ShapeInfo BoxShape(QPointF centre, QSizeF size, int i)
{
    Info shape(PhotoCore::IToolsId::Value{});
    shape.GetPosition().SetX(centre.x());
    shape.GetPosition().SetY(centre.y());
    Colour(shape, i);
    shape.Settings().width = size.width();
    shape.Settings().height = size.height();
    if constexpr (std::is_same_v<Info, PhotoCore::RectangleInfo>)
        shape.Settings().radius = 0.2;
    return PhotoCore::ShapeInfo(shape);
}

// The 49 other shapes, of every kind, spread over the view.
PhotoCore::ShapeInfo OtherShape(int i)
{
    // Ten columns 192 apart and five rows 216 apart: i = 13 is column 3, row 1, at (672, 324). The
    // dragged frame spans x 810 to 1110 around y = 540, so it lies over shapes 24 and 25 at (864,
    // 540) and (1056, 540), and repainting it involves them too.
    const QPointF at(96 + (i % 10) * 192, 108 + (i / 10) * 216);
    switch (i % 6)
    {
    case 0:
        // The start is moved 60 pixels left of the grid point so that the line passes near the
        // middle of its cell instead of beginning there.
        return LineShape<PhotoCore::ArrowInfo>(at - QPointF(60, 0), 140, 20, i);
    case 1:
        return LineShape<PhotoCore::LineInfo>(at - QPointF(60, 0), 140, -30, i);
    case 2:
        return LineShape<PhotoCore::ShapedArrowInfo>(at - QPointF(60, 0), 140, 45, i);
    case 3:
        return BoxShape<PhotoCore::RectangleInfo>(at, {120, 80}, i);
    case 4:
        return BoxShape<PhotoCore::EllipseInfo>(at, {120, 80}, i);
    default:
        return BoxShape<PhotoCore::MarkerInfo>(at, {120, 40}, i);
    }
}

// Counts the view's paints, so that a move is timed until its repaint is on screen.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter sees the event before the viewport paints. The count still marks a finished
        // repaint for Timed, which reads it only after processEvents has returned.
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the viewport; true would swallow the paint.
        return false;
    }
    int paints = 0;
};

class Bench
{
public:
    Bench() : view(&scene)
    {
        scene.setSceneRect(0, 0, WIDTH, HEIGHT);
        scene.addPixmap(Backdrop());
        storage.AddPicture(1, 1);
        view.setWindowFlags(Qt::FramelessWindowHint);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setGeometry(0, 0, WIDTH, HEIGHT);
        // A graphics view paints on its viewport, so a filter on the view itself would miss these
        // paint events.
        view.viewport()->installEventFilter(&counter);
    }

    bool Show()
    {
        view.show();
        return QTest::qWaitForWindowExposed(&view);
    }

    // Stores the shape and adds its group as the screen-painting tool does: no close button,
    // view scale 1, not selected.
    ShapeGroup* Add(const PhotoCore::ShapeInfo& shape)
    {
        // Read before SetShape, the count is the index the new shape will have: the first shape is
        // stored as item 0.
        const auto item = storage.undo->GetShapeItemCount(PhotoCore::SHAPE_TYPE_ALL);
        storage.undo->SetShape(shape, nullptr);
        const PhotoCore::ShapeInfo stored = storage.Stored(item);
        const auto type = stored->GetShapeType();
        // These three kinds are built as a LineGroup; all other kinds become a RectGroup.
        const bool line = type == PhotoCore::SHAPE_TYPE_LINE || type == PhotoCore::SHAPE_TYPE_ARROW
                          || type == PhotoCore::SHAPE_TYPE_SHAPED_ARROW;
        ShapeGroup* group =
            line ? static_cast<ShapeGroup*>(LineGroup::Create(
                       scene, *storage.undo, stored, static_cast<VovudEro::ShapeGroupOption>(LineGroup::DefaultOptions() & ~1)))
                 : RectGroup::Create(scene, *storage.undo, stored,
                                     static_cast<VovudEro::ShapeGroupOption>(RectGroup::DefaultOptions() & ~1));
        // The scene owns the group from here on, so the returned pointer must not be deleted by
        // the caller.
        scene.addItem(group);
        group->SetViewScale(1.0);
        group->SetEnabled(false);
        return group;
    }

    void Mouse(QEvent::Type type, QPointF scenePoint, Qt::MouseButtons buttons)
    {
        QWidget* viewport = view.viewport();
        // The point is rounded to whole pixels, so two scene points close together can give the
        // same pointer position.
        const QPoint at = view.mapFromScene(scenePoint);
        // Qt reports a move with no causing button; the button held during a drag is passed in
        // `buttons` instead.
        QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        // The event is handled before this call returns, but the repaint is only scheduled. Timed
        // has to run the event loop to get it.
        QApplication::sendEvent(viewport, &event);
    }

    // Milliseconds from the change to the end of the repaint it caused.
    double Timed(const std::function<void()>& change)
    {
        // Repaints still pending from earlier steps, such as hiding one item and showing the
        // other, are done here, before the clock starts and the count is read.
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        const int before = counter.paints;
        change();
        // The limit of 50 rounds keeps a change that causes no repaint from looping forever. Its
        // time is still returned, and the move is counted in `unpainted`.
        for (int round = 0; round < 50 && counter.paints == before; ++round)
            QCoreApplication::processEvents();
        unpainted += counter.paints == before;
        return double(timer.nsecsElapsed()) / 1e6;
    }

    // Moves after which the view did not repaint (a move that changed nothing).
    int unpainted = 0;

    // The scene must stay declared before the view: members are built in this order and the view's
    // constructor takes the scene's address.
    QGraphicsScene scene;
    QGraphicsView view;
    PaintCounter counter;
    PicKitUtilTesting::Storage storage;
};

// Nearest rank: 1000 times give index 949, 20 give index 18. The list must not be empty; main's
// minimum of 20 moves ensures that. Sorting works on a copy.
double P95(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[static_cast<std::size_t>(std::ceil(0.95 * times.size())) - 1];
}

// Looks only at direct children that are widget proxies, and returns null if none has the name.
QGraphicsItem* Handle(ShapeGroup& group, const QString& name)
{
    for (QGraphicsItem* child : group.childItems())
        if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(child); proxy && proxy->objectName() == name)
            return child;
    return nullptr;
}

// The result is in scene coordinates and includes the group's present rotation, so main asks again
// in each block after the handles have moved.
QPointF CentreOf(const QGraphicsItem& item)
{
    return item.mapToScene(item.boundingRect().center());
}
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Text that is not a number reads as 0 and becomes 20, which still leaves two moves for each
    // block.
    const int moves = argc > 1 ? std::max(20, std::atoi(argv[1])) : 1000;
    // The division drops the remainder: 1234 moves become 123 per block, and the summary prints
    // 1230.
    const int perBlock = moves / BLOCKS;
    // Needs the application object, and comes before any group is created because the theme sizes
    // the handles.
    if (!UseProgramStyleSheet())
    {
        std::fprintf(stderr, "the program's style sheet was not found\n");
        return 1;
    }

    Bench bench;
    for (int i = 0; i < SHAPES - 1; ++i)
        bench.Add(OtherShape(i));
    ShapeGroup* group = bench.Add(BoxShape<PhotoCore::RectangleInfo>(CENTRE, SIZE, 7));
    // Undoes the disabling done in Add for this one group, so that it alone takes the drags.
    group->SetEnabled(true);
    group->SetActive(true);
    if (!bench.Show())
    {
        std::fprintf(stderr, "the view was not shown (DISPLAY?)\n");
        return 1;
    }
    // Gives the repaints that follow showing the window time to settle before anything is
    // measured.
    QTest::qWait(300);

    // The plain item: the frame's own path and pen, in the same place, shown only while it moves.
    const auto& frame = dynamic_cast<const VovudEro::VovudEroShape::RectItem&>(*group->MainItem());
    // Reads the frame's rectangle and radius at each call, so the path follows the group's current
    // size. Growth is added at the right and bottom edges only.
    const auto framePath = [&frame](QSizeF grow) {
        QPainterPath path;
        const QRectF r = frame.rect().adjusted(0, 0, grow.width(), grow.height());
        path.addRoundedRect(r, frame.Radius(), frame.Radius());
        return path;
    };
    auto* plain = new QGraphicsPathItem(framePath({}));
    plain->setPen(frame.MainPen());
    plain->setPos(group->MainItem()->scenePos());
    // Makes setRotation turn the item about the frame's middle, as the pointer circles CENTRE in
    // the group's drag.
    plain->setTransformOriginPoint(frame.boundingRect().center());
    plain->setZValue(group->zValue());
    plain->setVisible(false);
    bench.scene.addItem(plain);

    QGraphicsItem* rotater = Handle(*group, QStringLiteral("rotateItem"));
    QGraphicsItem* resizer = Handle(*group, QStringLiteral("resizeItem"));
    if (!rotater || !resizer)
    {
        std::fprintf(stderr, "the frame group has no rotate or resize handle\n");
        return 1;
    }

    std::vector<double> groupRotate, plainRotate, groupResize, plainResize;
    for (int block = 0; block < BLOCKS; ++block)
    {
        // Rotate: the pointer circles the centre half a degree per move.
        QPointF from = CentreOf(*rotater);
        // The drag starts where the handle is now, since the block before has turned the group.
        bench.Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= perBlock; ++i)
        {
            // Each point is computed from the start of the drag, not from the previous point, so
            // rounding does not build up. With 100 moves per block, the last one is at 50 degrees.
            const QPointF to = VovudEro::RotatePoint(from, 0.5 * i, CENTRE);
            groupRotate.push_back(bench.Timed([&] { bench.Mouse(QEvent::MouseMove, to, Qt::LeftButton); }));
        }
        // Released at the point of the last move, so the release adds no further turn.
        bench.Mouse(QEvent::MouseButtonRelease, VovudEro::RotatePoint(from, 0.5 * perBlock, CENTRE), Qt::NoButton);

        // Only one of the two is visible at a time, so neither series pays for painting the
        // other's item.
        group->setVisible(false);
        plain->setVisible(true);
        const double plainStart = plain->rotation();
        for (int i = 1; i <= perBlock; ++i)
            plainRotate.push_back(bench.Timed([&] { plain->setRotation(plainStart + 0.5 * i); }));
        plain->setVisible(false);
        group->setVisible(true);

        // Resize: the pointer moves away from the centre along the diagonal a pixel per move and
        // back; the plain item's path grows and shrinks the same way.
        from = CentreOf(*resizer);
        // A vector of length 1 from the centre towards the handle, worked out anew because the
        // rotation has changed the direction.
        const QPointF outward = (from - CENTRE) / std::hypot(from.x() - CENTRE.x(), from.y() - CENTRE.y());
        // With 100 moves the offset rises to 50 and falls back to 0, so the pointer ends where it
        // began. With 25, moves 12 and 13 both give 12, and the second changes nothing.
        const auto offset = [perBlock](int i) { return i <= perBlock / 2 ? i : perBlock - i; };
        bench.Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= perBlock; ++i)
        {
            const QPointF to = from + outward * offset(i);
            groupResize.push_back(bench.Timed([&] { bench.Mouse(QEvent::MouseMove, to, Qt::LeftButton); }));
        }
        bench.Mouse(QEvent::MouseButtonRelease, from, Qt::NoButton);

        group->setVisible(false);
        plain->setVisible(true);
        for (int i = 1; i <= perBlock; ++i)
        {
            // Each pixel along the diagonal is taken as 1/√2 pixel sideways, doubled for growth on
            // both sides: offset 50 gives about 70.7 in width and, by the frame's proportions,
            // 47.1 in height.
            const double grow = 2 * offset(i) / std::sqrt(2.0);
            plainResize.push_back(bench.Timed([&] { plain->setPath(framePath({grow, grow * SIZE.height() / SIZE.width()})); }));
        }
        plain->setVisible(false);
        group->setVisible(true);
    }

    std::printf("view %dx%d, %d shapes, %d moves of each drag in %d blocks\n", WIDTH, HEIGHT, SHAPES,
                perBlock * BLOCKS, BLOCKS);
    bool met = true;
    for (const auto& [name, mine, base] : {std::make_tuple("rotate", &groupRotate, &plainRotate),
                                           std::make_tuple("resize", &groupResize, &plainResize)})
    {
        const double p95 = P95(*mine);
        const double baseline = P95(*base);
        const double ratio = p95 / baseline;
        std::printf("%s: group p95 %.3f ms (target <= 8), plain path item p95 %.3f ms, ratio %.2f (target <= 3)\n",
                    name, p95, baseline, ratio);
        // Both drags have to meet both limits; one miss is enough to clear the flag.
        met = met && p95 <= 8 && ratio <= 3;
    }
    // The final angle and size show whether the drags really reached the group.
    std::printf("moves without a repaint: %d; frame turned to %.1f degrees, now %.0f x %.0f\n", bench.unpainted,
                group->GetSettings().GetPosition().GetAngle(), frame.rect().width(), frame.rect().height());
    std::printf("%s\n", met ? "targets met" : "targets NOT met");
    // The status says only that the measurement ran; missed targets appear in the printed text
    // alone.
    return 0;
}
