#include "Runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "Projects.h"
#include "appkit/Config.h"
#include "engine/LogoVar.h"
#include "platform/core/Cp1250.h"
#include "platform/core/Paths.h"
#include "platform/qt/Cp1250Qt.h"

namespace vidoka::run {

namespace {

// Program files beyond this size are refused rather than read.
constexpr qint64 kMaxProgramBytes = 64 * 1024 * 1024;

// The decimal separator of the system locale as one code-page-1250 byte;
// a point when the locale's separator is not one such byte.
char LocaleDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  if (point.size() != 1 || !platform::FitsCp1250(point)) return '.';
  return platform::ToCp1250(point)[0];
}

// The path on disk of a code-page-1250 name.
QString DiskPath(std::string_view name) {
  const std::u8string utf8 = platform::ToFileSystemPath(name).u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                           static_cast<qsizetype>(utf8.size()));
}

void WriteLine(std::FILE* stream, std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fputc('\n', stream);
}

}  // namespace

void WriteOutLine(std::string_view utf8) { WriteLine(stdout, utf8); }

void WriteErrLine(std::string_view utf8) {
  // Standard output is buffered; flushing it first keeps the two streams in
  // order when they go to the same terminal or file.
  std::fflush(stdout);
  WriteLine(stderr, utf8);
  std::fflush(stderr);
}

void Complain(const QString& text) {
  WriteErrLine((QStringLiteral("vidoka-run: ") + text).toStdString());
}

std::string ToCrLf(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16 + 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

TRunner::TRunner(int64_t passLimit, bool paced)
    : turtles_(&logo_), passLimit_(passLimit), paced_(paced), clockStart_(engine::TLogo::Now()) {
  logo_.SetListener(this);
  logo_.SetTurtles(&turtles_);
  logo_.SetDecimalSeparator(LocaleDecimalSeparator());
  // The folders of the window's configuration, created as the window
  // creates them.
  const appkit::Config config = appkit::ReadConfig(appkit::ExecutableFolder());
  appkit::CreateFolders(config);
  logo_.ProjectFolder = config.FolderCp1250(appkit::Folder::Project);
  logo_.PictureFolder = config.FolderCp1250(appkit::Folder::Background);
  logo_.ClothesFolder = config.FolderCp1250(appkit::Folder::Clothes);
  // Unpaced, SETTIMER reads the same virtual clock the engine timer gets,
  // so timers fire after the same number of passes on every machine.
  if (!paced_) logo_.Clock = [this] { return VirtualNow(); };
  turtles_.NewTurtle("", 0, 0, 0);
}

TRunner::~TRunner() {
  // The turtle set goes first; the engine must not reach it or this
  // listener afterwards.
  logo_.StopAll();
  logo_.SetListener(nullptr);
  logo_.SetTurtles(nullptr);
  logo_.Clock = &engine::TLogo::Now;
  logo_.CurrentRun = logo_.StoreRun.get();
}

bool TRunner::LoadProgram(const QString& file, QString& error) {
  const QFileInfo info(file);
  if (info.isDir()) {
    error = QStringLiteral("cannot read program file %1: it is a folder").arg(file);
    return false;
  }
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot read program file %1: %2").arg(file, f.errorString());
    return false;
  }
  if (f.size() > kMaxProgramBytes) {
    error = QStringLiteral("cannot read program file %1: larger than %2 bytes")
                .arg(file)
                .arg(kMaxProgramBytes);
    return false;
  }
  const QByteArray bytes = f.read(kMaxProgramBytes + 1);
  if (f.error() != QFileDevice::NoError) {
    error = QStringLiteral("cannot read program file %1: %2").arg(file, f.errorString());
    return false;
  }
  if (bytes.size() > kMaxProgramBytes) {
    error = QStringLiteral("cannot read program file %1: larger than %2 bytes")
                .arg(file)
                .arg(kMaxProgramBytes);
    return false;
  }
  // As the program window opens a file: the store's variables go, then the
  // text is read (the reader expects CR LF line ends).
  logo_.ClearStoreVariables();
  logo_.StoreRun->SetText(ToCrLf(std::string_view(bytes.constData(), bytes.size())));
  return true;
}

void TRunner::SetPageSize(int32_t width, int32_t height) { turtles_.SetGraphicSize(width, height); }

bool TRunner::RunLine(const std::string& text) {
  logo_.RunCommand(text);
  return paced_ ? RunPaced() : RunVirtual();
}

bool TRunner::RunVirtual() {
  while (logo_.Busy()) {
    if (passes_ >= passLimit_) return false;
    logo_.DoRunStep();
    ++passes_;
    if (passes_ % kPassesPerTick == 0) logo_.EngineTimerTick(VirtualNow());
  }
  return true;
}

bool TRunner::RunPaced() {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  const Clock::time_point begin = Clock::now();
  if (!tickScheduled_) {
    nextTick_ = begin + milliseconds(100);
    tickScheduled_ = true;
  }
  Clock::time_point nextBatch = begin + milliseconds(5);
  while (logo_.Busy()) {
    std::this_thread::sleep_until(std::min(nextBatch, nextTick_));
    const Clock::time_point now = Clock::now();
    if (now >= nextTick_) {
      logo_.EngineTimerTick(engine::TLogo::Now());
      nextTick_ += milliseconds(100);
      if (nextTick_ <= now) nextTick_ = now + milliseconds(100);
    }
    if (now >= nextBatch) {
      for (int i = 0; i < 10 && logo_.Busy(); ++i) {
        if (passes_ >= passLimit_) return false;
        logo_.DoRunStep();
        ++passes_;
      }
      nextBatch += milliseconds(5);
      if (nextBatch <= now) nextBatch = now + milliseconds(5);
    }
  }
  return true;
}

bool TRunner::WritePng(const QString& file, QString& error) const {
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) {
    error = QStringLiteral("cannot write %1: %2").arg(file, out.errorString());
    return false;
  }
  if (!turtles_.ComposePage().save(&out, "PNG")) {
    out.cancelWriting();
    error = QStringLiteral("cannot write %1: %2").arg(file, out.errorString());
    return false;
  }
  if (!out.commit()) {
    error = QStringLiteral("cannot write %1: %2").arg(file, out.errorString());
    return false;
  }
  return true;
}

void TRunner::NewWork() {
  // The page is cleared, every turtle goes and the timers with them; the
  // first turtle comes back; then the program store is emptied, which
  // stops every run first, as the program window's New does.
  turtles_.ClearScreen();
  turtles_.DeleteAllTurtles();
  logo_.ClearTimers();
  turtles_.NewTurtle("", 0, 0, 0);
  logo_.StopAll();
  logo_.ClearStoreVariables();
  logo_.StoreRun->SetText("");
}

void TRunner::OpenBackground() {
  const std::string name = logo_.FileArg;
  if (name.empty()) return;
  // The name as given (the engine has removed its extension), then with
  // ".bmp", then with ".jpg"; the first file that exists is loaded.
  for (const char* ext : {"", ".bmp", ".jpg"}) {
    const std::optional<std::string> found = platform::FindFileNoCase(name + ext);
    if (!found) continue;
    const QString path = DiskPath(*found);
    if (!QFileInfo(path).isFile()) continue;
    QString error;
    if (!turtles_.LoadBackground(path, &error)) {
      Complain(QStringLiteral("cannot load the background picture: ") + error);
    }
    return;
  }
}

void TRunner::OnPrint(engine::TLogo&, const std::string& text) {
  WriteOutLine(platform::Cp1250ToUtf8(text));
  if (paced_) std::fflush(stdout);
}

void TRunner::OnError(engine::TLogo& sender, int32_t code) {
  ++errors_;
  // The row as the window's command history shows it, without its marker.
  std::string row = engine::ErrorText(code);
  if (code == engine::eVariableNotFound) row += " (" + sender.MissingName + ")";
  if (code == engine::eUnknownCommand) row += " (" + sender.CurrentWord + ")";
  WriteErrLine(platform::Cp1250ToUtf8(row));
}

void TRunner::RequestNewWork(engine::TLogo&) { NewWork(); }

void TRunner::RequestProjectLoaded(engine::TLogo&) {
  QString error;
  if (!LoadRequestedProject(logo_, turtles_, error)) {
    ++errors_;
    Complain(error);
  }
}

void TRunner::RequestSaveProject(engine::TLogo&) {
  QString error;
  if (!SaveRequestedProject(logo_, turtles_, error)) {
    ++errors_;
    Complain(error);
  }
}

void TRunner::RequestOpenBackground(engine::TLogo&) { OpenBackground(); }

}  // namespace vidoka::run
