/*
 * Wraps the FluidSynth C library: Create makes the settings and the synthesizer and loads the
 * SoundFont, holding all three handles in TImpl, while StartAudio adds an audio driver later and
 * StopAudio removes it. Log routing is installed once per process before any synthesizer is made.
 * Send turns short MIDI messages into the matching synthesizer calls by the high nibble of the
 * status byte; Render writes the synthesizer's output into memory.
 */
#include "media/FluidSynth.h"

#include <QLoggingCategory>

#include <fluidsynth.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>

namespace vidoka::media {
namespace {

// FluidSynth's own messages (a missing sound device is an ordinary case
// here) go to this category, which is quiet unless QT_LOGGING_RULES asks.
Q_LOGGING_CATEGORY(lcFluid, "vidoka.media.fluidsynth", QtCriticalMsg)

void LogMessage(int level, const char* message, void*) {
  // Panic and error messages become warnings, the rest debug messages; with the category's
  // threshold at critical both stay hidden unless the logging rules lower it.
  if (level <= FLUID_ERR) {
    qCWarning(lcFluid, "%s", message);
  } else {
    qCDebug(lcFluid, "%s", message);
  }
}

void QuietLogging() {
  static std::once_flag once;
  // call_once installs the handlers once even when several threads create synthesizers.
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, LogMessage, nullptr);
    }
  });
}

bool IsFile(const std::string& name) {
  std::error_code error;
  // The error_code overload makes a missing or unreadable path answer false instead of throwing.
  return !name.empty() && std::filesystem::is_regular_file(name, error);
}

}  // namespace

std::string FindSoundFont() {
  // The variable wins only when it names a regular file; otherwise the fixed paths are tried in
  // order.
  if (const char* chosen = std::getenv("VIDOKA_SOUNDFONT"); chosen && IsFile(chosen)) return chosen;
  for (const char* name : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                           "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
    if (IsFile(name)) return name;
  }
  return {};
}

struct TFluidSynth::TImpl {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_audio_driver_t* audio = nullptr;

  ~TImpl() {
    // The driver goes first because it plays the synthesizer, and the synthesizer before the
    // settings it was made from.
    if (audio) delete_fluid_audio_driver(audio);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

TFluidSynth::TFluidSynth(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TFluidSynth::~TFluidSynth() = default;

std::unique_ptr<TFluidSynth> TFluidSynth::Create(QString& error, const std::string& soundFont) {
  QuietLogging();
  const std::string font = soundFont.empty() ? FindSoundFont() : soundFont;
  if (font.empty()) {
    error = QStringLiteral("No General MIDI SoundFont was found (set VIDOKA_SOUNDFONT to one).");
    return nullptr;
  }
  // On each early return below, impl's destructor frees whatever was already made.
  auto impl = std::make_unique<TImpl>();
  impl->settings = new_fluid_settings();
  if (!impl->settings) {
    error = QStringLiteral("The synthesizer cannot be created.");
    return nullptr;
  }
  // Set before new_fluid_synth, which takes its rate from these settings.
  fluid_settings_setnum(impl->settings, "synth.sample-rate", kSampleRate);
  // Loud enough for one melody line, with room for chords before clipping.
  fluid_settings_setnum(impl->settings, "synth.gain", 0.3);
  impl->synth = new_fluid_synth(impl->settings);
  if (!impl->synth) {
    error = QStringLiteral("The synthesizer cannot be created.");
    return nullptr;
  }
  if (fluid_synth_sfload(impl->synth, font.c_str(), 1) == FLUID_FAILED) {
    error = QStringLiteral("The SoundFont %1 cannot be loaded.").arg(QString::fromLocal8Bit(font.c_str()));
    return nullptr;
  }
  // The constructor is private, so a TFluidSynth only exists with a loaded SoundFont.
  return std::unique_ptr<TFluidSynth>(new TFluidSynth(std::move(impl)));
}

void TFluidSynth::Send(uint8_t status, uint8_t data1, uint8_t data2) {
  fluid_synth_t* s = impl_->synth;
  // The channel is the low nibble: status 0x93 with data 60, 100 starts key 60 at velocity 100 on
  // channel 3.
  const int channel = status & 0x0F;
  const int a = data1 & 0x7F;
  const int b = data2 & 0x7F;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(s, channel, a); break;
    case 0x90:
      // A note on with velocity 0 is a note off in MIDI.
      if (b == 0) fluid_synth_noteoff(s, channel, a);
      else fluid_synth_noteon(s, channel, a, b);
      break;
    case 0xA0: fluid_synth_key_pressure(s, channel, a, b); break;
    case 0xB0: fluid_synth_cc(s, channel, a, b); break;
    case 0xC0: fluid_synth_program_change(s, channel, a); break;
    case 0xD0: fluid_synth_channel_pressure(s, channel, a); break;
    // The 14-bit bend takes data1 as the low seven bits: data1 0, data2 64 gives 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(s, channel, a | (b << 7)); break;
    default: break;
  }
}

void TFluidSynth::Reset() {
  const int channels = fluid_synth_count_midi_channels(impl_->synth);
  // Controller 64, the sustain pedal, goes up first on every channel so no released note is held
  // on by the pedal.
  for (int channel = 0; channel < channels; ++channel) fluid_synth_cc(impl_->synth, channel, 64, 0);
  // Channel -1 releases the notes on every channel.
  fluid_synth_all_notes_off(impl_->synth, -1);
}

void TFluidSynth::Render(int16_t* stereo, int frames) {
  if (frames <= 0) return;
  // Left samples start at offset 0 and right at 1, both with stride 2, interleaving them in the
  // one buffer.
  fluid_synth_write_s16(impl_->synth, frames, stereo, 0, 2, stereo, 1, 2);
}

int TFluidSynth::ActiveVoices() const { return fluid_synth_get_active_voice_count(impl_->synth); }

bool TFluidSynth::StartAudio() {
  if (impl_->audio) return true;
  // Never "file" (it would write a file into the current folder) nor "jack"
  // (it may start a sound server of its own).
  static constexpr std::array<const char*, 5> kDrivers = {"pulseaudio", "pipewire", "alsa", "sdl2",
                                                         "oss"};
  for (const char* driver : kDrivers) {
    // The setting is changed only when it differs; a driver the setting refuses is skipped.
    if (fluid_settings_str_equal(impl_->settings, "audio.driver", driver) == 0 &&
        fluid_settings_setstr(impl_->settings, "audio.driver", driver) == FLUID_FAILED) {
      continue;  // not built into this FluidSynth
    }
    impl_->audio = new_fluid_audio_driver(impl_->settings, impl_->synth);
    // A driver that is known but fails to open moves on to the next one.
    if (impl_->audio) return true;
  }
  return false;
}

bool TFluidSynth::AudioRunning() const { return impl_->audio != nullptr; }

void TFluidSynth::StopAudio() {
  if (impl_->audio) delete_fluid_audio_driver(impl_->audio);
  impl_->audio = nullptr;
}

}  // namespace vidoka::media
