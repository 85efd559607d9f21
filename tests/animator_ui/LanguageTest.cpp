// The Animator's texts follow the language VidokaLogo has set in the
// registry, from the Animator's own language files.
#include <QFile>
#include <QMenuBar>
#include <QToolButton>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include "animator/ui/AnimatorTexts.h"
#include "animator/ui/SizeDialogs.h"
#include "animator_ui/AnimatorWindowFixture.h"
#include "appkit/Config.h"
#include "appkit/Language.h"
#include "platform/qt/Registry.h"

namespace vidoka::animator::ui::test {
namespace {

class AnimatorLanguageTest : public AnimatorWindowTest {
 protected:
  void TearDown() override {
    AnimatorLanguage().UseBuiltIn();
    AnimatorWindowTest::TearDown();
  }
  // VidokaLogo's settings: the language code and the shipped files in the
  // System folder under the program folder.
  void SetVidokaLogoLanguage(const QString& code) {
    QDir().mkpath(Path(QStringLiteral("System")));
    for (const char* name : {"animator_HUN.lng", "animator_ENG.lng"}) {
      QFile::copy(QStringLiteral(VIDOKA_SOURCE_DIR "/data/System/") + QLatin1String(name),
                  Path(QStringLiteral("System/")) + QLatin1String(name));
    }
    platform::Registry machine(platform::RegistryRoot::Machine);
    ASSERT_TRUE(appkit::WriteLanguageCode(code, machine));
  }
};

TEST_F(AnimatorLanguageTest, EnglishFromTheRegistry) {
  SetVidokaLogoLanguage(QStringLiteral("ENG"));
  ASSERT_TRUE(LoadAnimatorLanguageOfVidokaLogo(place.programFolder));
  TFormAnimator& w = Start({"/NOSPLASH", "/W=8", "/H=8"});
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Vidoka Animator"));
  EXPECT_EQ(w.ToolButton(TToolCode::Pen)->toolTip(), QStringLiteral("Pencil (C)"));
  EXPECT_EQ(w.menuBar()->actions().at(0)->text(), QStringLiteral("&File"));
  DrawOnCanvas({{1, 1}});
  answers = {controls::kIdCancel};
  w.btnNewClick();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("Shall I save the changes?"));
  EXPECT_EQ(messages[0].title, QStringLiteral("Caution!"));
  // The dialogs made after the language was loaded speak it too.
  TFormAnimatorResize resize;
  resize.Prepare(TFormAnimatorResize::Mode::Resize, 10, 10, true);
  EXPECT_EQ(resize.lblOrigin->text(), QStringLiteral("Original size: 10×10"));
  EXPECT_EQ(resize.coShift->itemText(4), QStringLiteral("to the centre"));  // shown without "5="
  resize.rbShift->setChecked(true);
  resize.coShift->setCurrentIndex(8);
  EXPECT_EQ(resize.ResizeMode(), 9);
  TFormAnimatorNew work;
  EXPECT_EQ(work.windowTitle(), QStringLiteral("New work"));
  EXPECT_EQ(work.rgColor->item(4)->text(), QStringLiteral("True colour"));
}

TEST_F(AnimatorLanguageTest, HungarianFileEqualsTheBuiltInTexts) {
  // Every key of the Hungarian file gives the text written at its place of use.
  SetVidokaLogoLanguage(QStringLiteral("HUN"));
  ASSERT_TRUE(LoadAnimatorLanguageOfVidokaLogo(place.programFolder));
  EXPECT_EQ(Text::ProgramTitle(), QStringLiteral("Vidoka Animátor"));
  EXPECT_EQ(Text::DeleteAll(), QStringLiteral("Nem törölheti az összes fázisképet, egynek maradnia kell!"));
  EXPECT_EQ(Text::ProtectedPalette(), QStringLiteral("Az alap beállítást nem lehet módosítani,\rHasználjon másik nevet!"));
  EXPECT_EQ(Text::Tr("2421", "x"), QStringLiteral("Ceruza (C)"));
}

TEST_F(AnimatorLanguageTest, MissingFileOrStrangeCodeKeepsHungarian) {
  for (const char* code : {"DEU", "../ENG", ""}) {
    SetVidokaLogoLanguage(QString::fromLatin1(code));
    EXPECT_FALSE(LoadAnimatorLanguageOfVidokaLogo(place.programFolder)) << code;
    EXPECT_EQ(Text::ProgramTitle(), QStringLiteral("Vidoka Animátor")) << code;
  }
  // The letter case of the file name does not matter.
  SetVidokaLogoLanguage(QStringLiteral("eng"));
  EXPECT_TRUE(LoadAnimatorLanguageOfVidokaLogo(place.programFolder));
  EXPECT_EQ(Text::Ok(), QStringLiteral("OK"));
  EXPECT_EQ(Text::Cancel(), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace vidoka::animator::ui::test
