// The colour selector (`TFormColorSel`, "Színbeállítás") of advanced mode:
// a custom colour space (a lightness-saturation field for the current hue
// and a hue bar) or the colour catalogues, the red-green-blue, hue-
// lightness-saturation and CMYK edits that follow each other, the
// hexadecimal field, the screen pipette, and the sample of the starting and
// the current colour.
#pragma once

#include <QDialog>
#include <QList>
#include <QRgb>
#include <QTimer>

#include "animator/ColorCatalog.h"
#include "animator/ColorSpaces.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QToolButton;

namespace vidoka::animator::ui {

class TColorSelField;
class TColorSelBar;
class TColorSelSample;

class TFormColorSel : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kFieldSize = 250;

  // `colorsFolder`: where the catalogues are looked for (recursively).
  explicit TFormColorSel(const QString& colorsFolder, QWidget* parent = nullptr);

  void SetColor(QRgb color);
  QRgb Color() const { return color_; }
  QRgb OldColor() const { return oldColor_; }
  THls Hls() const { return hls_; }
  // Whether the catalogue view is shown.
  bool CatalogView() const;
  const QList<TColorCatalog>& Catalogs() const { return catalogs_; }
  // Chooses a catalogue colour as a click on its swatch does.
  void SelectCatalogColor(int index);

  // The field point (0..249) of a saturation and lightness, and back.
  static QPoint FieldPoint(int saturation, int lightness);
  static void FieldValues(QPoint point, int& saturation, int& lightness);

  QComboBox* coSystem = nullptr;
  QComboBox* coSerie = nullptr;
  QListWidget* lbDefColors = nullptr;
  QSpinBox* eRed = nullptr;
  QSpinBox* eGreen = nullptr;
  QSpinBox* eBlue = nullptr;
  QSpinBox* eHue = nullptr;
  QSpinBox* eLight = nullptr;
  QSpinBox* eSat = nullptr;
  QSpinBox* eC = nullptr;
  QSpinBox* eM = nullptr;
  QSpinBox* eY = nullptr;
  QSpinBox* eK = nullptr;
  QLineEdit* eNUM = nullptr;
  QToolButton* btnPicker = nullptr;
  TColorSelField* Field() const { return field_; }
  TColorSelBar* Bar() const { return bar_; }

 private:
  friend class TColorSelField;
  friend class TColorSelBar;
  void FromRgbEdits();
  void FromHlsEdits();
  void FromCmykEdits();
  void SetHls(const THls& hls);
  // Shows the colour in every edit group except `skip` (0 RGB, 1 HLS, 2 CMYK,
  // -1 none).
  void ShowColor(int skip);
  void SystemChanged();
  void SerieChanged();
  void PickTick();

  QRgb color_ = 0xFF000000u;
  QRgb oldColor_ = 0xFF000000u;
  QRgb beforePick_ = 0xFF000000u;
  THls hls_;
  bool updating_ = false;
  QList<TColorCatalog> catalogs_;
  QList<TCatalogColor> serie_;
  TColorSelField* field_ = nullptr;
  TColorSelBar* bar_ = nullptr;
  TColorSelSample* sample_ = nullptr;
  QTimer pickTimer_;
};

}  // namespace vidoka::animator::ui
