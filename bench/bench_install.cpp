// The installer's heavy work: packing a product with bzip2, unpacking its
// records, and a whole unattended installation with its uninstallation.
// The product is this benchmark program itself (a real executable, as
// compressible as VidokaLogo) and 200 small costume-like files.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "install/Package.h"
#include "install/PackageWriter.h"
#include "install/Silent.h"

using namespace vidoka::install;

namespace {

// Files beyond the program and the uninstall script: the product holds 202 files, as the files
// counter reports.
constexpr int kSmallFiles = 200;

// Reads the running executable itself; if it can't be opened, 4 MiB of 'x' (4 << 20 = 4194304
// bytes) stand in, which compress far better than real code.
QByteArray ProgramBytes() {
  QFile self(QStringLiteral("/proc/self/exe"));
  return self.open(QIODevice::ReadOnly) ? self.readAll() : QByteArray(4 << 20, 'x');
}

// 6000 bytes in which a byte is zero when (i * 7 + seed) % 64 < 40, i.e. about 40 of every 64.
// With seed 0, i = 6 gives 42, so byte 6 holds (6 + 0) & 0xFF = 6. The seed keeps the files
// different from each other.
QByteArray SmallFile(int seed) {
  QByteArray bytes(6000, '\0');
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + seed) % 64 < 40 ? 0 : (i + seed) & 0xFF);
  return bytes;
}

// Creates every folder up to the last '/' first; a file that fails to open is silently not
// written.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(path.left(path.lastIndexOf(u'/')));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// A product: its description and its files, packed after a stub.
QByteArray BuildInstaller(qint64* productBytes) {
  PackageWriter writer;
  const QByteArray program = ProgramBytes();
  *productBytes = program.size();
  // The GENERAL group, id and version here must match the group, app and version the
  // uninstallation names below.
  writer.AddData(QStringLiteral("install.ini"),
                 "[GENERAL]\r\nPROJECT_GROUP=Bench\r\nPROJECT_ID=Product\r\nPROJECT_VER=1\r\n"
                 "[START]\r\nCAPTION=x\r\n[PLACE]\r\nCAPTION=x\r\n[PROCESS]\r\nCAPTION=x\r\n[READY]\r\nCAPTION=x\r\n");
  // Each later COPY line is appended here, one per small file, so the script lists all 202 files.
  QByteArray script = "COPY(%SRCROOT%\\program|%DSTROOT%\\)\r\nCOPY(%SRCROOT%\\uninstall|%DSTROOT%\\System\\)\r\n";
  writer.AddData(QStringLiteral("program"), program);
  writer.AddData(QStringLiteral("uninstall"), "#!/bin/sh\n");
  for (int i = 0; i < kSmallFiles; ++i) {
    const QString name = QStringLiteral("Clothes\\c%1.bmp").arg(i);
    const QByteArray bytes = SmallFile(i);
    *productBytes += bytes.size();
    writer.AddData(name, bytes);
    script += "COPY(%SRCROOT%\\" + name.toLatin1() + "|%DSTROOT%\\Clothes\\)\r\n";
  }
  writer.AddData(QStringLiteral("install.inf"), script);
  // The packed records follow this stub text.
  return writer.Build("#!/bin/false\n");
}

void BM_PackProduct(benchmark::State& state) {
  // productBytes counts only the program and the small files, not install.ini, install.inf or the
  // uninstall script.
  qint64 bytes = 0;
  for (auto _ : state) benchmark::DoNotOptimize(BuildInstaller(&bytes));
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_PackProduct)->Unit(benchmark::kMillisecond);

void BM_UnpackEveryRecord(benchmark::State& state) {
  QTemporaryDir dir;
  qint64 bytes = 0;
  // The installer is built and opened once; each iteration unpacks every record into the same out
  // folder again.
  WriteFile(dir.filePath(QStringLiteral("setup")), BuildInstaller(&bytes));
  Package package;
  package.Open(dir.filePath(QStringLiteral("setup")));
  for (auto _ : state) {
    for (const PackageEntry& entry : package.Entries()) package.Unpack(entry, dir.filePath(QStringLiteral("out")), nullptr);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_UnpackEveryRecord)->Unit(benchmark::kMillisecond);

// The whole unattended installation (the steps, the uninstall log and the
// registry), and its uninstallation.
void BM_InstallAndUninstall(benchmark::State& state) {
  QTemporaryDir dir;
  qint64 bytes = 0;
  const QString setup = dir.filePath(QStringLiteral("setup"));
  WriteFile(setup, BuildInstaller(&bytes));
  // Only HOME is set, and it points inside the temporary folder.
  QProcessEnvironment env;
  env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
  for (auto _ : state) {
    InstallOptions options;
    options.silent = true;
    options.dir = dir.filePath(QStringLiteral("dest"));
    SessionOptions session;
    session.executable = setup;
    session.environment = env;
    session.registryFolder = dir.filePath(QStringLiteral("registry"));
    QString error;
    if (RunSilentInstall(options, session, &error) != kExitOk) state.SkipWithError(qPrintable(error));
    UninstallOptions remove;
    remove.group = QStringLiteral("Bench");
    remove.app = QStringLiteral("Product");
    remove.version = QStringLiteral("1");
    // The script copied the uninstall record into dest/System, so the uninstallation runs from
    // there.
    if (RunSilentUninstall(remove, dir.filePath(QStringLiteral("dest/System")), session.registryFolder, env, &error) != kExitOk) {
      state.SkipWithError(qPrintable(error));
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["files"] = kSmallFiles + 2;
}
BENCHMARK(BM_InstallAndUninstall)->Unit(benchmark::kMillisecond);

}  // namespace

// The QCoreApplication lives for the whole run, around all the benchmarks.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
