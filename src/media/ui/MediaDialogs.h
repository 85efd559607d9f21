// What the three media dialogs share: the hooks through which they ask for
// file names and show messages (tests answer them), their messages, and the
// pictures of their buttons.
#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QWidget;

namespace vidoka::media::ui {

// Asks for a file: an open or a save dialog, the folder it starts in, the
// filter as the language table writes it ("description|patterns"), the
// default extension without the dot; an empty result means cancelled. The
// save dialog asks before it overwrites a file.
using FileDialogHook = std::function<QString(QWidget* parent, bool save, const QString& folder,
                                             const QString& filter, const QString& defaultSuffix)>;
// Shows a message: the parameters and the result of controls::ShowMsgDialog.
using MsgDialogHook = std::function<int(QWidget* owner, const QString& text, const QString& title,
                                        unsigned style, int helpContext, int charset, const QString& buttons)>;

// The real file dialog.
QString RealFileDialog(QWidget* parent, bool save, const QString& folder, const QString& filter,
                       const QString& defaultSuffix);

// The messages of the media dialogs, each text from the language table.
class TMediaMessages {
 public:
  TMediaMessages();
  void SetHook(MsgDialogHook hook) { hook_ = std::move(hook); }

  // An error about a file: the text of the ID, a line break, the file name;
  // title "Hiba!", one OK button.
  void FileError(QWidget* owner, const char* id, const char* defaultText, const QString& file) const;
  // A warning: the text of the ID; title "Figyelem", one OK button.
  void Warning(QWidget* owner, const char* id, const char* defaultText) const;
  // A question about a file (text, line break, file name) with Yes and No;
  // true for Yes.
  bool AskYesNo(QWidget* owner, const char* id, const char* defaultText, const QString& file) const;

 private:
  MsgDialogHook hook_;
};

// Message IDs of the media dialogs.
inline constexpr const char* kMsgNoSoundInput = "2100";
inline constexpr const char* kMsgReplaceFile = "2101";
inline constexpr const char* kMsgBadMelodyFile = "2102";
inline constexpr const char* kMsgBadWaveFile = "2103";
inline constexpr const char* kMsgNoSoundDevice = "2104";
inline constexpr const char* kMsgCannotRecord = "2105";
// The existing text for a file that cannot be written.
inline constexpr const char* kMsgCannotSave = "113";

inline constexpr const char* kTextNoSoundInput = "Nincs hangbemenet, ezért a felvétel nem indítható.";
inline constexpr const char* kTextReplaceFile = "A hangfájl már létezik. Felülírjuk a felvétellel?";
inline constexpr const char* kTextBadMelodyFile = "A dallamfájl nem olvasható:";
inline constexpr const char* kTextBadWaveFile = "A hangfájl nem olvasható, vagy nem hullámfájl:";
inline constexpr const char* kTextNoSoundDevice = "Nincs hangeszköz, ezért a lejátszás nem hallható.";
inline constexpr const char* kTextCannotRecord = "A felvétel nem indítható, a fájl nem írható:";
inline constexpr const char* kTextCannotSave =
    "A mentés nem lehetséges, a megadott fájl|írásvédett vagy használatban van:";

// The pictures of the dialogs' buttons, drawn here: "play", "pause",
// "stop", "record", "open", "save", "undo", "clear", "piano", "flute",
// "guitar", "organ", "drum". An unknown name gives a blank picture.
QIcon MediaIcon(const QString& name);

}  // namespace vidoka::media::ui
