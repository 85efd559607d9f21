/*
 * Builds the melody editor dialog and two picture widgets that show images drawn elsewhere:
 * TPianoBox paints the keyboard image and passes left-button presses, drags and releases on as
 * signals, and TStaffBox paints the staff image. TFormMidi passes each control and keyboard event
 * to the TMelodyEditor model and redraws the keyboard and the staff from the editor's state. The
 * caller runs Fill, then Edit (or Prepare and its own showing), then ReadBack. While the dialog is
 * shown, a 50 ms timer steps playback. Showing and hiding the dialog tell the editor through Shown
 * and Hidden.
 */
#include "media/ui/frmMidi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "appkit/Config.h"
#include "appkit/Language.h"
#include "media/PianoKeyboard.h"
#include "media/Staff.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/LogoItem.h"

namespace vidoka::media::ui {

using appkit::DisplayText;
using appkit::LangText;

namespace {

// Filter text in "label|pattern" form, passed unchanged to the file dialog hook, which also gets
// "LGM" as the default suffix.
const char* const kMelodyFilter = "Vidoka Zongora (*.LGM)|*.LGM";

// The picture of a length button: the note's glyph cell of the staff (a
// dotted quarter with its dot), its head low in the cell.
QIcon LengthIcon(int cell, bool dotted) {
  // The picture is six pixels wider than one glyph cell, which leaves room for the dot to the
  // right of the cell; the same width is used for the button icon size.
  const QImage& strip = NoteGlyphStrip(false);
  QImage picture(kGlyphCell.width() + 6, kGlyphCell.height(), QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  // Copies only the requested cell from the strip: cell 5 starts at x = 5 × the cell width.
  p.drawImage(QPoint(0, 0), strip, QRect(cell * kGlyphCell.width(), 0, kGlyphCell.width(), kGlyphCell.height()));
  if (dotted) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(kGlyphCell.width() + 1.5, 22), 2, 2);
  }
  p.end();
  return QIcon(QPixmap::fromImage(picture));
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const QIcon& icon, QSize iconSize) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setIcon(icon);
  b->setIconSize(iconSize);
  b->setAutoRaise(false);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

// ---- The keyboard --------------------------------------------------------------------------

TPianoBox::TPianoBox(QWidget* parent) : QWidget(parent), picture_(kPianoSize, QImage::Format_ARGB32) {
  setObjectName(QStringLiteral("pbPiano"));
  setFixedSize(kPianoSize);
  setCursor(Qt::PointingHandCursor);
  // highlighted_ starts at -2, so this -1 differs from it and passes the early return in
  // SetHighlighted; this draws the keyboard into picture_ before the first paint.
  SetHighlighted(-1);
}

void TPianoBox::SetHighlighted(int key) {
  // Skips redrawing when nothing changes, which matters because drags and timer steps set the same
  // key again and again.
  if (key == highlighted_) return;
  highlighted_ = key;
  DrawPianoKeyboard(picture_, key);
  update();
}

void TPianoBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

void TPianoBox::mousePressEvent(QMouseEvent* e) {
  // Only the left button starts a key press, and the point is in the widget's own coordinates, the
  // same ones the picture uses.
  if (e->button() == Qt::LeftButton) emit Pressed(e->position().toPoint());
}

void TPianoBox::mouseMoveEvent(QMouseEvent* e) {
  // Moves are passed on only while the left button is held, so hovering plays nothing.
  if (e->buttons() & Qt::LeftButton) emit Moved(e->position().toPoint());
}

void TPianoBox::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit Released();
}

// ---- The staff ----------------------------------------------------------------------------------

TStaffBox::TStaffBox(QWidget* parent) : QWidget(parent), picture_(kStaffSize, QImage::Format_ARGB32) {
  setObjectName(QStringLiteral("pbStaff"));
  setFixedSize(kStaffSize);
  // Draws an empty song with no highlighted entry, so picture_ holds a staff before the first
  // paint.
  Draw({}, -1);
}

void TStaffBox::Draw(const TSong& song, int current) {
  DrawStaff(picture_, song, current);
  update();
}

void TStaffBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

// ---- The dialog ------------------------------------------------------------------------------------

TFormMidi::TFormMidi(QWidget* parent, std::shared_ptr<TMidiPort> port)
    : QDialog(parent), editor_(std::move(port)), fileDialog_(&RealFileDialog) {
  setObjectName(QStringLiteral("FormMidi"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  // Name.
  lblName = new QLabel(this);
  lblName->setObjectName(QStringLiteral("lblName"));
  eName = new QLineEdit(this);
  eName->setObjectName(QStringLiteral("eName"));
  lblName->setBuddy(eName);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(lblName);
  nameRow->addWidget(eName, 1);

  // Instruments: five buttons, one of them down (none after a choice from
  // the list), and the list of 128 programs.
  auto* instrumentRow = new QHBoxLayout;
  instrumentRow->setSpacing(2);
  // The order of the names must match the order of TInstrumentButton, because the loop index i is
  // cast to that enum and also indexes instrumentButtons_.
  const char* instrumentNames[] = {"btnPiano", "btnFlute", "btnGuitar", "BtnChrchOrg", "BtnDrum"};
  const char* instrumentIcons[] = {"piano", "flute", "guitar", "organ", "drum"};
  for (int i = 0; i < 5; ++i) {
    QToolButton* b = MakeToolButton(this, instrumentNames[i], MediaIcon(QLatin1String(instrumentIcons[i])),
                                    QSize(24, 24));
    b->setCheckable(true);
    b->setFixedSize(34, 34);
    const auto which = static_cast<TInstrumentButton>(i);
    connect(b, &QToolButton::clicked, this, [this, which] { InstrumentClicked(which); });
    instrumentButtons_[static_cast<std::size_t>(i)] = b;
    instrumentRow->addWidget(b);
  }
  coInstrument = new QComboBox(this);
  coInstrument->setObjectName(QStringLiteral("coInstrument"));
  for (std::string_view name : kInstrumentNames) {
    coInstrument->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  }
  coInstrument->setMaxVisibleItems(20);
  connect(coInstrument, &QComboBox::activated, this, &TFormMidi::InstrumentChosen);
  instrumentRow->addSpacing(12);
  instrumentRow->addWidget(coInstrument);
  instrumentRow->addStretch(1);

  // The staff in its horizontally scrolling box.
  sbStaff = new QScrollArea(this);
  sbStaff->setObjectName(QStringLiteral("sbStaff"));
  pbStaff = new TStaffBox;
  sbStaff->setWidget(pbStaff);
  // With resizing off, the staff keeps its own width inside the viewport, so a staff wider than
  // the viewport scrolls horizontally.
  sbStaff->setWidgetResizable(false);
  sbStaff->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sbStaff->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sbStaff->setBackgroundRole(QPalette::Base);
  // The height is fixed to the staff height plus the scroll bar and both frame edges, so the
  // vertical scroll bar (turned off) is never needed.
  sbStaff->setFixedHeight(kStaffSize.height() + sbStaff->horizontalScrollBar()->sizeHint().height() +
                          2 * sbStaff->frameWidth());

  // Lengths, the rest, the editing commands and playback.
  auto* toolRow = new QHBoxLayout;
  toolRow->setSpacing(2);
  const char* lengthNames[] = {"BtnH01", "BtnH02", "BtnH03", "BtnH04", "BtnH05"};
  // Indices into the glyph strip for BtnH01 to BtnH05. BtnH03 (i == 2) reuses cell 6 like BtnH04
  // but is drawn with a dot.
  const int lengthCells[] = {1, 5, 6, 6, 7};
  auto* lengthGroup = new QButtonGroup(this);
  // Keeps exactly one length button down when the user clicks. Prepare sets the buttons to match
  // the editor's length.
  lengthGroup->setExclusive(true);
  const QSize glyphIcon(kGlyphCell.width() + 6, kGlyphCell.height());
  for (int i = 0; i < 5; ++i) {
    QToolButton* b = MakeToolButton(this, lengthNames[i], LengthIcon(lengthCells[i], i == 2), glyphIcon);
    b->setCheckable(true);
    b->setFixedSize(glyphIcon + QSize(6, 6));
    // Copies the code into the lambda, so each button always sets its own kLengthCodes entry,
    // whatever i later becomes.
    const int32_t code = kLengthCodes[i];
    connect(b, &QToolButton::clicked, this, [this, code] { editor_.SetLength(code); });
    lengthGroup->addButton(b);
    lengthButtons_[static_cast<std::size_t>(i)] = b;
    toolRow->addWidget(b);
  }
  BtnS01 = MakeToolButton(this, "BtnS01", LengthIcon(10, false), glyphIcon);
  BtnS01->setFixedSize(glyphIcon + QSize(6, 6));
  connect(BtnS01, &QToolButton::clicked, this, &TFormMidi::BtnS01Click);
  toolRow->addSpacing(6);
  toolRow->addWidget(BtnS01);
  toolRow->addSpacing(14);
  // Captures toolRow by reference, so it may only be called inside this constructor while that
  // layout exists.
  auto commandButton = [&](const char* name, const char* icon, void (TFormMidi::*slot)()) {
    QToolButton* b = MakeToolButton(this, name, MediaIcon(QLatin1String(icon)), QSize(24, 24));
    b->setFixedSize(34, 34);
    connect(b, &QToolButton::clicked, this, slot);
    toolRow->addWidget(b);
    return b;
  };
  btnUndo = commandButton("btnUndo", "undo", &TFormMidi::btnUndoClick);
  btnClearAll = commandButton("btnClearAll", "clear", &TFormMidi::btnClearAllClick);
  btnOpen = commandButton("btnOpen", "open", &TFormMidi::btnOpenClick);
  btnSave = commandButton("btnSave", "save", &TFormMidi::btnSaveClick);
  toolRow->addStretch(1);
  btnPlay = commandButton("btnPlay", "play", &TFormMidi::btnPlayClick);
  btnStop = commandButton("btnStop", "stop", &TFormMidi::btnStopClick);

  // The keyboard.
  pbPiano = new TPianoBox(this);
  connect(pbPiano, &TPianoBox::Pressed, this, &TFormMidi::KeyPressed);
  connect(pbPiano, &TPianoBox::Moved, this, &TFormMidi::KeyMoved);
  connect(pbPiano, &TPianoBox::Released, this, &TFormMidi::KeyReleased);
  auto* pianoRow = new QHBoxLayout;
  pianoRow->addStretch(1);
  pianoRow->addWidget(pbPiano);
  pianoRow->addStretch(1);

  // Visibility, OK and Cancel.
  cbVisible = new QCheckBox(this);
  cbVisible->setObjectName(QStringLiteral("cbVisible"));
  cbVisible->setChecked(true);
  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  // Connects to the overriding reject, so Cancel stops playback the same way Escape and the close
  // box do.
  connect(btnCancel, &QPushButton::clicked, this, &TFormMidi::reject);
  auto* bottomRow = new QHBoxLayout;
  bottomRow->addWidget(cbVisible);
  bottomRow->addStretch(1);
  bottomRow->addWidget(btnOK);
  bottomRow->addWidget(btnCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addLayout(instrumentRow);
  layout->addWidget(sbStaff);
  layout->addLayout(toolRow);
  layout->addSpacing(4);
  layout->addLayout(pianoRow);
  layout->addSpacing(4);
  layout->addLayout(bottomRow);
  // The dialog takes its layout's size and cannot be resized, which is why the staff box gets a
  // fixed width of 560 below.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  sbStaff->setFixedWidth(560);

  // The 50 ms timer runs while the dialog is shown: hiding it closes the
  // output, which silences what still sounds.
  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("Timer"));
  Timer->setInterval(50);
  connect(Timer, &QTimer::timeout, this, &TFormMidi::TimerTimer);

  // Texts come first and Prepare(0) last, so a dialog that is shown before any Fill already has
  // labels and an empty song.
  ApplyTexts();
  Prepare(0);
}

TFormMidi::~TFormMidi() = default;

void TFormMidi::ApplyTexts() {
  // Looks up each id in the language table, with the Hungarian default when the id is missing, and
  // then converts the result for display.
  auto text = [](const char* id, const char* defaultText) { return DisplayText(LangText(id, defaultText)); };
  setWindowTitle(text("560", "Kotta"));
  lblName->setText(text("561", "Név"));
  const char* hints[][2] = {{"562a", "Zongora"}, {"562b", "Fuvola"}, {"562c", "Gitár"},
                            {"562d", "Orgona"},  {"562e", "Dob"}};
  for (std::size_t i = 0; i < 5; ++i) instrumentButtons_[i]->setToolTip(text(hints[i][0], hints[i][1]));
  coInstrument->setToolTip(text("563", "Hangszerek"));
  const char* lengthHints[] = {"564a", "564b", "564c", "564d", "564e"};
  for (std::size_t i = 0; i < 5; ++i) lengthButtons_[i]->setToolTip(text(lengthHints[i], ""));
  BtnS01->setToolTip(text("564f", ""));
  btnPlay->setToolTip(text("554", "Lejátszás indul"));
  btnStop->setToolTip(text("556", "Leállítás"));
  cbVisible->setText(text("558", "A lejátszó legyen látható a rajzlapon"));
  btnClearAll->setToolTip(text("565", "Kotta törlése"));
  btnUndo->setToolTip(text("566", "Utolsó jel visszavonása"));
  btnOpen->setToolTip(text("567", "Zene betöltése"));
  btnSave->setToolTip(text("568", "A szerzemény elmentése"));
  btnOK->setText(text("11", "&OK"));
  btnCancel->setText(text("12", "Mégsem"));
}

// Finds a child by object name, so the names given to MakeToolButton are the lookup keys. Returns
// nullptr when no tool button has that name.
QToolButton* TFormMidi::Button(const char* name) const { return findChild<QToolButton*>(QLatin1String(name)); }

// ---- The object --------------------------------------------------------------------------------

void TFormMidi::Fill(const world::TMidiItem& item) {
  eName->setText(platform::FromCp1250(item.Name));
  // Stores the song text, program and channel for Prepare(1). Prepare(0) ignores them, so a Fill
  // for a new object only sets the name and visibility.
  songText_ = item.Song;
  fillProgram_ = item.Instrument;
  fillChannel_ = item.Channel;
  cbVisible->setChecked(item.Visible);
}

void TFormMidi::Prepare(int mode) {
  // Mode 0 starts the editor empty and ignores the stored song text. Any other mode rebuilds the
  // song from the text, program and channel that Fill stored.
  if (mode == 0) {
    editor_.Begin(0);
    songText_.clear();
    cbVisible->setChecked(true);
  } else {
    editor_.Begin(1, songText_, fillProgram_, fillChannel_);
  }
  // The buttons show the instrument and the length the editor has.
  QToolButton* down = nullptr;
  for (int i = 0; i < 5; ++i) {
    const TInstrumentChoice choice = InstrumentOf(static_cast<TInstrumentButton>(i));
    // When several buttons match, the last one wins. When none matches, for example a program
    // chosen from the list, every instrument button stays up.
    if (choice.Program == editor_.Program() && choice.Channel == editor_.Channel()) {
      down = instrumentButtons_[static_cast<std::size_t>(i)];
    }
  }
  for (QToolButton* b : instrumentButtons_) b->setChecked(b == down);
  // Uses the program number as the list index, which relies on the list holding one entry per
  // program in kInstrumentNames order.
  coInstrument->setCurrentIndex(editor_.Program());
  for (std::size_t i = 0; i < 5; ++i) lengthButtons_[i]->setChecked(kLengthCodes[i] == editor_.Length());
  pbPiano->SetHighlighted(-1);
  // Redraws the staff and scrolls it to the editor's current entry, then enables the editing
  // buttons to match the fresh editor state.
  SongChanged();
  UpdateButtons();
}

int TFormMidi::Edit(int mode) {
  Prepare(mode);
  // Prepare runs before exec, so the dialog already shows the object's state when it first
  // appears.
  return exec();
}

void TFormMidi::ReadBack(world::TMidiItem& item) const {
  item.Name = platform::ToCp1250(eName->text());
  // Only editor_ is read here, not the stored songText_, so edits made in the dialog are what go
  // back into the object.
  item.Song = editor_.SongText();
  item.Instrument = editor_.Program();
  item.Channel = editor_.Channel();
  item.Visible = cbVisible->isChecked();
}

// ---- Instruments ---------------------------------------------------------------------------------

void TFormMidi::InstrumentClicked(TInstrumentButton button) {
  editor_.ChooseInstrument(button);
  // Checks the clicked button and unchecks the other four by hand, because these buttons are in no
  // exclusive group.
  for (std::size_t i = 0; i < 5; ++i) instrumentButtons_[i]->setChecked(i == static_cast<std::size_t>(button));
  // For the drum button, the list keeps its current entry.
  if (button != TInstrumentButton::Drum) coInstrument->setCurrentIndex(editor_.Program());
}

void TFormMidi::InstrumentChosen(int index) {
  editor_.ChooseProgram(index);
  for (QToolButton* b : instrumentButtons_) b->setChecked(false);
}

// ---- The keyboard ----------------------------------------------------------------------------------

void TFormMidi::KeyPressed(QPoint point) {
  // Redraws only when the editor reports that the press changed something. A press that misses
  // every key leaves the keyboard and staff as they are.
  if (editor_.KeyboardDown(point)) {
    pbPiano->SetHighlighted(editor_.HighlightedKey());
    SongChanged();
  }
}

void TFormMidi::KeyMoved(QPoint point) {
  if (editor_.KeyboardMove(point)) {
    pbPiano->SetHighlighted(editor_.HighlightedKey());
    SongChanged();
  }
}

void TFormMidi::KeyReleased() {
  editor_.KeyboardUp();
  pbPiano->SetHighlighted(-1);
  // Releasing a key is the first moment a note has sounded, so the missing-output warning can show
  // here.
  CheckOutput();
}

// ---- Editing -----------------------------------------------------------------------------------------

void TFormMidi::BtnS01Click() {
  // AddRest returns false when no rest was added, and then nothing is redrawn.
  if (editor_.AddRest()) SongChanged();
}

void TFormMidi::btnUndoClick() {
  editor_.Undo();
  SongChanged();
}

void TFormMidi::btnClearAllClick() {
  editor_.ClearAll();
  SongChanged();
}

QString TFormMidi::AskFile(bool save) {
  // Starts in the folder of the last file chosen in this dialog, or in the configured sound folder
  // before the first choice.
  const QString start = folder_.isEmpty() ? appkit::AppConfig().SoundFolder : folder_;
  const QString file = fileDialog_ ? fileDialog_(this, save, start, QLatin1String(kMelodyFilter),
                                                 QStringLiteral("LGM"))
                                   : QString();
  // Keeps the folder with a trailing slash, so choosing "C:/m/a.LGM" makes the next dialog start
  // in "C:/m/". A cancelled dialog returns an empty string and keeps folder_.
  if (!file.isEmpty()) folder_ = QFileInfo(file).absolutePath() + u'/';
  return file;
}

void TFormMidi::btnOpenClick() {
  const QString file = AskFile(false);
  if (file.isEmpty()) return;
  QString error;
  // The message names the file, not the editor's error text. The staff is redrawn even when
  // loading fails, to show whatever song the editor now holds.
  if (!editor_.Open(file, error)) messages_.FileError(this, kMsgBadMelodyFile, kTextBadMelodyFile, file);
  SongChanged();
}

void TFormMidi::btnSaveClick() {
  const QString file = AskFile(true);
  if (file.isEmpty()) return;
  QString error;
  // No redraw is needed because saving does not change the song.
  if (!editor_.Save(file, error)) messages_.FileError(this, kMsgCannotSave, kTextCannotSave, file);
}

void TFormMidi::SongChanged() {
  pbStaff->Draw(editor_.Song(), editor_.Current());
  // Lays the song out again with the current sharp and dot widths, so the scroll position matches
  // the glyphs just drawn.
  const std::vector<TStaffGlyph> layout = LayoutStaff(editor_.Song(), StaffSharpWidth(), StaffDotWidth());
  sbStaff->horizontalScrollBar()->setValue(
      StaffScrollPosition(layout, editor_.Current(), sbStaff->viewport()->width()));
}

// ---- Playback ------------------------------------------------------------------------------------------

void TFormMidi::btnPlayClick() {
  editor_.Play();
  // Playback changes EditEnabled, so the editing buttons are enabled or disabled to match at once.
  UpdateButtons();
  CheckOutput();
}

void TFormMidi::btnStopClick() {
  editor_.Stop();
  UpdateButtons();
  // Redraws because playback may have moved the current entry and its highlight.
  SongChanged();
}

void TFormMidi::UpdateButtons() {
  const bool edit = editor_.EditEnabled();
  // Undo, clear, open and save share one enabled state from the editor. Play and stop are not
  // touched here.
  for (QToolButton* b : {btnClearAll, btnOpen, btnSave, btnUndo}) b->setEnabled(edit);
}

void TFormMidi::TimerTimer() {
  // Odd ticks return at once, so a playback step runs every 100 ms (two 50 ms ticks).
  if (++tick_ % 2 != 0) return;
  const TMelodyEditor::TStep step = editor_.Step();
  if (step.KeyboardChanged) pbPiano->SetHighlighted(editor_.HighlightedKey());
  if (step.StaffChanged) SongChanged();
  // When the tune ends, the editing buttons become usable again without a Stop click.
  if (step.Ended) UpdateButtons();
}

void TFormMidi::CheckOutput() {
  // Warns at most once per showing. A sound made before the dialog is visible does not use up that
  // one warning.
  if (outputChecked_ || !isVisible()) return;
  outputChecked_ = true;
  if (!editor_.Out().IsOpen()) messages_.Warning(this, kMsgNoSoundDevice, kTextNoSoundDevice);
}

// ---- Showing and closing --------------------------------------------------------------------------------

void TFormMidi::reject() {
  // Stops before closing, so no note keeps sounding after the dialog is gone.
  editor_.Stop();
  UpdateButtons();
  QDialog::reject();
}

void TFormMidi::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Resets the one warning for this showing, starts the editor and the timer, and redraws after
  // the base class has shown the dialog, when the viewport width used for scrolling is set.
  outputChecked_ = false;
  editor_.Shown();
  Timer->start();
  SongChanged();
}

void TFormMidi::hideEvent(QHideEvent* e) {
  // Stops the timer before calling Hidden, so no playback step runs after the editor has been told
  // the dialog is hidden.
  Timer->stop();
  editor_.Hidden();
  QDialog::hideEvent(e);
}

}  // namespace vidoka::media::ui
