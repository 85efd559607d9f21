// The message dialog: every question and error message of the program goes
// through ShowMsgDialog instead of the system's message box, so that every
// word on it (title, text, button captions) comes from the language table.
//
// Layout, in client pixels (font Arial, 11 pixels high):
//   - one label per line of the text, at left 65, top 13 * i + first top;
//     lines / client height / first top: 0 or 1 / 90 / 16, 2 / 90 / 11,
//     n >= 3 / 13 n + 60 / 8;
//   - the icon (32 x 32) at (11, 11);
//   - the buttons (75 x 25) in one row at top = client height - 33, 5 pixels
//     apart; the row needs 11 + 80 per button, the text W + 75 (W the widest
//     label). The client width is the larger need; when the text's need is
//     larger the row starts at (text need - row need) / 2 + 8, else at 8.
// Lines beyond kMaxMessageLines are dropped (the last one kept shows "…"),
// and a line wider than kMaxMessageLineWidth pixels is shortened in the
// middle with "…", so a huge text cannot make a huge window.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QString>
#include <vector>

class QLabel;
class QPushButton;

namespace vidoka::controls {

// Style flags (the values of the system message box).
inline constexpr unsigned kMbOk = 0;
inline constexpr unsigned kMbOkCancel = 1;
inline constexpr unsigned kMbYesNoCancel = 3;
inline constexpr unsigned kMbYesNo = 4;
inline constexpr unsigned kMbIconError = 16;
inline constexpr unsigned kMbIconQuestion = 32;
inline constexpr unsigned kMbIconWarning = 48;
inline constexpr unsigned kMbIconInformation = 64;
inline constexpr unsigned kMbDefButton2 = 256;
inline constexpr unsigned kMbDefButton3 = 512;
inline constexpr unsigned kMbHelp = 16384;

// Results.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

inline constexpr int kMaxMessageLines = 60;
inline constexpr int kMaxMessageLineWidth = 1600;

// Sent to the owner window by the help button (the dialog stays open).
class HelpRequestEvent : public QEvent {
 public:
  explicit HelpRequestEvent(int helpContext) : QEvent(Type()), helpContext_(helpContext) {}
  static QEvent::Type Type();
  int HelpContext() const { return helpContext_; }

 private:
  int helpContext_;
};

class TMsgDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Icon { None, Error, Warning, Information, Question };

  // Builds the whole dialog (see ShowMsgDialog for the parameters); showing
  // it is the caller's business.
  TMsgDialog(QWidget* owner, const QString& text, const QString& title, unsigned style, int helpContext,
             int charset, const QString& buttons);

  Icon IconKind() const { return icon_; }
  // The icon picture shown, or nullptr.
  QLabel* IconLabel() const;
  const std::vector<QLabel*>& Labels() const { return labels_; }
  // In creation order; the help button, if any, is the last.
  const std::vector<QPushButton*>& Buttons() const { return buttons_; }
  // The button that has the focus when the dialog opens, or nullptr.
  QPushButton* FocusButton() const { return focusButton_; }
  // The character set the caller passed; Qt chooses glyphs by character,
  // so it is kept for the caller's information only.
  int CharSet() const { return charset_; }

 public slots:
  // Esc and the window's close box end the dialog with kIdCancel.
  void reject() override;

 private:
  void AddButton(const QString& caption, int result);

  QLabel* ImgError = nullptr;
  QLabel* ImgWarning = nullptr;
  QLabel* ImgInfo = nullptr;
  QLabel* ImgQuestion = nullptr;
  Icon icon_ = Icon::None;
  QWidget* owner_;
  int helpContext_;
  int charset_;
  std::vector<QLabel*> labels_;
  std::vector<QPushButton*> buttons_;
  QPushButton* focusButton_ = nullptr;
};

// Shows the message dialog modally and returns the result of the button
// pressed (kIdOk, kIdCancel, kIdYes, kIdNo) or kIdCancel for Esc.
//   owner        owns the dialog and receives its HelpRequestEvent
//   text         the message; CR, LF or CR LF start a new line
//   title        the window title; empty keeps the icon's title
//                ("Information", "Warning", "Confirmation", "Error")
//   style        the flags above
//   helpContext  passed to the owner by the help button
//   charset      the interface character set (InterfaceCharSet())
//   buttons      the captions, separated by CR; empty means the built-in
//                ones ("&OK", "&Mégsem", "&Igen", "&Nem", "&Súgó")
// The system beep sounds when the style has an icon.
int ShowMsgDialog(QWidget* owner, const QString& text, const QString& title, unsigned style,
                  int helpContext, int charset, const QString& buttons);

}  // namespace vidoka::controls
