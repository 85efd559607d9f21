// The main window's print and export command: PNG pictures at 1x, 2x and
// 4x with and without the turtles, PDF files through the printer, and the
// messages of failed saves.
#include <gtest/gtest.h>

#include <cerrno>

#include <QAction>
#include <QtGlobal>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include "LogoWindowFixture.h"
#include "controls/frmMsgBox.h"
#include "shell/ui/PageOutput.h"
#include "world/Turtle.h"

namespace vidoka::shell::ui::testing {
namespace {

// Drives the export button's menu through TPageOutput with its file and PNG-options dialogs
// replaced by hooks, so each trigger writes into a temporary folder without asking anyone.
class PageOutputTest : public LogoWindowTest {
 protected:
  void SetUp() override {
    LogoWindowTest::SetUp();
    // The temporary folder must exist before any path is built from it, or every later file check
    // would test nothing.
    ASSERT_TRUE(dir_.isValid());
    output_ = Form().PageOutput();
    ASSERT_NE(output_, nullptr);
    // Records which kind of file was asked for and the filter text, then answers with outputFile_.
    // An empty outputFile_ stands for a cancelled file dialog, as CancellingWritesNothing relies
    // on.
    output_->SetFileHook([this](QWidget*, TPageOutput::TFileKind kind, const QString&, const QString& filter) {
      fileKinds_.push_back(kind);
      filters_.append(filter);
      return outputFile_;
    });
    // Counts each question. When optionsAccepted_ is false it returns false, standing for a
    // cancelled dialog. Otherwise it overwrites the caller's options with options_.
    output_->SetOptionsHook([this](QWidget*, TPngOptions& options) {
      ++optionQuestions_;
      if (!optionsAccepted_) return false;
      options = options_;
      return true;
    });
  }

  // Finds the entry by object name in the export button's menu. Returns null when the button or
  // its menu is absent, and callers trigger the result directly.
  QAction* Entry(const char* name) {
    auto* button = Form().findChild<QToolButton*>(QStringLiteral("btnExportPage"));
    if (!button || !button->menu()) return nullptr;
    return button->menu()->findChild<QAction*>(QLatin1String(name));
  }
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  // Returns an empty array when the file cannot be opened, so a missing file fails the startsWith
  // checks instead of aborting the test.
  QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The turtle's picture pixel at the page centre, and the page's colour.
  QRgb TurtlePixel() { return Form().Turtles().List.front()->Costume->Picture.pixel(13, 13); }

  // QTemporaryDir removes the folder, with every file written into it, when the fixture is
  // destroyed.
  QTemporaryDir dir_;
  TPageOutput* output_ = nullptr;
  QString outputFile_;
  TPngOptions options_;
  bool optionsAccepted_ = true;
  int optionQuestions_ = 0;
  std::vector<TPageOutput::TFileKind> fileKinds_;
  QStringList filters_;
};

TEST_F(PageOutputTest, TheButtonFollowsTheDownloadButtonAndOffersThreeEntries) {
  auto* button = Form().findChild<QToolButton*>(QStringLiteral("btnExportPage"));
  auto* download = Form().findChild<QToolButton*>(QStringLiteral("btnDownload"));
  ASSERT_NE(button, nullptr);
  ASSERT_NE(download, nullptr);
  EXPECT_FALSE(button->isHidden());
  // The export button sits one 32-pixel step to the right of the download button.
  EXPECT_EQ(button->pos(), download->pos() + QPoint(32, 0));
  EXPECT_EQ(button->toolTip(), QStringLiteral("Az oldal nyomtatása vagy mentése képként"));
  ASSERT_NE(Entry("miPrint"), nullptr);
  EXPECT_EQ(Entry("miPrint")->text(), QStringLiteral("Nyomtatás..."));
  EXPECT_EQ(Entry("miPdf")->text(), QStringLiteral("Mentés PDF fájlba..."));
  EXPECT_EQ(Entry("miPng")->text(), QStringLiteral("Mentés PNG képként..."));

  // The texts follow the language.
  Form().ChooseLanguage(QStringLiteral("ENG"));
  // The same action is looked up again after the language switch, showing that the menu texts are
  // replaced in place.
  EXPECT_EQ(Entry("miPng")->text(), QStringLiteral("Save as PNG picture..."));
  EXPECT_EQ(button->toolTip(), QStringLiteral("Print the page or save it as a picture"));
}

TEST_F(PageOutputTest, PngPicturesHaveTheChosenSizeWithOrWithoutTheTurtle) {
  // The sampled turtle pixel must not be white in its RGB part, or the with-turtle and
  // without-turtle runs below could not be told apart.
  const QRgb turtle = TurtlePixel();
  ASSERT_NE(turtle & 0xFFFFFFu, 0xFFFFFFu);
  // Six runs, each with its own file name: scale 2 with turtles, for example, writes
  // "oldal2t.png". Each run goes through the whole options-then-file path.
  for (const int scale : {1, 2, 4}) {
    for (const bool withTurtles : {true, false}) {
      SCOPED_TRACE(::testing::Message() << scale << "x, turtles " << withTurtles);
      options_ = {scale, withTurtles};
      outputFile_ = Path("oldal") + QString::number(scale) + (withTurtles ? "t" : "") + ".png";
      Entry("miPng")->trigger();
      QImage picture;
      ASSERT_TRUE(picture.load(outputFile_, "PNG"));
      // The page is 600 × 350 at 1x, so scale 4 gives 2400 × 1400.
      EXPECT_EQ(picture.size(), QSize(600 * scale, 350 * scale));
      // The turtle's pixel at (300, 175) is a scale x scale square.
      for (const int dy : {0, scale - 1}) {
        for (const int dx : {0, scale - 1}) {
          // Reads the corners of the enlarged square. At scale 2 these are (600,350), (601,350),
          // (600,351) and (601,351). At scale 1 both offsets are 0, so the same pixel is read four
          // times.
          const QRgb got = picture.pixel(300 * scale + dx, 175 * scale + dy);
          EXPECT_EQ(got, withTurtles ? turtle : 0xFFFFFFFFu);
        }
      }
      // A pixel near the top-left corner is opaque white at every scale, with or without turtles.
      EXPECT_EQ(picture.pixel(3 * scale, 3 * scale), 0xFFFFFFFFu);
    }
  }
  EXPECT_TRUE(messages_.empty());
  // Only the first recorded kind and filter are compared. LastPngOptions keeps the final run's
  // choice, which is scale 4.
  EXPECT_EQ(fileKinds_.front(), TPageOutput::TFileKind::Png);
  EXPECT_EQ(filters_.front(), QStringLiteral("PNG képek (*.png)"));
  EXPECT_EQ(output_->LastPngOptions().Scale, 4);
}

TEST_F(PageOutputTest, ANameWithoutExtensionGetsTheKindsOwn) {
  options_ = {1, true};
  // A name without an extension gets ".png" or ".pdf" appended, according to the entry triggered.
  outputFile_ = Path("kep");
  Entry("miPng")->trigger();
  EXPECT_TRUE(QFileInfo::exists(Path("kep.png")));
  outputFile_ = Path("lap");
  Entry("miPdf")->trigger();
  EXPECT_TRUE(QFileInfo::exists(Path("lap.pdf")));
}

TEST_F(PageOutputTest, PdfFilesComeFromThePrinter) {
  outputFile_ = Path("oldal.pdf");
  // The target already holds other bytes. The "%PDF-" check below fails unless the save replaces
  // them.
  Touch(outputFile_, "earlier");
  Entry("miPdf")->trigger();
  const QByteArray pdf = Bytes(outputFile_);
  EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).toStdString();
  EXPECT_GT(pdf.size(), 1000);
  EXPECT_EQ(fileKinds_, std::vector<TPageOutput::TFileKind>{TPageOutput::TFileKind::Pdf});
  EXPECT_TRUE(messages_.empty());
  // Nothing is left beside it.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("oldal.pdf")});

  // The print dialog's printer is used as it comes back from the dialog.
  const QString printed = Path("nyomtatva.pdf");
  // Stands for the user's choices in the print dialog. It sends the printer's output to a PDF file
  // so the printed result can be checked.
  output_->SetPrintDialogHook([&](QWidget*, QPrinter& printer) {
    // The printer is already set to landscape when it reaches the dialog, matching the wide page.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    return true;
  });
  Entry("miPrint")->trigger();
  EXPECT_TRUE(Bytes(printed).startsWith("%PDF-"));
}

TEST_F(PageOutputTest, CancellingWritesNothing) {
  outputFile_.clear();  // the file dialog is cancelled
  Entry("miPdf")->trigger();
  Entry("miPng")->trigger();
  optionsAccepted_ = false;  // the PNG dialog is cancelled: no file is asked for
  Entry("miPng")->trigger();
  // Both PNG triggers asked for options, but only the first reached the file dialog. Together with
  // the PDF trigger, that makes two file questions.
  EXPECT_EQ(optionQuestions_, 2);
  EXPECT_EQ(fileKinds_.size(), 2u);
  // A print dialog hook that returns false stands for cancelled printing.
  output_->SetPrintDialogHook([](QWidget*, QPrinter&) { return false; });
  Entry("miPrint")->trigger();
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PageOutputTest, FailuresAreReportedWithTheFileAndTheSystemsReason) {
  // A folder with a .png name makes a save to that path fail, and the save must leave the folder
  // alone.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("mappa.png")));
  struct Case {
    const char* entry;
    QString file;
    QString reason;
  };
  // The system's words, in the language the program shows.
  const QString missing = qt_error_string(ENOENT);
  const Case cases[] = {
      {"miPng", Path("nincs/oldal.png"), missing},
      {"miPdf", Path("nincs/oldal.pdf"), missing},
      {"miPng", Path("mappa.png"), QStringLiteral("folder")},  // a folder is never replaced
  };
  // Each failing save must produce exactly one message, so the list is cleared before every case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    messages_.clear();
    outputFile_ = c.file;
    Entry(c.entry)->trigger();
    ASSERT_EQ(messages_.size(), 1u);
    // The message, the file, then the system's reason.
    const QStringList lines = messages_[0].text.split(u'\r');
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("A mentés nem lehetséges")));
    const qsizetype at = lines.indexOf(QDir::toNativeSeparators(c.file));
    ASSERT_GE(at, 1) << messages_[0].text.toStdString();
    // The reason must be the very last line, so the file's index plus 2 equals the line count.
    ASSERT_EQ(at + 2, lines.size()) << messages_[0].text.toStdString();
    EXPECT_TRUE(lines[at + 1].contains(c.reason)) << lines[at + 1].toStdString();
    EXPECT_EQ(messages_[0].title, QStringLiteral("Hiba!"));
    EXPECT_NE(messages_[0].style & kMbIconError, 0u);
  }
  // The failed save into the folder's path leaves it a folder.
  EXPECT_TRUE(QFileInfo(Path("mappa.png")).isDir());

  // A printer that cannot start says so.
  messages_.clear();
  // Points the printer at a file inside a folder that does not exist, so printing cannot start.
  output_->SetPrintDialogHook([&](QWidget*, QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("nincs/nyomtatva.pdf"));
    return true;
  });
  Entry("miPrint")->trigger();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].text.startsWith(QStringLiteral("A nyomtatás nem sikerült:")));
}

// Tests the dialog alone, without the main window. It builds its size rows from the page size it
// is given.
TEST(ExportPictureDialog, OffersTheSizesAndTheTurtles) {
  TFormExportPicture dialog;
  // The preset {2, false} selects the 2x row and leaves the turtle box unchecked. Each row shows
  // its scaled size: 2x of 600 × 350 is 1200 × 700.
  dialog.SetUp(600, 350, {2, false});
  ASSERT_EQ(dialog.cbSize->count(), 3);
  EXPECT_EQ(dialog.cbSize->itemText(0), QStringLiteral("1× (600 × 350)"));
  EXPECT_EQ(dialog.cbSize->currentText(), QStringLiteral("2× (1200 × 700)"));
  EXPECT_EQ(dialog.cbSize->itemText(2), QStringLiteral("4× (2400 × 1400)"));
  EXPECT_FALSE(dialog.cbTurtles->isChecked());
  EXPECT_EQ(dialog.cbTurtles->text(), QStringLiteral("Teknősökkel"));

  dialog.cbSize->setCurrentIndex(2);
  dialog.cbTurtles->setChecked(true);
  // Options reads the chosen row back as a scale of 1, 2 or 4, together with the checkbox state.
  const TPngOptions chosen = dialog.Options();
  EXPECT_EQ(chosen.Scale, 4);
  EXPECT_TRUE(chosen.WithTurtles);

  // An offer that is not in the list starts at 1x.
  dialog.SetUp(100, 100, {3, true});
  // Scale 3 is not in the list, so SetUp falls back to the first row.
  EXPECT_EQ(dialog.Options().Scale, 1);
}

}  // namespace
}  // namespace vidoka::shell::ui::testing
