// Printing the page and keeping it as a picture: the main window's print
// and export command. Its menu prints through the platform's print dialog,
// writes a PDF file, or writes a PNG picture at 1x, 2x or 4x size with or
// without the turtles (asked in a small dialog). The picture comes from the
// world model (world/PageExport.h); printing scales it to fit the paper
// with its proportions kept. Files are written safely, and a failure is
// reported with the file's name and the system's reason.
#pragma once

#include <QDialog>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPrinter;
class QPushButton;
class QWidget;

namespace vidoka::world {
class TTurtles;
}

namespace vidoka::shell::ui {

// How the page goes into a PNG file.
struct TPngOptions {
  int Scale = 1;  // one of world::kExportScales
  bool WithTurtles = true;
};

// The small dialog of the PNG export: the size (each offered enlargement
// with the picture's pixel size) and the "with turtles" check box.
class TFormExportPicture : public QDialog {
  Q_OBJECT

 public:
  explicit TFormExportPicture(QWidget* parent = nullptr);
  // Fills the dialog: the page's size in pixels and the choices.
  void SetUp(int pageWidth, int pageHeight, const TPngOptions& options);
  TPngOptions Options() const;

  QComboBox* cbSize = nullptr;
  QCheckBox* cbTurtles = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
};

class TPageOutput : public QObject {
  Q_OBJECT

 public:
  enum class TFileKind { Pdf, Png };

  // Asks for a file to write: kind, title, Qt name filter; "" cancels.
  using FileHook = std::function<QString(QWidget* parent, TFileKind kind, const QString& title, const QString& filter)>;
  // Asks for the PNG choices; false cancels.
  using OptionsHook = std::function<bool(QWidget* parent, TPngOptions& options)>;
  // Shows the print dialog for the printer; false cancels.
  using PrintDialogHook = std::function<bool(QWidget* parent, QPrinter& printer)>;
  // Shows an error message (text and title).
  using ErrorHook = std::function<void(const QString& text, const QString& title)>;

  // Works on `turtles`' page; `window` parents the dialogs; errors go to
  // `error`. Hooks left empty use the real dialogs.
  TPageOutput(QWidget* window, const world::TTurtles& turtles, ErrorHook error);
  ~TPageOutput() override;

  // The command's menu: print, save as PDF, export as PNG.
  QMenu* Menu() const { return pmOutput; }
  void ApplyTexts();

  void SetFileHook(FileHook hook) { fileHook_ = std::move(hook); }
  void SetOptionsHook(OptionsHook hook) { optionsHook_ = std::move(hook); }
  void SetPrintDialogHook(PrintDialogHook hook) { printDialogHook_ = std::move(hook); }

  // The work behind the menu, without asking: false after a reported
  // failure.
  bool PrintTo(QPrinter& printer);
  bool SavePdf(const QString& file);
  bool SavePng(const QString& file, const TPngOptions& options);
  // The choices of the last PNG export (the dialog starts from them).
  const TPngOptions& LastPngOptions() const { return pngOptions_; }

 public slots:
  void miPrintClick();
  void miPdfClick();
  void miPngClick();

 private:
  QString AskFile(TFileKind kind);
  void ReportSaveFailure(const QString& file, const QString& reason);

  QWidget* window_;
  const world::TTurtles& turtles_;
  ErrorHook error_;
  FileHook fileHook_;
  OptionsHook optionsHook_;
  PrintDialogHook printDialogHook_;
  TPngOptions pngOptions_;

  QMenu* pmOutput = nullptr;
  QAction* miPrint = nullptr;
  QAction* miPdf = nullptr;
  QAction* miPng = nullptr;
};

}  // namespace vidoka::shell::ui
