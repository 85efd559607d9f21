// The media dialogs' texts: the built-in Hungarian texts are those of the
// shipped Hungarian file, and another language reaches every dialog and
// message.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

#include "MediaUiFixture.h"
#include "media/ui/frmMCI.h"
#include "media/ui/frmMidi.h"
#include "media/ui/frmSound.h"

namespace vidoka::media::ui::test {
namespace {

// The data/System folder of the source tree, from which language tables are loaded by a code such
// as HUN or ENG.
const QString kSystemFolder = QStringLiteral(VIDOKA_SOURCE_DIR "/data/System");

// Each built-in message text must equal the value the HUN table holds under its id, so a text
// changed in only one place fails with that id printed.
TEST_F(MediaDialogTest, BuiltInTextsAreTheHungarianFile) {
  appkit::LanguageTable hun;
  ASSERT_TRUE(hun.Load(kSystemFolder, QStringLiteral("HUN")));
  const std::vector<std::pair<const char*, const char*>> texts = {
      {kMsgNoSoundInput, kTextNoSoundInput}, {kMsgReplaceFile, kTextReplaceFile},
      {kMsgBadMelodyFile, kTextBadMelodyFile}, {kMsgBadWaveFile, kTextBadWaveFile},
      {kMsgNoSoundDevice, kTextNoSoundDevice}, {kMsgCannotRecord, kTextCannotRecord},
      {kMsgCannotSave, kTextCannotSave}};
  for (const auto& [id, text] : texts) {
    // The built-in texts are plain byte strings, read here as UTF-8 before comparing.
    EXPECT_EQ(hun.Value(QLatin1String(id)), QString::fromUtf8(text)) << id;
  }
  // No table is loaded here, so the form's checkbox must show the built-in text, which has to
  // match the HUN table's text under key 2106 (empty default).
  TFormSound sound;
  EXPECT_EQ(sound.VisibleBox()->text(), hun.Text(QStringLiteral("2106"), QString()));
}

TEST_F(MediaDialogTest, EnglishReachesEveryDialogAndMessage) {
  // The English table is loaded before the dialogs are built, so their constructors take the
  // English texts.
  ASSERT_TRUE(appkit::CurrentLanguage().Load(kSystemFolder, QStringLiteral("ENG")));
  TFormMidi midi;
  // An unavailable tone input makes pressing record show the no-input message checked below.
  TFormSound sound(nullptr, std::make_unique<TToneInput>(false));
  TFormMCI mci;
  EXPECT_EQ(midi.windowTitle(), QStringLiteral("Melody"));
  EXPECT_EQ(midi.Button("btnClearAll")->toolTip(), QStringLiteral("Clear the melody"));
  EXPECT_EQ(midi.LengthButton(2)->toolTip(), QStringLiteral("Dotted quarter note"));
  EXPECT_EQ(sound.windowTitle(), QStringLiteral("Sound recorder"));
  EXPECT_EQ(sound.VisibleBox()->text(), QStringLiteral("Show the recorder on the page"));
  EXPECT_EQ(sound.CancelButton()->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(mci.windowTitle(), QStringLiteral("Media player"));
  EXPECT_EQ(mci.Button("btnPause")->toolTip(), QStringLiteral("Pause"));

  // Only the message hook is set; the message's title and button captions must come from the
  // language too, not only its text.
  sound.SetMsgDialogHook(messages.Hook());
  sound.Prepare(0);
  sound.show();
  sound.Button("btnRecord")->click();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, QStringLiteral("There is no sound input, so recording cannot start."));
  EXPECT_EQ(messages.shown.back().title, QStringLiteral("Attention"));
  EXPECT_EQ(messages.shown.back().buttons, QStringLiteral("&OK"));

  // Back to the built-in texts: ApplyTexts follows a switch.
  appkit::CurrentLanguage().UseBuiltIn();
  // ApplyTexts reapplies the current table to a dialog already built; without it mci would keep
  // its English title.
  mci.ApplyTexts();
  EXPECT_EQ(mci.windowTitle(), QStringLiteral("Médialejátszó"));
}

}  // namespace
}  // namespace vidoka::media::ui::test
