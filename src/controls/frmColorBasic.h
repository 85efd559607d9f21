// The basic colour chooser (`TFormColorBasic`), shared by VidokaLogo's
// property dialogs and paint palette and by the Animator's colour bar.
//
// Client area 360 x 195: the colour field `ImageColor` (256 x 128), the
// comparison box `PBColor` (40 x 128: the colour the dialog opened with in
// its upper half, the current colour in its lower half), the three swatches
// `Shape1` (black), `Shape2` (silver) and `Shape3` (white), and OK and
// Cancel. A press on the field, or a move over it with the left button
// held, makes the pixel's colour current; a click on a swatch its colour.
// Enter or OK accepts, Escape or Cancel rejects.
//
// The field shows, by mode: 0 black (left half) and white (right half);
// 1 the sixteen colours of a 4-bit palette in a 4 x 4 grid; 2 the 256
// colours of an 8-bit palette in a 16 x 16 grid; any other mode the colour
// spectrum: hue from red at the left through yellow, green, cyan, blue and
// magenta back to red at the right, nearly white at the top through the full
// hue in the middle row to nearly black at the bottom.
//
// A caller fills the dialog (SetColor, SetMode, SetTexts), opens it with
// Edit (or its own exec stand-in in tests) and reads Color() after OK.
#pragma once

#include <QDialog>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QWidget>

class QPushButton;

namespace vidoka::controls {

class TColorField;
class TColorSample;

class TFormColorBasic : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kFieldWidth = 256;
  static constexpr int kFieldHeight = 128;
  enum Mode { BlackWhite = 0, Sixteen = 1, TwoFiftySix = 2, Spectrum = 3 };

  explicit TFormColorBasic(QWidget* parent = nullptr);

  // The caption and the two buttons' captions (the language lookup is the
  // caller's). By default: key 520 "Szín megadása", 11 "OK", 12 "Mégsem".
  void SetTexts(const QString& caption, const QString& ok, const QString& cancel);
  // The current colour (opaque ARGB).
  void SetColor(QRgb color);
  QRgb Color() const { return color_; }
  // The colour the dialog was opened with.
  QRgb OldColor() const { return oldColor_; }
  // The field's mode; `palette` gives the colours of modes 1 and 2 (the
  // standard palettes of 4 and 8 bits when empty or too short: mode 1
  // needs 16, mode 2 256).
  void SetMode(int mode, const QList<QRgb>& palette = {});
  int FieldMode() const { return mode_; }
  // The picture the field shows.
  const QImage& FieldPicture() const { return field_; }
  // Shows the dialog modally; QDialog::Accepted when OK was chosen.
  int Edit();

  // The parts (for tests and callers that place them).
  QWidget* ImageColor() const;
  QWidget* PBColor() const;
  QWidget* Shape(int index) const;  // 1 black, 2 silver, 3 white
  QPushButton* OkButton() const { return btnOK; }
  QPushButton* CancelButton() const { return btnCancel; }

  // The spectrum picture, 256 x 128.
  static QImage SpectrumPicture();

 signals:
  void ColorChanged(QRgb color);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  friend class TColorField;
  void PickAt(QPoint fieldPoint);
  void Rebuild(const QList<QRgb>& palette);

  QRgb color_ = 0xFF000000u;
  QRgb oldColor_ = 0xFF000000u;
  int mode_ = Spectrum;
  QImage field_;
  TColorField* imageColor_ = nullptr;
  TColorSample* pbColor_ = nullptr;
  QWidget* shapes_[3] = {nullptr, nullptr, nullptr};
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
};

}  // namespace vidoka::controls
