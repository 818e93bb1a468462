#pragma once

// The names of usage-statistics events: event names (NAME_), parameter keys (KEY_), parameter
// values (VAL_) and suffixes appended to an event name (SUFFIX_; an effect's class id followed by
// SUFFIX_APPLIED names the event of applying that effect). The texts are sent unchanged. An
// implementation receives usage events; those who notify it do not own it.

#include <map>
#include <string>

namespace Korvel::PhotoCore
{
class IStatisticsEventHandler
{
public:
    using Params = std::map<std::string, std::string>;

    virtual ~IStatisticsEventHandler() = default;
    // One usage event: its name and its parameters (key to value).
    virtual void HandleStatisticsEvent(const std::string& eventName,
                                       const std::map<std::string, std::string>& parameters) = 0;
    // One usage event of the photo engine; a handler that does not override it receives it as
    // an ordinary event.
    virtual void Track(const std::string& name, const Params& params) { HandleStatisticsEvent(name, params); }
    // A usage event the application counts at most once; the same default.
    virtual void TrackOnce(const std::string& name, const Params& params) { HandleStatisticsEvent(name, params); }

    // Common suffixes, keys and values.
    static const std::string SUFFIX_APPLIED;
    static const std::string SUFFIX_RESETED;
    static const std::string SUFFIX_ERROR;
    static const std::string SUFFIX_CANCELED;
    static const std::string KEY_TYPE;
    static const std::string KEY_COLOR;
    static const std::string VAL_YES;
    static const std::string VAL_NO;
    static const std::string VAL_TYPE_NEW;
    static const std::string VAL_TYPE_OTHER;
    static const std::string NAME_PROGRAM_ERROR;
    static const std::string KEY_ACTION_NAME;
    static const std::string KEY_ERROR_REASON;

    // Opening files.
    static const std::string NAME_FILE_OPENED;
    static const std::string KEY_INPUT_FORMAT;
    static const std::string KEY_FILE_EXTENSION;
    static const std::string KEY_SIZE;
    static const std::string KEY_WIDTH;
    static const std::string KEY_HEIGHT;
    static const std::string KEY_RESOLUTION;
    static const std::string KEY_OPENING_TYPE;
    static const std::string VAL_OPENING_TYPE_LAST_EDITED;
    static const std::string VAL_HOTKEY;
    static const std::string KEY_TAB_NAME;
    static const std::string KEY_FILE_NAME;
    static const std::string NAME_FILE_OPEN_ERROR;
    static const std::string KEY_ERROR;

    // Tools, presets and settings.
    static const std::string KEY_TOOL_NAME;
    static const std::string KEY_TOOL_TYPE;
    static const std::string KEY_PRESET_APPLIED;
    static const std::string KEY_PRESET_NAME;
    static const std::string KEY_SAVE_PROPORTION;
    static const std::string KEY_COLOUR;
    static const std::string VAL_COLOUR;
    static const std::string VAL_TOOL_NAME_BRUSH;
    static const std::string VAL_TOOL_NAME_ERASER;
    static const std::string VAL_TOOL_NAME_LASSO;
    static const std::string VAL_TOOL_NAME_POLIGONAL_LASSO;
    static const std::string KEY_SETTING_NAME;

    // Object removal.
    static const std::string NAME_OBJECT_RM;
    static const std::string KEY_OBJECT_RM_VARIATION;
    static const std::string NAME_OBJECT_RM_TOOL_APPLIED;
    static const std::string VAL_OBJECT_RM_TOOL_NAME_MAGIC_WAND;
    static const std::string VAL_OBJECT_RM_TOOL_NAME_STAMP;

    // Crop.
    static const std::string NAME_CROP;
    static const std::string KEY_CROP_WIDTH_TO_HEIGHT;

    // Saving.
    static const std::string NAME_SAVE_CLICK;
    static const std::string NAME_SAVING_IMAGE;
    static const std::string KEY_SAVING_IMAGE_OUTPUT_FORMAT;
    static const std::string KEY_SAVING_IMAGE_SAVING_TYPE;
    static const std::string VAL_SAVING_IMAGE_SAVING_TYPE_WINDOW;
    static const std::string KEY_SAVING_IMAGE_ADDED_EDITED;
    static const std::string KEY_SAVING_IMAGE_ADDED_ARROWS;
    static const std::string KEY_SAVING_IMAGE_ADDED_LINES;
    static const std::string KEY_SAVING_IMAGE_ADDED_FRAMES;
    static const std::string KEY_SAVING_IMAGE_ADDED_HIGHLIGHTERS;
    static const std::string KEY_SAVING_IMAGE_ADDED_TEXTS;
    static const std::string KEY_SAVING_IMAGE_ADDED_PIXMAPS;
    static const std::string KEY_SAVING_IMAGE_CROPPED;
    static const std::string KEY_SAVING_IMAGE_ACT_AFTER_SELECT;
    static const std::string KEY_SAVING_IMAGE_RESULT;
    static const std::string VAL_SAVING_IMAGE_RESULT_SUCCESS;
    static const std::string VAL_SAVING_IMAGE_RESULT_FAILURE;
    static const std::string VAL_SAVING_IMAGE_RESULT_CANCEL;
    static const std::string KEY_SAVING_IMAGE_JPEG_SETTINGS;
    static const std::string KEY_SAVING_IMAGE_TIFF_SETTINGS_CHANGED;
    static const std::string KEY_SAVING_IMAGE_DEL_METADATA_CHHANGED;
    static const std::string KEY_SAVING_IMAGE_DEL_GPS_DATA_CHANGED;
    static const std::string KEY_SAVING_IMAGE_AUTHOR_CHANGED;
    static const std::string KEY_SAVING_IMAGE_DESCRIPTION_CHANGED;
    static const std::string VAL_SAVING_IMAGE_METADATA_CHANGED_ADD;
    static const std::string VAL_SAVING_IMAGE_METADATA_CHANGED_EDIT;
    static const std::string VAL_SAVING_IMAGE_METADATA_CHANGED_DELETE;

    // Screenshot.
    static const std::string NAME_GET_SCREENSHOT;

    // Resize.
    static const std::string NAME_RESIZE;
    static const std::string KEY_RESIZE_PRESET_SELECTION;
    static const std::string VAL_RESIZE_PRESET_SELECTION_PREVIEW;
    static const std::string KEY_RESIZE_UNITS;
    static const std::string VAL_RESIZE_UNITS_PIXELS;
    static const std::string VAL_RESIZE_UNITS_PERCENTS;
    static const std::string VAL_RESIZE_UNITS_INCHES;
    static const std::string VAL_RESIZE_UNITS_CM;
    static const std::string VAL_RESIZE_UNITS_MM;
    static const std::string VAL_RESIZE_UNITS_POINTS;

    // Effects.
    static const std::string NAME_EFFECT_ADJUST;
    static const std::string NAME_MAGIC_ENHANCE;
    static const std::string NAME_EFFECT_CLICK;
    static const std::string NAME_EFFECT_APPLIED;
    static const std::string NAME_EFFECT_RESETED;
    static const std::string NAME_EFFECT_FAVORITES_ADDED;
    static const std::string NAME_EFFECT_FAVORITES_REMOVED;
    static const std::string KEY_EFFECT_NAME;
    static const std::string KEY_EFFECT_GROUP;

    // Image list.
    static const std::string NAME_LIST_IMAGE;
    static const std::string NAME_REMOVE_IMAGE;
    static const std::string KEY_SOURCE;
    static const std::string VAL_SOURCE_TOOLBAR;
    static const std::string VAL_SOURCE_HOTKEY_ARROW;
    static const std::string VAL_SOURCE_HOTKEY_PAGE;

    // Background removal.
    static const std::string NAME_BACKGROUND_RM;
    static const std::string NAME_BACKGROUND_RM_STEP1;
    static const std::string NAME_BACKGROUND_RM_STEP2;
    static const std::string NAME_BACKGROUND_RM_STEP3;
    static const std::string KEY_BACKGROUND_RM_SMOOTHNESS;
    static const std::string VAL_BACKGROUND_RM_SMOOTHNESS_OFF;
    static const std::string KEY_BACKGROUND_RM_LIBRARY_IMAGE;
    static const std::string KEY_BACKGROUND_RM_BACKGROUND_TYPE;
    static const std::string VAL_BACKGROUND_RM_BACKGROUND_TYPE_TRANSPARENT;
    static const std::string VAL_BACKGROUND_RM_BACKGROUND_TYPE_USER_IMAGE;
    static const std::string VAL_BACKGROUND_RM_BACKGROUND_TYPE_LIBRARY_IMAGE;
    static const std::string KEY_BACKGROUND_RM_BLUR_EDGES;
    static const std::string KEY_BACKGROUND_RM_SHIFT_EDGES;
    static const std::string KEY_BACKGROUND_RM_ADAPT;
    static const std::string NAME_BACKGROUND_RM_TOOL_SELECTED;
    static const std::string VAL_BACKGROUND_RM_TOOL_NAME_BRUSH_OBJECT;
    static const std::string VAL_BACKGROUND_RM_TOOL_NAME_BRUSH_BG;
    static const std::string KEY_BACKGROUND_RM_STEP_NUMBER;

    // Before and after.
    static const std::string NAME_COMPARE;

    // Copy, cut and paste; selection.
    static const std::string NAME_COPYPASTE;
    static const std::string NAME_COPYPASTE_APPLIED;
    static const std::string NAME_COPYPASTE_BUTTON_CLICK;
    static const std::string VAL_COPYPASTE_ACTION_NAME_CUT;
    static const std::string VAL_COPYPASTE_ACTION_NAME_COPY;
    static const std::string VAL_COPYPASTE_ACTION_NAME_PASTE_BUF;
    static const std::string VAL_COPYPASTE_ACTION_NAME_PASTE_PC;
    static const std::string VAL_COPYPASTE_ACTION_NAME_DELETE;
    static const std::string NAME_SELECTON_TOOL_APPLIED;
    static const std::string VAL_SELECTON_TOOL_TYPE_FRAME;
    static const std::string NAME_PASTE_APPLIED;
    static const std::string KEY_PASTE_SHADOW;
    static const std::string KEY_PASTE_SHADOW_COLOUR_CHANGE;
    static const std::string KEY_PASTE_SHADOW_ANGLE_CHANGE;
    static const std::string KEY_PASTE_SHADOW_BLUR_CHANGE;
    static const std::string KEY_PASTE_OUTLINE;
    static const std::string KEY_PASTE_OUTLINE_COLOUR_CHANGE;
    static const std::string KEY_PASTE_ROUNDED_CORNERS;

    // Rotate, flip and straighten.
    static const std::string NAME_EFFECT_ROTATE;
    static const std::string NAME_EFFECT_FLIP;
    static const std::string NAME_STRAIGHTEN;
    static const std::string KEY_STRAIGHTEN_LEVEL_TOOL_APPLIED;

    // Retouch.
    static const std::string NAME_RETOUCH_CLICK;
    static const std::string KEY_RETOUCH_NAME;
    static const std::string NAME_RETOUCH_TOOL_SELECTED;
    static const std::string NAME_RETOUCH_SETTING_CLICK;
    static const std::string NAME_RETOUCH_RESETED;
    static const std::string NAME_RETOUCH_APPLIED;
    static const std::string KEY_RETOUCH_COLOUR;
    static const std::string KEY_RETOUCH_COLOUR_TYPE;
    static const std::string VAL_RETOUCH_COLOUR_TYPE_PALETTE;
    static const std::string VAL_RETOUCH_COLOUR_TYPE_CUSTOM;

    // Shapes and text.
    static const std::string NAME_TEXT;
    static const std::string NAME_SHAPE_ARROW_ADDED;
    static const std::string NAME_SHAPE_LINE_ADDED;
    static const std::string NAME_SHAPE_FRAME_ADDED;
    static const std::string NAME_SHAPE_HIGHLIGHTER_ADDED;
    static const std::string NAME_SHAPE_TEXT_ADDED;
    static const std::string NAME_SHAPE_BALLOON_ADDED;
    static const std::string KEY_SHAPE_PRESET_ID;
    static const std::string KEY_SHAPE_PRESET_ID_STYLE;
    static const std::string VAL_SHAPE_PRESET_ID_STYLE_BASIC;
    static const std::string VAL_SHAPE_PRESET_ID_STYLE_TAPERED;
    static const std::string KEY_SHAPE_LINE_STYLE;
    static const std::string VAL_SHAPE_LINE_STYLE_SOLID;
    static const std::string VAL_SHAPE_LINE_STYLE_DASH;
    static const std::string VAL_SHAPE_LINE_STYLE_DOT;
    static const std::string VAL_SHAPE_LINE_STYLE_DASHDOT;
    static const std::string VAL_SHAPE_LINE_STYLE_DASHDOTDOT;
    static const std::string KEY_SHAPE_COLOR_CHANGE;
    static const std::string KEY_SHAPE_WIDTH_CHANGE;
    static const std::string KEY_SHAPE_OPACITY_CHANGE;
    static const std::string KEY_SHAPE_OUTLINE_COLOR_CHANGE;
    static const std::string KEY_SHAPE_OUTLINE_WIDTH_CHANGE;
    static const std::string KEY_SHAPE_DELETED;
    static const std::string KEY_SHAPE_LENGTH_CHANGE;
    static const std::string KEY_SHAPE_LOCATION_CHANGE;
    static const std::string KEY_SHAPE_RESIZE;
    static const std::string KEY_SHAPE_TEXT_SIZE_CHANGE;
    static const std::string KEY_SHAPE_TEXT_FONT;
    static const std::string KEY_SHAPE_TEXT_FONT_STYLE;
    static const std::string KEY_SHAPE_TEXT_ALIGNMENT_CHANGE;
    static const std::string KEY_SHAPE_TEXT_BORDER_SIZE_CHANGE;
    static const std::string KEY_SHAPE_TEXT_BACKGROUND_OPACITY_CHANGE;
    static const std::string KEY_SHAPE_TEXT_BORDER_OPACITY_CHANGE;

    // Focus.
    static const std::string NAME_FOCUS_APPLIED;
    static const std::string VAL_FOCUS_TYPE_PORTRAIT;
    static const std::string VAL_FOCUS_TYPE_MACRO;
    static const std::string VAL_FOCUS_TYPE_NATURE;
    static const std::string VAL_FOCUS_TYPE_ARCHITECTURE;
    static const std::string VAL_FOCUS_TYPE_FREE;

    // Denoise and pipette.
    static const std::string NAME_DENOISE_APPLIED;
    static const std::string NAME_DENOISE_SETTINGS_CLICK;
    static const std::string NAME_DENOISE_PRESET_CREATED;
    static const std::string NAME_PIPETTE_TOOL_APPLIED;

    // Sharing.
    static const std::string NAME_FILE_SHARED;
    static const std::string KEY_SHARE_SHARING_PLACE;
    static const std::string KEY_SHARE_ALBUM;
    static const std::string VAL_SHARE_ALBUM_USER;
    static const std::string VAL_SHARE_ALBUM_KQV;
    static const std::string KEY_SHARE_PC_SAVED;
    static const std::string KEY_SHARE_PRIVACY;
    static const std::string KEY_SHARE_PRIVACY_ALL;
    static const std::string KEY_SHARE_PRIVACY_FRIENDS_OF_FRIENDS;
    static const std::string KEY_SHARE_PRIVACY_FRIENDS;
    static const std::string KEY_SHARE_PRIVACY_ME;
    static const std::string KEY_SHARE_VIEW_POST_CLICK;
    static const std::string KEY_SHARE_VIEW_FOLDER_CLICK;

    // Zoom.
    static const std::string NAME_SCALE_CHANGED;
    static const std::string VAL_SCALE_BUTTONS;
    static const std::string VAL_SCALE_SLIDER;
    static const std::string VAL_SCALE_WHEEL;
    static const std::string VAL_SCALE_TOUCHPAD;

    // Hints and other clicks.
    static const std::string RANDOM_SELECTION_CLICK;
    static const std::string NAME_HINT_CLICK;
    static const std::string KEY_HINT_NAME;
    static const std::string VAL_HINT_NAME_BLEMISH_RM;
    static const std::string VAL_HINT_NAME_GLARE_RM;
    static const std::string VAL_HINT_NAME_RED_EYE_RM;
    static const std::string VAL_HINT_NAME_EYE_COLOUR;
    static const std::string VAL_HINT_NAME_MASCARA;
    static const std::string VAL_HINT_NAME_RESHAPE;
    static const std::string VAL_HINT_NAME_WRINKLE_RM;
    static const std::string VAL_HINT_NAME_OBLECT_RM;
    static const std::string VAL_HINT_NAME_BACKGROUND_RM_STEP1;
    static const std::string VAL_HINT_NAME_BACKGROUND_RM_STEP2;
    static const std::string VAL_HINT_NAME_BACKGROUND_RM_STEP3;
};
}
