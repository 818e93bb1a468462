// Texts of the description keys and names. Keys are the lower-case constant names without their
// TAG_/KEY_ prefix so that presets written as JSON stay readable; codec ids are FFmpeg codec
// names and container names FFmpeg output-format short names (or the muxer's aliases).

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Conf/IPreset.h>

namespace Korvel::Conf
{
// IFormatCodec
const std::string IFormatCodec::TAG_CODEC_ID = "codec_id";
const std::string IFormatCodec::TAG_BITRATE = "bitrate";
const std::string IFormatCodec::TAG_BITRATE_MODE = "bitrate_mode";
const std::string IFormatCodec::TAG_BITRATE_MODE_VBR = "vbr";
const std::string IFormatCodec::TAG_BITRATE_MODE_CBR = "cbr";
const std::string IFormatCodec::TAG_BITRATE_MODE_CBR_AUTO = "cbr_auto";
const std::string IFormatCodec::TAG_QUALITY = "quality";
const std::string IFormatCodec::TAG_LOSSLESS = "lossless";
const std::string IFormatCodec::TAG_GLOBAL_HEADER = "global_header";
const std::string IFormatCodec::TAG_FOURCC = "fourcc";
const std::string IFormatCodec::TAG_CODEC_OPTIONS_ENCODE = "codec_options_encode";
const std::string IFormatCodec::TAG_PRESET = "preset";
const std::string IFormatCodec::TAG_PROFILE = "profile";
const std::string IFormatCodec::TAG_PRIVATE_DATA = "private_data";
const std::string IFormatCodec::CODEC_ID_NONE = "none";
const std::string IFormatCodec::CODEC_ID_AUTO = "auto";

// IFormatCodecVideo
const std::string IFormatCodecVideo::TAG_WIDTH = "width";
const std::string IFormatCodecVideo::TAG_HEIGHT = "height";
const std::string IFormatCodecVideo::TAG_ASPECTX = "aspectx";
const std::string IFormatCodecVideo::TAG_ASPECTY = "aspecty";
const std::string IFormatCodecVideo::TAG_FPS = "fps";
const std::string IFormatCodecVideo::TAG_PIXEL_FORMAT = "pixel_format";
const std::string IFormatCodecVideo::TAG_DPI = "dpi";
const std::string IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL = "max_i_frame_interval";
const std::string IFormatCodecVideo::TAG_MAX_B_FRAME_SEQUENCE = "max_b_frame_sequence";
const std::string IFormatCodecVideo::TAG_MIN_LIMIT_WIDTH = "min_limit_width";
const std::string IFormatCodecVideo::TAG_MIN_LIMIT_HEIGHT = "min_limit_height";
const std::string IFormatCodecVideo::TAG_COVER_FLAG = "cover_flag";
const std::string IFormatCodecVideo::TAG_SPHERICAL_YAW = "spherical_yaw";
const std::string IFormatCodecVideo::TAG_SPHERICAL_PITCH = "spherical_pitch";
const std::string IFormatCodecVideo::TAG_SPHERICAL_ROLL = "spherical_roll";
const std::string IFormatCodecVideo::TAG_COLOR_RANGE = "color_range";
const std::string IFormatCodecVideo::TAG_COLOR_MATRIX = "color_matrix";
const std::string IFormatCodecVideo::TAG_COLOR_PRIMARIES = "color_primaries";
const std::string IFormatCodecVideo::TAG_COLOR_TRANSFER = "color_transfer";
const std::string IFormatCodecVideo::TAG_X264_PROFILE_BASELINE = "baseline";
const std::string IFormatCodecVideo::TAG_X264_PRESET_ULTRAFAST = "ultrafast";
const std::string IFormatCodecVideo::TAG_X264_PRESET_SUPERFAST = "superfast";
const std::string IFormatCodecVideo::TAG_X264_PRESET_VERYFAST = "veryfast";
const std::string IFormatCodecVideo::TAG_X264_PRESET_FASTER = "faster";
const std::string IFormatCodecVideo::TAG_X264_PRESET_FAST = "fast";
const std::string IFormatCodecVideo::TAG_X264_PRESET_MEDIUM = "medium";
const std::string IFormatCodecVideo::CODEC_ID_H264 = "h264";
const std::string IFormatCodecVideo::CODEC_ID_H265 = "hevc";
const std::string IFormatCodecVideo::CODEC_ID_MJPEG = "mjpeg";
const std::string IFormatCodecVideo::CODEC_ID_VP8 = "vp8";
const std::string IFormatCodecVideo::CODEC_ID_GIF = "gif";
const std::string IFormatCodecVideo::CODEC_ID_PNG = "png";
const std::string IFormatCodecVideo::CODEC_ID_BMP = "bmp";
const std::string IFormatCodecVideo::CODEC_ID_TIFF = "tiff";
const std::string IFormatCodecVideo::CODEC_ID_PGM = "pgm";
const std::string IFormatCodecVideo::CODEC_ID_PPM = "ppm";
const std::string IFormatCodecVideo::CODEC_ID_PBM = "pbm";
const std::string IFormatCodecVideo::CODEC_ID_DPX = "dpx";
const std::string IFormatCodecVideo::CODEC_ID_PCX = "pcx";
const std::string IFormatCodecVideo::CODEC_ID_TARGA = "targa";
const std::string IFormatCodecVideo::CODEC_ID_SUNRAST = "sunrast";
const std::string IFormatCodecVideo::CODEC_ID_XBM = "xbm";
const std::string IFormatCodecVideo::CODEC_ID_JPEG2000 = "jpeg2000";
const std::string IFormatCodecVideo::CODEC_ID_WEBP = "webp";
const std::string IFormatCodecVideo::CODEC_ID_PIX = "alias_pix";
const std::string IFormatCodecVideo::CODEC_ID_PICTOR = "pictor";
const std::string IFormatCodecVideo::CODEC_ID_UTVIDEO = "utvideo";
const std::string IFormatCodecVideo::CODEC_ID_HAP = "hap";

// IFormatCodecAudio
const std::string IFormatCodecAudio::TAG_SAMPLE_RATE = "sample_rate";
const std::string IFormatCodecAudio::TAG_LAYOUT = "layout";
const std::string IFormatCodecAudio::TAG_SAMPLE_FORMAT = "sample_format";
const std::string IFormatCodecAudio::TAG_FRAME_SIZE = "frame_size";
const std::string IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN = "unknown";
const std::string IFormatCodecAudio::TAG_CH_LAYOUT_MONO = "mono";
const std::string IFormatCodecAudio::TAG_CH_LAYOUT_STEREO = "stereo";
const std::string IFormatCodecAudio::CODEC_ID_AAC = "aac";
const std::string IFormatCodecAudio::CODEC_ID_PCM_S16LE = "pcm_s16le";
const std::string IFormatCodecAudio::CODEC_ID_VORBIS = "vorbis";
const std::string IFormatCodecAudio::CODEC_ID_AC3 = "ac3";
const std::string IFormatCodecAudio::CODEC_ID_AMR_NB = "amr_nb";

// IFormatFile
const std::string IFormatFile::TAG_CONTAINER = "container";
const std::string IFormatFile::TAG_KORVEL_SPECIFIC_METADATA = "korvel_specific_metadata";
const std::string IFormatFile::TAG_TITLE = "title";
const std::string IFormatFile::TAG_ARTIST = "artist";
const std::string IFormatFile::TAG_ALBUM = "album";
const std::string IFormatFile::TAG_ALBUM_ARTIST = "album_artist";
const std::string IFormatFile::TAG_COMMENT = "comment";
const std::string IFormatFile::TAG_COMPOSER = "composer";
const std::string IFormatFile::TAG_COPYRIGHT = "copyright";
const std::string IFormatFile::TAG_CREATION_TIME = "creation_time";
const std::string IFormatFile::TAG_DATE = "date";
const std::string IFormatFile::TAG_DISC = "disc";
const std::string IFormatFile::TAG_ENCODER = "encoder";
const std::string IFormatFile::TAG_ENCODED_BY = "encoded_by";
const std::string IFormatFile::TAG_GENRE = "genre";
const std::string IFormatFile::TAG_PERFORMER = "performer";
const std::string IFormatFile::TAG_PUBLISHER = "publisher";
const std::string IFormatFile::TAG_TRACK = "track";
const std::string IFormatFile::TAG_YEAR = "year";
const std::string IFormatFile::TAG_ENCRYPTION = "encryption";
const std::string IFormatFile::TAG_SERVICE_NAME = "service_name";
const std::string IFormatFile::TAG_SERVICE_PROVIDER = "service_provider";
const std::string IFormatFile::TAG_VARIANT_BITRATE = "variant_bitrate";
const std::string IFormatFile::TAG_FILENAME = "filename";
const std::string IFormatFile::TAG_FILE_EXTENSION = "file_extension";
const std::string IFormatFile::TAG_FILE_PATH = "file_path";
const std::string IFormatFile::TAG_FORMAT_FILE_SIZE = "format_file_size";
const std::string IFormatFile::TAG_FILE_CREATE_TIME = "file_create_time";
const std::string IFormatFile::TAG_FILE_MODIFY_TIME = "file_modify_time";
const std::string IFormatFile::TAG_FILE_LAST_ACCESS_TIME = "file_last_access_time";
const std::string IFormatFile::TAG_PSP_MODE = "psp_mode";
const std::string IFormatFile::TAG_IPOD_MODE = "ipod_mode";
const std::string IFormatFile::TAG_PROGRESSIVE_READ = "progressive_read";
const std::string IFormatFile::TAG_MP4_ITUNES_COMPATIBLE_MODE = "mp4_itunes_compatible_mode";
const std::string IFormatFile::MUXER_FFMPEG_IMPL = "FFMPEG_IMPL";
const std::string IFormatFile::FORMAT_MATROSKA = "matroska";
const std::string IFormatFile::FORMAT_MP4 = "mp4";
const std::string IFormatFile::FORMAT_WEBM = "webm";
const std::string IFormatFile::FORMAT_MOV = "mov";
const std::string IFormatFile::FORMAT_PSP = "psp";
const std::string IFormatFile::FORMAT_IPOD = "ipod";
const std::string IFormatFile::FORMAT_ASF = "asf";
const std::string IFormatFile::FORMAT_WMV = "wmv";
const std::string IFormatFile::FORMAT_WMA = "wma";
const std::string IFormatFile::FORMAT_MPEG = "mpeg";
const std::string IFormatFile::FORMAT_MPEG1VIDEO = "mpeg1video";
const std::string IFormatFile::FORMAT_MPEG2VIDEO = "mpeg2video";
const std::string IFormatFile::FORMAT_VOB = "vob";
const std::string IFormatFile::FORMAT_WTV = "wtv";
const std::string IFormatFile::FORMAT_DVD = "dvd";
const std::string IFormatFile::FORMAT_VCD = "vcd";
const std::string IFormatFile::FORMAT_SVCD = "svcd";
const std::string IFormatFile::FORMAT_MPEG2TS = "mpeg2ts";
const std::string IFormatFile::FORMAT_MPEGTS = "mpegts";
const std::string IFormatFile::FORMAT_M4A = "m4a";
const std::string IFormatFile::FORMAT_M4B = "m4b";
const std::string IFormatFile::FORMAT_M4R = "m4r";
const std::string IFormatFile::FORMAT_M4V = "m4v";
const std::string IFormatFile::FORMAT_F4A = "f4a";
const std::string IFormatFile::FORMAT_IMAGE2 = "image2";
const std::string IFormatFile::FORMAT_IMAGE2PIPE = "image2pipe";
const std::string IFormatFile::FORMAT_AVI = "avi";
const std::string IFormatFile::FORMAT_GIF = "gif";
const std::string IFormatFile::FORMAT_OGG = "ogg";
const std::string IFormatFile::FORMAT_WAV = "wav";
const std::string IFormatFile::FORMAT_MP3 = "mp3";
const std::string IFormatFile::FORMAT_FLAC = "flac";
const std::string IFormatFile::FORMAT_FLV = "flv";
const std::string IFormatFile::FORMAT_3GP = "3gp";
const std::string IFormatFile::GROUP_ALL_IMAGES = "all_images";

// IPreset
const std::string IPreset::STREAM_TYPE_VIDEO = "video";
const std::string IPreset::STREAM_TYPE_AUDIO = "audio";
const std::string IPreset::KEY_TYPE_ID = "type_id";
const std::string IPreset::KEY_FILTER_VIDEO_CODEC = "filter_video_codec";
const std::string IPreset::KEY_FILTER_AUDIO_CODEC = "filter_audio_codec";
const std::string IPreset::KEY_FORMAT = "format";
const std::string IPreset::KEY_STREAMS = "streams";
const std::string IPreset::KEY_DEFAULT_PRESET = "default_preset";
const std::string IPreset::IS_TEMPORARY = "is_temporary";
}
