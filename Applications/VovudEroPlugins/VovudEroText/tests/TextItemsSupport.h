#pragma once

// A text box on a real view over the photo core's undo storage, with a stand-in for the drawing
// tool on the event bus: it stores every changed shape and feeds the stored one back to the box.

#include <SceneGroupSupport.h>

#include <Korvel/VovudEro/VovudEroText/ResetMode.h>
#include <Korvel/VovudEro/VovudEroText/TextEditItem.h>
#include <Korvel/VovudEro/VovudEroText/TextGroupItem.h>

#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <QObject>

#include <string>
#include <vector>

namespace Korvel::VovudEro::VovudEroText::Testing
{
class ToolOnTheBus : public QObject
{
    Q_OBJECT
public:
    explicit ToolOnTheBus(PhotoCore::IPhotoCoreShape& store);

    IShapeGroup* group = nullptr;
    std::vector<std::string> storedTexts;
    std::vector<bool> editModes;
    std::vector<int> fontPreviews;
    std::vector<double> rotationPreviews;

signals:
    void resetModeActivated(ResetMode mode, bool active);

public slots:
    void OnItemStateChanged(PhotoCore::ShapeInfo shape);
    void OnEditTextMode(bool editing) { editModes.push_back(editing); }
    void OnFontSizePreview(int pointSize) { fontPreviews.push_back(pointSize); }
    void OnRotationPreview(double angle) { rotationPreviews.push_back(angle); }

private:
    PhotoCore::IPhotoCoreShape& store;
};
}
