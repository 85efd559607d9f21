// The about window, which is also the splash picture at start-up: one
// 380 x 240 picture, a version line and an OK button.
//
//   splash mode: no border, picture size, a 1-pixel silver frame around it,
//                no button; closes itself after 3 seconds;
//   about mode:  tool-window border with the caption "Névjegy", the picture
//                on top and OK below (client height 280); modal; OK gives
//                Accepted, Esc Rejected.
// It writes its life to the start-up log ("About create.", "About
// activate.", "About CloseQuery.", "About close.", "About destroy."), applies
// its texts whenever it is activated, keeps the main window's About button
// disabled while it is open, and deletes itself when closed.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>

class QLabel;
class QPushButton;
class QTimer;

namespace vidoka::shell::ui {

class TFormLogoAbout : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPictureWidth = 380;
  static constexpr int kPictureHeight = 240;
  static constexpr int kAboutHeight = 280;
  static constexpr int kSplashMilliseconds = 3000;

  // `aboutButton`: the main window's About button, or none (at start-up the
  // main window does not exist yet).
  explicit TFormLogoAbout(QWidget* owner = nullptr, QWidget* aboutButton = nullptr);
  ~TFormLogoAbout() override;

  void SetSplashMode();
  void SetAboutMode();
  bool IsSplash() const { return splash_; }

  // The fixed picture: the splash resource when there is one, else our own
  // drawing.
  static QPixmap Picture();
  // text 1002 "verzió:", a space and the program's version.
  static QString VersionLine();

  QLabel* VersionLabel() const { return lblVersion; }
  QPushButton* OkButton() const { return btnOK; }
  QTimer* CloseTimer() const { return timer_; }

 public slots:
  void done(int result) override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplyTexts();
  // The main window's About button: the one given, else the one of the
  // main window if it exists by now.
  QWidget* AboutButton() const;

  bool splash_ = true;
  bool closing_ = false;
  QPixmap picture_;
  QLabel* imgPicture = nullptr;
  QLabel* lblVersion = nullptr;
  QPushButton* btnOK = nullptr;
  QTimer* timer_ = nullptr;
  QPointer<QWidget> aboutButton_;
};

}  // namespace vidoka::shell::ui
