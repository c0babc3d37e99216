/*
 * Enters AudioPlayer in the given registry under the string "AudioPlayer".
 */
#include "platform/audio/audio_classes.h"

#include "platform/audio/audio_player.h"
#include "platform/data/class_registry.h"

namespace ql {

void RegisterAudioClasses(ClassRegistry& registry) { registry.Add<AudioPlayer>("AudioPlayer"); }

}  // namespace ql
