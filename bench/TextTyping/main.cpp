// bench_text_typing [characters]: see CMakeLists.txt.

#include <SceneGroupSupport.h>

#include <Korvel/VovudEro/VovudEroText/TextEditItem.h>
#include <Korvel/VovudEro/VovudEroText/TextGroupItem.h>

#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Korvel::VovudEro::VovudEroText::Bench
{
// Stores what a text box reports and sets the box up with the stored shape, as the text tool does.
class Tool : public QObject
{
    Q_OBJECT
public:
    explicit Tool(PhotoCore::IPhotoCoreShape& store) : store(store)
    {
        // The leading 1 is the code that Qt's SLOT() macro puts before a signature. The string has
        // to match the slot's name and argument type as written below, because the compiler does
        // not check it.
        Util::ObjectsConnector::registerReceiver(PicKitShapes::IObjectsConnectorID::SHAPE_ITEM_STATE_CHANGED, this,
                                                 "1OnItemStateChanged(PhotoCore::ShapeInfo)");
    }

    // Not owned. OnItemStateChanged uses it without a null check, so main sets it before the first
    // key is sent.
    IShapeGroup* group = nullptr;

public slots:
    void OnItemStateChanged(PhotoCore::ShapeInfo shape)
    {
        // The index is taken before the shape goes to the store. It then fetches the stored shape,
        // so the box is set up from what the store holds, not from the object it reported.
        const Index item = static_cast<Index>(shape->GetIndex());
        store.SetShape(shape, nullptr);
        group->Setup(store.GetShapeItemInfo(item, PhotoCore::NO_INDEX).GetImpl());
    }

private:
    PhotoCore::IPhotoCoreShape& store;
};
}

namespace
{
using namespace Korvel;

// Repeats a 45-character sentence until there is enough, then cuts: for 200 characters, five
// copies make 225 and the last 25 are dropped. The text is plain ASCII.
QString Characters(int count)
{
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    QString text;
    while (text.size() < count)
        text += words;
    return text.left(count);
}

// Types the characters into the item one key event each; the time of each keystroke in ms.
std::vector<double> Type(QGraphicsScene& scene, QGraphicsItem& item, const QString& characters)
{
    std::vector<double> times;
    for (const QChar character : characters)
    {
        // The key code is 0 and the character travels as the event's text, which is what a Qt text
        // control inserts.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        // Started after both events are built, so only their handling counts. sendEvent returns
        // when the item has handled the event; repainting left to the event loop is not in the
        // figure.
        QElapsedTimer timer;
        timer.start();
        scene.sendEvent(&item, &press);
        scene.sendEvent(&item, &release);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return times;
}

// Takes a copy to sort, so the caller's times keep their typing order. The index is size * 95 /
// 100: 190 for 200 times, and 19, the largest, for 20. The list must not be empty, since size() -
// 1 would wrap.
double Percentile95(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, times.size() * 95 / 100)];
}

// For an even count this is the upper of the two middle values: index 100 of 200, not their mean.
// Needs at least one value.
double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
}

int main(int argc, char** argv)
{
    // QApplication picks its platform plug-in while it is constructed, so this has to come first.
    // It replaces a QT_QPA_PLATFORM that is already set.
    if (!std::getenv("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // atoi gives 0 for text that is no number, so such an argument, like one below 20, ends as 20
    // characters. The minimum also keeps the lists of times from being empty.
    const int count = argc > 1 ? std::max(20, std::atoi(argv[1])) : 200;
    // DejaVu Sans of fonts-dejavu-core, as the text tests use it.
    QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const QString characters = Characters(count);

    // Plain Qt: the same characters into a text item with the same font.
    QGraphicsScene plainScene(0, 0, 1920, 1080);
    auto* plain = new QGraphicsTextItem;
    plain->setFont(QFont("DejaVu Sans", 48));
    // A QGraphicsTextItem takes no typing by default; without these flags the key events would
    // change nothing.
    plain->setTextInteractionFlags(Qt::TextEditorInteraction);
    plainScene.addItem(plain);
    plain->setFocus();
    const std::vector<double> reference = Type(plainScene, *plain, characters);

    // The text box: one undo step, one set-up and one measuring per keystroke.
    PicKitUtilTesting::Storage storage;
    storage.AddPicture(1920, 1080);
    QGraphicsScene scene(0, 0, 1920, 1080);
    PhotoCore::TextInfo shape(PhotoCore::IToolsId::TEXT);
    shape.Settings().font = "DejaVu Sans";
    shape.Settings().fontSize = 48;
    // Stored before the group is created, because Create is given the stored shape.
    storage.undo->SetShape(PhotoCore::ShapeInfo(shape), nullptr);
    VovudEro::VovudEroText::Bench::Tool tool(*storage.undo);
    auto* group = dynamic_cast<VovudEro::VovudEroText::TextGroupItem*>(
        VovudEro::VovudEroText::TextGroupItem::Create(scene, *storage.undo, storage.Stored(0)));
    scene.addItem(group);
    tool.group = group;
    group->SetActive(true);
    group->SetEnabled(true);
    group->TextItem().SetEditable(true);
    const std::vector<double> ours = Type(scene, group->TextItem(), characters);

    // Checks that the keystrokes took effect, so that times of ignored events are not reported.
    // The text is ASCII, so its size in bytes equals the number of characters typed.
    const std::string typed = dynamic_cast<const PhotoCore::TextInfo&>(group->GetSettings()).Settings().text;
    if (typed != characters.toStdString())
    {
        std::fprintf(stderr, "the box holds %zu characters, not the %d typed\n", typed.size(), count);
        return 1;
    }

    const double p95 = Percentile95(ours);
    const double plainP95 = Percentile95(reference);
    std::printf("%d keystrokes into a text box at 48 points\n", count);
    std::printf("  text box     median %7.3f ms  p95 %7.3f ms  (last %7.3f ms)\n", Median(ours), p95, ours.back());
    std::printf("  plain Qt     median %7.3f ms  p95 %7.3f ms\n", Median(reference), plainP95);
    // A missed target is only printed; the exit status stays 0.
    std::printf("  p95 ratio %.1f x plain Qt; target p95 <= 16 ms: %s\n", p95 / plainP95, p95 <= 16.0 ? "met" : "MISSED");
    return 0;
}

#include "main.moc"
