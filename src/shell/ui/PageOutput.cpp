/*
 * Builds the page-output menu and carries out its three commands: printing, writing a PDF, and
 * writing a PNG. Each menu slot first asks the user, through a real dialog or through the matching
 * hook when one is set. A rejected dialog or an empty file name ends the command with nothing
 * written. PDF output is printed into a temporary folder, and its bytes are then handed whole to
 * platform::SaveWholeFile. PNG output is enlarged and passed to world::SavePngFile. Every failure
 * goes to the error hook with the file name and the reason given; without an error hook nothing is
 * shown.
 */
#include "shell/ui/PageOutput.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "appkit/Commands.h"
#include "appkit/Config.h"
#include "appkit/Language.h"
#include "platform/qt/SafeSave.h"
#include "world/PageExport.h"
#include "world/Turtle.h"
#include "world/ui/PropertyDialogs.h"

namespace vidoka::shell::ui {
namespace {

using appkit::DisplayText;
using appkit::LangText;

// Both filters use the "description|pattern" form; AskFile passes them through
// appkit::FileDialogFilter, and the hook or QFileDialog gets the converted filter.
QString PngFilter() { return LangText("2517", "PNG képek (*.png)|*.png"); }
QString PdfFilter() { return LangText("2518", "PDF dokumentumok (*.pdf)|*.pdf"); }

// The page's orientation on the sheet: landscape for a page wider than tall.
QPageLayout::Orientation OrientationFor(const QImage& picture) {
  // A square page counts as portrait; a 600 x 350 page gives landscape.
  return picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

// ---- The PNG dialog -----------------------------------------------------------------

TFormExportPicture::TFormExportPicture(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormExportPicture"));
  cbSize = new QComboBox(this);
  cbSize->setObjectName(QStringLiteral("cbSize"));
  cbTurtles = new QCheckBox(this);
  cbTurtles->setObjectName(QStringLiteral("cbTurtles"));
  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  world::ui::SetUpOkCancel(this, btnOK, btnCancel, "&OK");

  auto* form = new QFormLayout;
  // As the buddy of the label, the combo box takes the focus when the label's mnemonic is used.
  auto* sizeLabel = new QLabel(DisplayText(LangText("2515", "Méret:")), this);
  sizeLabel->setBuddy(cbSize);
  form->addRow(sizeLabel, cbSize);
  form->addRow(QString(), cbTurtles);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);

  setWindowTitle(DisplayText(LangText("2514", "Az oldal mentése képként")));
  cbTurtles->setText(DisplayText(LangText("2516", "Teknősökkel")));
}

// Clearing first lets the dialog be set up again without doubling its items. Each item keeps its
// scale as item data, which findData and Options read back.
void TFormExportPicture::SetUp(int pageWidth, int pageHeight, const TPngOptions& options) {
  cbSize->clear();
  for (const int scale : world::kExportScales) {
    // "2× (1200 × 700)": the enlargement and the picture's size in pixels.
    cbSize->addItem(QStringLiteral("%1\u00D7 (%2 \u00D7 %3)").arg(scale).arg(pageWidth * scale).arg(pageHeight * scale),
                    scale);
  }
  // A stored scale that is not among the offered ones (findData gives -1) falls back to the first
  // item.
  const int index = cbSize->findData(options.Scale);
  cbSize->setCurrentIndex(index < 0 ? 0 : index);
  cbTurtles->setChecked(options.WithTurtles);
}

TPngOptions TFormExportPicture::Options() const {
  TPngOptions options;
  // With no items in the box, currentData is invalid and the scale falls back to 1.
  options.Scale = cbSize->currentData().isValid() ? cbSize->currentData().toInt() : 1;
  options.WithTurtles = cbTurtles->isChecked();
  return options;
}

// ---- The command ----------------------------------------------------------------------

TPageOutput::TPageOutput(QWidget* window, const world::TTurtles& turtles, ErrorHook error)
    : QObject(window), window_(window), turtles_(turtles), error_(std::move(error)) {
  setObjectName(QStringLiteral("PageOutput"));
  // The menu and its actions are parented to the window and owned through it; their texts stay
  // empty until ApplyTexts runs just below, and again on each language switch.
  pmOutput = new QMenu(window);
  pmOutput->setObjectName(QStringLiteral("pmPageOutput"));
  miPrint = pmOutput->addAction(QString());
  miPrint->setObjectName(QStringLiteral("miPrint"));
  miPdf = pmOutput->addAction(QString());
  miPdf->setObjectName(QStringLiteral("miPdf"));
  miPng = pmOutput->addAction(QString());
  miPng->setObjectName(QStringLiteral("miPng"));
  connect(miPrint, &QAction::triggered, this, &TPageOutput::miPrintClick);
  connect(miPdf, &QAction::triggered, this, &TPageOutput::miPdfClick);
  connect(miPng, &QAction::triggered, this, &TPageOutput::miPngClick);
  ApplyTexts();
}

TPageOutput::~TPageOutput() = default;

void TPageOutput::ApplyTexts() {
  miPrint->setText(DisplayText(LangText("2511", "Nyomtatás...")));
  miPdf->setText(DisplayText(LangText("2512", "Mentés PDF fájlba...")));
  miPng->setText(DisplayText(LangText("2513", "Mentés PNG képként...")));
}

QString TPageOutput::AskFile(TFileKind kind) {
  const bool pdf = kind == TFileKind::Pdf;
  const QString title = pdf ? LangText("2519", "Az oldal mentése PDF fájlba") : LangText("2514", "Az oldal mentése képként");
  const QString filter = appkit::FileDialogFilter(pdf ? PdfFilter() : PngFilter());
  QString name;
  // A set file hook replaces the dialog entirely; its empty answer counts as a cancel, like a
  // rejected dialog.
  if (fileHook_) {
    name = fileHook_(window_, kind, title, filter);
  } else {
    QFileDialog dialog(window_, title, appkit::AppConfig().ProjectFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(pdf ? QStringLiteral("pdf") : QStringLiteral("png"));
    // A rejected dialog or an empty selection leaves the name empty, which both callers treat as a
    // cancel.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) name = dialog.selectedFiles().first();
  }
  // A name without an extension gets the one of its kind.
  if (!name.isEmpty() && appkit::FileExtension(name).isEmpty()) name += pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
  return name;
}

void TPageOutput::ReportSaveFailure(const QString& file, const QString& reason) {
  // Without an error hook the failure is dropped silently.
  if (!error_) return;
  QString text = LangText("113", "A mentés nem lehetséges, a megadott fájl|írásvédett vagy használatban van:") + u'\r' +
                 QDir::toNativeSeparators(file);
  // The lines are joined with '\r'; the reason gets a line of its own only when one was given.
  if (!reason.isEmpty()) text += u'\r' + reason;
  error_(text, LangText("103", "Hiba!"));
}

bool TPageOutput::PrintTo(QPrinter& printer) {
  // Printing and PDF output always include the turtles; only the PNG export lets the user leave
  // them out.
  const QImage picture = world::ExportPicture(turtles_, true);
  QPainter painter;
  // When begin fails, the message names the output file if one is set (the PDF case) and the
  // printer otherwise.
  if (!painter.begin(&printer)) {
    if (error_) {
      const QString where = printer.outputFileName().isEmpty() ? printer.printerName()
                                                               : QDir::toNativeSeparators(printer.outputFileName());
      error_(LangText("2520", "A nyomtatás nem sikerült:") + u'\r' + where, LangText("103", "Hiba!"));
    }
    return false;
  }
  // The page fills the printable area as far as its proportions allow;
  // its pixels stay sharp squares.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(world::FitInto(picture.size(), painter.viewport()), picture);
  // The result of end() is passed on, so the job only counts as done once the painter has finished
  // it.
  return painter.end();
}

bool TPageOutput::SavePdf(const QString& file) {
  // The printer writes into a private temporary folder; the finished file
  // then replaces the target in one step.
  QTemporaryDir temp;
  // The failure is reported against the target file, with the temporary folder's error text as the
  // reason.
  if (!temp.isValid()) {
    ReportSaveFailure(file, temp.errorString());
    return false;
  }
  // QTemporaryDir removes the folder and page.pdf when temp goes out of scope, on every return
  // path below.
  const QString tempFile = temp.filePath(QStringLiteral("page.pdf"));
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tempFile);
    printer.setPageOrientation(OrientationFor(turtles_.View.Page));
    // The document name is the target's name up to its last dot: "page.v2.pdf" gives "page.v2".
    printer.setDocName(QFileInfo(file).completeBaseName());
    // PrintTo has already reported its failure, so no second message is shown here.
    if (!PrintTo(printer)) return false;
  }
  QFile written(tempFile);
  if (!written.open(QIODevice::ReadOnly)) {
    ReportSaveFailure(file, written.errorString());
    return false;
  }
  QString error;
  // The whole PDF is read into memory and written to the target in one call; on failure, error
  // carries the reason into the message.
  if (!platform::SaveWholeFile(file, written.readAll(), &error)) {
    ReportSaveFailure(file, error);
    return false;
  }
  return true;
}

bool TPageOutput::SavePng(const QString& file, const TPngOptions& options) {
  // The picture is drawn with or without the turtles, as the options say, and then enlarged by the
  // chosen scale.
  const QImage picture = world::Enlarged(world::ExportPicture(turtles_, options.WithTurtles), options.Scale);
  QString error;
  if (!world::SavePngFile(file, picture, &error)) {
    ReportSaveFailure(file, error);
    return false;
  }
  return true;
}

void TPageOutput::miPrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  // The orientation is set before the dialog opens, so the dialog starts from it; the user may
  // still change it there.
  printer.setPageOrientation(OrientationFor(turtles_.View.Page));
  bool accepted = false;
  if (printDialogHook_) {
    accepted = printDialogHook_(window_, printer);
  } else {
    QPrintDialog dialog(&printer, window_);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  // The result is not needed here, because PrintTo reports its own failures.
  if (accepted) PrintTo(printer);
}

void TPageOutput::miPdfClick() {
  const QString file = AskFile(TFileKind::Pdf);
  if (!file.isEmpty()) SavePdf(file);
}

void TPageOutput::miPngClick() {
  // Working on a copy keeps pngOptions_ unchanged when the dialog is cancelled.
  TPngOptions options = pngOptions_;
  bool accepted = false;
  if (optionsHook_) {
    accepted = optionsHook_(window_, options);
  } else {
    TFormExportPicture dialog(window_);
    // The page's size lets each size choice show its picture size in pixels.
    dialog.SetUp(turtles_.View.Page.width(), turtles_.View.Page.height(), options);
    accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) options = dialog.Options();
  }
  if (!accepted) return;
  // The choices are remembered as soon as the dialog is accepted, even if the file dialog is then
  // cancelled or the save fails.
  pngOptions_ = options;
  const QString file = AskFile(TFileKind::Png);
  if (!file.isEmpty()) SavePng(file, options);
}

}  // namespace vidoka::shell::ui
