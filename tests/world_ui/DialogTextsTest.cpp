// The property dialogs' texts: the built-in texts of their messages are
// those of the shipped Hungarian file, and another language reaches the
// dialogs and their messages.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "DialogTestSupport.h"
#include "appkit/Language.h"
#include "world/Turtle.h"
#include "world/ui/frmButton.h"
#include "world/ui/frmLabel.h"
#include "world/ui/frmTurtle.h"

namespace vidoka::world::ui::test {
namespace {

// The language folder that both tests load from by language code: the first test loads HUN and the
// second loads ENG.
const QString kSystemFolder = QStringLiteral(VIDOKA_SOURCE_DIR "/data/System");

class DialogTextsTest : public ::testing::Test {
 protected:
  // The second test loads English into the process-wide current language. This resets it to the
  // built-in texts so that tests which expect those texts, such as the label dialog's Texts test,
  // still see them.
  ~DialogTextsTest() override { appkit::CurrentLanguage().UseBuiltIn(); }
};

TEST_F(DialogTextsTest, BuiltInMessagesAreTheHungarianFile) {
  appkit::LanguageTable hun;
  ASSERT_TRUE(hun.Load(kSystemFolder, QStringLiteral("HUN")));
  // Each pair holds a message id and its built-in text. The id is the key looked up in the loaded
  // Hungarian table.
  for (const auto& [id, text] : {std::pair{kMsgNameTaken, kTextNameTaken}, std::pair{kMsgBadPicture, kTextBadPicture},
                                 std::pair{kMsgPictureFilter, kTextPictureFilter}}) {
    // The id is streamed into the failure message, so a mismatch names the entry that differs.
    EXPECT_EQ(hun.Value(QLatin1String(id)), QString::fromUtf8(text)) << id;
  }
}

TEST_F(DialogTextsTest, EnglishReachesTheDialogsAndTheirMessages) {
  // The language is loaded before the three forms are built, and their titles are checked with no
  // further step, so each form takes its texts when it is constructed.
  ASSERT_TRUE(appkit::CurrentLanguage().Load(kSystemFolder, QStringLiteral("ENG")));
  TFormTurtleProp turtleForm;
  TFormLabel labelForm;
  TFormButton buttonForm;
  EXPECT_EQ(turtleForm.windowTitle(), QStringLiteral("Turtle properties"));
  EXPECT_EQ(turtleForm.Group("gbName")->title(), QStringLiteral(" Name "));
  EXPECT_EQ(turtleForm.PenDownBox()->text(), QStringLiteral("Pen down"));
  EXPECT_EQ(labelForm.windowTitle(), QStringLiteral("Label"));
  EXPECT_EQ(labelForm.VisibleBox()->text(), QStringLiteral("Show the text on the page"));
  EXPECT_EQ(buttonForm.windowTitle(), QStringLiteral("Push-button"));
  EXPECT_EQ(buttonForm.LockedBox()->text(), QStringLiteral("Locked"));
  EXPECT_EQ(buttonForm.CancelButton()->text(), QStringLiteral("Cancel"));

  TMessageLog messages;
  TTurtles turtles;
  // There are two turtles, and the first one is then renamed "masik". This differs from "Masik"
  // only in case, yet the test expects the name-taken message, so the name check ignores case.
  TTurtle* first = turtles.NewTurtle("Teki", 0, 0, 0);
  turtles.NewTurtle("Masik", 0, 0, 0);
  turtleForm.SetMessageHook(messages.Hook());
  turtleForm.Fill(*first);
  turtleForm.NameEdit()->setText(QStringLiteral("masik"));
  // Accepting with a taken name sends the name-taken message to the hook, and the hook records it.
  turtleForm.accept();
  buttonForm.SetMessageHook(messages.Hook());
  QTemporaryDir dir;
  // The file is named .png but its bytes are not an image, so loading it fails and the bad-picture
  // message is shown.
  const QString broken = dir.filePath(QStringLiteral("broken.png"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("no picture");
  file.close();
  buttonForm.LoadPictureFile(broken);
  // Exactly two messages are expected, one from each failed step, in the order the steps ran.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("This name is already taken!"));
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error!"));
  // The bad-picture message is the translated text, a CR LF, and then the full path of the file.
  EXPECT_EQ(messages.shown[1].text, QStringLiteral("The picture cannot be read:\r\n") + broken);
}

}  // namespace
}  // namespace vidoka::world::ui::test
