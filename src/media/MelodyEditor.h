// The melody editor behind its dialog: the song being composed, the
// instrument, the note length, the keyboard under the mouse, the editing
// commands and the playback on the 100 ms grid, with the live note sender.
//
// The dialog calls Step every 100 ms (every second tick of its 50 ms timer)
// for as long as it exists, and redraws the keyboard and the staff from
// HighlightedKey, Song and Current when the calls say so.
#pragma once

#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "media/Instruments.h"
#include "media/Melody.h"
#include "media/Midiout.h"

namespace vidoka::media {

// The note lengths of the length buttons (BtnH01 ... BtnH05).
inline constexpr int32_t kLengthCodes[5] = {132, 64, 48, 32, 16};
inline constexpr int32_t kDefaultLength = 32;

class TMelodyEditor {
 public:
  // What one playback step changed.
  struct TStep {
    bool KeyboardChanged = false;  // HighlightedKey() is another key now
    bool StaffChanged = false;     // Current() moved on
    bool Ended = false;            // playback ended: the editing buttons work again
  };

  // Plays through the port; without one, the shared live synthesizer.
  explicit TMelodyEditor(std::shared_ptr<TMidiPort> port = nullptr);

  // ---- The dialog's life ----------------------------------------------------------
  // Mode 0, a new object: an empty song. Mode 1: the object's song text,
  // program and channel.
  void Begin(int mode, std::string_view songText = {}, int32_t program = 0, uint8_t channel = 0);
  // The song text for the object, on OK.
  std::string SongText() const { return SongToText(song_); }
  // The dialog is shown: the live output opens. Hidden: it closes.
  void Shown() { out_.OpenDefault(); }
  void Hidden() { out_.CloseOutput(); }

  // ---- The song -------------------------------------------------------------------------
  const TSong& Song() const { return song_; }
  int32_t Program() const { return program_; }
  uint8_t Channel() const { return channel_; }
  int32_t Length() const { return length_; }
  // A length button; codes other than the five are ignored.
  void SetLength(int32_t code);
  // An instrument button.
  void ChooseInstrument(TInstrumentButton button);
  // An entry of the instrument list: the program, the channel unchanged.
  void ChooseProgram(int index);
  // The rest button: a rest of the current length (ignored when full).
  bool AddRest();
  // Undo: the last entry goes. Clear: every entry goes.
  void Undo();
  void ClearAll();
  // Replaces the song with a melody file; false with a reason, the song
  // unchanged, when it cannot be read.
  bool Open(const QString& path, QString& error);
  bool Save(const QString& path, QString& error) const;
  // Open, save, undo and clear work: no playback runs.
  bool EditEnabled() const { return !playing_; }

  // ---- The keyboard ------------------------------------------------------------------------
  // Mouse down, and mouse moves while it is down: the key under the point,
  // unless it is the last one entered, sounds for one step, is added with
  // the current length and becomes the highlighted key. True when a key was
  // entered (keyboard and staff to redraw). Dragging enters every key the
  // pointer enters.
  bool KeyboardDown(QPoint point);
  bool KeyboardMove(QPoint point);
  // Mouse up: no key is highlighted and the next press enters any key.
  void KeyboardUp();
  int HighlightedKey() const { return highlighted_; }

  // ---- Playback ------------------------------------------------------------------------------
  void Play();
  void Stop();
  bool Playing() const { return playing_; }
  // The entry being played (highlighted on the staff), -1 for none.
  int Current() const { return shown_; }
  // One 100 ms step: a waiting note keeps waiting; otherwise the current
  // entry is shown and, while playing, a note is struck for length div 8
  // steps and the next entry waits length div 16 steps; a rest lasts this
  // one step. After the last entry playback ends. Every step ends with the
  // live sender's tick, so note offs fall on the same grid.
  TStep Step();

  TmMidiOut& Out() { return out_; }

 private:
  bool Enter(QPoint point);

  TmMidiOut out_;
  TSong song_;
  int32_t program_ = 0;
  uint8_t channel_ = 0;
  int32_t length_ = kDefaultLength;
  bool mouseDown_ = false;
  int lastKey_ = -1;
  int highlighted_ = -1;
  bool playing_ = false;
  int next_ = -1;   // the entry the next step reaches
  int shown_ = -1;  // the entry shown as current
  int wait_ = 0;
};

}  // namespace vidoka::media
