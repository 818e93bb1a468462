#pragma once

#include "BenchOptions.h"
#include "Measures.h"

#include "Korvel/Rv/CaptureSettings/VideoCodecSettings.h"

#include <memory>
#include <string>

namespace Bench
{
// Starts the media core exactly as the program's start-up does (the program's own
// initialisation: plug-ins, codec policies, multithreading). Once per process.
void StartMediaCoreLikeTheProgram();

// The benchmark's encoder settings: H.264, CRF 23, ultrafast (the program adds baseline, key frame
// every 25 frames and no B-frames to every H.264 recording).
std::shared_ptr<Korvel::Rv::CodecSettingsH264> BenchCodecSettings();

// Records the screen into `path` with the capture engine built as the program's composition root
// builds it (the same controller, graph-builder, media-creator, source, encoder and Matroska muxer
// factories); only the muxer is watched, to time the first frame and the file's closing.
Result RecordWithEngine(const std::string& path, const Options& options);
}
