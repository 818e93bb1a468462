/*
 * Defines the texts that usage events are built from: event names, parameter keys, parameter
 * values and suffixes for names. The table lookups compare them by exact match, so a changed
 * spelling alters both what is reported and which row of the event table applies. These are
 * strings set during static initialization, and the tables copy them inside function-local statics
 * on first use. A namespace-scope initializer in another source file cannot count on them being
 * set yet. Some texts occur more than once in different roles, so pick a constant by its role and
 * not by its text.
 */
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>

namespace Korvel::PhotoCore
{
// Joined to an event name as it is, since the text brings its own underscore: NAME_BACKGROUND_RM +
// SUFFIX_APPLIED gives "BACKGROUND_RM_APPLIED". GetFilteredEvents and GetFilteredStatisticSettings
// build their entries this way, so an edit here changes the names they match.
const std::string IStatisticsEventHandler::SUFFIX_APPLIED = "_APPLIED";
// NAME_EFFECT_RESETED and NAME_RETOUCH_RESETED below end in this same text but are written out in
// full, so they do not follow a change made here.
const std::string IStatisticsEventHandler::SUFFIX_RESETED = "_RESETED";
const std::string IStatisticsEventHandler::SUFFIX_ERROR = "_ERROR";
const std::string IStatisticsEventHandler::SUFFIX_CANCELED = "_CANCELED";
const std::string IStatisticsEventHandler::KEY_TYPE = "TYPE";
// Spelt "COLOR", while KEY_COLOUR below is "COLOUR". They are two separate keys, so a value stored
// under one is not found under the other.
const std::string IStatisticsEventHandler::KEY_COLOR = "COLOR";
// ValueText writes these two words for bool settings, Collapse tests for VAL_YES, and
// InvertBoolMapping swaps them. StatisticSettings::AddSetting writes the same words as literals of
// its own, so a change here has to be made there too, or flags stored that way would no longer
// match.
const std::string IStatisticsEventHandler::VAL_YES = "YES";
const std::string IStatisticsEventHandler::VAL_NO = "NO";
const std::string IStatisticsEventHandler::VAL_TYPE_NEW = "NEW";
const std::string IStatisticsEventHandler::VAL_TYPE_OTHER = "OTHER";
const std::string IStatisticsEventHandler::NAME_PROGRAM_ERROR = "PROGRAM_ERROR";
const std::string IStatisticsEventHandler::KEY_ACTION_NAME = "ACTION_NAME";
const std::string IStatisticsEventHandler::KEY_ERROR_REASON = "ERROR_REASON";

const std::string IStatisticsEventHandler::NAME_FILE_OPENED = "FILE_OPENED";
const std::string IStatisticsEventHandler::KEY_INPUT_FORMAT = "INPUT_FORMAT";
const std::string IStatisticsEventHandler::KEY_FILE_EXTENSION = "FILE_EXTENSION";
const std::string IStatisticsEventHandler::KEY_SIZE = "SIZE";
const std::string IStatisticsEventHandler::KEY_WIDTH = "WIDTH";
const std::string IStatisticsEventHandler::KEY_HEIGHT = "HEIGHT";
const std::string IStatisticsEventHandler::KEY_RESOLUTION = "RESOLUTION";
const std::string IStatisticsEventHandler::KEY_OPENING_TYPE = "OPENING_TYPE";
const std::string IStatisticsEventHandler::VAL_OPENING_TYPE_LAST_EDITED = "LAST_EDITED";
const std::string IStatisticsEventHandler::VAL_HOTKEY = "HOTKEY";
const std::string IStatisticsEventHandler::KEY_TAB_NAME = "TAB_NAME";
const std::string IStatisticsEventHandler::KEY_FILE_NAME = "FILE_NAME";
// The text is just "OPEN"; joined with SUFFIX_ERROR it reads "OPEN_ERROR".
const std::string IStatisticsEventHandler::NAME_FILE_OPEN_ERROR = "OPEN";
const std::string IStatisticsEventHandler::KEY_ERROR = "ERROR";

// The table rows for the object removal, background removal and retouch tool events look for this
// key and translate its value, a raw tool id, into a reported tool name. An id stored under
// another key is not translated, because the lookup goes by the exact key.
const std::string IStatisticsEventHandler::KEY_TOOL_NAME = "TOOL_NAME";
const std::string IStatisticsEventHandler::KEY_TOOL_TYPE = "TOOL_TYPE";
const std::string IStatisticsEventHandler::KEY_PRESET_APPLIED = "PRESET_APPLIED";
const std::string IStatisticsEventHandler::KEY_PRESET_NAME = "PRESET_NAME";
const std::string IStatisticsEventHandler::KEY_SAVE_PROPORTION = "SAVE_PROPORTION";
// Shares its text with VAL_COLOUR on the next line, so a search for "COLOUR" finds a key and a
// value that have to be told apart by where they stand.
const std::string IStatisticsEventHandler::KEY_COLOUR = "COLOUR";
const std::string IStatisticsEventHandler::VAL_COLOUR = "COLOUR";
// Target of two brush mappings: typePaintSelBrush of object removal and typePaintEffectBrush of
// retouching both become "BRUSH". The event name is what tells the two uses apart in a report.
const std::string IStatisticsEventHandler::VAL_TOOL_NAME_BRUSH = "BRUSH";
const std::string IStatisticsEventHandler::VAL_TOOL_NAME_ERASER = "ERASER";
const std::string IStatisticsEventHandler::VAL_TOOL_NAME_LASSO = "LASSO";
const std::string IStatisticsEventHandler::VAL_TOOL_NAME_POLIGONAL_LASSO = "POLIGONAL_LASSO";
const std::string IStatisticsEventHandler::KEY_SETTING_NAME = "SETTING_NAME";

// With SUFFIX_APPLIED this gives "OBJECT_RM_APPLIED", which has no row in the event table. It is
// not the same event as NAME_OBJECT_RM_TOOL_APPLIED, whose row translates TOOL_NAME.
const std::string IStatisticsEventHandler::NAME_OBJECT_RM = "OBJECT_RM";
// The text "VARIATION" carries no hint of object removal, so it has a clear meaning only together
// with its event. ObjectRemoveEventParameterList renames effectInpaintLookupSize to this key.
const std::string IStatisticsEventHandler::KEY_OBJECT_RM_VARIATION = "VARIATION";
const std::string IStatisticsEventHandler::NAME_OBJECT_RM_TOOL_APPLIED = "OBJECT_RM_TOOL_APPLIED";
// InpaintBrushMapping uses this and the stamp beside the general tool names: typePaintSelWand
// becomes "MAGIC_WAND" and typePaintPaintClone becomes "STAMP".
const std::string IStatisticsEventHandler::VAL_OBJECT_RM_TOOL_NAME_MAGIC_WAND = "MAGIC_WAND";
const std::string IStatisticsEventHandler::VAL_OBJECT_RM_TOOL_NAME_STAMP = "STAMP";

const std::string IStatisticsEventHandler::NAME_CROP = "CROP";
const std::string IStatisticsEventHandler::KEY_CROP_WIDTH_TO_HEIGHT = "WIDTH_TO_HEIGHT";

const std::string IStatisticsEventHandler::NAME_SAVE_CLICK = "SAVE_CLICK";
// Constant and text differ, so search for "FILE_SAVED" when tracing this event in a report. It has
// no row in the event table, so parameters given as a map pass through PrepareStatisticsParameters
// unchanged.
const std::string IStatisticsEventHandler::NAME_SAVING_IMAGE = "FILE_SAVED";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_OUTPUT_FORMAT = "OUTPUT_FORMAT";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_SAVING_TYPE = "SAVING_TYPE";
const std::string IStatisticsEventHandler::VAL_SAVING_IMAGE_SAVING_TYPE_WINDOW = "WINDOW";
// Unlike the arrow, line and frame keys that follow, the text has no "ADDED_" at its start.
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_ADDED_EDITED = "EDITED";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_ADDED_ARROWS = "ADDED_ARROWS";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_ADDED_LINES = "ADDED_LINES";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_ADDED_FRAMES = "ADDED_FRAMES";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_ADDED_HIGHLIGHTERS = "ADDED_HIGHLIGHTERS";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_ADDED_TEXTS = "ADDED_TEXTS";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_ADDED_PIXMAPS = "PIXMAP_TEXTS";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_CROPPED = "CROPPED";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_ACT_AFTER_SELECT = "ACT_AFTER_SELECT";
// A cancelled save has a word of its own among the result values below and is not folded into
// "FAILURE".
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_RESULT = "RESULT";
const std::string IStatisticsEventHandler::VAL_SAVING_IMAGE_RESULT_SUCCESS = "SUCCESS";
const std::string IStatisticsEventHandler::VAL_SAVING_IMAGE_RESULT_FAILURE = "FAILURE";
const std::string IStatisticsEventHandler::VAL_SAVING_IMAGE_RESULT_CANCEL = "CANCEL";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_JPEG_SETTINGS = "JPEG_SETTINGS";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_TIFF_SETTINGS_CHANGED = "TIFF_SETTINGS_CHANGED";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_DEL_METADATA_CHHANGED = "DEL_METADATA_CHHANGED";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_DEL_GPS_DATA_CHANGED = "DEL_GPS_DATA_CHANGED";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_AUTHOR_CHANGED = "AUTHOR_CHANGED";
const std::string IStatisticsEventHandler::KEY_SAVING_IMAGE_DESCRIPTION_CHANGED = "DESCRIPTION_CHANGED";
const std::string IStatisticsEventHandler::VAL_SAVING_IMAGE_METADATA_CHANGED_ADD = "ADD";
const std::string IStatisticsEventHandler::VAL_SAVING_IMAGE_METADATA_CHANGED_EDIT = "EDIT";
// The same text as VAL_COPYPASTE_ACTION_NAME_DELETE, so the value "DELETE" can be understood only
// with its key or event.
const std::string IStatisticsEventHandler::VAL_SAVING_IMAGE_METADATA_CHANGED_DELETE = "DELETE";

const std::string IStatisticsEventHandler::NAME_GET_SCREENSHOT = "GET_SCREENSHOT";

// Also a key of the event table: a resize event finds its row by this text and has the unit under
// UNITS translated. KEY_SHAPE_RESIZE has the same text but is a parameter key of a shape, so a
// search for "RESIZE" finds two unrelated uses.
const std::string IStatisticsEventHandler::NAME_RESIZE = "RESIZE";
const std::string IStatisticsEventHandler::KEY_RESIZE_PRESET_SELECTION = "PRESET_SELECTION";
const std::string IStatisticsEventHandler::VAL_RESIZE_PRESET_SELECTION_PREVIEW = "PREVIEW";
// The row for NAME_RESIZE expects a unit number as text under this key: "0" is reported as
// "pixels" and "2" as "cm". The resizer settings carry the same numbers under UOM and keep that
// key in the report.
const std::string IStatisticsEventHandler::KEY_RESIZE_UNITS = "UNITS";
// The unit texts are lowercase, unlike the other values in this file, and "percent" is singular
// although its constant is plural. Comparisons are case-sensitive, so "PIXELS" would be a
// different value.
const std::string IStatisticsEventHandler::VAL_RESIZE_UNITS_PIXELS = "pixels";
const std::string IStatisticsEventHandler::VAL_RESIZE_UNITS_PERCENTS = "percent";
const std::string IStatisticsEventHandler::VAL_RESIZE_UNITS_INCHES = "inches";
const std::string IStatisticsEventHandler::VAL_RESIZE_UNITS_CM = "cm";
const std::string IStatisticsEventHandler::VAL_RESIZE_UNITS_MM = "mm";
const std::string IStatisticsEventHandler::VAL_RESIZE_UNITS_POINTS = "points";

const std::string IStatisticsEventHandler::NAME_EFFECT_ADJUST = "ADJUST";
const std::string IStatisticsEventHandler::NAME_MAGIC_ENHANCE = "MAGIC_ENHANCE";
// With SUFFIX_APPLIED this gives "EFFECT_CLICK_APPLIED", one of the names
// PrepareStatisticsParameters turns down. The match is on the full name, so plain "EFFECT_CLICK"
// and "EFFECT_APPLIED" still go through.
const std::string IStatisticsEventHandler::NAME_EFFECT_CLICK = "EFFECT_CLICK";
const std::string IStatisticsEventHandler::NAME_EFFECT_APPLIED = "EFFECT_APPLIED";
const std::string IStatisticsEventHandler::NAME_EFFECT_RESETED = "EFFECT_RESETED";
const std::string IStatisticsEventHandler::NAME_EFFECT_FAVORITES_ADDED = "FAVORITES_ADDED";
// The text shortens the word to "RM", while its counterpart above spells out "ADDED".
const std::string IStatisticsEventHandler::NAME_EFFECT_FAVORITES_REMOVED = "FAVORITES_RM";
const std::string IStatisticsEventHandler::KEY_EFFECT_NAME = "EFFECT_NAME";
const std::string IStatisticsEventHandler::KEY_EFFECT_GROUP = "GROUP_NAME";

const std::string IStatisticsEventHandler::NAME_LIST_IMAGE = "LIST_CLICK";
const std::string IStatisticsEventHandler::NAME_REMOVE_IMAGE = "REMOVE_IMAGE";
const std::string IStatisticsEventHandler::KEY_SOURCE = "SOURCE";
const std::string IStatisticsEventHandler::VAL_SOURCE_TOOLBAR = "TOOLBAR";
const std::string IStatisticsEventHandler::VAL_SOURCE_HOTKEY_ARROW = "HOTKEY_ARROW";
const std::string IStatisticsEventHandler::VAL_SOURCE_HOTKEY_PAGE = "HOTKEY_PAGE";

// With SUFFIX_APPLIED this becomes "BACKGROUND_RM_APPLIED", the single entry of
// GetFilteredStatisticSettings. The step and tool names below are complete texts of their own and
// do not change when this one does.
const std::string IStatisticsEventHandler::NAME_BACKGROUND_RM = "BACKGROUND_RM";
const std::string IStatisticsEventHandler::NAME_BACKGROUND_RM_STEP1 = "BACKGROUND_RM_STEP1";
const std::string IStatisticsEventHandler::NAME_BACKGROUND_RM_STEP2 = "BACKGROUND_RM_STEP2";
const std::string IStatisticsEventHandler::NAME_BACKGROUND_RM_STEP3 = "BACKGROUND_RM_STEP3";
const std::string IStatisticsEventHandler::KEY_BACKGROUND_RM_SMOOTHNESS = "SMOOTHNESS";
const std::string IStatisticsEventHandler::VAL_BACKGROUND_RM_SMOOTHNESS_OFF = "OFF";
// The same text as the background type value for a library image. One is a key and the other a
// value, so both can stand in one event without a clash.
const std::string IStatisticsEventHandler::KEY_BACKGROUND_RM_LIBRARY_IMAGE = "LIBRARY_IMAGE";
const std::string IStatisticsEventHandler::KEY_BACKGROUND_RM_BACKGROUND_TYPE = "BACKGROUND_TYPE";
const std::string IStatisticsEventHandler::VAL_BACKGROUND_RM_BACKGROUND_TYPE_TRANSPARENT = "TRANSPARENT";
const std::string IStatisticsEventHandler::VAL_BACKGROUND_RM_BACKGROUND_TYPE_USER_IMAGE = "USER_IMAGE";
const std::string IStatisticsEventHandler::VAL_BACKGROUND_RM_BACKGROUND_TYPE_LIBRARY_IMAGE = "LIBRARY_IMAGE";
const std::string IStatisticsEventHandler::KEY_BACKGROUND_RM_BLUR_EDGES = "BLUR_EDGES";
const std::string IStatisticsEventHandler::KEY_BACKGROUND_RM_SHIFT_EDGES = "SHIFT_EDGES";
const std::string IStatisticsEventHandler::KEY_BACKGROUND_RM_ADAPT = "ADAPT_TO_BACKGROUND";
// Key of the table row that turns raw brush ids into the two names below or "ERASER":
// typePaintSelBrushForeground becomes "BRUSH_OBJECT" and typePaintSelBrushBackground becomes
// "BRUSH_BG".
const std::string IStatisticsEventHandler::NAME_BACKGROUND_RM_TOOL_SELECTED = "BACKGROUND_RM_TOOL_SELECTED";
const std::string IStatisticsEventHandler::VAL_BACKGROUND_RM_TOOL_NAME_BRUSH_OBJECT = "BRUSH_OBJECT";
const std::string IStatisticsEventHandler::VAL_BACKGROUND_RM_TOOL_NAME_BRUSH_BG = "BRUSH_BG";
const std::string IStatisticsEventHandler::KEY_BACKGROUND_RM_STEP_NUMBER = "STEP_NUMBER";

const std::string IStatisticsEventHandler::NAME_COMPARE = "BEFORE_AFTER_APPLIED";

const std::string IStatisticsEventHandler::NAME_COPYPASTE = "COPYPASTE";
// Equals NAME_COPYPASTE + SUFFIX_APPLIED but is written out in full. If either part changes, this
// text has to follow, or the joined name and the constant would stand for two events.
const std::string IStatisticsEventHandler::NAME_COPYPASTE_APPLIED = "COPYPASTE_APPLIED";
const std::string IStatisticsEventHandler::NAME_COPYPASTE_BUTTON_CLICK = "COPYPASTE_BUTTON_CLICK";
const std::string IStatisticsEventHandler::VAL_COPYPASTE_ACTION_NAME_CUT = "CUT";
const std::string IStatisticsEventHandler::VAL_COPYPASTE_ACTION_NAME_COPY = "COPY";
const std::string IStatisticsEventHandler::VAL_COPYPASTE_ACTION_NAME_PASTE_BUF = "PASTE_BUF";
const std::string IStatisticsEventHandler::VAL_COPYPASTE_ACTION_NAME_PASTE_PC = "PASTE_PC";
const std::string IStatisticsEventHandler::VAL_COPYPASTE_ACTION_NAME_DELETE = "DELETE";
const std::string IStatisticsEventHandler::NAME_SELECTON_TOOL_APPLIED = "SELECTON_TOOL_APPLIED";
const std::string IStatisticsEventHandler::VAL_SELECTON_TOOL_TYPE_FRAME = "FRAME";
// Its table row runs ProcessStatisticsParametersPasteApply and then the paste renames, which fill
// the shadow, outline and corner keys below.
const std::string IStatisticsEventHandler::NAME_PASTE_APPLIED = "PASTE_APPLIED";
const std::string IStatisticsEventHandler::KEY_PASTE_SHADOW = "SHADOW";
const std::string IStatisticsEventHandler::KEY_PASTE_SHADOW_COLOUR_CHANGE = "SHADOW_COLOUR_CHANGE";
// Computed from two raw keys and not renamed from one: NO when ShadowOffsetX and ShadowOffsetY are
// both present and both NO, otherwise YES. The other shadow keys are plain renames, for example
// ShadowIntensity becomes SHADOW_BLUR_CHANGE.
const std::string IStatisticsEventHandler::KEY_PASTE_SHADOW_ANGLE_CHANGE = "SHADOW_ANGLE_CHANGE";
const std::string IStatisticsEventHandler::KEY_PASTE_SHADOW_BLUR_CHANGE = "SHADOW_BLUR_CHANGE";
const std::string IStatisticsEventHandler::KEY_PASTE_OUTLINE = "OUTLINE";
const std::string IStatisticsEventHandler::KEY_PASTE_OUTLINE_COLOUR_CHANGE = "OUTLINE_COLOUR_CHANGE";
const std::string IStatisticsEventHandler::KEY_PASTE_ROUNDED_CORNERS = "ROUNDED_CORNERS";

const std::string IStatisticsEventHandler::NAME_EFFECT_ROTATE = "ROTATE";
const std::string IStatisticsEventHandler::NAME_EFFECT_FLIP = "FLIP";
const std::string IStatisticsEventHandler::NAME_STRAIGHTEN = "STRAIGHTEN";
const std::string IStatisticsEventHandler::KEY_STRAIGHTEN_LEVEL_TOOL_APPLIED = "LEVEL_TOOL_APPLIED";

const std::string IStatisticsEventHandler::NAME_RETOUCH_CLICK = "RETOUCH_CLICK";
const std::string IStatisticsEventHandler::KEY_RETOUCH_NAME = "RETOUCH_NAME";
// Its table row maps both typePaintEffectBrush and typePaintEffectBlenderWithBrush to "BRUSH", so
// the report does not tell which of the two was picked.
const std::string IStatisticsEventHandler::NAME_RETOUCH_TOOL_SELECTED = "RETOUCH_TOOL_SELECTED";
const std::string IStatisticsEventHandler::NAME_RETOUCH_SETTING_CLICK = "RETOUCH_SETTING_CLICK";
const std::string IStatisticsEventHandler::NAME_RETOUCH_RESETED = "RETOUCH_RESETED";
const std::string IStatisticsEventHandler::NAME_RETOUCH_APPLIED = "RETOUCH_APPLIED";
const std::string IStatisticsEventHandler::KEY_RETOUCH_COLOUR = "RETOUCH_COLOUR";
const std::string IStatisticsEventHandler::KEY_RETOUCH_COLOUR_TYPE = "COLOUR_TYPE";
const std::string IStatisticsEventHandler::VAL_RETOUCH_COLOUR_TYPE_PALETTE = "PALETTE";
const std::string IStatisticsEventHandler::VAL_RETOUCH_COLOUR_TYPE_CUSTOM = "CUSTOM";

const std::string IStatisticsEventHandler::NAME_TEXT = "TEXT";
// This and the five shape names after it are keys of the event table. Arrow and line share one
// preprocess step, frame and highlighter share another, and text and balloon have their own.
// Renaming one here renames its row too, but an event sent with a literal text would then miss the
// row and keep its raw keys.
const std::string IStatisticsEventHandler::NAME_SHAPE_ARROW_ADDED = "ARROW_ADDED";
const std::string IStatisticsEventHandler::NAME_SHAPE_LINE_ADDED = "LINE_ADDED";
const std::string IStatisticsEventHandler::NAME_SHAPE_FRAME_ADDED = "FRAME_ADDED";
const std::string IStatisticsEventHandler::NAME_SHAPE_HIGHLIGHTER_ADDED = "HIGHLIGHTER_ADDED";
const std::string IStatisticsEventHandler::NAME_SHAPE_TEXT_ADDED = "TEXT_ADDED";
const std::string IStatisticsEventHandler::NAME_SHAPE_BALLOON_ADDED = "TEXT_BALLOON_ADDED";
const std::string IStatisticsEventHandler::KEY_SHAPE_PRESET_ID = "PRESET_ID";
// ProcessStatisticsParametersLine adds this to arrow and line events: "TAPERED" when a raw
// ArrowShape key is present and "BASIC" when it is not. The preprocess steps of the other shapes
// do not add it.
const std::string IStatisticsEventHandler::KEY_SHAPE_PRESET_ID_STYLE = "PRESET_ID_STYLE";
const std::string IStatisticsEventHandler::VAL_SHAPE_PRESET_ID_STYLE_BASIC = "BASIC";
const std::string IStatisticsEventHandler::VAL_SHAPE_PRESET_ID_STYLE_TAPERED = "TAPERED";
const std::string IStatisticsEventHandler::KEY_SHAPE_LINE_STYLE = "LINE_STYLE";
// LineStyleMapping turns the numbers "0" to "4" into these five texts, in this order. The combined
// styles are reported with hyphens, as in "DASH-DOT", where the constant names run the words
// together.
const std::string IStatisticsEventHandler::VAL_SHAPE_LINE_STYLE_SOLID = "SOLID";
const std::string IStatisticsEventHandler::VAL_SHAPE_LINE_STYLE_DASH = "DASH";
const std::string IStatisticsEventHandler::VAL_SHAPE_LINE_STYLE_DOT = "DOT";
const std::string IStatisticsEventHandler::VAL_SHAPE_LINE_STYLE_DASHDOT = "DASH-DOT";
const std::string IStatisticsEventHandler::VAL_SHAPE_LINE_STYLE_DASHDOTDOT = "DASH-DOT-DOT";
// Filled from the raw key TextColor, for lines and frames as well as for text; balloon events
// erase that key first.
const std::string IStatisticsEventHandler::KEY_SHAPE_COLOR_CHANGE = "COLOR_CHANGE";
const std::string IStatisticsEventHandler::KEY_SHAPE_WIDTH_CHANGE = "WIDTH_CHANGE";
const std::string IStatisticsEventHandler::KEY_SHAPE_OPACITY_CHANGE = "OPACITY_CHANGE";
const std::string IStatisticsEventHandler::KEY_SHAPE_OUTLINE_COLOR_CHANGE = "OUTLINE_COLOR_CHANGE";
const std::string IStatisticsEventHandler::KEY_SHAPE_OUTLINE_WIDTH_CHANGE = "OUTLINE_WIDTH_CHANGE";
// The opposite of the raw key Visible: Visible "NO" is reported as DELETED "YES".
const std::string IStatisticsEventHandler::KEY_SHAPE_DELETED = "DELETED";
const std::string IStatisticsEventHandler::KEY_SHAPE_LENGTH_CHANGE = "LENGTH_CHANGE";
// One flag for four raw keys: PositionX, PositionY, RotationAngle and PositionDefault are folded
// into it, so turning a shape counts as a change of location too.
const std::string IStatisticsEventHandler::KEY_SHAPE_LOCATION_CHANGE = "LOCATION_CHANGE";
// Made from Width and Height for frame and highlighter events. Balloon events erase those two keys
// and get no such flag.
const std::string IStatisticsEventHandler::KEY_SHAPE_RESIZE = "RESIZE";
const std::string IStatisticsEventHandler::KEY_SHAPE_TEXT_SIZE_CHANGE = "SIZE_CHANGE";
const std::string IStatisticsEventHandler::KEY_SHAPE_TEXT_FONT = "FONT";
// Holds style names joined by "&", such as "BOLD&ITALIC" for the number 3, or "NONE" for 0.
const std::string IStatisticsEventHandler::KEY_SHAPE_TEXT_FONT_STYLE = "FONT_STYLE";
const std::string IStatisticsEventHandler::KEY_SHAPE_TEXT_ALIGNMENT_CHANGE = "ALIGNMENT_CHANGE";
const std::string IStatisticsEventHandler::KEY_SHAPE_TEXT_BORDER_SIZE_CHANGE = "BORDER_SIZE_CHANGE";
const std::string IStatisticsEventHandler::KEY_SHAPE_TEXT_BACKGROUND_OPACITY_CHANGE = "BACKGROUND_OPACITY_CHANGE";
const std::string IStatisticsEventHandler::KEY_SHAPE_TEXT_BORDER_OPACITY_CHANGE = "BORDER_OPACITY_CHANGE";

const std::string IStatisticsEventHandler::NAME_FOCUS_APPLIED = "FOCUS_APPLIED";
const std::string IStatisticsEventHandler::VAL_FOCUS_TYPE_PORTRAIT = "PORTRAIT";
const std::string IStatisticsEventHandler::VAL_FOCUS_TYPE_MACRO = "MACRO";
const std::string IStatisticsEventHandler::VAL_FOCUS_TYPE_NATURE = "NATURE";
const std::string IStatisticsEventHandler::VAL_FOCUS_TYPE_ARCHITECTURE = "ARCHITECTURE";
const std::string IStatisticsEventHandler::VAL_FOCUS_TYPE_FREE = "FREE";

const std::string IStatisticsEventHandler::NAME_DENOISE_APPLIED = "DENOISE_APPLIED";
const std::string IStatisticsEventHandler::NAME_DENOISE_SETTINGS_CLICK = "DENOISE_SETTINGS_CLICK";
const std::string IStatisticsEventHandler::NAME_DENOISE_PRESET_CREATED = "DENOISE_PRESET_CREATED";
const std::string IStatisticsEventHandler::NAME_PIPETTE_TOOL_APPLIED = "PIPETTE_TOOL_APPLIED";

const std::string IStatisticsEventHandler::NAME_FILE_SHARED = "FILE_SHARED";
const std::string IStatisticsEventHandler::KEY_SHARE_SHARING_PLACE = "SHARING_PLACE";
const std::string IStatisticsEventHandler::KEY_SHARE_ALBUM = "ALBUM";
const std::string IStatisticsEventHandler::VAL_SHARE_ALBUM_USER = "USER";
const std::string IStatisticsEventHandler::VAL_SHARE_ALBUM_KQV = "KQV";
const std::string IStatisticsEventHandler::KEY_SHARE_PC_SAVED = "PC_SAVED";
const std::string IStatisticsEventHandler::KEY_SHARE_PRIVACY = "PRIVACY";
const std::string IStatisticsEventHandler::KEY_SHARE_PRIVACY_ALL = "ALL";
const std::string IStatisticsEventHandler::KEY_SHARE_PRIVACY_FRIENDS_OF_FRIENDS = "FRIENDS_OF_FRIENDS";
const std::string IStatisticsEventHandler::KEY_SHARE_PRIVACY_FRIENDS = "FRIENDS";
const std::string IStatisticsEventHandler::KEY_SHARE_PRIVACY_ME = "ME";
const std::string IStatisticsEventHandler::KEY_SHARE_VIEW_POST_CLICK = "VIEW_POST_CLICK";
const std::string IStatisticsEventHandler::KEY_SHARE_VIEW_FOLDER_CLICK = "VIEW_FOLDER_CLICK";

const std::string IStatisticsEventHandler::NAME_SCALE_CHANGED = "SCALE_CHANGED";
const std::string IStatisticsEventHandler::VAL_SCALE_BUTTONS = "BUTTON";
const std::string IStatisticsEventHandler::VAL_SCALE_SLIDER = "SLIDER";
const std::string IStatisticsEventHandler::VAL_SCALE_WHEEL = "WHEEL";
const std::string IStatisticsEventHandler::VAL_SCALE_TOUCHPAD = "TOUCHPAD";

// Has none of the NAME_, KEY_ and VAL_ prefixes, so its role cannot be read from the constant.
const std::string IStatisticsEventHandler::RANDOM_SELECTION_CLICK = "RANDOM_SELECTION_CLICK";
const std::string IStatisticsEventHandler::NAME_HINT_CLICK = "HINT_CLICK";
const std::string IStatisticsEventHandler::KEY_HINT_NAME = "HINT_NAME";
const std::string IStatisticsEventHandler::VAL_HINT_NAME_BLEMISH_RM = "BLEMISH_RM";
const std::string IStatisticsEventHandler::VAL_HINT_NAME_GLARE_RM = "GLARE_RM";
const std::string IStatisticsEventHandler::VAL_HINT_NAME_RED_EYE_RM = "RED_EYE_RM";
const std::string IStatisticsEventHandler::VAL_HINT_NAME_EYE_COLOUR = "EYE_COLOUR";
const std::string IStatisticsEventHandler::VAL_HINT_NAME_MASCARA = "MASCARA";
const std::string IStatisticsEventHandler::VAL_HINT_NAME_RESHAPE = "RESHAPE";
const std::string IStatisticsEventHandler::VAL_HINT_NAME_WRINKLE_RM = "WRINKLE_RM";
const std::string IStatisticsEventHandler::VAL_HINT_NAME_OBLECT_RM = "OBLECT_RM";
// The three step values repeat the texts of NAME_BACKGROUND_RM_STEP1 to STEP3 as literals.
// Renaming a step takes a change in both places if the hint and the event are to keep the same
// text.
const std::string IStatisticsEventHandler::VAL_HINT_NAME_BACKGROUND_RM_STEP1 = "BACKGROUND_RM_STEP1";
const std::string IStatisticsEventHandler::VAL_HINT_NAME_BACKGROUND_RM_STEP2 = "BACKGROUND_RM_STEP2";
const std::string IStatisticsEventHandler::VAL_HINT_NAME_BACKGROUND_RM_STEP3 = "BACKGROUND_RM_STEP3";
}
