#pragma once

namespace ql {

class ClassRegistry;

// Makes the audio components known to scene files and the script driver.
void RegisterAudioClasses(ClassRegistry& registry);

}  // namespace ql
