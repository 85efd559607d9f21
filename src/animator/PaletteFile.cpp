/*
 * Holds the quick colours of the colour bar and moves them to and from the text palette file.
 * SavePalette builds the header, version, count and one "r g b" line per colour with CR LF endings
 * and hands the whole text to platform::SaveWholeFile, after checking that the target is not the
 * folder's default palette. LoadPalette reads at most the size limit and passes the bytes to
 * ParsePalette, which overwrites the colours in place only after the header and version lines
 * pass. EnsureDefaultPalette writes the default from the built-in table, passing an empty folder
 * so the protection check does not refuse its own write.
 */
#include "animator/PaletteFile.h"
#include "platform/qt/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace vidoka::animator {

TQuickColors TQuickColors::BuiltIn() {
  TQuickColors quick;
  quick.Colors = BuiltInQuickColors();
  quick.Count = kMax;
  return quick;
}

void TQuickColors::SetForDepth(TColorDepth depth, const TLogPalette& palette) {
  const QList<QRgb> colors = QuickColorsForDepth(depth, palette);
  // Entries past the new Count keep their old colours; a 4-bit document gives Count 16, an 8-bit
  // one 32.
  Count = static_cast<int>(std::min<qsizetype>(colors.size(), kMax));
  for (int i = 0; i < Count; ++i) Colors[i] = colors[i];
}

int TQuickColors::IndexOf(QRgb color) const {
  for (int i = 0; i < Count; ++i) {
    // Only the low 24 bits are compared, so alpha is ignored: 0x00FF0000 matches 0xFFFF0000.
    if ((Colors[i] & 0xFFFFFFu) == (color & 0xFFFFFFu)) return i;
  }
  return -1;
}

QString PalettePath(const QString& folder, const QString& name) {
  QString file = name;
  // "warm" becomes "warm.lgc", while "warm.txt" is kept as typed.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".lgc");
  const bool absolute = file.startsWith(QLatin1Char('/')) ||
                        (file.size() >= 2 && (file[1] == QLatin1Char(':') || file[1] == QLatin1Char('\\')));
  return absolute ? file : QDir(folder).filePath(file);
}

bool IsProtectedPalette(const QString& folder, const QString& path) {
  const QString target = QFileInfo(path).absoluteFilePath();
  const QString protectedName = QFileInfo(QDir(folder).filePath(kDefaultPaletteName)).absoluteFilePath();
  // The path must first name the default palette's place, ignoring case.
  if (target.compare(protectedName, Qt::CaseInsensitive) != 0) return false;
  // On a case-sensitive file system "ALAP.LGC" is another file; the default
  // is protected in whatever case it exists.
  const QDir dir(folder);
  // Then a file of that name, in any case, must really exist; with no default present every save
  // is allowed.
  for (const QString& entry : dir.entryList(QDir::Files)) {
    if (entry.compare(QLatin1String(kDefaultPaletteName), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

TPaletteSave SavePalette(const TQuickColors& colors, const QString& folder, const QString& path, QString* error) {
  // An empty folder turns protection off.
  if (!folder.isEmpty() && IsProtectedPalette(folder, path)) return TPaletteSave::Protected;
  QByteArray text = QByteArray(kPaletteHeader) + "\r\n" + kPaletteVersion + "\r\n";
  // A negative count writes no colour lines; more than 32 writes 32.
  const int count = std::clamp(colors.Count, 0, TQuickColors::kMax);
  text += QByteArray::number(count) + "\r\n";
  for (int i = 0; i < count; ++i) {
    const QRgb c = colors.Colors[i];
    text += QByteArray::number(qRed(c)) + ' ' + QByteArray::number(qGreen(c)) + ' ' +
            QByteArray::number(qBlue(c)) + "\r\n";
  }
  if (!platform::SaveWholeFile(path, text, error)) return TPaletteSave::Failed;
  return TPaletteSave::Saved;
}

namespace {

// A decimal integer as "%d" reads it; false when there is none.
bool ParseInt(const QByteArray& field, int& value) {
  bool ok = false;
  const qlonglong v = field.trimmed().toLongLong(&ok);
  if (!ok) return false;
  // Values beyond int are clamped, so "99999999999" reads as INT32_MAX and then as 255 or a capped
  // count.
  value = static_cast<int>(std::clamp<qlonglong>(v, INT32_MIN, INT32_MAX));
  return true;
}

}  // namespace

bool LoadPalette(TQuickColors& colors, const QString& path) {
  QFile file(path);
  // The size is checked before reading, and the read is bounded as well.
  if (!file.exists() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxPaletteFileBytes) return false;
  const QByteArray data = file.read(kMaxPaletteFileBytes + 1);
  return ParsePalette(data, colors);
}

bool ParsePalette(QByteArrayView bytes, TQuickColors& colors) {
  if (bytes.size() > kMaxPaletteFileBytes) return false;
  const QByteArray data(bytes.data(), bytes.size());
  // Splitting at LF and then removing a trailing CR lets files with either line ending parse.
  QList<QByteArray> lines = data.split('\n');
  if (data.endsWith('\n')) lines.removeLast();  // the end of the last line starts none
  for (QByteArray& line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  if (lines.size() < 2) return false;
  const QByteArray& header = lines[0];
  // The header is matched by substrings, so extra words around them do not matter.
  if (!header.contains("Tarnwick") || !header.contains("Animator") || !header.contains("Color Palette")) return false;
  if (lines[1] != kPaletteVersion) return false;
  int count = 0;
  // A count of 40, of -1, of "abc" or a missing third line all become 31.
  if (lines.size() < 3 || !ParseInt(lines[2], count) || count >= TQuickColors::kMax || count < 0) {
    count = TQuickColors::kMax - 1;
  }
  for (int i = 0; i < count; ++i) {
    const int at = 3 + i;
    if (at >= lines.size()) continue;  // a missing line keeps its colour
    // A double blank yields an empty field: "10  20 30" gives red 10, green 0 (the empty field)
    // and blue 20.
    const QList<QByteArray> fields = lines[at].split(' ');
    int rgb[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      int v = 0;
      if (k < fields.size() && ParseInt(fields[k], v)) rgb[k] = std::clamp(v, 0, 255);
    }
    // Only indices below the count are written; the others keep their colours.
    colors.Colors[i] = qRgb(rgb[0], rgb[1], rgb[2]);
  }
  colors.Count = count;
  return true;
}

bool EnsureDefaultPalette(const QString& folder) {
  const QDir dir(folder);
  for (const QString& entry : dir.entryList(QDir::Files)) {
    if (entry.compare(QLatin1String(kDefaultPaletteName), Qt::CaseInsensitive) == 0) return true;
  }
  // The empty folder argument disables the protection check so the default can be created.
  return SavePalette(TQuickColors::BuiltIn(), QString(), dir.filePath(kDefaultPaletteName)) == TPaletteSave::Saved;
}

}  // namespace vidoka::animator
