/*
 * Dialog for recording or choosing a wave file for a sound object, with record, play and stop
 * buttons and a time label. A TSoundRecorder holds the state: each button calls into it, and
 * UpdateControls sets each button's enabled state and the time label from the recorder when the
 * recorder reports Changed and every 500 ms. The caller runs Fill, then Edit (or Prepare and its
 * own showing), then ReadBack. The showing activates the recorder, OK asks the recorder to store
 * the sound at its target, and done tells it that the dialog closed.
 */
#include "media/ui/frmSound.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "appkit/Config.h"
#include "appkit/Language.h"
#include "media/MediaFiles.h"
#include "platform/qt/Cp1250Qt.h"
#include "world/LogoItem.h"

namespace vidoka::media::ui {

using appkit::DisplayText;
using appkit::LangText;

namespace {

// Filter text in "label|pattern" form for the save-mode file dialog; "wav" is passed separately as
// the default suffix.
const char* const kWaveFilter = "Hangminta|*.wav";

}  // namespace

TFormSound::TFormSound(QWidget* parent, std::unique_ptr<TAudioInput> input)
    : QDialog(parent), recorder_(std::move(input)), fileDialog_(&RealFileDialog) {
  setObjectName(QStringLiteral("FormSound"));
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
  btnBrowse->setFocusPolicy(Qt::NoFocus);
  auto* fields = new QGridLayout;
  fields->addWidget(lblName, 0, 0);
  // The name field spans both columns, so it lines up with the file field plus the browse button
  // below it.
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
  btnRecord = tool("btnRecord", "record");
  btnPlay = tool("btnPlay", "play");
  btnStop = tool("btnStop", "stop");
  lblTime = new QLabel(this);
  lblTime->setObjectName(QStringLiteral("lblTime"));
  lblTime->setMinimumWidth(60);
  auto* recordRow = new QHBoxLayout;
  recordRow->setSpacing(2);
  recordRow->addWidget(btnRecord);
  recordRow->addWidget(btnPlay);
  recordRow->addWidget(btnStop);
  recordRow->addSpacing(12);
  recordRow->addWidget(lblTime);
  recordRow->addStretch(1);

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
  layout->addLayout(recordRow);
  layout->addWidget(cbVisible);
  layout->addLayout(buttonRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("Timer"));
  Timer->setInterval(500);

  connect(btnBrowse, &QToolButton::clicked, this, &TFormSound::btnBrowseClick);
  connect(btnRecord, &QToolButton::clicked, this, &TFormSound::btnRecordClick);
  connect(btnPlay, &QToolButton::clicked, this, &TFormSound::btnPlayClick);
  connect(btnStop, &QToolButton::clicked, this, &TFormSound::btnStopClick);
  connect(btnOK, &QPushButton::clicked, this, &TFormSound::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TFormSound::btnCancelClick);
  connect(Timer, &QTimer::timeout, this, &TFormSound::TimerTimer);
  // Only what the user types names the file; the dialog's own fills do not
  // come through here.
  connect(eHang, &QLineEdit::textEdited, this, [this](const QString& text) {
    browsed_ = false;
    recorder_.SetFileText(text);
  });
  // Recorder state changes refresh the buttons at once, without waiting for the next timer tick.
  connect(&recorder_, &TSoundRecorder::Changed, this, &TFormSound::UpdateControls);

  ApplyTexts();
}

TFormSound::~TFormSound() = default;

void TFormSound::ApplyTexts() {
  auto text = [](const char* id, const char* defaultText) { return DisplayText(LangText(id, defaultText)); };
  setWindowTitle(text("580", "Hangfelvevő"));
  lblName->setText(text("581", "Név:"));
  lblFile->setText(text("582", "Hangfájl:"));
  btnBrowse->setToolTip(text("583", "Tallózás"));
  btnRecord->setToolTip(text("584a", "Felvétel"));
  btnPlay->setToolTip(text("584b", "Lejátszás indul"));
  btnStop->setToolTip(text("584c", "Leállítás"));
  cbVisible->setText(text("2106", "A felvevő legyen látható a rajzlapon"));
  btnOK->setText(text("11", "&OK"));
  btnCancel->setText(text("12", "Mégsem"));
}

QToolButton* TFormSound::Button(const char* name) const { return findChild<QToolButton*>(QLatin1String(name)); }

// ---- The object ------------------------------------------------------------------------------

void TFormSound::Fill(const world::TSoundItem& item) {
  eName->setText(platform::FromCp1250(item.Name));
  // Only stored here: Prepare passes it to the recorder in mode 1. A new object starts with no
  // file.
  fillFile_ = platform::FromCp1250(item.FileName);
  cbVisible->setChecked(item.Visible);
}

void TFormSound::Prepare(int mode) {
  // Any mode other than 0 counts as 1, so Prepare(2) edits the existing file.
  mode_ = mode == 0 ? 0 : 1;
  browsed_ = false;
  // Reads the sound folder from the configuration on every Prepare, so a changed setting takes
  // effect the next time the dialog opens.
  recorder_.SetSoundFolder(appkit::AppConfig().SoundFolder);
  recorder_.Begin(mode_, mode_ == 0 ? QString() : fillFile_);
  if (mode_ == 0) cbVisible->setChecked(true);
  lblTime->clear();
  UpdateControls();
}

int TFormSound::Edit(int mode) {
  Prepare(mode);
  return exec();
}

void TFormSound::ReadBack(world::TSoundItem& item) const {
  item.Name = platform::ToCp1250(eName->text());
  item.Visible = cbVisible->isChecked();
  // An empty file field gives an empty file name. Otherwise the recorder's target is stored, not
  // the text typed in the field.
  item.FileName = eHang->text().isEmpty() ? std::string() : platform::ToCp1250(recorder_.Target());
}

// ---- Recording and playing ----------------------------------------------------------------------

void TFormSound::btnRecordClick() {
  QString error;
  switch (recorder_.Record(error)) {
    case TSoundRecorder::TRecordResult::Started:
      break;
    case TSoundRecorder::TRecordResult::NoInput:
      messages_.Warning(this, kMsgNoSoundInput, kTextNoSoundInput);
      break;
    case TSoundRecorder::TRecordResult::Failed: {
      const QString file = recorder_.TemporaryFile();
      // Names the temporary file when the recorder has one, and otherwise shows the error text the
      // recorder returned.
      messages_.FileError(this, kMsgCannotRecord, kTextCannotRecord, file.isEmpty() ? error : file);
      break;
    }
  }
  UpdateControls();
}

void TFormSound::btnStopClick() {
  recorder_.StopPressed();
  UpdateControls();
}

void TFormSound::btnPlayClick() {
  // The missing-output warning comes before the play attempt, once per showing.
  CheckOutput();
  QString error;
  if (!recorder_.PlayPressed(error)) {
    messages_.FileError(this, kMsgBadWaveFile, kTextBadWaveFile,
                        recorder_.Recorded() ? recorder_.TemporaryFile() : recorder_.Target());
  }
  UpdateControls();
}

void TFormSound::btnBrowseClick() {
  const QString target = recorder_.Target();
  QString start = appkit::AppConfig().SoundFolder;
  // Starts in the configured sound folder unless a file was already browsed in this showing and a
  // target exists; then it starts in that target's folder.
  if (browsed_ && !target.isEmpty()) start = QFileInfo(target).absolutePath();
  const QString file = fileDialog_ ? fileDialog_(this, true, start, QLatin1String(kWaveFilter), QStringLiteral("wav"))
                                   : QString();
  if (file.isEmpty()) return;
  // The field shows what ChooseFile returns, which may differ from the full path the dialog gave.
  eHang->setText(recorder_.ChooseFile(file));
  // The save dialog asked before choosing an existing file.
  browsed_ = true;
  UpdateControls();
}

void TFormSound::btnOKClick() {
  // Also guards direct calls to this slot, so OK does nothing while the recorder has nothing to
  // accept.
  if (!btnOK->isEnabled()) return;
  QString error;
  TSoundRecorder::TAcceptResult result = recorder_.Accept(browsed_, error);
  if (result == TSoundRecorder::TAcceptResult::TargetExists) {
    if (!messages_.AskYesNo(this, kMsgReplaceFile, kTextReplaceFile, recorder_.Target())) {
      UpdateControls();
      return;
    }
    // After a yes, the second Accept is told that overwriting was confirmed. After a no, the
    // dialog stays open and keeps the recording.
    result = recorder_.Accept(true, error);
  }
  // A failed save keeps the dialog open, so the user can choose another file or cancel.
  if (result == TSoundRecorder::TAcceptResult::Failed) {
    messages_.FileError(this, kMsgCannotSave, kTextCannotSave, recorder_.Target());
    UpdateControls();
    return;
  }
  accept();
}

void TFormSound::btnCancelClick() { reject(); }

void TFormSound::reject() {
  // Escape, the close box and Cancel all come here, so the recorder is cancelled before the dialog
  // closes.
  recorder_.Cancel();
  QDialog::reject();
}

// Runs every 500 ms while the dialog is shown, so the time label counts during recording and
// playback.
void TFormSound::TimerTimer() { UpdateControls(); }

void TFormSound::UpdateControls() {
  btnRecord->setEnabled(recorder_.RecordEnabled());
  btnPlay->setEnabled(recorder_.PlayEnabled());
  btnStop->setEnabled(recorder_.StopEnabled());
  btnOK->setEnabled(recorder_.OkAvailable());
  lblTime->setText(recorder_.TimeText());
}

void TFormSound::CheckOutput() {
  if (outputChecked_) return;
  outputChecked_ = true;
  // Warns at most once per activation. showEvent resets the flag.
  if (!TSoundPlayer::SoundOutputAvailable()) messages_.Warning(this, kMsgNoSoundDevice, kTextNoSoundDevice);
}

// ---- Showing and closing -------------------------------------------------------------------------

void TFormSound::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Restoring a minimised window is no new activation.
  if (e->spontaneous()) return;
  outputChecked_ = false;
  // The recorder decides what the file field shows on activation. setText does not emit
  // textEdited, so browsed_ is kept.
  eHang->setText(recorder_.Activate());
  UpdateControls();
  Timer->start();
  eHang->setFocus();
}

void TFormSound::done(int result) {
  // accept and reject both end here. The timer stops first, so no UpdateControls runs after the
  // recorder is told the dialog closed.
  Timer->stop();
  recorder_.Closed();
  QDialog::done(result);
}

}  // namespace vidoka::media::ui
