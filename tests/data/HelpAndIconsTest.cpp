// The user guides and the pictures of the shell windows.
//
// The guides must name every primitive spelling and explain every error
// message the engine has, mark as keywords only words the engine knows, and
// stand on their own (no outside files, no broken inner links). The pictures
// must parse and draw at their size with nothing the SVG renderer skips,
// every control that shows a picture must have one, the resource list must
// name exactly the files there are, and every cursor's hot spot must lie on
// the cursor's picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <string>
#include <vector>

#include "engine/LogoVar.h"
#include "platform/core/Cp1250.h"

namespace vidoka::appkit {
namespace {

const QString kHelpFolder = QStringLiteral(VIDOKA_SOURCE_DIR "/data/Help/");
const QString kResources = QStringLiteral(VIDOKA_SOURCE_DIR "/src/shell/ui/resources/");

QString FromCp1250(const std::string& bytes) { return QString::fromStdString(platform::Cp1250ToUtf8(bytes)); }

std::string ToCp1250(const QString& text) { return platform::Utf8ToCp1250(text.toStdString()); }

QString Unescape(QString text) {
  text.replace(QLatin1String("&lt;"), QLatin1String("<"));
  text.replace(QLatin1String("&gt;"), QLatin1String(">"));
  text.replace(QLatin1String("&quot;"), QLatin1String("\""));
  text.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return text;
}

// ---- The guides ---------------------------------------------------------------

class HelpPage : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    QFile file(kHelpFolder + QLatin1String(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    text_ = decoder(bytes);
    ASSERT_FALSE(decoder.hasError()) << "not UTF-8";
  }

  // The texts of the <code class="..."> elements of one class.
  QSet<QString> Marked(const char* cls) const {
    QSet<QString> words;
    const QRegularExpression re(QStringLiteral("<code class=\"%1\">(.*?)</code>").arg(QLatin1String(cls)));
    for (auto it = re.globalMatch(text_); it.hasNext();) words.insert(Unescape(it.next().captured(1)));
    return words;
  }

  QStringList Attributes(const char* name) const {
    QStringList values;
    const QRegularExpression re(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(QLatin1String(name)));
    for (auto it = re.globalMatch(text_); it.hasNext();) values.append(it.next().captured(1));
    return values;
  }

  QString text_;
};

TEST_P(HelpPage, NamesEveryPrimitiveSpellingAsAKeyword) {
  const QSet<QString> keywords = Marked("kw");
  for (const engine::TCmdRec& row : engine::PrimitiveTable()) {
    EXPECT_TRUE(keywords.contains(FromCp1250(row.Name))) << "missing: " << platform::Cp1250ToUtf8(row.Name);
  }
}

TEST_P(HelpPage, MarksOnlyWordsTheEngineKnows) {
  for (const QString& word : Marked("kw")) {
    EXPECT_NE(engine::LookupPrimitive(engine::FoldCase(ToCp1250(word))), 0) << "not a keyword: " << word.toStdString();
  }
  const QSet<QString> colours = Marked("col");
  EXPECT_FALSE(colours.isEmpty());
  for (QString name : colours) {
    if (name.startsWith(QLatin1Char('"'))) name.remove(0, 1);
    uint32_t value = 0;
    EXPECT_TRUE(engine::ColourOfName(ToCp1250(name), value)) << "not a colour: " << name.toStdString();
  }
}

TEST_P(HelpPage, ExplainsEveryErrorMessage) {
  for (const engine::TCmdRec& row : engine::ErrorTable()) {
    QString message = FromCp1250(row.Name);
    if (message.isEmpty()) continue;  // "no error" has no message
    // The pattern of code 1 shows a placeholder where the code goes.
    message = message.left(message.indexOf(QLatin1String("%d")));
    EXPECT_TRUE(text_.contains(message.toHtmlEscaped())) << "code " << row.Code << ": " << message.toStdString();
  }
}

TEST_P(HelpPage, StandsAloneWithWorkingInnerLinks) {
  EXPECT_TRUE(text_.contains(QLatin1String("<meta charset=\"utf-8\">")));
  for (const char* outside : {"<script", "<link", "<img", "<iframe", "<object", "<embed", "@import", " src="}) {
    EXPECT_FALSE(text_.contains(QLatin1String(outside), Qt::CaseInsensitive)) << outside;
  }
  const QRegularExpression url(QStringLiteral("url\\((?!#)"));
  EXPECT_FALSE(url.match(text_).hasMatch()) << "a url() that leaves the page";

  QSet<QString> ids;
  for (const QString& id : Attributes("id")) {
    EXPECT_FALSE(ids.contains(id)) << "id twice: " << id.toStdString();
    ids.insert(id);
  }
  const QStringList links = Attributes("href");
  EXPECT_FALSE(links.isEmpty());
  for (const QString& link : links) {
    ASSERT_TRUE(link.startsWith(QLatin1Char('#'))) << "leaves the page: " << link.toStdString();
    EXPECT_TRUE(ids.contains(link.mid(1))) << "no target: " << link.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpPage, ::testing::Values("VidokaLogo_HUN.html", "VidokaLogo_ENG.html"));

// The two languages tell the same things in the same order: the same
// sections, tables and rows, each with the same anchor.
TEST(HelpPages, BothLanguagesHaveTheSameAnchors) {
  auto anchors = [](const char* name) {
    QFile file(kHelpFolder + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QString text = QString::fromUtf8(file.readAll());
    QStringList ids;
    const QRegularExpression re(QStringLiteral("\\sid=\"([^\"]*)\""));
    for (auto it = re.globalMatch(text); it.hasNext();) ids.append(it.next().captured(1));
    return ids;
  };
  const QStringList hun = anchors("VidokaLogo_HUN.html");
  EXPECT_FALSE(hun.isEmpty());
  EXPECT_EQ(hun, anchors("VidokaLogo_ENG.html"));
}

// ---- The pictures ---------------------------------------------------------------

// Every control that shows a picture: the main window's three bars, the
// buttons of its notebook pages, the paint tools, and the program window
// (whose new, open and save buttons share the main window's pictures).
const char* const kControls[] = {
    "btnNew", "btnOpen", "btnSave", "btnOpenBack", "btnSaveBack", "btnPresent", "btnRun", "btnRunStop",
    "btnDownload", "btnPrint", "btnExportPage", "btnLanguage", "btnHelp", "btnAbout",
    "btnTeki", "btnText", "btnMidi", "btnSound", "btnMCI", "btnButton", "btnShow",
    "btnPoint", "btnUndo", "btnCut", "btnStamp", "btnDupla", "btnMirrorH", "btnMirrorV", "btnZoomIn", "btnZoomOut",
    "btnPrg", "btnNewClothes",
    "btnPen", "btnBrush", "btnFill", "btnSpray", "btnEllipse", "btnEllipseFill", "btnRectangle", "btnRectangleFill",
    "btnErase", "btnSelect", "btnLine",
    "btnImport", "btnExport", "btnClose", "btnTranslate",
};
const char* const kGlyphs[] = {"ImgOK", "ImgCancel", "ImgHelp"};
const char* const kStatusPictures[] = {"STBVIDOKA", "STBPOSX", "STBPOSY"};
const char* const kCursors[] = {
    "CURSOR_BRUSH", "CURSOR_PENCIL", "CURSOR_FILL", "CURSOR_SPRAY", "CURSOR_ELLIPSE", "CURSOR_FILLELLIPSE",
    "CURSOR_RECT", "CURSOR_FILLRECT", "CURSOR_ERASER", "CURSOR_CLAW", "CURSOR_STAMP", "CURSOR_TEXT",
    "CURSOR_PICKER", "CURSOR_LINE", "CURSOR_TURTLE", "CURSOR_DUPLA", "CURSOR_MIRROR", "CURSOR_FLIP",
    "CURSOR_ZOOMIN", "CURSOR_ZOOMOUT", "CURSOR_BUTTON", "CURSOR_MCI", "CURSOR_SNDREC", "CURSOR_MIDI",
};

struct Picture {
  QString path;  // relative to the resources folder, as in the resource list
  QSize size;
};

std::vector<Picture> ExpectedPictures() {
  std::vector<Picture> all;
  for (const char* name : kControls) all.push_back({QStringLiteral("icons/%1.svg").arg(QLatin1String(name)), {32, 32}});
  for (const char* name : kGlyphs) all.push_back({QStringLiteral("icons/%1.svg").arg(QLatin1String(name)), {22, 22}});
  for (const char* name : kStatusPictures) {
    all.push_back({QStringLiteral("icons/%1.svg").arg(QLatin1String(name)), {16, 16}});
  }
  for (const char* name : kCursors) all.push_back({QStringLiteral("cursors/%1.svg").arg(QLatin1String(name)), {32, 32}});
  all.push_back({QStringLiteral("splash.svg"), {380, 240}});
  return all;
}

// Qt's warnings while a picture is read and drawn: the SVG renderer reports
// what it does not support and then draws without it.
QStringList* g_warnings = nullptr;

void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (g_warnings && type != QtDebugMsg && type != QtInfoMsg) g_warnings->append(message);
}

struct Rendered {
  bool valid = false;
  QSize size;
  QImage image;
  QStringList warnings;
};

Rendered Render(const QString& relativePath) {
  Rendered out;
  g_warnings = &out.warnings;
  const QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
  {
    QSvgRenderer renderer(kResources + relativePath);
    out.valid = renderer.isValid();
    out.size = renderer.defaultSize();
    if (out.valid && !out.size.isEmpty()) {
      out.image = QImage(out.size, QImage::Format_ARGB32_Premultiplied);
      out.image.fill(Qt::transparent);
      QPainter painter(&out.image);
      renderer.render(&painter);
    }
  }
  qInstallMessageHandler(previous);
  g_warnings = nullptr;
  return out;
}

int OpaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) >= 128 ? 1 : 0;
  }
  return count;
}

TEST(ShellPictures, EachParsesAndDrawsAtItsSize) {
  for (const Picture& picture : ExpectedPictures()) {
    SCOPED_TRACE(picture.path.toStdString());
    QFile file(kResources + picture.path);
    if (!file.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "missing";
      continue;
    }
    // Drawn, not typeset: no picture may depend on the fonts installed.
    EXPECT_FALSE(file.readAll().contains("<text"));
    const Rendered r = Render(picture.path);
    if (!r.valid) {
      ADD_FAILURE() << "does not parse";
      continue;
    }
    EXPECT_EQ(r.size, picture.size);
    EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join(QLatin1Char('\n')).toStdString();
    // Readable at its size: a real part of the square is covered.
    const int area = picture.size.width() * picture.size.height();
    EXPECT_GE(OpaquePixels(r.image), area / 12);
  }
}

TEST(ShellPictures, ResourceListNamesExactlyTheFilesThere) {
  QFile qrc(kResources + QLatin1String("shell.qrc"));
  ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&qrc);
  QSet<QString> listed;
  QString prefix;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("qresource")) {
      prefix = xml.attributes().value(QLatin1String("prefix")).toString();
    } else if (xml.name() == QLatin1String("file")) {
      const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
      const QString path = xml.readElementText();
      EXPECT_EQ(prefix, QLatin1String("/")) << path.toStdString();
      EXPECT_EQ(alias, path);
      EXPECT_FALSE(listed.contains(path)) << "listed twice: " << path.toStdString();
      listed.insert(path);
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

  QSet<QString> present;
  QDirIterator it(kResources, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = QDir(kResources).relativeFilePath(it.next());
    if (path != QLatin1String("shell.qrc")) present.insert(path);
  }
  EXPECT_EQ(listed, present);
  for (const Picture& picture : ExpectedPictures()) EXPECT_TRUE(listed.contains(picture.path)) << picture.path.toStdString();
  EXPECT_TRUE(listed.contains(QStringLiteral("cursors/hotspots.txt")));
}

TEST(ShellPictures, EveryCursorHasItsHotSpotOnThePicture) {
  QFile file(kResources + QLatin1String("cursors/hotspots.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QSet<QString> wanted;
  for (const char* name : kCursors) wanted.insert(QLatin1String(name));
  QSet<QString> seen;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(parts.size(), 3) << line.toStdString();
    const QString& name = parts[0];
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(wanted.contains(name)) << "no such cursor";
    EXPECT_FALSE(seen.contains(name)) << "given twice";
    seen.insert(name);
    bool okX = false;
    bool okY = false;
    const int x = parts[1].toInt(&okX);
    const int y = parts[2].toInt(&okY);
    ASSERT_TRUE(okX && okY);
    ASSERT_TRUE(x >= 0 && x < 32 && y >= 0 && y < 32) << x << "," << y;
    const Rendered r = Render(QStringLiteral("cursors/%1.svg").arg(name));
    ASSERT_TRUE(r.valid);
    // The point that acts must be visible: a drawn pixel at the hot spot or
    // right next to it.
    bool onPicture = false;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const QPoint p(x + dx, y + dy);
        if (r.image.rect().contains(p) && qAlpha(r.image.pixel(p)) >= 128) onPicture = true;
      }
    }
    EXPECT_TRUE(onPicture) << "hot spot " << x << "," << y << " is on an empty pixel";
  }
  EXPECT_EQ(seen, wanted);
}

}  // namespace
}  // namespace vidoka::appkit
