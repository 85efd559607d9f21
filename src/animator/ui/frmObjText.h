// "Szöveg elem" (`TFormObjText`): the font, size, styles, alignment and the
// text of a text object. Every change is reported, so the canvas shows the
// text as it is typed.
#pragma once

#include <QDialog>
#include <QFont>

class QFontComboBox;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

namespace vidoka::animator::ui {

class TFormObjText : public QDialog {
  Q_OBJECT

 public:
  explicit TFormObjText(QWidget* parent = nullptr);
  // Empties the text and presses the left alignment.
  void Clear();
  QString Text() const;
  QFont TextFont() const;
  Qt::Alignment Alignment() const;

  QFontComboBox* coFonts = nullptr;
  QSpinBox* ieFontSize = nullptr;
  QToolButton* btnBold = nullptr;
  QToolButton* btnItalic = nullptr;
  QToolButton* btnUnderline = nullptr;
  QToolButton* btnAlignLeft = nullptr;
  QToolButton* btnAlignCenter = nullptr;
  QToolButton* btnAlignRight = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

 signals:
  void Changed();
};

}  // namespace vidoka::animator::ui
