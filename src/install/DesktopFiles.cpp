/*
 * Builds the UTF-8 texts of desktop entries and MIME type definitions from names and Windows-style
 * commands. CommandArguments splits a command into arguments and DesktopExec quotes each one.
 * EntryValue then escapes the joined line once more as a string value. ShortcutEntry and
 * AssociationEntry assemble whole entries from these pieces, while MimeTypeDefinition escapes its
 * values for XML instead.
 */
#include "install/DesktopFiles.h"

#include "install/InstallPaths.h"

namespace vidoka::install {
namespace {

// A string value of a desktop entry: \s, \n, \t, \r and \\ escapes.
QString EntryValue(const QString& text) {
  QString out;
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'\\':
        out += QStringLiteral("\\\\");
        break;
      case u'\n':
        out += QStringLiteral("\\n");
        break;
      case u'\r':
        out += QStringLiteral("\\r");
        break;
      case u'\t':
        out += QStringLiteral("\\t");
        break;
      default:
        out += c;
    }
  }
  // Only a leading blank becomes \s; blanks elsewhere stay.
  if (out.startsWith(u' ')) out = QStringLiteral("\\s") + out.mid(1);
  return out;
}

QString XmlText(const QString& text) {
  return text.toHtmlEscaped();
}

}  // namespace

QStringList CommandArguments(const QString& command) {
  const QString c = command.trimmed();
  QStringList args;
  // Quoted form: arguments split at blanks, a quoted one may hold blanks, and an unclosed quote
  // runs to the end. Example: "C:\My App\a.exe" "%1" gives C:\My App\a.exe and %1.
  if (c.startsWith(u'"')) {
    qsizetype i = 0;
    while (i < c.size()) {
      while (i < c.size() && c[i] == u' ') ++i;
      if (i >= c.size()) break;
      QString arg;
      if (c[i] == u'"') {
        const qsizetype close = c.indexOf(u'"', i + 1);
        arg = c.mid(i + 1, (close < 0 ? c.size() : close) - i - 1);
        i = close < 0 ? c.size() : close + 1;
      } else {
        const qsizetype blank = c.indexOf(u' ', i);
        arg = c.mid(i, (blank < 0 ? c.size() : blank) - i);
        i = blank < 0 ? c.size() : blank;
      }
      args << arg;
    }
    return args;
  }
  // Unquoted: C:\a.exe %1 gives C:\a.exe and %1. Any other command is one argument, blanks
  // included, and a blank command gives none.
  if (c.endsWith(QStringLiteral(" %1"))) return {c.left(c.size() - 3).trimmed(), QStringLiteral("%1")};
  if (!c.isEmpty()) args << c;
  return args;
}

QString DesktopExec(const QStringList& arguments) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  QStringList parts;
  for (const QString& arg : arguments) {
    if (arg == QStringLiteral("%1")) {
      parts << QStringLiteral("%f");
      continue;
    }
    QString quoted = arg;
    // A literal percent sign is doubled so it is not read as a field code.
    quoted.replace(u'%', QStringLiteral("%%"));
    bool needsQuotes = quoted.isEmpty();
    for (const QChar c : quoted) needsQuotes = needsQuotes || reserved.contains(c);
    if (needsQuotes) {
      QString inner;
      for (const QChar c : quoted) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') inner += u'\\';
        inner += c;
      }
      // Example: a\b becomes "a\\b" here, and EntryValue then doubles both backslashes, so the
      // entry holds four.
      quoted = u'"' + inner + u'"';
    }
    parts << quoted;
  }
  // The Exec value is a string value as well: its backslashes are doubled.
  return EntryValue(parts.join(u' '));
}

QByteArray ShortcutEntry(const QString& name, const QString& target) {
  const QString disk = DiskPath(target);
  QString text = QStringLiteral("[Desktop Entry]\n");
  text += QStringLiteral("Type=Application\n");
  text += QStringLiteral("Name=") + EntryValue(name) + u'\n';
  text += QStringLiteral("Exec=") + DesktopExec({disk}) + u'\n';
  text += QStringLiteral("Path=") + EntryValue(WithoutSeparator(FolderOf(disk))) + u'\n';
  text += QStringLiteral("Terminal=false\n");
  return text.toUtf8();
}

QByteArray AssociationEntry(const QString& name, const QString& command, const QString& icon,
                            const QString& mimeType) {
  QStringList args = CommandArguments(command);
  if (!args.isEmpty()) args[0] = DiskPath(args[0]);
  // A command without %1 gets it appended, so Exec always ends up with %f.
  if (!args.contains(QStringLiteral("%1"))) args << QStringLiteral("%1");
  QString text = QStringLiteral("[Desktop Entry]\n");
  text += QStringLiteral("Type=Application\n");
  text += QStringLiteral("Name=") + EntryValue(name) + u'\n';
  text += QStringLiteral("Exec=") + DesktopExec(args) + u'\n';
  // Only a picture file can be an icon here; a program's path cannot.
  const QString iconPath = DiskPath(icon);
  for (const char* ext : {".png", ".svg", ".xpm"}) {
    // Both a picture extension and an absolute path are needed; otherwise no Icon line is written.
    if (iconPath.endsWith(QLatin1String(ext), Qt::CaseInsensitive) && IsAbsolutePath(iconPath)) {
      text += QStringLiteral("Icon=") + EntryValue(iconPath) + u'\n';
      break;
    }
  }
  text += QStringLiteral("MimeType=") + mimeType + QStringLiteral(";\n");
  // NoDisplay keeps the entry out of menus while it still opens the type.
  text += QStringLiteral("NoDisplay=true\n");
  text += QStringLiteral("Terminal=false\n");
  return text.toUtf8();
}

QByteArray MimeTypeDefinition(const QString& mimeType, const QString& extension,
                              const QString& description) {
  QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  text += QStringLiteral(
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
  text += QStringLiteral("  <mime-type type=\"%1\">\n").arg(XmlText(mimeType));
  text += QStringLiteral("    <comment>%1</comment>\n").arg(XmlText(description));
  // toHtmlEscaped also escapes double quotes, which matters inside these quoted attributes.
  text += QStringLiteral("    <glob pattern=\"*.%1\"/>\n").arg(XmlText(extension));
  text += QStringLiteral("  </mime-type>\n</mime-info>\n");
  return text.toUtf8();
}

}  // namespace vidoka::install
