// animator-convert IN OUT [--phases N] [--vertical]
//
// Opens any document the Animator opens (.lgf, .bmp, .ico, .cur, .ani) and
// writes it in the format of OUT's extension (.lgf, .bmp, .ico, .cur, .ani,
// or .png: one PNG a phase, OUT_1.png, OUT_2.png, ...). Exit 0 on success,
// 2 with one error line on standard error otherwise (1 for a bad command
// line).
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "animator/Document.h"

using namespace vidoka::animator;

namespace {

constexpr char kUsage[] =
    "usage: animator-convert IN OUT [--phases N] [--vertical]\n"
    "\n"
    "Converts an Animator document. IN is a film (.lgf), a phase-strip bitmap\n"
    "(.bmp), an icon (.ico), a cursor (.cur) or an animated cursor (.ani); OUT's\n"
    "extension chooses what is written: .lgf, .bmp, .ico, .cur, .ani, or .png for\n"
    "one PNG picture a phase (OUT_1.png, OUT_2.png, ...) with the transparent\n"
    "colour as real transparency.\n"
    "\n"
    "  --phases N   a strip bitmap IN holds N phases (default 1)\n"
    "  --vertical   the phases of a strip bitmap are stacked, not side by side;\n"
    "               a .bmp OUT is written stacked too\n"
    "  --help       this text\n"
    "\n"
    "Exit status: 0 converted, 1 bad command line, 2 unreadable input or\n"
    "impossible conversion (one line on standard error says why).\n";

int Usage(const char* problem) {
  std::fprintf(stderr, "animator-convert: %s\n%s", problem, kUsage);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList files;
  TOpenOptions open;
  TStripOptions strip;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == QLatin1String("--phases") || arg.startsWith(QLatin1String("--phases="))) {
      QString value;
      if (arg.contains(QLatin1Char('='))) {
        value = arg.section(QLatin1Char('='), 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      }
      bool ok = false;
      open.phases = value.toInt(&ok);
      if (!ok || open.phases < 1 || open.phases > kMaxPhases) return Usage("--phases needs a number from 1 to 4096");
    } else if (arg == QLatin1String("--vertical")) {
      open.arrangement = TStripArrangement::Vertical;
      strip.arrangement = TStripArrangement::Vertical;
    } else if (arg.startsWith(QLatin1String("--"))) {
      return Usage(qPrintable(QStringLiteral("unknown option %1").arg(arg)));
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) return Usage("give one input and one output file");

  TPhaseList list;
  QString message;
  const TLoadStatus status = OpenDocument(files[0], list, open, &message);
  if (status != TLoadStatus::Ok) {
    // A damaged film is not converted by halves.
    std::fprintf(stderr, "animator-convert: %s\n", qPrintable(message));
    return 2;
  }
  if (!SaveDocument(list, files[1], strip, &message)) {
    std::fprintf(stderr, "animator-convert: %s\n", qPrintable(message));
    return 2;
  }
  return 0;
}
