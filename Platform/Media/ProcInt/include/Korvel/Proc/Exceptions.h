#pragma once

// Every exception of the media layer.
#include <Korvel/Proc/CodecFactoryException.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/MuxerException.h>
#include <Korvel/Proc/ParserException.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SettingsException.h>
