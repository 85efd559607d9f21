// The program window's translate menu: the whole program in the other
// language's keywords as one undoable edit, handed to the store after the
// editing pause like any edit.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "appkit/Config.h"
#include "appkit/Language.h"
#include "engine/Logo.h"
#include "engine/ui/frmProgram.h"
#include "engine/ui/prgEditor.h"
#include "platform/core/Cp1250.h"

namespace vidoka::engine::ui {
namespace {

// L turns UTF-8 literals into the code page 1250 text the form works in. U turns results back so
// they can be compared with the UTF-8 literals.
std::string L(const char* utf8) { return platform::Utf8ToCp1250(utf8); }
std::string U(const std::string& cp1250) { return platform::Cp1250ToUtf8(cp1250); }

class ProgramTranslateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TFormProgram>(logo);
    // Every sound the form asks for is recorded, so a test can require that a translation makes
    // none.
    form->SetSoundHook([this](TFormProgram::TSound s) { sounds.push_back(s); });
    form->show();
    // Waits until the window is shown before any test triggers its menu.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  QAction* Entry(const char* name) const {
    QToolButton* button = form->Button("btnTranslate");
    // A missing button or menu gives nullptr. Only the first test checks for it before triggering.
    if (!button || !button->menu()) return nullptr;
    return button->menu()->findChild<QAction*>(QLatin1String(name));
  }
  void Ticks(int n) {
    // Calls the timer slot directly, so n ticks pass without waiting in real time.
    for (int i = 0; i < n; ++i) form->TimerUpdateTimer();
  }
  QString Status() const { return form->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage(); }

  // Declared before form, so logo is built before SetUp hands it over and is destroyed after form.
  TLogo logo;
  std::unique_ptr<TFormProgram> form;
  std::vector<TFormProgram::TSound> sounds;
};

// The two programs differ only in six keywords: TANULD/TO, ISMÉTLÉS/REPEAT, előre/forward,
// jobbra/right, KIÍR/PRINT and VÉGE/END. The comment, the procedure name and the quoted word stay
// the same, hence the count of 6 in the status.
const char* const kHungarian =
    "; négyzet\r\nTANULD NÉGYZET :A\r\n  ISMÉTLÉS 4 [előre :A jobbra 90]\r\n  KIÍR \"kész\r\nVÉGE\r\n";
const char* const kEnglish =
    "; négyzet\r\nTO NÉGYZET :A\r\n  REPEAT 4 [forward :A right 90]\r\n  PRINT \"kész\r\nEND\r\n";

TEST_F(ProgramTranslateTest, TheMenuTranslatesTheWholeProgramAsOneUndoableEdit) {
  QAction* toEnglish = Entry("miTranslateEng");
  ASSERT_NE(toEnglish, nullptr);
  form->SetProgramText(L(kHungarian));
  // The caret keeps these coordinates through the translation.
  form->Editor()->SetCaret({6, 2});

  toEnglish->trigger();
  EXPECT_EQ(U(form->ProgramText()), kEnglish);
  EXPECT_EQ(form->Editor()->Caret(), (TTextPoint{6, 2}));
  EXPECT_TRUE(form->ProgramModified());
  EXPECT_EQ(Status(), QStringLiteral("Lefordított kulcsszavak: 6, változatlanul hagyva: 0"));

  // The store follows after the editing pause, and the procedure runs as before.
  EXPECT_EQ(form->EditCountdown(), TFormProgram::kEditPauseTicks);
  // After kEditPauseTicks ticks, the store holds the English source and the procedure list shows
  // its one procedure.
  Ticks(TFormProgram::kEditPauseTicks);
  EXPECT_EQ(U(logo.StoreRun->Source), kEnglish);
  EXPECT_EQ(form->ProcList()->count(), 1);

  // One undo gives the Hungarian program back.
  ASSERT_TRUE(form->Editor()->Undo());
  EXPECT_EQ(U(form->ProgramText()), kHungarian);
  // The undo is an edit like any other and reaches the store after the same pause.
  Ticks(TFormProgram::kEditPauseTicks);
  EXPECT_EQ(U(logo.StoreRun->Source), kHungarian);

  // And back to Hungarian from the English text.
  form->SetProgramText(L(kEnglish));
  Entry("miTranslateHun")->trigger();
  EXPECT_EQ(U(form->ProgramText()), kHungarian);
  // None of these translations asked for a sound.
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ProgramTranslateTest, AProgramAlreadyInTheLanguageMakesNoUndoStep) {
  form->SetProgramText(L(kEnglish));
  Entry("miTranslateEng")->trigger();
  EXPECT_EQ(U(form->ProgramText()), kEnglish);
  // Nothing changed, so there is no undo step and no countdown to the store, and the status
  // reports zero keywords.
  EXPECT_FALSE(form->Editor()->Undo()) << "an undo step was made for nothing";
  EXPECT_EQ(form->EditCountdown(), 0);
  EXPECT_EQ(Status(), QStringLiteral("Lefordított kulcsszavak: 0, változatlanul hagyva: 0"));
}

TEST_F(ProgramTranslateTest, ARefusedKeywordIsCountedInTheStatus) {
  // ELŐRE written right after the 1 would read as part of the number.
  form->SetProgramText(L("PR 1FD 2\r\n"));
  Entry("miTranslateHun")->trigger();
  // PR became KIÍR and FD stayed, giving 1 translated and 1 left unchanged.
  EXPECT_EQ(U(form->ProgramText()), "KIÍR 1FD 2\r\n");
  EXPECT_EQ(Status(), QStringLiteral("Lefordított kulcsszavak: 1, változatlanul hagyva: 1"));
}

TEST_F(ProgramTranslateTest, AReadOnlyEditorIsNotTranslated) {
  form->SetProgramText(L(kHungarian));
  form->Editor()->SetReadOnly(true);
  Entry("miTranslateEng")->trigger();
  EXPECT_EQ(U(form->ProgramText()), kHungarian);
}

// The entries' texts come from the language file.
TEST(ProgramTranslateTexts, FollowTheInterfaceLanguage) {
  // The system folder is saved, then pointed at the source tree's data so that LoadLanguage reads
  // the real language files. It is restored at the end.
  const QString savedFolder = appkit::AppConfig().SystemFolder;
  appkit::AppConfig().SystemFolder = QStringLiteral(VIDOKA_SOURCE_DIR "/data/System/");
  struct Case {
    const char* code;
    const char* hun;
    const char* eng;
  };
  const Case cases[] = {
      {"ENG", "Translate program to Hungarian", "Translate program to English"},
      {"HUN", "Program fordítása magyarra", "Program fordítása angolra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    appkit::LoadLanguage(QString::fromLatin1(c.code));
    TLogo logo;
    TFormProgram form(logo);
    QMenu* menu = form.Button("btnTranslate")->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("miTranslateHun"))->text(), QString::fromUtf8(c.hun));
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("miTranslateEng"))->text(), QString::fromUtf8(c.eng));
  }
  appkit::AppConfig().SystemFolder = savedFolder;
  // Going back to the built-in texts keeps this language change from reaching later tests.
  appkit::CurrentLanguage().UseBuiltIn();
}

}  // namespace
}  // namespace vidoka::engine::ui
