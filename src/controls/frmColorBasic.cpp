/*
 * Implements a modal colour chooser made of a field picture that Rebuild builds for the mode, a
 * comparison box, three fixed swatches, and OK and Cancel. The private field, sample and swatch
 * widgets hold no colour of their own; they read from or call back into the dialog. Every pick
 * therefore goes through PickAt or SetColor, which stores an opaque colour, repaints the sample
 * and emits ColorChanged. showEvent records the current colour as the old one, so a caller sets
 * the colour before Edit and reads Color afterwards.
 */
#include "controls/frmColorBasic.h"

#include <QColor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <functional>

#include "appkit/Language.h"

namespace vidoka::controls {

namespace {

constexpr int kClientWidth = 360;
constexpr int kClientHeight = 195;

// Built once on first use and laid out row by row in the 4 x 4 grid, so index 9 (pure red) sits in
// row 2, column 1.
const QList<QRgb>& SixteenColors() {
  static const QList<QRgb> colors = {
      qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
      qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
      qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  return colors;
}

// The usual 8-bit palette: the sixteen, a 6 x 6 x 6 cube, 24 greys.
const QList<QRgb>& TwoFiftySixColors() {
  static const QList<QRgb> colors = [] {
    QList<QRgb> c = SixteenColors();
    for (int r = 0; r < 6; ++r) {
      for (int g = 0; g < 6; ++g) {
        // Cube levels step by 51, so each channel takes 0, 51, 102, 153, 204 or 255; the 216
        // entries follow the sixteen.
        for (int b = 0; b < 6; ++b) c.push_back(qRgb(r * 51, g * 51, b * 51));
      }
    }
    for (int i = 1; i <= 24; ++i) {
      // For i = 1 to 23 the greys run 18, 28, up to 238, and the 24th is pure white, which brings
      // the total to 256.
      const int v = i == 24 ? 255 : i * 10 + 8;
      c.push_back(qRgb(v, v, v));
    }
    return c;
  }();
  return colors;
}

QImage GridPicture(const QList<QRgb>& colors, int columns, int rows) {
  QImage image(TFormColorBasic::kFieldWidth, TFormColorBasic::kFieldHeight, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Each pixel maps proportionally to a grid cell: with 256 pixels and 4 columns, x = 64 falls
      // in column 1. colors must hold at least columns * rows entries, which Rebuild ensures by
      // falling back to the standard lists.
      const int c = x * columns / image.width();
      const int r = y * rows / image.height();
      image.setPixel(x, y, colors[r * columns + c] | 0xFF000000u);
    }
  }
  return image;
}

}  // namespace

// The colour field: shows the picture, picks with the left button.
class TColorField : public QWidget {
 public:
  explicit TColorField(TFormColorBasic* owner) : QWidget(owner), owner_(owner) {
    setObjectName(QStringLiteral("ImageColor"));
    setFixedSize(TFormColorBasic::kFieldWidth, TFormColorBasic::kFieldHeight);
    setCursor(Qt::CrossCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, owner_->FieldPicture());
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) owner_->PickAt(event->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // Moves pick only while the left button is held; PickAt ignores points dragged past the
    // field's edge.
    if (event->buttons() & Qt::LeftButton) owner_->PickAt(event->position().toPoint());
  }

 private:
  TFormColorBasic* owner_;
};

// The comparison box: black outline, old colour above, current below.
class TColorSample : public QWidget {
 public:
  explicit TColorSample(TFormColorBasic* owner) : QWidget(owner), owner_(owner) {
    setObjectName(QStringLiteral("PBColor"));
    setFixedSize(40, TFormColorBasic::kFieldHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // With the 128-pixel height, the old colour fills rows 0 to 63 and the current colour rows 64
    // to 127.
    const int half = height() / 2;
    p.fillRect(0, 0, width(), half, QColor::fromRgb(owner_->OldColor()));
    p.fillRect(0, half, width(), height() - half, QColor::fromRgb(owner_->Color()));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  TFormColorBasic* owner_;
};

namespace {

// A swatch: its colour in a black frame; a click makes it current.
class TSwatch : public QWidget {
 public:
  TSwatch(QWidget* parent, QRgb color, std::function<void(QRgb)> picked)
      : QWidget(parent), color_(color), picked_(std::move(picked)) {
    setFixedSize(24, 24);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(color_));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) picked_(color_);
  }

 private:
  QRgb color_;
  std::function<void(QRgb)> picked_;
};

}  // namespace

TFormColorBasic::TFormColorBasic(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("FormColorBasic"));
  setFixedSize(kClientWidth, kClientHeight);
  imageColor_ = new TColorField(this);
  imageColor_->move(8, 8);
  pbColor_ = new TColorSample(this);
  pbColor_->move(272, 8);
  const QRgb swatches[3] = {qRgb(0, 0, 0), qRgb(192, 192, 192), qRgb(255, 255, 255)};
  for (int i = 0; i < 3; ++i) {
    // Each swatch calls back into SetColor, so a click on a swatch acts like a pick on the field.
    shapes_[i] = new TSwatch(this, swatches[i], [this](QRgb c) { SetColor(c); });
    shapes_[i]->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
    shapes_[i]->move(322, 8 + i * 34);
  }
  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(188, 156, 80, 28);
  // OK is the default button, so Enter accepts.
  btnOK->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(272, 156, 80, 28);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  SetTexts(appkit::LangText("520", "Szín megadása"), appkit::LangText("11", "OK"), appkit::LangText("12", "Mégsem"));
  // Building the spectrum here means FieldPicture is never a null image, even if the caller never
  // calls SetMode.
  SetMode(Spectrum);
}

void TFormColorBasic::SetTexts(const QString& caption, const QString& ok, const QString& cancel) {
  setWindowTitle(caption);
  btnOK->setText(ok);
  btnCancel->setText(cancel);
}

void TFormColorBasic::SetColor(QRgb color) {
  // Alpha is forced to 255, and ColorChanged is emitted on every call, even when the colour does
  // not change.
  color_ = color | 0xFF000000u;
  pbColor_->update();
  emit ColorChanged(color_);
}

void TFormColorBasic::SetMode(int mode, const QList<QRgb>& palette) {
  mode_ = mode;
  // The palette is read only while rebuilding. Modes 0 and 3 ignore it, and a later SetMode
  // without one returns to the standard lists.
  Rebuild(palette);
  imageColor_->update();
}

void TFormColorBasic::Rebuild(const QList<QRgb>& palette) {
  switch (mode_) {
    case BlackWhite:
      field_ = GridPicture({qRgb(0, 0, 0), qRgb(255, 255, 255)}, 2, 1);
      break;
    case Sixteen:
      field_ = GridPicture(palette.size() >= 16 ? palette : SixteenColors(), 4, 4);
      break;
    case TwoFiftySix:
      field_ = GridPicture(palette.size() >= 256 ? palette : TwoFiftySixColors(), 16, 16);
      break;
    // Any mode number outside 0 to 2 ends up here, so the spectrum is also the fallback.
    default:
      field_ = SpectrumPicture();
      break;
  }
}

QImage TFormColorBasic::SpectrumPicture() {
  QImage image(kFieldWidth, kFieldHeight, QImage::Format_RGB32);
  for (int y = 0; y < kFieldHeight; ++y) {
    // Lightness from nearly white (0.95) at the top through the full hue
    // (0.5) in the middle row to nearly black (0.05) at the bottom.
    const double lightness = 0.95 - 0.9 * y / (kFieldHeight - 1);
    for (int x = 0; x < kFieldWidth; ++x) {
      // Hue x / 256 never reaches 1, so the rightmost column stops just short of red instead of
      // wrapping to it.
      const double hue = static_cast<double>(x) / kFieldWidth;
      image.setPixel(x, y, QColor::fromHslF(static_cast<float>(hue), 1.0f, static_cast<float>(lightness)).rgb());
    }
  }
  return image;
}

int TFormColorBasic::Edit() { return exec(); }

QWidget* TFormColorBasic::ImageColor() const { return imageColor_; }
QWidget* TFormColorBasic::PBColor() const { return pbColor_; }
QWidget* TFormColorBasic::Shape(int index) const {
  // Swatch numbers are 1-based to match the names Shape1 to Shape3; any other number gives
  // nullptr.
  return index >= 1 && index <= 3 ? shapes_[index - 1] : nullptr;
}

void TFormColorBasic::PickAt(QPoint fieldPoint) {
  // Drags can leave the 256 x 128 field, because the field widget keeps receiving moves while the
  // button is held.
  if (!field_.rect().contains(fieldPoint)) return;
  SetColor(field_.pixel(fieldPoint));
}

void TFormColorBasic::showEvent(QShowEvent* event) {
  // Taken at every show, so the upper half of the comparison box shows the colour in effect when
  // the dialog opened, not the one at construction.
  oldColor_ = color_;
  pbColor_->update();
  QDialog::showEvent(event);
}

}  // namespace vidoka::controls
