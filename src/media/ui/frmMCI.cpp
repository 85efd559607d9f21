/*
 * Builds the dialog that edits a media object: its name, its sound file and its Visible flag, with
 * play, pause and stop buttons to try the file. The dialog is filled with Fill, run with Edit
 * (Prepare, then exec) and read back with ReadBack. Playback lives in player_, whose Changed and
 * LengthChanged signals drive the buttons and the position bar. A timer copies the playing
 * position into the bar every 300 ms. Every change the dialog makes to the bar happens under a
 * signal blocker, so only the user's moves reach sbChange and seek.
 */
#include "media/ui/frmMCI.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "appkit/Config.h"
#include "appkit/Language.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/LogoItem.h"

namespace vidoka::media::ui {

using appkit::DisplayText;
using appkit::LangText;

namespace {

// Wave, MP3 and WMA files.
const char* const kMediaFilter = "Hangminta|*.wav; *.mp3; *.wma";

// The bar holds ints while positions are qint64 milliseconds, so negatives become 0 and lengths
// beyond the int range stop at its maximum.
int BarValue(qint64 ms) {
  return static_cast<int>(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max()));
}

}  // namespace

TFormMCI::TFormMCI(QWidget* parent) : QDialog(parent), fileDialog_(&RealFileDialog) {
  setObjectName(QStringLiteral("FormMCI"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  lblName = new QLabel(this);
  lblName->setObjectName(QStringLiteral("lblName"));
  eName = new QLineEdit(this);
  eName->setObjectName(QStringLiteral("eName"));
  lblName->setBuddy(eName);
  lblFile = new QLabel(this);
  lblFile->setObjectName(QStringLiteral("lblFile"));
  eHang = new QLineEdit(this);
  eHang->setObjectName(QStringLiteral("eHang"));
  lblFile->setBuddy(eHang);
  btnBrowse = new QToolButton(this);
  btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
  btnBrowse->setText(QStringLiteral("..."));
  // The tool buttons take no focus, so clicking them leaves focus in the text fields.
  btnBrowse->setFocusPolicy(Qt::NoFocus);
  auto* fields = new QGridLayout;
  fields->addWidget(lblName, 0, 0);
  fields->addWidget(eName, 0, 1, 1, 2);
  fields->addWidget(lblFile, 1, 0);
  fields->addWidget(eHang, 1, 1);
  fields->addWidget(btnBrowse, 1, 2);
  fields->setColumnMinimumWidth(1, 220);

  auto tool = [this](const char* name, const char* icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setIcon(MediaIcon(QLatin1String(icon)));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(34, 34);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  btnPlay = tool("btnPlay", "play");
  btnPause = tool("btnPause", "pause");
  btnStop = tool("btnStop", "stop");
  auto* playRow = new QHBoxLayout;
  playRow->setSpacing(2);
  playRow->addWidget(btnPlay);
  playRow->addWidget(btnPause);
  playRow->addWidget(btnStop);
  playRow->addStretch(1);

  lblPosition = new QLabel(this);
  lblPosition->setObjectName(QStringLiteral("lblPosition"));
  sb = new QScrollBar(Qt::Horizontal, this);
  sb->setObjectName(QStringLiteral("sb"));
  // The range stays empty until a length is known. Steps are in milliseconds: one second per page
  // and a quarter second per single step.
  sb->setRange(0, 0);
  sb->setPageStep(1000);
  sb->setSingleStep(250);
  auto* positionRow = new QHBoxLayout;
  positionRow->addWidget(lblPosition);
  positionRow->addWidget(sb, 1);

  cbVisible = new QCheckBox(this);
  cbVisible->setObjectName(QStringLiteral("cbVisible"));
  cbVisible->setChecked(true);
  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(btnOK);
  buttonRow->addWidget(btnCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(playRow);
  layout->addLayout(positionRow);
  layout->addWidget(cbVisible);
  layout->addLayout(buttonRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("Timer"));
  Timer->setInterval(300);

  connect(btnBrowse, &QToolButton::clicked, this, &TFormMCI::btnBrowseClick);
  connect(btnPlay, &QToolButton::clicked, this, &TFormMCI::btnPlayClick);
  connect(btnPause, &QToolButton::clicked, this, &TFormMCI::btnPauseClick);
  connect(btnStop, &QToolButton::clicked, this, &TFormMCI::btnStopClick);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Timer, &QTimer::timeout, this, &TFormMCI::TimerTimer);
  // The bar's own moves (the timer's, a new length) are blocked; what is
  // left comes from the user.
  connect(sb, &QScrollBar::valueChanged, this, &TFormMCI::sbChange);
  // Only what the user types names the file; the dialog's own fills do not
  // come through here.
  connect(eHang, &QLineEdit::textEdited, this, [this](const QString& text) { player_.SetFileText(text); });
  connect(&player_, &TMciPlayer::Changed, this, &TFormMCI::UpdateControls);
  // Blocking matters when the length shrinks: lowering the maximum below the value moves the
  // value, which would otherwise emit valueChanged and seek the player.
  connect(&player_, &TMciPlayer::LengthChanged, this, [this](qint64 ms) {
    const QSignalBlocker block(sb);
    sb->setMaximum(BarValue(ms));
  });

  ApplyTexts();
  UpdateControls();
}

TFormMCI::~TFormMCI() = default;

void TFormMCI::ApplyTexts() {
  auto text = [](const char* id, const char* defaultText) { return DisplayText(LangText(id, defaultText)); };
  setWindowTitle(text("550", "Médialejátszó"));
  lblName->setText(text("551", "Név:"));
  lblFile->setText(text("552", "Fájlnév:"));
  btnBrowse->setToolTip(text("553", "Tallózás"));
  btnPlay->setToolTip(text("554", "Lejátszás indul"));
  btnPause->setToolTip(text("555", "Szünet"));
  btnStop->setToolTip(text("556", "Leállítás"));
  lblPosition->setText(text("557", "Pozíció:"));
  cbVisible->setText(text("558", "A lejátszó legyen látható a rajzlapon"));
  btnOK->setText(text("11", "&OK"));
  btnCancel->setText(text("12", "Mégsem"));
}

// Looks up a tool button by its object name, which is why each button gets one; the result is null
// when no child has that name.
QToolButton* TFormMCI::Button(const char* name) const { return findChild<QToolButton*>(QLatin1String(name)); }

// ---- The object ------------------------------------------------------------------------------

void TFormMCI::Fill(const world::TMCIItem& item) {
  eName->setText(platform::FromCp1250(item.Name));
  // The file name is kept aside rather than shown, because Prepare fills the field from what
  // player_.Begin returns.
  fillFile_ = platform::FromCp1250(item.FileName);
  cbVisible->setChecked(item.Visible);
}

void TFormMCI::Prepare(int mode) {
  player_.SetSoundFolder(appkit::AppConfig().SoundFolder);
  // Mode 0 hands Begin no file and checks the visibility box; any other mode hands Begin the
  // filled file.
  eHang->setText(player_.Begin(mode, mode == 0 ? QString() : fillFile_));
  if (mode == 0) cbVisible->setChecked(true);
  {
    // The range reset is blocked so that clamping the value to 0 does not seek.
    const QSignalBlocker block(sb);
    sb->setRange(0, 0);
  }
  UpdateControls();
}

int TFormMCI::Edit(int mode) {
  Prepare(mode);
  // Returns exec's result: QDialog::Accepted after OK, and Rejected after Cancel or closing.
  return exec();
}

void TFormMCI::ReadBack(world::TMCIItem& item) const {
  item.Name = platform::ToCp1250(eName->text());
  // The file name comes from the player's path, not from the field's text, and is stored in code
  // page 1250.
  item.FileName = platform::ToCp1250(player_.Path());
  item.Visible = cbVisible->isChecked();
}

// ---- Playing ------------------------------------------------------------------------------------

void TFormMCI::btnPlayClick() {
  // The missing-device warning comes before playing, at most once per showing of the dialog.
  CheckOutput();
  player_.Play();
  {
    const QSignalBlocker block(sb);
    // The maximum is set right away from the length, so the bar works before the first timer tick.
    sb->setMaximum(BarValue(player_.Length()));
  }
  // The timer is started only when the player reports that it is playing.
  if (player_.Playing()) Timer->start();
}

void TFormMCI::btnPauseClick() { player_.Pause(); }

void TFormMCI::btnStopClick() {
  // The timer stops first, so no tick reads the position of a stopped player.
  Timer->stop();
  player_.Stop();
}

void TFormMCI::btnBrowseClick() {
  const QString start = folder_.isEmpty() ? appkit::AppConfig().SoundFolder : folder_;
  const QString file = fileDialog_ ? fileDialog_(this, false, start, QLatin1String(kMediaFilter), QStringLiteral("wav"))
                                   : QString();
  if (file.isEmpty()) return;
  // The chosen file's folder, with a trailing slash, is where the next browse starts.
  folder_ = QFileInfo(file).absolutePath() + u'/';
  // setText does not emit textEdited, so the text returned by ChooseFile is not passed back to
  // SetFileText.
  eHang->setText(player_.ChooseFile(file));
}

void TFormMCI::TimerTimer() { SetBar(player_.Position()); }

void TFormMCI::SetBar(qint64 position) {
  const QSignalBlocker block(sb);
  // The maximum only grows here, for a length that becomes known while playing.
  if (player_.Length() > sb->maximum()) sb->setMaximum(BarValue(player_.Length()));
  sb->setValue(BarValue(position));
}

void TFormMCI::sbChange(int value) { player_.Seek(value); }

void TFormMCI::UpdateControls() {
  const bool enabled = player_.ControlsEnabled();
  for (QWidget* w : {static_cast<QWidget*>(btnPlay), static_cast<QWidget*>(btnPause),
                     static_cast<QWidget*>(btnStop), static_cast<QWidget*>(sb)}) {
    w->setEnabled(enabled);
  }
}

void TFormMCI::CheckOutput() {
  if (outputChecked_) return;
  outputChecked_ = true;
  if (!TSoundPlayer::SoundOutputAvailable()) messages_.Warning(this, kMsgNoSoundDevice, kTextNoSoundDevice);
}

// ---- Showing and closing ---------------------------------------------------------------------------

void TFormMCI::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous show events come from the window system, such as restoring a minimised dialog.
  // Only a show triggered by the program resets the warning flag and puts focus on the file field.
  if (e->spontaneous()) return;
  outputChecked_ = false;
  eHang->setFocus();
}

void TFormMCI::done(int result) {
  // Every way of closing (OK, Cancel, Escape, the close button) ends in done. The timer stops
  // before the player is told the dialog closed, so no tick follows.
  Timer->stop();
  player_.Closed();
  QDialog::done(result);
}

}  // namespace vidoka::media::ui
