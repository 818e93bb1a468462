/*
 * Links each shape type and its stored class id to the function that creates such a shape.
 * ShapeInfo::Deserialize finds the creator here by id, so a kind without a row cannot be loaded.
 * The ids are part of stored documents and must stay as they are, including "ShapedArrow", which
 * lacks the usual ending.
 */
#include <Korvel/PhotoCore/ShapeKinds.h>

namespace Korvel::PhotoCore
{
const ShapeInfoBase::CreatorTable& ShapeInfoBase::GetCreatorTable()
{
    // Class ids are literals here, so the table does not depend on the order of static
    // initialisation.
    static const CreatorTable table{
        CreatorItem{SHAPE_TYPE_ARROW, "ArrowInfo", &ArrowInfo::Create},
        CreatorItem{SHAPE_TYPE_BALLOON, "BalloonInfo", &BalloonInfo::Create},
        CreatorItem{SHAPE_TYPE_ELLIPSE, "EllipseInfo", &EllipseInfo::Create},
        CreatorItem{SHAPE_TYPE_FOREGROUND, "ForegroundInfo", &ForegroundInfo::Create},
        CreatorItem{SHAPE_TYPE_LASSO, "LassoInfo", &LassoInfo::Create},
        CreatorItem{SHAPE_TYPE_LINE, "LineInfo", &LineInfo::Create},
        CreatorItem{SHAPE_TYPE_MARKER, "MarkerInfo", &MarkerInfo::Create},
        CreatorItem{SHAPE_TYPE_PIXMAP, "PixmapInfo", &PixmapInfo::Create},
        CreatorItem{SHAPE_TYPE_RECTANGLE, "RectangleInfo", &RectangleInfo::Create},
        CreatorItem{SHAPE_TYPE_SHAPED_ARROW, "ShapedArrow", &ShapedArrowInfo::Create},
        CreatorItem{SHAPE_TYPE_TEXT, "TextInfo", &TextInfo::Create},
    };
    // Returned by reference, so iterators from GetCreatorItem can be compared with end() of a
    // later call.
    return table;
}
}
