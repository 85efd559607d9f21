// vidoka-pack: writes an installer with its package appended. A developer
// tool, not shipped.
//
//   vidoka-pack --installer Install --description data/Setup --tree stage
//               --output VidokaLogo-setup [--stored] [--plain-index] [--list]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

#include "install/PackageBuilder.h"
#include "install/PackageWriter.h"

using namespace vidoka::install;

namespace {

void PrintLine(FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fputc('\n', stream);
}

const char kUsage[] =
    "Usage: vidoka-pack --installer FILE --description FOLDER --tree FOLDER --output FILE\n"
    "                   [--stored] [--plain-index] [--list] [--quiet]\n"
    "  --installer FILE      the installer program the package is appended to\n"
    "  --description FOLDER  install.ini, install.inf and the installer's own files\n"
    "  --tree FOLDER         the product's files (a staged tree)\n"
    "  --output FILE         the installer to write\n"
    "  --stored              store files as they are (FILE records) instead of bzip2\n"
    "  --plain-index         store the index as it is (IDXF) instead of bzip2 (IDXZ)\n"
    "  --list                print each packed name\n"
    "  --quiet               print nothing but errors\n";

}  // namespace

// The exit code is 2 for argument errors, 1 when planning or writing fails, and 0 on success or
// after --help.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString installer, description, tree, output;
  bool stored = false, plainIndex = false, list = false, quiet = false;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // value takes the next argument and moves i past it. At the end of the list it returns false,
    // which is reported as a bad argument. A repeated option keeps its last value.
    auto value = [&](QString* target) {
      if (i + 1 >= args.size()) return false;
      *target = args[++i];
      return true;
    };
    bool ok = true;
    if (a == QStringLiteral("--installer")) {
      ok = value(&installer);
    } else if (a == QStringLiteral("--description")) {
      ok = value(&description);
    } else if (a == QStringLiteral("--tree")) {
      ok = value(&tree);
    } else if (a == QStringLiteral("--output")) {
      ok = value(&output);
    } else if (a == QStringLiteral("--stored")) {
      stored = true;
    } else if (a == QStringLiteral("--plain-index")) {
      plainIndex = true;
    } else if (a == QStringLiteral("--list")) {
      list = true;
    } else if (a == QStringLiteral("--quiet")) {
      quiet = true;
    } else if (a == QStringLiteral("--help")) {
      // --help prints the usage to stdout and exits at once, so arguments after it are never
      // checked.
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      ok = false;
    }
    if (!ok) {
      PrintLine(stderr, QStringLiteral("vidoka-pack: bad argument: %1").arg(a));
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  // All four options are required; a missing one gets only the usage text.
  if (installer.isEmpty() || description.isEmpty() || tree.isEmpty() || output.isEmpty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The timer covers both planning and writing; the summary shows the seconds to one decimal.
  QElapsedTimer timer;
  timer.start();
  PackagePlan plan;
  QString error;
  if (!PlanPackage(description, tree, &plan, &error)) {
    PrintLine(stderr, QStringLiteral("vidoka-pack: ") + error);
    return 1;
  }
  // Warnings are printed but do not stop the packing.
  for (const QString& warning : plan.warnings) PrintLine(stderr, QStringLiteral("vidoka-pack: warning: ") + warning);
  PackageWriter writer;
  writer.SetIndexCompressed(!plainIndex);
  // One record kind applies to every packed file.
  const RecordKind kind = stored ? RecordKind::File : RecordKind::Pack;
  for (const PackedFile& file : plan.files) {
    // A planned file with an empty path has no source on disk, so its bytes come from plan.script.
    if (file.path.isEmpty()) {
      writer.AddData(file.name, plan.script, kind);
    } else {
      writer.AddFile(file.name, file.path, kind);
    }
    if (list) PrintLine(stdout, file.name);
  }
  // Write joins the installer and the added records into output; on failure the program exits with
  // 1 and prints no summary.
  if (!writer.Write(installer, output, &error)) {
    PrintLine(stderr, QStringLiteral("vidoka-pack: ") + error);
    return 1;
  }
  if (!quiet) {
    // The size is read from the output file after it has been written.
    PrintLine(stdout, QStringLiteral("vidoka-pack: %1 files, %2 bytes, %3 s: %4")
                          .arg(plan.files.size())
                          .arg(QFileInfo(output).size())
                          .arg(timer.elapsed() / 1000.0, 0, 'f', 1)
                          .arg(output));
  }
  return 0;
}
