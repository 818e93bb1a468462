#include <ScreenPainting/DrawingToolShape.h>

#include "EmptyDrawerEventHandler.h"

#include <QGraphicsScene>

namespace Korvel::Rv::Service::ScreenPainting
{
// The shapes themselves are drawn once the line and box groups exist; until then the tool keeps
// its collaborators and uses no input.
class DrawingToolShape::Impl : public EmptyDrawerEventHandler, public IToolSettingsObserver
{
public:
    ~Impl() override
    {
        if (storage)
            storage->UnregisterEventHandler(this);
        if (settings)
            settings->UnregisterEventHandler(this);
    }

    void OnToolSettingsChanged() override {}

    QGraphicsScene* scene = nullptr;
    boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo> storage;
    std::shared_ptr<ToolSettings> settings;
    ShapePreset preset;
};

DrawingToolShape::DrawingToolShape(QObject* parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
}

DrawingToolShape::~DrawingToolShape() = default;

bool DrawingToolShape::HandleKeyPressed(QKeyEvent*) { return false; }
bool DrawingToolShape::HandleKeyReleased(QKeyEvent*) { return false; }
bool DrawingToolShape::HandleMousePressed(QGraphicsSceneMouseEvent*) { return false; }
bool DrawingToolShape::HandleMouseReleased(QGraphicsSceneMouseEvent*) { return false; }
bool DrawingToolShape::HandleMouseMoved(QGraphicsSceneMouseEvent*) { return false; }

void DrawingToolShape::SetScene(QGraphicsScene* scene)
{
    m_impl->scene = scene;
}

void DrawingToolShape::SetPhotoCoreUndo(const boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo>& storage)
{
    if (m_impl->storage)
        m_impl->storage->UnregisterEventHandler(m_impl.get());
    m_impl->storage = storage;
    if (storage)
        storage->RegisterEventHandler(m_impl.get());
}

void DrawingToolShape::SetPreset(const ShapePreset& preset)
{
    m_impl->preset = preset;
}

void DrawingToolShape::SetSettings(const std::shared_ptr<ToolSettings>& settings)
{
    if (m_impl->settings)
        m_impl->settings->UnregisterEventHandler(m_impl.get());
    m_impl->settings = settings;
    if (settings)
        settings->RegisterEventHandler(m_impl.get());
}

void DrawingToolShape::ResetSelection() {}
}
