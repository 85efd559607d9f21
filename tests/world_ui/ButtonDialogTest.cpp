// The push-button dialog: filling, confirming and cancelling, a new
// button's start, renaming, and loading and removing its picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "DialogTestSupport.h"
#include "appkit/Config.h"
#include "world/LogoItem.h"
#include "world/Turtle.h"
#include "world/ui/frmButton.h"

namespace vidoka::world::ui::test {
namespace {

// Both colours are fully opaque; they form the two halves of the test picture and are matched only
// through Near.
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;

// 40 x 20: red on the left, blue on the right.
QImage TwoColours() {
  // The image is RGB32, so a glyph read back from the dialog is converted to that format before it
  // is compared with this one.
  QImage image(40, 20, QImage::Format_RGB32);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) image.setPixel(x, y, x < 20 ? kRed : kBlue);
  }
  return image;
}

// Red, green and blue must each differ by less than 40 and alpha is ignored, which absorbs JPEG
// loss and scaling blends; for example qRgb(230, 20, 10) is near kRed with differences of 25, 20
// and 10.
bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
         std::abs(qBlue(a) - qBlue(b)) < 40;
}

class ButtonDialogTest : public ::testing::Test {
 protected:
  // Message boxes go into `messages`, and the open-file dialog is replaced by a lambda that
  // records the folder and filter it was given and returns `answer`; an empty answer acts as a
  // cancelled choice. The global button folder is saved and pointed into the temporary directory,
  // and the destructor puts it back.
  ButtonDialogTest() {
    form.SetMessageHook(messages.Hook());
    form.SetOpenFileHook([this](QWidget*, const QString& folder, const QString& filter) {
      askedFolder = folder;
      askedFilter = filter;
      return answer;
    });
    savedFolder = appkit::AppConfig().ButtonFolder;
    appkit::AppConfig().ButtonFolder = dir.path() + QStringLiteral("/Button/");
  }
  ~ButtonDialogTest() override { appkit::AppConfig().ButtonFolder = savedFolder; }

  // The format is passed explicitly, so a file's extension can disagree with its contents, as with
  // other.gif below.
  QString Write(const QString& name, const QImage& image, const char* format) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, format)) << name.toStdString();
    return path;
  }
  // Raw bytes are written unchecked, giving broken or zero-length picture files; the file closes
  // when `file` leaves scope, before the path is used.
  QString WriteBytes(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // Runs Edit(mode) modally while `act` drives the open dialog, and returns the dialog's result
  // code.
  int EditWhile(int mode, const std::function<void(TFormButton&)>& act) {
    return WhileModal<TFormButton>([&] { return form.Edit(mode); }, act);
  }

  QTemporaryDir dir;
  QString savedFolder;
  QString answer;
  QString askedFolder;
  QString askedFilter;
  TMessageLog messages;
  TFormButton form;
};

TEST_F(ButtonDialogTest, OkWithoutChangesKeepsAnEditedButton) {
  TButtonItem button;
  button.Name = "Gomb3";
  button.Caption = "Ind\xEDt";  // code page 1250
  button.Procedure = "FD 10";
  button.Width = 120;
  button.Height = 45;
  button.Visible = false;
  button.Locked = true;
  button.Glyph = TwoColours();
  form.Fill(button);
  // Mode 1 shows the filled button as it is; preview pixel (10, 36) lies in the red left half of
  // the stretched picture.
  ASSERT_EQ(EditWhile(1,
                      [](TFormButton& f) {
                        EXPECT_TRUE(Near(f.Preview()->Shown().pixel(10, 36), kRed)) << "the picture is shown";
                        f.OkButton()->click();
                      }),
            QDialog::Accepted);
  TButtonItem out;
  form.ReadBack(out);
  EXPECT_EQ(out.Name, "Gomb3");
  EXPECT_EQ(out.Caption, "Ind\xEDt");
  EXPECT_EQ(out.Procedure, "FD 10");
  EXPECT_EQ(out.Width, 120);
  EXPECT_EQ(out.Height, 45);
  EXPECT_FALSE(out.Visible);
  EXPECT_TRUE(out.Locked);
  // ReadBack may hand back the glyph in another pixel format, hence the conversion.
  EXPECT_EQ(out.Glyph.convertToFormat(QImage::Format_RGB32), button.Glyph);
}

TEST_F(ButtonDialogTest, ANewButtonStartsEmpty) {
  TButtonItem old;
  old.Caption = "x";
  old.Procedure = "y";
  old.Width = 99;
  old.Visible = false;
  old.Locked = true;
  old.Glyph = TwoColours();
  form.Fill(old);
  // Mode 0 ignores what Fill gave: the name, caption and procedure are empty, the size is 60 x 30,
  // the button is visible and unlocked, and it has no picture.
  ASSERT_EQ(EditWhile(0,
                      [](TFormButton& f) {
                        EXPECT_EQ(f.Preview()->Shown().pixel(0, 0), qRgb(0, 0, 0)) << "no picture: outlined";
                        f.NameEdit()->setText(QStringLiteral("Gomb9"));
                        f.OkButton()->click();
                      }),
            QDialog::Accepted);
  TButtonItem out;
  // A glyph is preset so that ReadBack has to clear it, not merely leave it empty.
  out.Glyph = TwoColours();
  form.ReadBack(out);
  EXPECT_EQ(out.Name, "Gomb9");
  EXPECT_EQ(out.Caption, "");
  EXPECT_EQ(out.Procedure, "");
  EXPECT_EQ(out.Width, 60);
  EXPECT_EQ(out.Height, 30);
  EXPECT_TRUE(out.Visible);
  EXPECT_FALSE(out.Locked);
  EXPECT_TRUE(out.Glyph.isNull());
}

TEST_F(ButtonDialogTest, CancelAndEscapeLeaveTheButtonAsItWas) {
  TButtonItem button;
  button.Caption = "Marad";
  for (bool escape : {false, true}) {
    form.Fill(button);
    answer = Write(QStringLiteral("pic.png"), TwoColours(), "PNG");
    // Both ways out are tried after the caption is changed and a picture is loaded into the
    // dialog; neither may touch `button`.
    const int result = EditWhile(1, [escape](TFormButton& f) {
      f.CaptionEdit()->setText(QStringLiteral("Más"));
      f.LoadButton()->click();
      if (escape) {
        QTest::keyClick(&f, Qt::Key_Escape);
      } else {
        f.CancelButton()->click();
      }
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(button.Caption, "Marad");
    EXPECT_TRUE(button.Glyph.isNull());
  }
  // The next filling forgets what the cancelled one loaded.
  form.Fill(button);
  // Prepare(1) sets the dialog up without showing it, so the picture the cancelled run loaded can
  // be checked directly.
  form.Prepare(1);
  EXPECT_TRUE(form.Picture().isNull());
}

TEST_F(ButtonDialogTest, PicturesLoadByExtensionInAnyLetterCase) {
  const QImage picture = TwoColours();
  struct Case {
    const char* name;
    const char* format;
  };
  // The extension is matched in any letter case, and ".JPEG" is written as JPG, so both spellings
  // of JPEG are covered.
  for (const Case& c : {Case{"a.png", "PNG"}, Case{"b.PNG", "PNG"}, Case{"c.jpg", "JPG"}, Case{"d.JPEG", "JPG"},
                        Case{"e.bmp", "BMP"}}) {
    form.Fill(TButtonItem());
    form.Prepare(1);
    answer = Write(QString::fromLatin1(c.name), picture, c.format);
    QTest::mouseClick(form.LoadButton(), Qt::LeftButton);
    ASSERT_FALSE(form.Picture().isNull()) << c.name;
    EXPECT_EQ(form.Picture().size(), QSize(40, 20)) << c.name;
    // The 40 x 20 picture is stretched over the preview, so x = 10 falls in the red half and x =
    // 70 in the blue half.
    EXPECT_TRUE(Near(form.Preview()->Shown().pixel(10, 36), kRed)) << c.name << ": stretched over the preview";
    EXPECT_TRUE(Near(form.Preview()->Shown().pixel(70, 36), kBlue)) << c.name;
    TButtonItem out;
    form.ReadBack(out);
    EXPECT_TRUE(Near(out.Glyph.pixel(5, 5), kRed)) << c.name << ": the button gets the picture";
  }
  EXPECT_TRUE(messages.shown.empty());
  // The filter holds a description and its pattern, separated by a carriage return.
  EXPECT_EQ(askedFilter, QStringLiteral("Képek (*.bmp;*.jpg;*.jpeg;*.png)\r*.bmp;*.jpg;*.jpeg;*.png"));
}

TEST_F(ButtonDialogTest, APictureThatCannotBeReadIsReported) {
  form.Fill(TButtonItem());
  form.Prepare(1);
  answer = Write(QStringLiteral("good.png"), TwoColours(), "PNG");
  QTest::mouseClick(form.LoadButton(), Qt::LeftButton);
  const QImage before = form.Picture();
  // Every unreadable file, the zero-length one included, must give exactly one error box and leave
  // the earlier picture in place.
  for (const char* name : {"broken.png", "broken.bmp", "broken.JPG", "empty.png"}) {
    messages.shown.clear();
    const QByteArray bytes = QByteArray(name).startsWith("empty") ? QByteArray() : QByteArray("not a picture");
    answer = WriteBytes(QString::fromLatin1(name), bytes);
    QTest::mouseClick(form.LoadButton(), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u) << name;
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("A kép nem olvasható:\r\n") + answer);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Hiba!"));
    EXPECT_EQ(messages.shown[0].style, controls::kMbOk | controls::kMbIconError);
    EXPECT_EQ(form.Picture(), before) << name << ": the picture stays";
  }
  // Another kind of file loads nothing and says nothing.
  messages.shown.clear();
  // A ".gif" name is outside the accepted extensions, so it is ignored silently even though the
  // bytes are a valid PNG.
  answer = Write(QStringLiteral("other.gif"), TwoColours(), "PNG");
  QTest::mouseClick(form.LoadButton(), Qt::LeftButton);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(form.Picture(), before);
}

TEST_F(ButtonDialogTest, TheRealMessageDialogShowsTheBrokenFile) {
  // This uses the real message dialog. WhenModal reads its labels and icon, then clicks its first
  // button so that LoadPictureFile can return false.
  form.SetMessageHook(&controls::ShowMsgDialog);
  form.Fill(TButtonItem());
  form.Prepare(1);
  answer = WriteBytes(QStringLiteral("broken.png"), "garbage");
  QStringList lines;
  bool shown = false;
  WhenModal<controls::TMsgDialog>([&](controls::TMsgDialog& box) {
    shown = true;
    for (auto* label : box.Labels()) lines << label->text();
    EXPECT_EQ(box.IconKind(), controls::TMsgDialog::Icon::Error);
    box.Buttons().front()->click();
  });
  EXPECT_FALSE(form.LoadPictureFile(answer));
  EXPECT_TRUE(shown);
  // The message text breaks at its "\r\n" into two labels: the heading line and the file path.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("A kép nem olvasható:"));
  EXPECT_EQ(lines[1], answer);
}

TEST_F(ButtonDialogTest, OpenDialogStartsInTheButtonFolderThenWhereTheLastPictureWas) {
  // With an empty answer the first request starts in the button folder. After sub/p.png has
  // loaded, the next request starts in "sub"; QDir comparison ignores how the path is spelled.
  answer.clear();
  QTest::mouseClick(form.LoadButton(), Qt::LeftButton);
  EXPECT_EQ(askedFolder, appkit::AppConfig().ButtonFolder);
  EXPECT_TRUE(form.Picture().isNull()) << "a cancelled choice loads nothing";
  QDir(dir.path()).mkdir(QStringLiteral("sub"));
  answer = Write(QStringLiteral("sub/p.png"), TwoColours(), "PNG");
  QTest::mouseClick(form.LoadButton(), Qt::LeftButton);
  answer.clear();
  QTest::mouseClick(form.LoadButton(), Qt::LeftButton);
  EXPECT_EQ(QDir(askedFolder), QDir(dir.filePath(QStringLiteral("sub"))));
}

TEST_F(ButtonDialogTest, RemovingThePictureOutlinesThePreview) {
  TButtonItem button;
  button.Glyph = TwoColours();
  form.Fill(button);
  form.Prepare(1);
  QTest::mouseClick(form.ClearButton(), Qt::LeftButton);
  EXPECT_TRUE(form.Picture().isNull());
  const QImage& shown = form.Preview()->Shown();
  // With no picture the 81 x 73 preview has a black outline at its corners and the window
  // background colour at its centre.
  EXPECT_EQ(shown.size(), QSize(81, 73));
  EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(80, 72), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(40, 36), form.Preview()->palette().color(QPalette::Window).rgb());
  TButtonItem out;
  out.Glyph = TwoColours();
  form.ReadBack(out);
  EXPECT_TRUE(out.Glyph.isNull());
}

TEST_F(ButtonDialogTest, HugeAndTransparentPicturesBecomeBoundedOpaqueGlyphs) {
  QImage wide(3000, 30, QImage::Format_ARGB32);
  wide.fill(Qt::transparent);
  // The 3000-pixel width is cut down to kMaxItemSide with the height at most 30. The top-right
  // pixel was transparent, so it is expected as opaque light grey, the button face.
  for (int x = 0; x < 1500; ++x) wide.setPixel(x, 10, kBlue);
  ASSERT_TRUE(form.LoadPictureFile(Write(QStringLiteral("wide.png"), wide, "PNG")));
  EXPECT_EQ(form.Picture().width(), kMaxItemSide);
  EXPECT_LE(form.Picture().height(), 30);
  EXPECT_EQ(form.Picture().pixel(kMaxItemSide - 1, 0), 0xFFC0C0C0u) << "transparent parts on the button face";
}

TEST_F(ButtonDialogTest, ANewNameRenamesAButtonOnThePageUnlessTaken) {
  TTurtles turtles;
  // The first two added buttons are expected to be named Gomb1 and Gomb2.
  auto* first = static_cast<TButtonItem*>(turtles.AddItem(CreateItem(TItemKind::Button)));
  turtles.AddItem(CreateItem(TItemKind::Button));
  ASSERT_EQ(first->Name, "Gomb1");
  struct Case {
    const char* typed;
    const char* name;
  };
  // "gomb2" is taken by the other button in another letter case and a blank name is refused, so
  // both keep Gomb1; "Start" renames the button and its layer, which leaves no Gomb1 layer
  // afterwards.
  for (const Case& c : {Case{"gomb2", "Gomb1"}, Case{"  ", "Gomb1"}, Case{"Start", "Start"}}) {
    form.Fill(*first);
    form.NameEdit()->setText(QString::fromLatin1(c.typed));
    form.ReadBack(*first);
    EXPECT_EQ(first->Name, c.name) << c.typed;
    EXPECT_NE(turtles.FindLayer(c.name), nullptr) << c.typed << ": the layer carries the name";
  }
  EXPECT_EQ(turtles.FindLayer("Gomb1"), nullptr);
}

TEST_F(ButtonDialogTest, SizesBeyondTheBoxesStayUnlessChanged) {
  TButtonItem button;
  // These values lie outside what the spin boxes accept, yet they survive a ReadBack as long as
  // neither box is changed.
  button.Width = 5000;
  button.Height = 0;
  form.Fill(button);
  form.Prepare(1);
  form.ReadBack(button);
  EXPECT_EQ(button.Width, 5000);
  EXPECT_EQ(button.Height, 0);
  form.WidthEdit()->setValue(70);
  form.HeightEdit()->setValue(20);
  form.ReadBack(button);
  EXPECT_EQ(button.Width, 70);
  EXPECT_EQ(button.Height, 20);
}

TEST_F(ButtonDialogTest, Texts) {
  // The fixed dialog size and the Hungarian texts are checked, as are the icons on OK and Cancel.
  EXPECT_EQ(form.size(), QSize(290, 375));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Nyomógomb"));
  EXPECT_EQ(form.LockedBox()->text(), QStringLiteral("Rögzített"));
  EXPECT_EQ(form.LoadButton()->text(), QStringLiteral("Betöltés"));
  EXPECT_EQ(form.ClearButton()->text(), QStringLiteral("Törlés"));
  EXPECT_FALSE(form.OkButton()->icon().isNull());
  EXPECT_FALSE(form.CancelButton()->icon().isNull());
}

}  // namespace
}  // namespace vidoka::world::ui::test
