// " Névjegy" (`TFormAnimatorAbout`): the program's picture, its version and,
// opened from the about button, OK and "Haladó felhasználóknak" (advanced
// mode; hidden in costume mode). At start-up the same window without them
// is the splash. Any key closes it.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vidoka::animator::ui {

class TFormAnimatorAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAnimatorAbout(const QString& version, QWidget* parent = nullptr);
  // As the splash: no OK, no checkbox.
  void PrepareSplash();
  // From the about button: OK, and the checkbox unless in costume mode.
  void PrepareAbout(bool advanced, bool costumeMode);
  bool Advanced() const;

  QCheckBox* cbAdvanced = nullptr;
  QPushButton* btnOK = nullptr;
  QLabel* lblVersion = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vidoka::animator::ui
