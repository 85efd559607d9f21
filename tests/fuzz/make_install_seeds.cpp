// Writes the seed corpora of the installer's fuzz entries:
//   <folder>/install_package/      small installers with packages of every
//                                  record and index kind, and damaged ones
//   <folder>/install_description/  install.ini NUL install.inf NUL language
//                                  file NUL uninstall log: the product's
//                                  own description and small edge cases
// Usage: make_install_seeds tests/fuzz/corpus
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

#include "install/PackageWriter.h"

using namespace vidoka::install;

namespace {

// The literal is split because a hex escape takes every following hex digit. Written as one piece,
// "\x7fE..." would swallow the 'E'. The stub is 10 bytes long.
const QByteArray kStub("\x7f" "ELF stub\n");

// Reports the failure and returns false instead of exiting, so main still writes the remaining
// seeds and only the exit code shows the failure.
bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "make_install_seeds: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// Returns empty when the file can't be read, so a missing product file leaves just its NUL
// separator in product.txt.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lowest byte first, for example 35 becomes 23 00 00 00.
QByteArray Le32(quint32 v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Usage: make_install_seeds CORPUS-FOLDER\n", stderr);
    return 2;
  }
  const QDir corpus(QString::fromLocal8Bit(argv[1]));
  const QString packages = corpus.filePath(QStringLiteral("install_package"));
  const QString descriptions = corpus.filePath(QStringLiteral("install_description"));
  QDir().mkpath(packages);
  QDir().mkpath(descriptions);
  bool ok = true;

  // Every built package holds the same five records, including an empty one. Only the record kind
  // and the index packing change, which gives the four combinations below.
  auto build = [](RecordKind kind, bool packedIndex) {
    PackageWriter writer;
    writer.AddData(QStringLiteral("install.ini"), "[GENERAL]\r\nPROJECT_ID=X\r\n", kind);
    writer.AddData(QStringLiteral("install.inf"), "COPY(%SRCROOT%\\a.txt|%DSTROOT%)\r\n", kind);
    writer.AddData(QStringLiteral("!INSTALL\\install_HUN.lng"), "100=Vidoka LOGO\r\n", kind);
    writer.AddData(QStringLiteral("a.txt"), QByteArray(300, 'a'), kind);
    writer.AddData(QStringLiteral("empty"), QByteArray(), kind);
    writer.SetIndexCompressed(packedIndex);
    return writer.Build(kStub);
  };
  const QByteArray packIdxz = build(RecordKind::Pack, true);
  ok &= Write(packages + QStringLiteral("/pack_idxz.bin"), packIdxz);
  ok &= Write(packages + QStringLiteral("/pack_idxf.bin"), build(RecordKind::Pack, false));
  ok &= Write(packages + QStringLiteral("/file_idxz.bin"), build(RecordKind::File, true));
  ok &= Write(packages + QStringLiteral("/file_idxf.bin"), build(RecordKind::File, false));
  // Keeps only the first half of the bytes, cutting the package in the middle.
  ok &= Write(packages + QStringLiteral("/broken_cut.bin"), packIdxz.left(packIdxz.size() / 2));
  QByteArray badMagic = packIdxz;
  // In the trailer the hand-made package below writes, the last four bytes give where the package
  // name starts after the stub. Here that offset points at 1, inside the stub.
  badMagic.replace(badMagic.size() - 4, 4, Le32(1));
  ok &= Write(packages + QStringLiteral("/broken_magic_offset.bin"), badMagic);
  // A hand-made package whose plain index names records wrongly.
  QByteArray hand = kStub + QByteArray("VIDOKA_PACKAGE");
  // The 10-byte stub plus the 14-byte name puts the record at 24.
  const quint32 record = static_cast<quint32>(hand.size());
  hand += QByteArray("FILE") + Le32(3) + "abc";
  // The record's tag, length and three bytes give 24 + 4 + 4 + 3 = 35.
  const quint32 index = static_cast<quint32>(hand.size());
  // Each line reads name=offset|size. "ok" points at the record, "..\evil" climbs out of the
  // target folder, "far" points beyond the file at 99999, and "bad" points at 25, one byte into
  // the record.
  const QByteArray text = QStringLiteral("ok=%1|3\r\n..\\evil=%1|3\r\nfar=99999|3\r\nbad=%2|3\r\n")
                              .arg(record)
                              .arg(record + 1)
                              .toLatin1();
  hand += QByteArray("IDXF") + Le32(static_cast<quint32>(text.size())) + text;
  // The trailer holds the index offset, then the offset of the package name right after the stub.
  hand += Le32(index) + Le32(static_cast<quint32>(kStub.size()));
  ok &= Write(packages + QStringLiteral("/broken_index_lines.bin"), hand);

  const QString setup = QStringLiteral(VIDOKA_SOURCE_DIR) + QStringLiteral("/data/Setup/");
  const QByteArray nul(1, '\0');
  // The three product files are each ended by a NUL. The uninstall-log part after the last NUL is
  // empty.
  ok &= Write(descriptions + QStringLiteral("/product.txt"),
              Read(setup + QStringLiteral("install.ini")) + nul + Read(setup + QStringLiteral("install.inf")) + nul +
                  Read(setup + QStringLiteral("!INSTALL/install_HUN.lng")) + nul);
  // Edge cases in four parts. The ini part has a key before any section, $ hex values up to
  // 7FFFFFFF, and # references in | lists. The inf part has a space before '(', nested
  // parentheses, a -> suffix, doubled quotes, an unclosed MAKEDIR and an unknown command. The
  // language part has a reference chain and a Latin-1 byte. The log has one install block.
  ok &= Write(descriptions + QStringLiteral("/edges.txt"),
              QByteArray("PROJECT_ID=before\r\n[GENERAL]\r\nCOLOR=$FF8080\r\nPACK_VERSION=$7FFFFFFF\r\n[MODULES]\r\n"
                         "ITEM1=#300|#301|a\r\n[EULA]\r\nMEMO=$a|b\r\n") +
                  nul +
                  QByteArray("COPY (a|b)\r\nCOPY(a(1)|b)->A\r\nSETKEY(USER|k|n|STR|\"x|\"\"y\"\"\")\r\nMAKEDIR(%DSTROOT%\\..\\x\r\n"
                             "ASSOCIATE(.LGX|d|i|%OPEN%|c %1)->BASE\r\nSHORTCUT(%DESKTOP%|a.b.c|t)\r\nUPD(%SRCROOT%\\*.*|%DOCPATH%)\r\n"
                             "CREATEKEY(machine|%PROJECTKEY%)\r\nNOTHING\r\n") +
                  nul + QByteArray("300=#301\r\n301=x|y\r\n1055=Megnyit\xe1s\r\n") + nul +
                  QByteArray("================================================================================\r\n"
                             "INSTALL=VidokaLogo, 2024-01-01 10:00\r\n"
                             "================================================================================\r\n"
                             "FILE(/x/a)->VIDOKALOGO,OTHER\r\nMAKEDIR(/x)->VIDOKALOGO\r\nFILE(/x/b)\r\n"));
  return ok ? 0 : 1;
}
