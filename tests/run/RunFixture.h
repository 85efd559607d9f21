// Runs the real vidoka-run binary as a process and collects what it did.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <vector>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>
#include <string>

#include "platform/qt/Cp1250Qt.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace vidoka::run::test {

struct Result {
  QString out;  // standard output, UTF-8 decoded
  QString err;  // standard error
  int exit = -1;
};

inline std::ostream& operator<<(std::ostream& os, const Result& r) {
  return os << "exit " << r.exit << "\n--- stdout ---\n"
            << r.out.toStdString() << "--- stderr ---\n"
            << r.err.toStdString();
}

// A table row of command lines run one after the other and what they
// print, report and exit with.
struct OutputCase {
  const char* name;
  std::vector<const char*> lines;  // one command-line argument each
  const char* out;
  const char* err;
  int exit;
};

inline void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

// Windows colour values as page pixels (opaque ARGB).
inline constexpr QRgb kWhite = 0xFFFFFFFFu;
inline constexpr QRgb kBlack = 0xFF000000u;

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // Runs vidoka-run with `args`. A program text is first written to a
  // temporary .LGO file in code page 1250 (line ends as given) and passed
  // with --program. `exe` replaces the built binary (a copy elsewhere).
  Result Run(QStringList args, const QString& programText = {}, const QString& exe = {}) {
    if (!programText.isEmpty()) {
      const QString path = dir.filePath(QStringLiteral("PROG.LGO"));
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      const std::string bytes = platform::ToCp1250(programText);
      file.write(bytes.data(), static_cast<qint64>(bytes.size()));
      file.close();
      args.prepend(path);
      args.prepend(QStringLiteral("--program"));
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // An empty registry: the folders are the defaults next to the binary.
    env.insert(QStringLiteral("VIDOKA_REGISTRY_DIR"), dir.filePath(QStringLiteral("registry")));
    process.setProcessEnvironment(env);
    process.start(exe.isEmpty() ? QStringLiteral(VIDOKA_RUN_EXE) : exe, args);
    Result r;
    if (!process.waitForStarted(10000)) {
      ADD_FAILURE() << "vidoka-run did not start: " << process.errorString().toStdString();
      return r;
    }
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      ADD_FAILURE() << "vidoka-run did not finish";
    }
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    r.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return r;
  }

  // Runs with --png into the temporary folder and reads the picture back.
  // Without `result` the run must end cleanly (exit 0, nothing on stderr);
  // with it the caller checks.
  QImage RunPng(QStringList args, Result* result = nullptr, const QString& programText = {}) {
    const QString png = dir.filePath(QStringLiteral("page.png"));
    QFile::remove(png);
    args.prepend(png);
    args.prepend(QStringLiteral("--png"));
    const Result r = Run(args, programText);
    if (result) {
      *result = r;
    } else {
      EXPECT_EQ(r.err, QString()) << r;
      EXPECT_EQ(r.exit, 0) << r;
    }
    QImage image(png);
    EXPECT_FALSE(image.isNull()) << r;
    return image.convertToFormat(QImage::Format_ARGB32);
  }

  // Runs a table row's lines and checks all it expects.
  void ExpectOutput(const OutputCase& c) {
    QStringList args;
    for (const char* line : c.lines) args << QString::fromUtf8(line);
    const Result r = Run(args);
    EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << r;
    EXPECT_EQ(r.err, QString::fromUtf8(c.err)) << r;
    EXPECT_EQ(r.exit, c.exit) << r;
  }

  QTemporaryDir dir;
  QString locale = QStringLiteral("C");
};

// Lines as the runner writes them, each ended by a line break.
inline QString Lines(std::initializer_list<const char*> lines) {
  QString text;
  for (const char* line : lines) text += QString::fromUtf8(line) + QLatin1Char('\n');
  return text;
}

}  // namespace vidoka::run::test
