/*
 * Builds the turtle properties dialog with fixed pixel positions and moves one turtle's values
 * between its controls and the turtle. Fill copies the values in and remembers the turtle and its
 * set in turtle_ and owner_. accept runs the name check before closing, and ReadBack writes the
 * controls back. EditProperties chains Fill, the modal run and ReadBack, then clears both
 * pointers. The pen colour lives in penColor_ rather than in a control, so only Fill and the
 * colour chooser change it.
 */
#include "world/ui/frmTurtle.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <limits>

#include "appkit/Language.h"
#include "controls/ColorControls.h"
#include "controls/frmMsgBox.h"
#include "platform/core/WinColor.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/Costume.h"
#include "world/Turtle.h"
#include "world/ui/DirectionDial.h"

namespace vidoka::world::ui {

using appkit::DisplayText;
using appkit::LangText;

namespace {

// Bound for both home spin boxes and for RoundedHome's clamp, so a home of 2.5e6 shows as 1000000.
constexpr int kHomeLimit = 1000000;

// Looks the text up in the language table by id, with defaultText when the table has none.
QString Text(const char* id, const char* defaultText) { return DisplayText(LangText(id, defaultText)); }

// Non-finite homes give 0. Others round half away from zero (12.5 gives 13, -3.5 gives -4) and are
// clamped while still double, so the cast to int cannot overflow.
int RoundedHome(double value) {
  if (!std::isfinite(value)) return 0;
  const double r = std::round(value);
  return static_cast<int>(std::clamp(r, double(-kHomeLimit), double(kHomeLimit)));
}

QSpinBox* SpinBox(QWidget* parent, const char* name, int low, int high) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setRange(low, high);
  return box;
}

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace

// The preview is a kPreviewSide square ARGB32 image reused for every turtle. message_ starts as
// the standard message box, and SetMessageHook can replace it.
TFormTurtleProp::TFormTurtleProp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      preview_(kPreviewSide, kPreviewSide, QImage::Format_ARGB32),
      message_(&controls::ShowMsgDialog) {
  setObjectName(QStringLiteral("FormTurtleProp"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(kClientWidth, kClientHeight);

  // Left column: name, home, costume, speed.
  gbName = Named(new QGroupBox(this), "gbName");
  gbName->setGeometry(8, 8, 150, 50);
  eName = Named(new QLineEdit(gbName), "eName");
  eName->setGeometry(10, 20, 130, 22);
  eName->setMaxLength(255);

  gbHome = Named(new QGroupBox(this), "gbHome");
  gbHome->setGeometry(8, 64, 150, 56);
  seHomeX = SpinBox(gbHome, "seHomeX", -kHomeLimit, kHomeLimit);
  seHomeX->setGeometry(10, 22, 62, 24);
  seHomeY = SpinBox(gbHome, "seHomeY", -kHomeLimit, kHomeLimit);
  seHomeY->setGeometry(78, 22, 62, 24);

  gbCostume = Named(new QGroupBox(this), "gbCostume");
  gbCostume->setGeometry(8, 126, 150, 122);
  imgPhase = Named(new QLabel(gbCostume), "imgPhase");
  imgPhase->setGeometry(10, 20, kPreviewSide, kPreviewSide);
  imgPhase->setFrameShape(QFrame::StyledPanel);
  lblPhase = Named(new QLabel(gbCostume), "lblPhase");
  lblPhase->setGeometry(82, 20, 60, 18);
  // With range 0 to 0 and disabled, this box holds 0 and cannot be changed by the user.
  sePhase = SpinBox(gbCostume, "sePhase", 0, 0);
  sePhase->setGeometry(82, 40, 58, 24);
  sePhase->setEnabled(false);
  cbRotate = Named(new QCheckBox(gbCostume), "cbRotate");
  cbRotate->setGeometry(10, 92, 134, 22);

  lblSpeed = Named(new QLabel(this), "lblSpeed");
  lblSpeed->setGeometry(8, 256, 150, 18);
  sbSpeed = Named(new QScrollBar(Qt::Horizontal, this), "sbSpeed");
  sbSpeed->setGeometry(8, 276, 150, 18);
  // Speed 0 to 100; larger speeds a turtle already has are handled in ReadBack.
  sbSpeed->setRange(0, 100);
  sbSpeed->setPageStep(10);

  // Right column: switches, heading, pen.
  cbVisible = Named(new QCheckBox(this), "cbVisible");
  cbVisible->setGeometry(170, 14, 147, 20);
  cbActive = Named(new QCheckBox(this), "cbActive");
  cbActive->setGeometry(170, 36, 147, 20);

  gbDir = Named(new QGroupBox(this), "gbDir");
  gbDir->setGeometry(166, 64, 151, 82);
  // Headings from -360 to 360; Fill passes the turtle's heading through NormalHeading before
  // setting it.
  seDir = SpinBox(gbDir, "seDir", -360, 360);
  seDir->setGeometry(10, 36, 66, 24);
  pbTeki = new TDirectionDial(gbDir);
  pbTeki->move(90, 22);

  gbPen = Named(new QGroupBox(this), "gbPen");
  gbPen->setGeometry(166, 152, 151, 176);
  cbDown = Named(new QCheckBox(gbPen), "cbDown");
  cbDown->setGeometry(10, 20, 134, 20);
  lblColor = Named(new QLabel(gbPen), "lblColor");
  lblColor->setGeometry(10, 46, 60, 18);
  ShapeColor = Named(new controls::TColorShape(gbPen), "ShapeColor");
  ShapeColor->setGeometry(76, 42, 26, 26);
  lblMode = Named(new QLabel(gbPen), "lblMode");
  lblMode->setGeometry(10, 72, 134, 18);
  rbNormal = Named(new QRadioButton(gbPen), "rbNormal");
  rbNormal->setGeometry(16, 90, 128, 18);
  rbXor = Named(new QRadioButton(gbPen), "rbXor");
  rbXor->setGeometry(16, 108, 128, 18);
  rbClear = Named(new QRadioButton(gbPen), "rbClear");
  rbClear->setGeometry(16, 126, 128, 18);
  // One mode is checked from the start, so ReadBack always finds a choice even before the first
  // Fill.
  rbNormal->setChecked(true);
  lblWidth = Named(new QLabel(gbPen), "lblWidth");
  lblWidth->setGeometry(10, 148, 70, 20);
  // Widths above 10 cannot be shown here; ReadBack keeps them unless this box is moved.
  seWidth = SpinBox(gbPen, "seWidth", 0, 10);
  seWidth->setGeometry(84, 146, 56, 24);

  // The own command.
  gbCommand = Named(new QGroupBox(this), "gbCommand");
  gbCommand->setGeometry(8, 336, 309, 62);
  eProcedure = Named(new QLineEdit(gbCommand), "eProcedure");
  eProcedure->setGeometry(10, 24, 200, 24);
  cbRepeat = Named(new QCheckBox(gbCommand), "cbRepeat");
  cbRepeat->setGeometry(218, 26, 86, 20);

  btnOK = new QPushButton(this);
  btnOK->setGeometry(149, 412, 82, 30);
  btnCancel = new QPushButton(this);
  btnCancel->setGeometry(235, 412, 82, 30);
  SetUpOkCancel(this, btnOK, btnCancel, "&OK");

  // These two connections keep the box and the dial in step whichever of them the user moves.
  connect(seDir, &QSpinBox::valueChanged, pbTeki, &TDirectionDial::SetDirection);
  connect(pbTeki, &TDirectionDial::DirectionChosen, seDir, &QSpinBox::setValue);
  connect(ShapeColor, &controls::TColorShape::Clicked, this, &TFormTurtleProp::ShapeColorClick);

  seDir->setValue(0);
  pbTeki->SetDirection(0);
  // Zero alpha in ARGB32, so the preview starts fully transparent.
  preview_.fill(0x00FFFFFFu);
  ApplyTexts();
}

void TFormTurtleProp::ApplyTexts() {
  setWindowTitle(Text("600", "Teknős tulajdonságok"));
  gbName->setTitle(GroupCaption(Text("601", "Név")));
  cbVisible->setText(Text("602", "Látható"));
  cbActive->setText(Text("603", "Aktív"));
  lblSpeed->setText(Text("604", "Sebesség:"));
  gbHome->setTitle(GroupCaption(Text("605", "Otthon")));
  gbDir->setTitle(GroupCaption(Text("606", "Irány")));
  gbCostume->setTitle(GroupCaption(Text("607", "Álruha")));
  lblPhase->setText(Text("608", "Fázis:"));
  cbRotate->setText(Text("609", "Elforduló"));
  gbPen->setTitle(GroupCaption(Text("610", "Toll")));
  cbDown->setText(Text("611", "Toll lent"));
  lblColor->setText(Text("612", "Szín:"));
  lblMode->setText(Text("613", "Rajzolási mód:"));
  rbNormal->setText(Text("614a", "Normál"));
  rbXor->setText(Text("614b", "Fordít"));
  rbClear->setText(Text("614c", "Töröl"));
  lblWidth->setText(Text("615", "Vastagság:"));
  gbCommand->setTitle(GroupCaption(Text("616", "Parancs")));
  cbRepeat->setText(Text("617", "Ismétlés"));
  btnOK->setText(Text("11", "&OK"));
  btnCancel->setText(Text("12", "Mégsem"));
}

// Unknown pen modes give nullptr, which Fill treats as normal mode.
QRadioButton* TFormTurtleProp::ModeButton(int penMode) const {
  switch (penMode) {
    case pmPaint: return rbNormal;
    case pmErase: return rbClear;
    case pmReverse: return rbXor;
    default: return nullptr;
  }
}

// Looks the group up by object name; a name with no such group gives nullptr.
QGroupBox* TFormTurtleProp::Group(const char* name) const { return findChild<QGroupBox*>(QLatin1String(name)); }

// Compares by pointer against every turtle its set holds now. It is false when nothing was filled
// or the turtle has no set.
bool TFormTurtleProp::TurtleStillThere() const {
  if (turtle_ == nullptr || owner_ == nullptr) return false;
  for (const auto& t : owner_->List) {
    if (t.get() == turtle_) return true;
  }
  return false;
}

void TFormTurtleProp::Fill(const TTurtle& turtle) {
  turtle_ = &turtle;
  owner_ = turtle.Owner;
  eName->setText(platform::FromCp1250(turtle.Name));
  cbVisible->setChecked(turtle.Visible);
  cbActive->setChecked(turtle.Active);
  sbSpeed->setValue(turtle.Speed);
  seHomeX->setValue(RoundedHome(turtle.HomeX));
  seHomeY->setValue(RoundedHome(turtle.HomeY));
  // The dial is set from the box's value rather than from the heading, so both show the same
  // number after the spin box's range is applied.
  seDir->setValue(NormalHeading(turtle.Heading));
  pbTeki->SetDirection(seDir->value());
  cbRotate->setChecked(turtle.Rotating);
  cbDown->setChecked(turtle.PenDown);
  seWidth->setValue(turtle.PenWidth);
  // Only the low 24 bits are kept; ReadBack writes penColor_ back, so the top byte of the turtle's
  // colour is dropped on OK.
  penColor_ = turtle.PenColor & 0x00FFFFFFu;
  ShapeColor->SetColor(QColor::fromRgb(platform::WinColorToPixel(penColor_)));
  if (QRadioButton* mode = ModeButton(turtle.PenMode)) {
    mode->setChecked(true);
  } else {
    rbNormal->setChecked(true);
  }
  eProcedure->setText(platform::FromCp1250(turtle.GetCommand()));
  cbRepeat->setChecked(turtle.Repeat);
  // The costume's picture, fitted into the preview; a turtle without a
  // costume shows an empty preview.
  preview_.fill(0x00FFFFFFu);
  // The preview is cleared first so that the previous turtle's costume does not stay when this one
  // has none or has an empty picture.
  if (turtle.Costume && !turtle.Costume->Picture.isNull()) FitThumbnail(turtle.Costume->Picture, preview_, 1);
  imgPhase->setPixmap(QPixmap::fromImage(preview_));
}

int TFormTurtleProp::Edit() { return exec(); }

// Converts the trimmed name to the code page; NameAcceptable has already checked that it fits.
std::string TFormTurtleProp::TrimmedName() const { return platform::ToCp1250(eName->text().trimmed()); }

// Refuses an empty name, one the code page cannot hold and one with any whitespace inside. A name
// that passes is then checked against the set, if there is one.
bool TFormTurtleProp::NameAcceptable() const {
  const QString name = eName->text().trimmed();
  if (name.isEmpty() || !platform::FitsCp1250(name)) return false;
  for (QChar c : name) {
    if (c.isSpace()) return false;
  }
  // A turtle that left the page while the dialog was open clashes with
  // nobody; the names of the others still count.
  if (owner_ != nullptr) {
    return !owner_->NameTaken(platform::ToCp1250(name), TurtleStillThere() ? turtle_ : nullptr, nullptr);
  }
  return true;
}

// On a bad name the dialog stays open: the message, if a hook is set, then focus and selection go
// to the name field. Without a hook only the focus moves.
void TFormTurtleProp::accept() {
  if (!NameAcceptable()) {
    if (message_) {
      message_(this, LangText(kMsgNameTaken, kTextNameTaken), LangText("103", "Hiba"),
               controls::kMbOk | controls::kMbIconWarning, 0, appkit::InterfaceCharSet(), LangText("MB_OK", "&OK"));
    }
    eName->setFocus();
    eName->selectAll();
    return;
  }
  QDialog::accept();
}

void TFormTurtleProp::ReadBack(TTurtle& turtle) const {
  const std::string name = TrimmedName();
  // The layer is looked up under the old name before turtle.Name changes, since it is found by
  // that name.
  if (name != turtle.Name) {
    if (turtle.Owner != nullptr) {
      if (TLayer* layer = turtle.Owner->FindLayer(turtle.Name)) turtle.Owner->View.RenameLayer(*layer, name);
    }
    turtle.Name = name;
  }
  turtle.Visible = cbVisible->isChecked();
  turtle.Active = cbActive->isChecked();
  // Logo may set a speed or pen width beyond what the controls show; such a
  // value stays unless the pupil moved the control.
  if (sbSpeed->value() != std::clamp(turtle.Speed, sbSpeed->minimum(), sbSpeed->maximum())) {
    turtle.Speed = sbSpeed->value();
  }
  turtle.HomeX = seHomeX->value();
  turtle.HomeY = seHomeY->value();
  // The box may hold -360 to 360, so the value is normalised before it becomes the heading.
  turtle.SetHeading(NormalHeading(seDir->value()));
  turtle.SetRotating(cbRotate->isChecked());
  turtle.PenDown = cbDown->isChecked();
  if (seWidth->value() != std::clamp(turtle.PenWidth, seWidth->minimum(), seWidth->maximum())) {
    turtle.PenWidth = seWidth->value();
  }
  turtle.PenColor = penColor_;
  // When neither reverse nor erase is checked, the mode is paint.
  turtle.PenMode = rbXor->isChecked() ? pmReverse : (rbClear->isChecked() ? pmErase : pmPaint);
  const std::string command = platform::ToCp1250(eProcedure->text());
  // SetCommand is called only when the text really changed.
  if (command != turtle.GetCommand()) turtle.SetCommand(command);
  turtle.Repeat = cbRepeat->isChecked();
}

int TFormTurtleProp::EditProperties(TTurtle& turtle) {
  Fill(turtle);
  int result = Edit();
  // Programs go on running while the dialog is open; one of them may have
  // erased the turtle meanwhile.
  const bool there = owner_ == nullptr || TurtleStillThere();
  if (result == QDialog::Accepted && there) {
    ReadBack(turtle);
    // Layer visibility goes through the set only after all values are written back.
    if (turtle.Owner != nullptr) turtle.Owner->SetVisibility('T', &turtle);
  } else {
    result = QDialog::Rejected;
  }
  // Cleared so that a later name check without a new Fill compares against no turtle and no set.
  turtle_ = nullptr;
  owner_ = nullptr;
  return result;
}

void TFormTurtleProp::ShapeColorClick() {
  uint32_t color = penColor_;
  // A cancelled choice leaves penColor_ and the swatch unchanged.
  if (!colors_.Choose(this, color)) return;
  penColor_ = color;
  ShapeColor->SetColor(QColor::fromRgb(platform::WinColorToPixel(penColor_)));
}

void TFormTurtleProp::SetButtonPictures(const QIcon& ok, const QIcon& cancel) {
  btnOK->setIcon(ok);
  btnCancel->setIcon(cancel);
}

}  // namespace vidoka::world::ui
