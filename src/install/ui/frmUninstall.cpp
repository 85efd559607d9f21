/*
 * Runs the uninstaller's window: the constructor lays out a fixed 400 x 200 window with a label
 * for the current item and a read-only list of removed items, then loads the texts before the
 * first Text call sets the title. Run carries the whole flow in order: find the log, load it into
 * an Uninstaller, ask once, show the window, let the Uninstaller report each item through onItem
 * while it removes, and end with one message. Every question and message goes through Message,
 * whose button labels also come from the loaded language file.
 */
#include "install/ui/frmUninstall.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

#include "controls/frmMsgBox.h"
#include "install/InstallPaths.h"
#include "install/Macros.h"
#include "install/Silent.h"
#include "install/Uninstaller.h"
#include "install/UserFolders.h"
#include "platform/qt/Cp1250Qt.h"
#include "platform/qt/Registry.h"

namespace vidoka::install::ui {
namespace {

// A language file over 1 MiB (1 << 20 bytes) is read as no lines at all.
constexpr qint64 kMaxLanguageFile = 1 << 20;

// A file that cannot be opened or is too big gives an empty list, so every Text falls back to its
// default text; CRLF pairs become LF before the split, while a lone CR stays inside its line.
QStringList ReadLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxLanguageFile) return {};
  const QByteArray bytes = file.readAll();
  QString text = platform::FromCp1250(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text.split(u'\n');
}

}  // namespace

TFormUninstall::TFormUninstall(UninstallOptions options, QString uninstallerFolder, QString registryFolder,
                               QProcessEnvironment environment, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint),
      options_(std::move(options)),
      uninstallerFolder_(std::move(uninstallerFolder)),
      registryFolder_(std::move(registryFolder)),
      environment_(std::move(environment)) {
  setObjectName(QStringLiteral("TFormUninstall"));
  setFixedSize(400, 200);
  lblItem = new QLabel(this);
  lblItem->setObjectName(QStringLiteral("lblItem"));
  lblItem->setGeometry(10, 10, 380, 18);
  mRemoved = new QPlainTextEdit(this);
  mRemoved->setObjectName(QStringLiteral("mRemoved"));
  mRemoved->setReadOnly(true);
  mRemoved->setGeometry(10, 32, 380, 158);
  // Must run before setWindowTitle, the first call that reads a text.
  LoadTexts();
  setWindowTitle(Text("1043", "Uninstall"));
}

void TFormUninstall::LoadTexts() {
  QString code;
  platform::Registry machine(platform::RegistryRoot::Machine, registryFolder_);
  // The Language value is read only when the product key opens; otherwise code stays empty and the
  // folder is searched instead.
  if (machine.OpenKeyReadOnly(ProjectKey(options_.group, options_.app, options_.version))) {
    machine.ReadString(QStringLiteral("Language"), code);
  }
  const QDir folder(DiskPath(uninstallerFolder_));
  QString file = code.isEmpty() ? QString() : folder.filePath(InstallLanguageFileName(code));
  // Also taken when the registered language has no file beside the uninstaller.
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    const QStringList found = folder.entryList({QStringLiteral("install_*.lng")}, QDir::Files, QDir::Name);
    file = found.isEmpty() ? QString() : folder.filePath(found.front());
    // The code is the name between "install_" (8 characters) and ".lng" (4): "install_cz.lng" has
    // 14 characters, so mid(8, 2) gives "cz".
    code = found.isEmpty() ? QString() : found.front().mid(8, found.front().size() - 12);
  }
  // With no file at all both the lines and the code are empty, and every text is its default.
  language_.SetLines(file.isEmpty() ? QStringList() : ReadLines(file), code);
}

QString TFormUninstall::Text(const char* id, const char* defaultText) const {
  return language_.Text(QLatin1String(id), QString::fromUtf8(defaultText));
}

int TFormUninstall::Message(const QString& text, unsigned style) {
  // The low four bits of the style choose the buttons: Yes and No joined by CR for kMbYesNo, a
  // single OK for every other set.
  const QString buttons = (style & 15) == controls::kMbYesNo ? Text("1050", "Yes") + u'\r' + Text("1051", "No")
                                                             : Text("1054", "OK");
  // The window is the parent only once shown, so the question asked before show() has none.
  return controls::ShowMsgDialog(isVisible() ? this : nullptr, text, Text("1043", "Uninstall"), style, 0, 0, buttons);
}

int TFormUninstall::Run() {
  UninstallRequest request{options_.group, options_.app, options_.name, options_.version, registryFolder_};
  const QString log = FindUninstallLog(request, uninstallerFolder_);
  if (log.isEmpty()) {
    // Reported before the window ever shows; the name put in is the group with ".ins", not the
    // path searched.
    QString text = Text("1048", "The uninstall log was not found:|%s");
    text.replace(QStringLiteral("%s"), options_.group + QStringLiteral(".ins"));
    Message(text, controls::kMbOk | controls::kMbIconError);
    return kExitFailed;
  }
  Uninstaller uninstaller(request);
  QString error;
  if (!uninstaller.Load(log, &error)) {
    QString text = Text("1047", "Not everything could be removed:|%s");
    text.replace(QStringLiteral("%s"), error);
    Message(text, controls::kMbOk | controls::kMbIconError);
    return kExitFailed;
  }
  const QString name = options_.name.isEmpty() ? options_.app : options_.name;
  QString question = Text("1044", "Do you really want to remove %s?");
  question.replace(QStringLiteral("%s"), name);
  // The second button, No, is the default, and any answer but Yes leaves everything in place with
  // the failed status.
  if (Message(question, controls::kMbYesNo | controls::kMbIconQuestion | controls::kMbDefButton2) != controls::kIdYes) {
    return kExitFailed;
  }
  show();
  const QString removing = Text("1045", "Removing:");
  // removing is captured by reference, which holds because uninstaller.Run returns before this
  // function does.
  uninstaller.onItem = [this, &removing](const QString& item) {
    lblItem->setText(removing + u' ' + item);
    mRemoved->appendPlainText(item);
    // Repaints the label and the list between items while mouse and key input stay queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  UninstallReport report;
  const bool ok = uninstaller.Run(&report);
  // Done after a partial removal as well as a full one.
  RefreshDesktopDatabases(UserFoldersOf(environment_), environment_);
  QString text;
  if (ok) {
    text = Text("1046", "%s has been removed.");
    text.replace(QStringLiteral("%s"), name);
    if (!report.kept.isEmpty()) {
      QString kept = Text("1049", "These folders were kept because they hold files of your own:|%s");
      // The kept folders follow the success text, one per CR-separated line.
      kept.replace(QStringLiteral("%s"), report.kept.join(u'\r'));
      text += u'\r' + kept;
    }
  } else {
    text = Text("1047", "Not everything could be removed:|%s");
    // Only the failures are listed; the success text is not shown.
    text.replace(QStringLiteral("%s"), report.failures.join(u'\r'));
  }
  Message(text, controls::kMbOk | (ok ? controls::kMbIconInformation : controls::kMbIconWarning));
  hide();
  return ok ? kExitOk : kExitFailed;
}

}  // namespace vidoka::install::ui
