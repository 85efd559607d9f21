// The real VidokaLogo-setup of this build walked through its wizard: the
// product's own pages and texts, the association taken by another program,
// and the whole product installed into a temporary world.
#include "WizardFixture.h"

namespace vidoka::install::ui {
namespace {

using namespace install::page;

// Runs the setup built with this project (VIDOKA_SETUP) through its wizard with the fixture's
// registry and temporary folders, stepping page by page with Next. Along the way it checks the
// Hungarian default texts, a switch to English and back, and the association page, which flags the
// one extension another program already owns. After the install it checks the executables, the
// log, a registry path and the association the product took. Before the wizard opens, .lgo is
// given to another program so the association page has something to flag.
class RealSetupWizardTest : public test::WizardFixture {};

TEST_F(RealSetupWizardTest, TheProductsWizardInstallsTheProduct) {
  {
    // Another program owns .lgo already.
    platform::Registry classes(platform::RegistryRoot::Classes, Registry());
    ASSERT_TRUE(classes.OpenKey(QStringLiteral(".lgo"), true));
    classes.WriteString(QString(), QStringLiteral("OtherEditor"));
  }
  TFormVidokaInstall& w = OpenOptions(Options(QStringLiteral(VIDOKA_SETUP)));
  ASSERT_TRUE(w.Session().files().PackageOpen());
  EXPECT_EQ(w.windowTitle(), QStringLiteral(" Vidoka LOGO telepítése"));
  EXPECT_EQ(w.btnNext->text(), QStringLiteral("Tovább >>"));
  EXPECT_FALSE(w.Page(kStart)->imgPicture->pixmap().isNull());
  // Index 1 switches the texts to English, and index 0 switches back to Hungarian for the rest of
  // the walk.
  w.cbLanguage->setCurrentIndex(1);
  EXPECT_EQ(w.windowTitle(), QStringLiteral(" Vidoka LOGO Setup"));
  w.cbLanguage->setCurrentIndex(0);
  Click(w.btnNext);
  ASSERT_EQ(w.PageShown(), kEula);
  EXPECT_EQ(w.Page(kEula)->title(), QStringLiteral(" Felhasználási feltételek "));
  EXPECT_FALSE(w.Page(kEula)->mText->toPlainText().isEmpty());
  const QString destination = Path(QStringLiteral("school/Vidoka"));
  WalkTo(kDocuments, destination);
  auto* documents = static_cast<TDocumentsPage*>(w.Page(kDocuments));
  EXPECT_EQ(documents->rbDocuments[0]->text(), QStringLiteral("A program mappája"));
  Click(w.btnNext);
  ASSERT_EQ(w.PageShown(), kAssoc);
  auto* assoc = static_cast<TAssocPage*>(w.Page(kAssoc));
  const QStringList boxes = {QStringLiteral(" *.lgx \u2013 Vidoka LOGO projekt"), QStringLiteral(" *.lgo \u2013 Vidoka LOGO program"),
                             QStringLiteral(" *.lge \u2013 Vidoka LOGO eljárás"), QStringLiteral(" *.lgf \u2013 Vidoka LOGO animáció")};
  for (int i = 0; i < TAssocPage::kBoxes; ++i) {
    EXPECT_EQ(assoc->cbAssoc[i]->text(), boxes[i]);
    // Only the .lgo box (index 1), whose extension another program holds, shows its vacant label.
    EXPECT_EQ(assoc->lblVacant[i]->isVisible(), i == 1) << i;
  }
  EXPECT_EQ(assoc->lblVacant[1]->text(), QStringLiteral("(más program használja)"));
  Click(w.btnNext);
  ASSERT_EQ(w.PageShown(), kProcess);
  // Installation runs in the background while the test waits; on a timeout the message shows the
  // page and the progress.
  ASSERT_TRUE(WaitFor([&] { return w.PageShown() == kReady; }))
      << w.PageShown().toStdString() << " " << w.Session().ProgressPosition() << "/" << w.Session().ProgressMaximum();
  EXPECT_TRUE(w.Installed()) << w.Session().Failures().join(u'\n').toStdString();
  EXPECT_EQ(w.btnNext->text(), QStringLiteral("Befejezés"));
  // Every installed program, the uninstaller included, must be executable.
  for (const char* program : {"VidokaLogo", "Animator", "vidoka-run", "System/uninstall"}) {
    EXPECT_TRUE(QFileInfo(destination + u'/' + QLatin1String(program)).isExecutable()) << program;
  }
  EXPECT_TRUE(QFileInfo(destination + QStringLiteral("/System/Vidoka.ins")).isFile());
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Machine, QStringLiteral("Software\\Vidoka\\VidokaLogo\\2.0"),
                           QStringLiteral("PathSystem")),
            destination + QStringLiteral("/System"));
  // The free .lgx extension now points to the product's own class.
  EXPECT_EQ(RegistryString(platform::RegistryRoot::Classes, QStringLiteral(".lgx"), QString()), QStringLiteral("VIDOKA_LGX"));
  // Finish closes the wizard as accepted.
  Click(w.btnNext);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace vidoka::install::ui
