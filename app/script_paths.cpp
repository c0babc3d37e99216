/*
 * Adds read-only values that scripts can query by path: effect play counts and mute states, music
 * volume and mute, and the vibration count. Each handler looks its source up again at every query,
 * so a scene's MusicVibrate may come and go. A handler returns nullopt for a name it does not
 * know, and a null value when the name is valid but its player is absent.
 */
#include "app/script_paths.h"

#include "shell/music_vibrate.h"

namespace quillop {

void AddShellScriptPaths(ql::Runtime& runtime) {
  ql::Engine& engine = runtime.engine();
  ql::ScriptExtensions& s = runtime.script();
  // sound.NAME: times the effect player NAME started playing since launch; sound.NAME.muted.
  s.AddPath("sound.", [&engine](std::string_view rest) -> std::optional<ql::ScriptValue> {
    bool muted = rest.ends_with(".muted");
    // The suffix ".muted" has 6 characters, so a 10-character rest leaves a 4-character name.
    std::string_view name = muted ? rest.substr(0, rest.size() - 6) : rest;
    bool known = false;
    for (const char* n : MusicVibrate::kEffectNames) known |= name == n;
    if (!known) return std::nullopt;
    MusicVibrate* mv = engine.FindFirst<MusicVibrate>();
    ql::AudioPlayer* p = mv ? mv->EffectNamed(name) : nullptr;
    if (!p) return ql::ScriptValue::Null();
    return muted ? ql::ScriptValue::Bool(p->mute) : ql::ScriptValue::Int(p->playCount());
  });
  s.AddPath("music.", [&engine](std::string_view rest) -> std::optional<ql::ScriptValue> {
    if (rest != "volume" && rest != "muted") return std::nullopt;
    MusicVibrate* mv = engine.FindFirst<MusicVibrate>();
    ql::AudioPlayer* p = mv ? mv->Musick.get() : nullptr;
    if (!p) return ql::ScriptValue::Null();
    return rest == "volume" ? ql::ScriptValue::Float(p->volume) : ql::ScriptValue::Bool(p->mute);
  });
  s.AddPath("vibrations", [&runtime](std::string_view rest) -> std::optional<ql::ScriptValue> {
    if (!rest.empty()) return std::nullopt;
    return ql::ScriptValue::Int(runtime.device().vibrationCount());
  });
}

}  // namespace quillop
