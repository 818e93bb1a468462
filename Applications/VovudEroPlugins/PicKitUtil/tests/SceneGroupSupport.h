#pragma once

// A box group assembled the way the plug-in groups are, and the photo core's real undo storage on
// a temporary folder with a first picture step of a given size.

#include <Korvel/VovudEro/PicKitUtil/Metrics.h>
#include <Korvel/VovudEro/PicKitUtil/ShapeGroupBase.h>

#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Util/ObjectsConnector.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>

#include <QAction>
#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPen>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

namespace PicKitUtilTesting
{
using namespace Korvel;

class DoubleMetrics : public VovudEro::MetricsBase
{
public:
    double diagonal() const override { return calcutateDiagonal(m_size); }
    double minDiagonal() const override { return calcutateDiagonal(m_minSize); }
};

// A filled rectangle placed with its top-left corner at the shape's position.
class BoxGroup : public VovudEro::ShapeGroupBase
{
public:
    BoxGroup(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfoBase& shape,
             const Conf::FrameInfo& frame, QSizeF size = QSizeF(100, 100), QColor colour = Qt::red)
        : ShapeGroupBase(scene, store, nullptr), frame(frame)
    {
        auto* box = new QGraphicsRectItem(0, 0, size.width(), size.height());
        box->setBrush(colour);
        box->setPen(Qt::NoPen);
        AddItem(VovudEro::SceneItemType::Main, box);
        setHandlesChildEvents(false);
        setFlag(QGraphicsItem::ItemIsMovable, true);
        scene.addItem(this);
        Setup(shape);
    }

    using ShapeGroupBase::ClingToEdge;
    QAction* StackAction(VovudEro::StackOrderAction action) { return stackActions[action]; }
    QMenu& ContextMenu() { return contextMenu; }

    void Setup(const PhotoCore::ShapeInfoBase& shape) override
    {
        settings = shape.Clone();
        setZValue(settings->GetZValue());
        SetPosition(frame);
    }
    const PhotoCore::ShapeInfoBase& GetSettings() const override { return *settings; }
    PhotoCore::ShapeInfoBase& GetSettings() override { return *settings; }
    void SetPosition(const Conf::FrameInfo& to) override
    {
        setPos(settings->GetPosition().GetX() * to.width, settings->GetPosition().GetY() * to.height);
    }
    void SetOpacity(int) override {}
    void SetRotation(int) override {}
    void Close() override
    {
        ++closed;
        emit itemClosed();
    }
    VovudEro::IMetrics& GetMetrics() override { return metrics; }
    void Rotate(double) override {}
    void Resize(double, QPointF) override {}
    void Resize(QSizeF, QPointF) override {}

    int closed = 0;

private:
    Conf::FrameInfo frame;
    PhotoCore::ShapeInfoBase::Ptr settings;
    DoubleMetrics metrics;
};

// The undo storage swapping into a temporary folder.
class Storage
{
public:
    Storage()
        : undo(PhotoCore::IPhotoCoreUndo::Create(ioPath(folder.path().toStdString()),
                                                 [this] { return "frame-" + std::to_string(names++); }))
    {
    }

    // Appends a picture step of this size.
    void AddPicture(std::uint32_t width, std::uint32_t height)
    {
        using PhotoCore::Blender::IBlender;
        const auto frame = Proc::DataVideoFF::Create(PIX_FMT_BGRA, Conf::FrameInfo{width, height, 1, 1});
        undo->Add(PhotoCore::SettingsCore(), frame, nullptr,
                  PhotoCore::MaskInfo(Proc::CropInfo{0, width, 0, height},
                                      PhotoCore::MaskInfo::MaskInfoEx(IBlender::Initializer(
                                          IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0)))));
    }

    // Stores a new rectangle shape at this position (fractions of the picture), with this z-value
    // in place of the store's own when one is given; the stored version, with its index.
    PhotoCore::ShapeInfo AddBox(double x, double y, double z = 0.0)
    {
        PhotoCore::RectangleInfo box(PhotoCore::IToolsId::Value{});
        box.GetPosition().SetX(x);
        box.GetPosition().SetY(y);
        const auto item = undo->GetShapeItemCount(PhotoCore::SHAPE_TYPE_ALL);
        undo->SetShape(PhotoCore::ShapeInfo(box), nullptr);
        if (z != 0.0)
        {
            PhotoCore::ShapeInfo placed(Stored(item).GetImpl());
            placed->SetZValue(z);
            undo->OverwriteShape(placed);
        }
        return Stored(item);
    }

    PhotoCore::ShapeInfo Stored(Index item) const { return undo->GetShapeItemInfo(item, PhotoCore::NO_INDEX); }

    QTemporaryDir folder;
    int names = 0;
    PhotoCore::IPhotoCoreUndo::Ptr undo;
};
}

namespace PicKitUtilTesting
{
// Listens on the event bus for the groups' statistic errors.
class StatisticErrorProbe : public QObject
{
    Q_OBJECT
public:
    StatisticErrorProbe()
    {
        Util::ObjectsConnector::registerReceiver(VovudEro::VovudEroInt::IObjectsConnectorID::STATISTIC_ERROR, this,
                                                 "1OnStatisticError(const std::string &, const std::string &)");
    }

    std::vector<std::pair<std::string, std::string>> errors;

public slots:
    void OnStatisticError(const std::string& message, const std::string& description)
    {
        errors.emplace_back(message, description);
    }
};

using VovudEro::IAppMenuProvider;
using VovudEro::MenuActionType;

// Plays the application on the event bus: its Edit menu with real Cut, Copy and Delete actions,
// its rendering, and what it hears back.
class ApplicationBus : public QObject, public IAppMenuProvider
{
    Q_OBJECT
public:
    ApplicationBus();

    QAction* GetAction(MenuActionType type) override
    {
        return type == VovudEro::Cut ? &cut : type == VovudEro::Copy ? &copy : &remove;
    }

    QAction cut{QStringLiteral("Cut")};
    QAction copy{QStringLiteral("Copy")};
    QAction remove{QStringLiteral("Delete")};

    std::vector<std::string> heard;

signals:
    void editMenuTriggered(MenuActionType action);
    void renderingStarted(bool started);

public slots:
    void OnCopyEnabled(MenuActionType actions) { heard.push_back("copyEnabled " + std::to_string(actions)); }
    void OnShapeCopied() { heard.push_back("copied"); }
    void OnRequestMenuProvider(IAppMenuProvider*& provider) { provider = this; }
};

// Shows `view` frameless at the screen's top left, exactly `size` large, without scroll bars and
// with the scene's origin at its corner, so scene and view coordinates are the same.
inline void ShowPlainView(QGraphicsView& view, QSize size)
{
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.setGeometry(0, 0, size.width(), size.height());
    view.show();
}
}
