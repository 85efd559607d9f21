/*
 * Implements the push-button property dialog and its picture preview. The constructor lays out
 * fixed-geometry controls and installs the real open-file and message dialogs as replaceable
 * hooks. The caller runs Fill, then Edit (Prepare and exec), and on acceptance ReadBack. The
 * picture is kept as a private deep copy in picture_: a loaded file becomes an opaque glyph
 * through GlyphOf, the preview redraws from picture_, and ReadBack copies it into the item.
 */
#include "world/ui/frmButton.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

#include "appkit/Config.h"
#include "appkit/Language.h"
#include "controls/frmMsgBox.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Costume.h"
#include "world/LogoItem.h"
#include "world/Turtle.h"

namespace vidoka::world::ui {

using appkit::DisplayText;
using appkit::LangText;

namespace {

// Looks the text up in the language table by id, falling back to the default, and passes it
// through DisplayText.
QString Text(const char* id, const char* defaultText) { return DisplayText(LangText(id, defaultText)); }

// The button face behind the transparent parts of a picture.
constexpr QRgb kButtonFace = 0xFFC0C0C0u;

// A decoded picture as the glyph a button keeps: opaque 24-bit colour,
// transparent parts on the button face, never larger than an object may be.
QImage GlyphOf(const QImage& decoded) {
  // A picture over kMaxItemSide on either side is shrunk to fit a kMaxItemSide square with its
  // proportions kept. For example, one twice as wide as tall ends kMaxItemSide wide and half that
  // high; smaller pictures keep their size.
  QImage picture = decoded;
  if (picture.width() > kMaxItemSide || picture.height() > kMaxItemSide) {
    picture = picture.scaled(kMaxItemSide, kMaxItemSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  // Format_RGB32 has no alpha. Filling with the button face first and drawing the picture over it
  // blends transparent and half-transparent pixels onto that colour.
  QImage glyph(picture.size(), QImage::Format_RGB32);
  glyph.fill(kButtonFace);
  QPainter p(&glyph);
  p.drawImage(0, 0, picture);
  p.end();
  return glyph;
}

}  // namespace

// ---- The preview ----------------------------------------------------------------------------

TButtonPreview::TButtonPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Img"));
  setFixedSize(kWidth, kHeight);
  SetPicture({});
}

void TButtonPreview::SetPicture(const QImage& picture) {
  // A fresh 81 x 73 image is made on each call; a picture is stretched over all of it without
  // keeping its proportions.
  shown_ = QImage(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&shown_);
  if (!picture.isNull()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(shown_.rect(), picture);
  } else {
    p.fillRect(shown_.rect(), palette().color(QPalette::Window));
    p.setPen(Qt::black);
    // The rectangle is shrunk by one pixel so that its right and bottom edges fall inside the
    // image.
    p.drawRect(shown_.rect().adjusted(0, 0, -1, -1));
  }
  p.end();
  update();
}

void TButtonPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, shown_);
}

// ---- The dialog ---------------------------------------------------------------------------------

TFormButton::TFormButton(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      openFile_(&RealOpenFileDialog),
      message_(&controls::ShowMsgDialog) {
  setObjectName(QStringLiteral("FormButton"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(kClientWidth, kClientHeight);

  // Each label sits two pixels below its 24-pixel-high edit so the texts line up; setBuddy lets
  // the label's mnemonic move focus to the edit.
  auto line = [this](QLabel*& label, QLineEdit*& edit, const char* name, int top) {
    label = new QLabel(this);
    label->setGeometry(8, top + 2, 74, 20);
    edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(84, top, 198, 24);
    label->setBuddy(edit);
  };
  line(lblName, eName, "eName", 8);
  line(lblCaption, eCaption, "eCaption", 38);
  line(lblPrg, ePrg, "ePrg", 68);
  eName->setMaxLength(255);

  gbSize = new QGroupBox(this);
  gbSize->setObjectName(QStringLiteral("gbSize"));
  gbSize->setGeometry(8, 100, 140, 86);
  auto spin = [this](QLabel*& label, QSpinBox*& box, const char* name, int top) {
    label = new QLabel(gbSize);
    label->setGeometry(8, top + 2, 66, 20);
    box = new QSpinBox(gbSize);
    box->setObjectName(QLatin1String(name));
    // Range 1 to kMaxItemSide: a larger item size shows clamped in the box, which ReadBack allows
    // for.
    box->setRange(1, kMaxItemSide);
    box->setGeometry(76, top, 56, 24);
    label->setBuddy(box);
  };
  spin(lblWidth, seWidth, "seWidth", 22);
  spin(lblHeight, seHeight, "seHeight", 52);
  seWidth->setValue(60);
  seHeight->setValue(30);

  cbVisible = new QCheckBox(this);
  cbVisible->setObjectName(QStringLiteral("cbVisible"));
  cbVisible->setGeometry(156, 112, 126, 22);
  cbVisible->setChecked(true);
  cbLocked = new QCheckBox(this);
  cbLocked->setObjectName(QStringLiteral("cbLocked"));
  cbLocked->setGeometry(156, 140, 126, 22);

  gbPicture = new QGroupBox(this);
  gbPicture->setObjectName(QStringLiteral("gbPicture"));
  gbPicture->setGeometry(8, 194, 274, 122);
  Img = new TButtonPreview(gbPicture);
  Img->move(12, 28);
  btnLoad = new QPushButton(gbPicture);
  btnLoad->setObjectName(QStringLiteral("btnLoad"));
  btnLoad->setGeometry(110, 30, 110, 28);
  btnClear = new QPushButton(gbPicture);
  btnClear->setObjectName(QStringLiteral("btnClear"));
  btnClear->setGeometry(110, 68, 110, 28);

  btnOK = new QPushButton(this);
  btnOK->setGeometry(114, 337, 82, 30);
  btnCancel = new QPushButton(this);
  btnCancel->setGeometry(200, 337, 82, 30);
  SetUpOkCancel(this, btnOK, btnCancel, "&OK");

  connect(btnLoad, &QPushButton::clicked, this, &TFormButton::btnLoadClick);
  connect(btnClear, &QPushButton::clicked, this, &TFormButton::btnClearClick);
  ApplyTexts();
}

void TFormButton::ApplyTexts() {
  setWindowTitle(Text("500", "Nyomógomb"));
  lblName->setText(Text("501", "Név:"));
  lblCaption->setText(Text("502", "Felirat:"));
  lblPrg->setText(Text("503", "Eljárás:"));
  gbSize->setTitle(GroupCaption(Text("504", "Méret")));
  lblWidth->setText(Text("505", "Szélesség:"));
  lblHeight->setText(Text("506", "Magasság:"));
  cbVisible->setText(Text("507", "Látható"));
  cbLocked->setText(Text("508", "Rögzített"));
  gbPicture->setTitle(GroupCaption(Text("509", "Rajzolat")));
  btnLoad->setText(Text("510", "Betöltés"));
  btnClear->setText(Text("511", "Törlés"));
  btnOK->setText(Text("11", "&OK"));
  btnCancel->setText(Text("12", "Mégsem"));
}

void TFormButton::Fill(const TButtonItem& item) {
  eName->setText(platform::FromCp1250(item.Name));
  eCaption->setText(platform::FromCp1250(item.Caption));
  ePrg->setText(platform::FromCp1250(item.Procedure));
  seWidth->setValue(item.Width);
  seHeight->setValue(item.Height);
  cbVisible->setChecked(item.Visible);
  cbLocked->setChecked(item.Locked);
  // copy() detaches the dialog's picture from the item's glyph until ReadBack. Fill leaves the
  // preview alone; Prepare redraws it.
  picture_ = item.Glyph.isNull() ? QImage() : item.Glyph.copy();
}

void TFormButton::Prepare(int mode) {
  // Any other mode keeps what Fill put in. The name box is not cleared in either mode.
  if (mode == 0) {
    eCaption->clear();
    ePrg->clear();
    cbVisible->setChecked(true);
    cbLocked->setChecked(false);
    seWidth->setValue(60);
    seHeight->setValue(30);
    picture_ = QImage();
  }
  // Runs in every mode, so this is where a picture set by Fill first becomes visible.
  Img->SetPicture(picture_);
}

int TFormButton::Edit(int mode) {
  Prepare(mode);
  return exec();
}

void TFormButton::ReadBack(TButtonItem& item) const {
  // The trimmed name is compared in the item's 8-bit encoding, so only a real change leads to
  // renaming.
  const std::string name = platform::ToCp1250(eName->text().trimmed());
  auto* turtles = dynamic_cast<TTurtles*>(item.Owner);
  if (name != item.Name) {
    // A button held in its owner's turtle list is renamed through that list. Otherwise a non-empty
    // new name is stored directly and an empty one is ignored. An owner that is not a TTurtles
    // makes the cast null and takes the second path.
    if (turtles != nullptr && turtles->ItemIndex(&item) >= 0) {
      turtles->RenameItem(item, name);
    } else if (!name.empty()) {
      item.Name = name;
    }
  }
  item.Caption = platform::ToCp1250(eCaption->text());
  item.Procedure = platform::ToCp1250(ePrg->text());
  // A size from a project beyond what the boxes take stays unless changed.
  if (seWidth->value() != std::clamp(item.Width, seWidth->minimum(), seWidth->maximum())) {
    item.Width = seWidth->value();
  }
  if (seHeight->value() != std::clamp(item.Height, seHeight->minimum(), seHeight->maximum())) {
    item.Height = seHeight->value();
  }
  item.Visible = cbVisible->isChecked();
  item.Locked = cbLocked->isChecked();
  item.Glyph = picture_.isNull() ? QImage() : picture_.copy();
}

bool TFormButton::LoadPictureFile(const QString& file) {
  // suffix() is the text after the last dot, upper-cased so "x.Png" matches. An unknown suffix
  // returns false without any message.
  const QString suffix = QFileInfo(file).suffix().toUpper();
  static const QStringList kKnown = {QStringLiteral("BMP"), QStringLiteral("JPG"), QStringLiteral("JPEG"),
                                     QStringLiteral("PNG")};
  if (!kKnown.contains(suffix)) return false;
  QString error;
  const QImage decoded = LoadPicture(file, &error);
  // A failure is reported through the message hook, when one is set, with the file name on its own
  // line. picture_ and the preview stay as they were.
  if (decoded.isNull() || decoded.width() < 1 || decoded.height() < 1) {
    if (message_) {
      message_(this, LangText(kMsgBadPicture, kTextBadPicture) + QStringLiteral("\r\n") + file,
               LangText("103", "Hiba!"), controls::kMbOk | controls::kMbIconError, 0, appkit::InterfaceCharSet(),
               LangText("MB_OK", "&OK"));
    }
    return false;
  }
  picture_ = GlyphOf(decoded);
  Img->SetPicture(picture_);
  return true;
}

void TFormButton::btnLoadClick() {
  // The configured folder is read only while folder_ is still empty.
  if (folder_.isEmpty()) folder_ = appkit::AppConfig().ButtonFolder;
  if (!openFile_) return;
  const QString file = openFile_(this, folder_, LangText(kMsgPictureFilter, kTextPictureFilter));
  if (file.isEmpty()) return;
  // The folder moves to the chosen file's directory before loading, so it is kept even when the
  // file then fails to load.
  folder_ = QFileInfo(file).absolutePath();
  LoadPictureFile(file);
}

void TFormButton::btnClearClick() {
  // A null picture_ means no picture; the preview then shows the plain outlined face.
  picture_ = QImage();
  Img->SetPicture(picture_);
}

void TFormButton::SetButtonPictures(const QIcon& ok, const QIcon& cancel) {
  btnOK->setIcon(ok);
  btnCancel->setIcon(cancel);
}

}  // namespace vidoka::world::ui
