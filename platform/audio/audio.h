// The audio room: synthesized clips, the AudioPlayer component, the AudioSystem service and its
// backends (SDL audio with our own mixer for a real device, silent for headless runs). See docs/audio.md.
#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_classes.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synthesis.h"
#include "platform/audio/mixer_backend.h"
#include "platform/audio/silent_backend.h"
#include "platform/audio/volume_law.h"
