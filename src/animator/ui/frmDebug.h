// The diagnostic window ("Debug"), opened and closed by a double click on
// the status bar: every 100 ms it lists the undo steps, whether a picture
// floats and the selection rectangle.
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

namespace vidoka::animator {
class TEditor;
}

namespace vidoka::animator::ui {

class TFormDebug : public QDialog {
  Q_OBJECT

 public:
  TFormDebug(const TEditor& editor, QWidget* parent = nullptr);
  // The three lines as shown now.
  QStringList Lines() const;
  void Refresh();

 private:
  const TEditor& editor_;
  QLabel* text_ = nullptr;
  QTimer timer_;
};

}  // namespace vidoka::animator::ui
