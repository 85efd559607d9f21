/*
 * Holds the song, instrument and length the dialog edits, and enters keys as the mouse presses or
 * drags over the keyboard. Begin resets playback and the keyboard state. Play puts next_ on the
 * first entry, and Step walks it to the end before calling Stop.
 */
#include "media/MelodyEditor.h"

#include <algorithm>

#include "media/PianoKeyboard.h"

namespace vidoka::media {

TMelodyEditor::TMelodyEditor(std::shared_ptr<TMidiPort> port) : out_(std::move(port)) {}

void TMelodyEditor::Begin(int mode, std::string_view songText, int32_t program, uint8_t channel) {
  Stop();
  song_ = mode == 0 ? TSong{} : SongFromText(songText);
  // Mode 0 leaves program_ and channel_ as they were. The channel keeps only its low four bits, so
  // 16 becomes 0.
  if (mode != 0) {
    program_ = program;
    channel_ = channel & 0x0F;
  }
  highlighted_ = -1;
  lastKey_ = -1;
  mouseDown_ = false;
}

void TMelodyEditor::SetLength(int32_t code) {
  if (std::find(std::begin(kLengthCodes), std::end(kLengthCodes), code) != std::end(kLengthCodes)) {
    length_ = code;
  }
}

void TMelodyEditor::ChooseInstrument(TInstrumentButton button) {
  const TInstrumentChoice choice = InstrumentOf(button);
  program_ = choice.Program;
  channel_ = choice.Channel;
}

void TMelodyEditor::ChooseProgram(int index) {
  if (index >= 0 && index < static_cast<int>(kInstrumentNames.size())) program_ = index;
}

bool TMelodyEditor::AddRest() { return AddHang(song_, {kRestKey, length_}); }

void TMelodyEditor::Undo() {
  if (!song_.empty()) song_.pop_back();
}

void TMelodyEditor::ClearAll() { song_.clear(); }

bool TMelodyEditor::Open(const QString& path, QString& error) { return ReadMelodyFile(path, song_, error); }

bool TMelodyEditor::Save(const QString& path, QString& error) const {
  return WriteMelodyFile(path, song_, error);
}

bool TMelodyEditor::Enter(QPoint point) {
  const int key = PianoKeyAt(point);
  // lastKey_ keeps a drag inside one key from entering it on every move. When the song is full the
  // note still sounds and true is returned, since AddHang's result is not checked.
  if (key < 0 || key == lastKey_) return false;
  highlighted_ = key;
  out_.StartNote(channel_, static_cast<uint8_t>(program_), 1, static_cast<uint8_t>(key));
  AddHang(song_, {key, length_});
  lastKey_ = key;
  return true;
}

bool TMelodyEditor::KeyboardDown(QPoint point) {
  mouseDown_ = true;
  return Enter(point);
}

bool TMelodyEditor::KeyboardMove(QPoint point) { return mouseDown_ && Enter(point); }

void TMelodyEditor::KeyboardUp() {
  mouseDown_ = false;
  lastKey_ = -1;
  highlighted_ = -1;
}

void TMelodyEditor::Play() {
  playing_ = true;
  next_ = 0;
  shown_ = -1;
  wait_ = 0;
}

void TMelodyEditor::Stop() {
  playing_ = false;
  next_ = -1;
  shown_ = -1;
  wait_ = 0;
}

TMelodyEditor::TStep TMelodyEditor::Step() {
  TStep step;
  if (wait_ > 0) {
    --wait_;
  } else if (next_ >= 0 && next_ < static_cast<int>(song_.size())) {
    const THang& h = song_[static_cast<std::size_t>(next_)];
    // Only keys of the piano keyboard are highlighted; a rest highlights none.
    const int key = h.Key >= kFirstPianoKey && h.Key <= kLastPianoKey ? h.Key : -1;
    step.KeyboardChanged = key != highlighted_;
    highlighted_ = key;
    if (playing_) {
      shown_ = next_;
      step.StaffChanged = true;
      // A rest (-1) or key 0 strikes nothing and sets no wait, so it lasts this one step. A length
      // of 32 sounds for 4 steps and sets wait_ to 2, so the next entry comes three steps later.
      if (h.Key > 0) {
        out_.StartNote(channel_, static_cast<uint8_t>(program_), h.Length / 8,
                       static_cast<uint8_t>(std::min(h.Key, 127)));
        wait_ = std::max(h.Length / 16, 0);
      }
    }
    ++next_;
  } else if (playing_ || next_ >= 0) {
    Stop();
    step.Ended = true;
    step.StaffChanged = true;
  }
  out_.Tick();
  return step;
}

}  // namespace vidoka::media
