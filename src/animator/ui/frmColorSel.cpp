/*
 * A colour dialog that keeps one current colour, `color_`, together with its HLS form `hls_`, and
 * keeps them in step with the RGB, HLS and CMYK spin boxes, a lightness-saturation field, a hue
 * bar and a two-part sample. Changes go through `SetColor`, `SetHls` or the `From...Edits`
 * methods, which set both forms and then call `ShowColor`. `ShowColor` rewrites every edit group
 * except the one the change came from, with `updating_` raised so the `valueChanged` handlers do
 * not feed back. In the catalogue view a list of one catalogue's named colours replaces the field
 * and the bar shows those colours top down; choosing one fills the CMYK edits, and the colour is
 * derived from them. While the pipette button is held, the screen pixel under the pointer is
 * sampled every 50 ms.
 */
#include "animator/ui/frmColorSel.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "animator/ui/AnimatorTexts.h"

namespace vidoka::animator::ui {

// The lightness-saturation field of the current hue.
class TColorSelField : public QWidget {
 public:
  explicit TColorSelField(TFormColorSel& owner) : QWidget(&owner), owner_(owner) {
    setObjectName(QStringLiteral("imgField"));
    setFixedSize(TFormColorSel::kFieldSize, TFormColorSel::kFieldSize);
    setFocusPolicy(Qt::ClickFocus);
  }
  // The image is cached per hue and rebuilt only when the hue changes or no image exists yet; each
  // rebuild converts every one of the kFieldSize² pixels through `FieldValues` and `HlsToRgb`.
  void Rebuild(int hue) {
    if (hue == hue_ && !picture_.isNull()) return;
    hue_ = hue;
    picture_ = QImage(width(), height(), QImage::Format_RGB32);
    for (int y = 0; y < height(); ++y) {
      for (int x = 0; x < width(); ++x) {
        int s = 0;
        int l = 0;
        TFormColorSel::FieldValues(QPoint(x, y), s, l);
        picture_.setPixel(x, y, HlsToRgb({hue, l, s}));
      }
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
    const THls hls = owner_.Hls();
    const QPoint at = TFormColorSel::FieldPoint(hls.saturation, hls.lightness);
    // The marker is black on the light upper half and white on the dark lower half, so it stays
    // visible.
    p.setPen(hls.lightness > kHlsMax / 2 ? Qt::black : Qt::white);
    p.drawEllipse(at, 5, 5);
  }
  void mousePressEvent(QMouseEvent* e) override { Pick(e); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if ((e->buttons() & Qt::LeftButton) != 0) Pick(e);
  }
  // Arrow keys step saturation or lightness by one unit within 0..kHlsMax; other keys go to the
  // base handler.
  void keyPressEvent(QKeyEvent* e) override {
    THls hls = owner_.Hls();
    switch (e->key()) {
      case Qt::Key_Left: hls.saturation = std::max(0, hls.saturation - 1); break;
      case Qt::Key_Right: hls.saturation = std::min(kHlsMax, hls.saturation + 1); break;
      case Qt::Key_Up: hls.lightness = std::min(kHlsMax, hls.lightness + 1); break;
      case Qt::Key_Down: hls.lightness = std::max(0, hls.lightness - 1); break;
      default: QWidget::keyPressEvent(e); return;
    }
    owner_.SetHls(hls);
  }

 private:
  void Pick(QMouseEvent* e) {
    THls hls = owner_.Hls();
    // `FieldValues` clamps the point, so dragging outside the field pins the value at the edge
    // while the hue stays.
    TFormColorSel::FieldValues(e->position().toPoint(), hls.saturation, hls.lightness);
    owner_.SetHls(hls);
  }
  TFormColorSel& owner_;
  QImage picture_;
  // -1 matches no hue, so the first `Rebuild` always draws.
  int hue_ = -1;
};

// The hue bar, or in the catalogue view the catalogue's colours top down.
class TColorSelBar : public QWidget {
 public:
  explicit TColorSelBar(TFormColorSel& owner) : QWidget(&owner), owner_(owner) {
    setObjectName(QStringLiteral("imgBar"));
    setFixedSize(20, TFormColorSel::kFieldSize);
    setFocusPolicy(Qt::ClickFocus);
  }

 protected:
  // Catalogue colour i fills rows i*h/n to (i+1)*h/n, with at least one pixel. Example: n = 3 and
  // h = 256 give rows 0–85, 85–170 and 170–256.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int h = height();
    if (owner_.CatalogView()) {
      const qsizetype n = owner_.serie_.size();
      for (qsizetype i = 0; i < n; ++i) {
        const int top = static_cast<int>(i * h / n);
        const int bottom = static_cast<int>((i + 1) * h / n);
        p.fillRect(QRect(0, top, width(), std::max(1, bottom - top)), QColor::fromRgb(owner_.serie_[i].Rgb()));
      }
      return;
    }
    for (int y = 0; y < h; ++y) {
      // The top row is hue kHlsMax and the bottom row hue 0, each drawn at a fixed lightness and
      // saturation; the marker below inverts the same mapping.
      const int hue = kHlsMax - y * kHlsMax / (h - 1);
      p.setPen(QColor::fromRgb(HlsToRgb({hue, 120, 240})));
      p.drawLine(0, y, width() - 1, y);
    }
    const int y = (kHlsMax - owner_.Hls().hue) * (h - 1) / kHlsMax;
    p.setPen(Qt::black);
    p.drawRect(0, y - 1, width() - 1, 2);
  }
  void mousePressEvent(QMouseEvent* e) override { Pick(e->position().toPoint().y()); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if ((e->buttons() & Qt::LeftButton) != 0) Pick(e->position().toPoint().y());
  }
  void keyPressEvent(QKeyEvent* e) override {
    // In the catalogue view, and for keys other than Up and Down, the base handler takes the key;
    // Up raises the hue by one and Down lowers it by one.
    if (owner_.CatalogView() || (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down)) {
      QWidget::keyPressEvent(e);
      return;
    }
    THls hls = owner_.Hls();
    hls.hue = std::clamp(hls.hue + (e->key() == Qt::Key_Up ? 1 : -1), 0, kHlsMax);
    owner_.SetHls(hls);
  }

 private:
  void Pick(int y) {
    y = std::clamp(y, 0, height() - 1);
    if (owner_.CatalogView()) {
      const qsizetype n = owner_.serie_.size();
      // Row y picks colour y*n/height, capped at n-1; an empty catalogue ignores clicks. Example:
      // n = 3, height 256 and y = 200 give index 2.
      if (n > 0) owner_.SelectCatalogColor(static_cast<int>(std::min<qsizetype>(n - 1, y * n / height())));
      return;
    }
    THls hls = owner_.Hls();
    hls.hue = kHlsMax - y * kHlsMax / (height() - 1);
    owner_.SetHls(hls);
  }
  TFormColorSel& owner_;
};

// The starting colour on the left, the current on the right.
class TColorSelSample : public QWidget {
 public:
  explicit TColorSelSample(TFormColorSel& owner) : QWidget(&owner), owner_(owner) { setFixedSize(80, 40); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The left half shows the starting colour and the right half the current one; at width 80 each
    // half is 40 pixels.
    p.fillRect(QRect(0, 0, width() / 2, height()), QColor::fromRgb(owner_.OldColor()));
    p.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), QColor::fromRgb(owner_.Color()));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  TFormColorSel& owner_;
};

namespace {

// Spin box with range 0..max, an object name and a tooltip, owned by `parent`.
QSpinBox* Edit(QWidget* parent, const char* name, int max, const QString& hint) {
  auto* e = new QSpinBox(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setRange(0, max);
  e->setToolTip(hint);
  return e;
}

}  // namespace

// Lightness kHlsMax maps to row 0. The integer division truncates, so `FieldValues`' rounding may
// return a neighbouring value for the same pixel.
QPoint TFormColorSel::FieldPoint(int saturation, int lightness) {
  return {saturation * (kFieldSize - 1) / kHlsMax, (kHlsMax - lightness) * (kFieldSize - 1) / kHlsMax};
}

// Clamps the point into the field and rounds, as the inverse of `FieldPoint`.
void TFormColorSel::FieldValues(QPoint point, int& saturation, int& lightness) {
  const int x = std::clamp(point.x(), 0, kFieldSize - 1);
  const int y = std::clamp(point.y(), 0, kFieldSize - 1);
  saturation = static_cast<int>(std::lround(x * double(kHlsMax) / (kFieldSize - 1)));
  lightness = kHlsMax - static_cast<int>(std::lround(y * double(kHlsMax) / (kFieldSize - 1)));
}

TFormColorSel::TFormColorSel(const QString& colorsFolder, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormColorSel"));
  setWindowTitle(Text::Tr("2495a", "Színbeállítás"));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* systemRow = new QHBoxLayout;
  systemRow->addWidget(new QLabel(Text::Tr("2495b", "Színrendszer:"), this));
  coSystem = new QComboBox(this);
  coSystem->setObjectName(QStringLiteral("coSystem"));
  coSystem->addItems({Text::Tr("2495c", "Egyedi"), Text::Tr("2495d", "Katalógus")});
  systemRow->addWidget(coSystem);
  coSerie = new QComboBox(this);
  coSerie->setObjectName(QStringLiteral("coSerie"));
  systemRow->addWidget(coSerie, 1);
  left->addLayout(systemRow);
  auto* fieldRow = new QHBoxLayout;
  field_ = new TColorSelField(*this);
  lbDefColors = new QListWidget(this);
  lbDefColors->setObjectName(QStringLiteral("lbDefColors"));
  lbDefColors->setFixedSize(kFieldSize, kFieldSize);
  bar_ = new TColorSelBar(*this);
  fieldRow->addWidget(field_);
  fieldRow->addWidget(lbDefColors);
  fieldRow->addWidget(bar_);
  left->addLayout(fieldRow);
  layout->addLayout(left);

  auto* right = new QVBoxLayout;
  auto* edits = new QFormLayout;
  eRed = Edit(this, "eRed", 255, Text::Tr("2495e", "Vörös színösszetevő"));
  eGreen = Edit(this, "eGreen", 255, Text::Tr("2495f", "Zöld színösszetevő"));
  eBlue = Edit(this, "eBlue", 255, Text::Tr("2495g", "Kék színösszetevő"));
  eHue = Edit(this, "eHue", kHlsMax, Text::Tr("2495h", "Színezetség"));
  eLight = Edit(this, "eLight", kHlsMax, Text::Tr("2495i", "Fényesség"));
  eSat = Edit(this, "eSat", kHlsMax, Text::Tr("2495j", "Teltettség"));
  eC = Edit(this, "eC", 100, QStringLiteral("C"));
  eM = Edit(this, "eM", 100, QStringLiteral("M"));
  eY = Edit(this, "eY", 100, QStringLiteral("Y"));
  eK = Edit(this, "eK", 100, QStringLiteral("K"));
  const std::pair<const char*, QSpinBox*> rows[] = {{"R:", eRed}, {"G:", eGreen}, {"B:", eBlue},
                                                    {"H:", eHue}, {"L:", eLight}, {"S:", eSat},
                                                    {"C:", eC},   {"M:", eM},     {"Y:", eY},
                                                    {"K:", eK}};
  for (const auto& [label, edit] : rows) edits->addRow(QString::fromLatin1(label), edit);
  eNUM = new QLineEdit(this);
  eNUM->setObjectName(QStringLiteral("eNUM"));
  eNUM->setReadOnly(true);
  edits->addRow(QStringLiteral("#:"), eNUM);
  right->addLayout(edits);
  btnPicker = new QToolButton(this);
  btnPicker->setObjectName(QStringLiteral("btnPicker"));
  btnPicker->setText(QStringLiteral("⌖"));
  btnPicker->setToolTip(Text::Tr("2495k", "Színmintavevő pipetta"));
  sample_ = new TColorSelSample(*this);
  auto* sampleRow = new QHBoxLayout;
  sampleRow->addWidget(btnPicker);
  sampleRow->addWidget(sample_);
  right->addLayout(sampleRow);
  auto* box = OkCancelButtons(this);
  right->addWidget(box);
  layout->addLayout(right);

  // Each group's handler rebuilds the colour from that group alone.
  for (QSpinBox* e : {eRed, eGreen, eBlue}) connect(e, &QSpinBox::valueChanged, this, [this] { FromRgbEdits(); });
  for (QSpinBox* e : {eHue, eLight, eSat}) connect(e, &QSpinBox::valueChanged, this, [this] { FromHlsEdits(); });
  for (QSpinBox* e : {eC, eM, eY, eK}) connect(e, &QSpinBox::valueChanged, this, [this] { FromCmykEdits(); });
  connect(coSystem, &QComboBox::currentIndexChanged, this, [this] { SystemChanged(); });
  connect(coSerie, &QComboBox::currentIndexChanged, this, [this] { SerieChanged(); });
  connect(lbDefColors, &QListWidget::currentRowChanged, this, [this](int row) {
    // Negative rows, as when the list has no current item, are ignored.
    if (row >= 0) SelectCatalogColor(row);
  });
  // The pipette: while the button is held the colour under the pointer
  // anywhere on the screen is the current colour; Alt at the release brings
  // the one before back.
  pickTimer_.setInterval(50);
  connect(&pickTimer_, &QTimer::timeout, this, [this] { PickTick(); });
  connect(btnPicker, &QToolButton::pressed, this, [this] {
    // The colour is kept at press, so Alt at release can restore it.
    beforePick_ = color_;
    pickTimer_.start();
  });
  connect(btnPicker, &QToolButton::released, this, [this] {
    pickTimer_.stop();
    // `queryKeyboardModifiers` reads the keyboard at release time rather than from the last event.
    if ((QApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0) SetColor(beforePick_);
  });

  catalogs_ = FindCatalogs(colorsFolder);
  // Titles are added in `catalogs_` order, so a `coSerie` index is also a catalogue index for
  // `SerieChanged`.
  for (const TColorCatalog& c : catalogs_) coSerie->addItem(c.Title);
  SystemChanged();
  // Starts at opaque black; since the dialog is not yet visible, this also becomes the starting
  // colour.
  SetColor(0xFF000000u);
}

// True only when Catalogue is chosen and at least one catalogue exists.
bool TFormColorSel::CatalogView() const { return coSystem->currentIndex() == 1 && !catalogs_.isEmpty(); }

void TFormColorSel::SetColor(QRgb color) {
  // Alpha is forced opaque. `oldColor_` follows only while the dialog is hidden, so the colour set
  // before showing becomes the sample's left half.
  color_ = color | 0xFF000000u;
  if (!isVisible()) oldColor_ = color_;
  hls_ = RgbToHls(color_);
  ShowColor(-1);
}

void TFormColorSel::SetHls(const THls& hls) {
  hls_ = hls;
  color_ = HlsToRgb(hls);
  // `ShowColor(1)` leaves the HLS edits alone, so they are written here under `updating_` to show
  // the given values.
  ShowColor(1);
  updating_ = true;
  eHue->setValue(hls.hue);
  eLight->setValue(hls.lightness);
  eSat->setValue(hls.saturation);
  updating_ = false;
}

void TFormColorSel::FromRgbEdits() {
  // `updating_` ignores the signals the edits send while `ShowColor` writes them.
  if (updating_) return;
  color_ = qRgb(eRed->value(), eGreen->value(), eBlue->value());
  hls_ = RgbToHls(color_);
  ShowColor(0);
}

void TFormColorSel::FromHlsEdits() {
  if (updating_) return;
  hls_ = {eHue->value(), eLight->value(), eSat->value()};
  color_ = HlsToRgb(hls_);
  ShowColor(1);
}

void TFormColorSel::FromCmykEdits() {
  if (updating_) return;
  color_ = CmykToRgb(eC->value(), eM->value(), eY->value(), eK->value());
  hls_ = RgbToHls(color_);
  ShowColor(2);
}

// `skip` is 0 for RGB, 1 for HLS and 2 for CMYK; any other value rewrites all three groups. The
// field redraws its image only when the hue changed.
void TFormColorSel::ShowColor(int skip) {
  updating_ = true;
  if (skip != 0) {
    eRed->setValue(qRed(color_));
    eGreen->setValue(qGreen(color_));
    eBlue->setValue(qBlue(color_));
  }
  if (skip != 1) {
    eHue->setValue(hls_.hue);
    eLight->setValue(hls_.lightness);
    eSat->setValue(hls_.saturation);
  }
  if (skip != 2) {
    const TCmyk cmyk = RgbToCmyk(color_);
    eC->setValue(cmyk.c);
    eM->setValue(cmyk.m);
    eY->setValue(cmyk.y);
    eK->setValue(cmyk.k);
  }
  eNUM->setText(HexOfColor(color_));
  updating_ = false;
  field_->Rebuild(hls_.hue);
  field_->update();
  bar_->update();
  sample_->update();
}

void TFormColorSel::SystemChanged() {
  // Without catalogues the selector stays with the custom space.
  if (catalogs_.isEmpty() && coSystem->currentIndex() != 0) coSystem->setCurrentIndex(0);
  const bool catalog = CatalogView();
  coSerie->setVisible(catalog);
  lbDefColors->setVisible(catalog);
  field_->setVisible(!catalog);
  // In the catalogue view the edits are read-only, so the colour comes only from the list or the
  // bar.
  for (QSpinBox* e : {eRed, eGreen, eBlue, eHue, eLight, eSat, eC, eM, eY, eK}) e->setReadOnly(catalog);
  if (catalog) SerieChanged();
  bar_->update();
}

void TFormColorSel::SerieChanged() {
  const int index = coSerie->currentIndex();
  // An out-of-range index, such as -1 with an empty combo, gives an empty series.
  serie_ = index >= 0 && index < catalogs_.size() ? catalogs_[index].Colors : QList<TCatalogColor>{};
  // Signals are blocked so that clearing and refilling the list never calls `SelectCatalogColor`.
  lbDefColors->blockSignals(true);
  lbDefColors->clear();
  for (const TCatalogColor& c : serie_) {
    QPixmap swatch(16, 16);
    swatch.fill(QColor::fromRgb(c.Rgb()));
    lbDefColors->addItem(new QListWidgetItem(QIcon(swatch), c.Name));
  }
  lbDefColors->blockSignals(false);
  bar_->update();
}

void TFormColorSel::SelectCatalogColor(int index) {
  if (index < 0 || index >= serie_.size()) return;
  const TCatalogColor& c = serie_[index];
  // The edits take the values in hundredths; the colour follows from them.
  updating_ = true;
  // Example: a cyan of 0.456 becomes 46.
  eC->setValue(static_cast<int>(std::lround(c.Cyan * 100)));
  eM->setValue(static_cast<int>(std::lround(c.Magenta * 100)));
  eY->setValue(static_cast<int>(std::lround(c.Yellow * 100)));
  eK->setValue(static_cast<int>(std::lround(c.Black * 100)));
  // `updating_` must be cleared before `FromCmykEdits`, which would otherwise return without
  // deriving the colour.
  updating_ = false;
  if (lbDefColors->currentRow() != index) {
    // The row is set with signals blocked, so `currentRowChanged` does not call this method again.
    lbDefColors->blockSignals(true);
    lbDefColors->setCurrentRow(index);
    lbDefColors->blockSignals(false);
  }
  FromCmykEdits();
}

// Converts the global pointer position to the screen's own coordinates and grabs that one pixel; a
// position on no screen skips the tick. Since the dialog is visible, `SetColor` leaves the
// starting colour alone.
void TFormColorSel::PickTick() {
  const QPoint at = QCursor::pos();
  QScreen* screen = QGuiApplication::screenAt(at);
  if (screen == nullptr) return;
  const QPoint local = at - screen->geometry().topLeft();
  const QImage grab = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
  if (!grab.isNull()) SetColor(grab.pixel(0, 0));
}

}  // namespace vidoka::animator::ui
