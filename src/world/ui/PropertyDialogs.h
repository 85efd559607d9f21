// What the property dialogs of turtles, labels and buttons share: the hooks
// through which they ask for a file and show a message (tests answer them),
// the colour chooser they open, the captions of group boxes and the
// pictures of their OK and Cancel buttons.
#pragma once

#include <QIcon>
#include <QRgb>
#include <QString>

#include <functional>

class QDialog;
class QPushButton;
class QWidget;

namespace vidoka::controls {
class TFormColorBasic;
}

namespace vidoka::world::ui {

// Asks for a file to open: the folder it starts in and the filter as the
// language table writes it ("description|patterns"); an empty result means
// cancelled.
using OpenFileHook = std::function<QString(QWidget* parent, const QString& folder, const QString& filter)>;
// Shows a message: the parameters and the result of controls::ShowMsgDialog.
using MessageHook = std::function<int(QWidget* owner, const QString& text, const QString& title, unsigned style,
                                      int helpContext, int charset, const QString& buttons)>;

// The real open dialog.
QString RealOpenFileDialog(QWidget* parent, const QString& folder, const QString& filter);

// A group box's caption: the text with one blank on each side, or "" for "".
QString GroupCaption(const QString& text);

// The pictures of the OK (a green tick) and Cancel (a red cross) buttons.
QIcon OkIcon();
QIcon CancelIcon();

// Gives OK and Cancel their pictures and texts (11 and 12 with the given
// defaults) and connects them to accept and reject.
void SetUpOkCancel(QDialog* dialog, QPushButton* ok, QPushButton* cancel, const char* okDefault);

// The colour chooser a dialog opens from its colour shape. The one given
// with SetColorDialog is shared (the program makes one); a dialog without
// one makes its own on first use.
class TColorChooserLink {
 public:
  void Set(controls::TFormColorBasic* dialog) { dialog_ = dialog; }
  // Opens the chooser on `color` (a Windows colour value); true, with the
  // chosen colour in `color`, when it was closed with OK.
  bool Choose(QWidget* owner, uint32_t& color);
  controls::TFormColorBasic* Dialog(QWidget* owner);

 private:
  controls::TFormColorBasic* dialog_ = nullptr;
};

// Message and picture-load texts of the dialogs.
inline constexpr const char* kMsgNameTaken = "620";
inline constexpr const char* kTextNameTaken = "A megadott név már foglalt!";
inline constexpr const char* kMsgBadPicture = "2200";
inline constexpr const char* kTextBadPicture = "A kép nem olvasható:";
inline constexpr const char* kMsgPictureFilter = "2201";
inline constexpr const char* kTextPictureFilter =
    "Képek (*.bmp;*.jpg;*.jpeg;*.png)|*.bmp;*.jpg;*.jpeg;*.png";

}  // namespace vidoka::world::ui
