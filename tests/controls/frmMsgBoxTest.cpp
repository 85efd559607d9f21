/*
 * Checks the message dialog: its layout from the text's lines and the button set, its icon and
 * title from the style bits, the limits on huge texts, the results of buttons and keys, help
 * requests sent to the owner, and captions taken from a language table. Captions, WidestLabel and
 * ExpectLayout read the built dialog back and compare its geometry with the layout rules.
 * RunDialog drives the modal ShowMsgDialog from a zero timer and uses a watchdog so that a test
 * cannot hang.
 */
#include "controls/frmMsgBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "appkit/Language.h"

namespace vidoka::controls {
using namespace vidoka::appkit;
namespace {

// Button captions in the dialog's order, for comparing with a case's expected list.
QStringList Captions(const TMsgDialog& dialog) {
  QStringList captions;
  for (const QPushButton* b : dialog.Buttons()) captions.append(b->text());
  return captions;
}

// Width in pixels of the widest line label, which is the text's share of the dialog width.
int WidestLabel(const TMsgDialog& dialog) {
  int widest = 0;
  for (const QLabel* l : dialog.Labels()) widest = std::max(widest, l->width());
  return widest;
}

// Checks the whole layout against the rules: client height and line tops by
// the number of lines, width by the text's and the button row's needs, the
// row at the bottom with its first button centred under a wider text.
void ExpectLayout(const TMsgDialog& dialog, const QStringList& lines, int height, int firstTop) {
  // Labels are checked one per line, each 65 pixels in from the left and 13 pixels below the one
  // before.
  ASSERT_EQ(static_cast<int>(dialog.Labels().size()), lines.size());
  for (int i = 0; i < lines.size(); ++i) {
    const QLabel* label = dialog.Labels()[static_cast<std::size_t>(i)];
    EXPECT_EQ(label->text(), lines[i]);
    EXPECT_EQ(label->pos(), QPoint(65, 13 * i + firstTop)) << "line " << i;
  }
  const int count = static_cast<int>(dialog.Buttons().size());
  // The text needs its widest line plus 75, and the row needs 11 plus 80 per button. With two
  // buttons and a 300-pixel text need, the row needs 171, the dialog is 300 wide, and the first
  // button is at (300 - 171) / 2 + 8 = 72.
  const int textNeed = WidestLabel(dialog) + 75;
  const int rowNeed = 11 + 80 * count;
  EXPECT_EQ(dialog.size(), QSize(std::max(textNeed, rowNeed), height));
  int left = textNeed > rowNeed ? (textNeed - rowNeed) / 2 + 8 : 8;
  for (const QPushButton* b : dialog.Buttons()) {
    // Buttons are 75 x 25, their tops 33 pixels above the bottom, each 80 pixels to the right of
    // the one before.
    EXPECT_EQ(b->geometry(), QRect(left, height - 33, 75, 25)) << b->text().toStdString();
    left += 80;
  }
}

TEST(MsgDialog, LaysItselfOutFromTheTextAndTheButtonSet) {
  const QString yesNo = QStringLiteral("&Igen\r&Nem");
  struct Case {
    const char* what;
    QString text;
    unsigned style;
    QString buttons;
    QStringList lines;
    int height;
    int firstTop;
    QStringList captions;
  };
  // Heights follow max(90, 13 * lines + 60), so three lines give 99 and four give 112. The first
  // line is at 16 for one line, 11 for two and 8 from three on. The low style bits choose the
  // buttons: 0 OK, 1 OK and Cancel, 3 Yes, No and Cancel, 4 Yes and No, 2 and 5 none. A captions
  // string split at CR replaces the captions in order, empty pieces included.
  const Case cases[] = {
      {"empty text", QString(), 0, QString(), {}, 90, 16, {QStringLiteral("&OK")}},
      {"one line", QStringLiteral("Egy sor"), 0, QString(), {QStringLiteral("Egy sor")}, 90, 16,
       {QStringLiteral("&OK")}},
      {"a final line break adds no line", QStringLiteral("Egy sor\r\n"), 1, QString(),
       {QStringLiteral("Egy sor")}, 90, 16, {QStringLiteral("&OK"), QStringLiteral("&Mégsem")}},
      {"two lines", QStringLiteral("első\r\nmásodik"), 3, QString(),
       {QStringLiteral("első"), QStringLiteral("második")}, 90, 11,
       {QStringLiteral("&Igen"), QStringLiteral("&Nem"), QStringLiteral("&Mégsem")}},
      {"three lines, every kind of line break", QStringLiteral("a\rb\nc"), 4, QString(),
       {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 99, 8,
       {QStringLiteral("&Igen"), QStringLiteral("&Nem")}},
      {"four lines, one empty", QStringLiteral("a\r\n\r\nc\r\nd"), 36, yesNo,
       {QStringLiteral("a"), QString(), QStringLiteral("c"), QStringLiteral("d")}, 112, 8,
       {QStringLiteral("&Igen"), QStringLiteral("&Nem")}},
      {"fewer captions than buttons", QStringLiteral("x"), 3, QStringLiteral("Csak ez"),
       {QStringLiteral("x")}, 90, 16, {QStringLiteral("Csak ez"), QString(), QString()}},
      {"an empty caption piece", QStringLiteral("x"), 3, QStringLiteral("\rB\r"),
       {QStringLiteral("x")}, 90, 16, {QString(), QStringLiteral("B"), QString()}},
      {"help button with built-in caption", QStringLiteral("x"), 16384, QString(), {QStringLiteral("x")}, 90,
       16, {QStringLiteral("&OK"), QStringLiteral("&Súgó")}},
      {"help button takes the next caption", QStringLiteral("x"), 16384 | 1,
       QStringLiteral("Rendben\rMégse\rSegítség"), {QStringLiteral("x")}, 90, 16,
       {QStringLiteral("Rendben"), QStringLiteral("Mégse"), QStringLiteral("Segítség")}},
      {"unknown button set 2", QStringLiteral("x"), 2, QString(), {QStringLiteral("x")}, 90, 16, {}},
      {"unknown button set 5 with icon", QStringLiteral("x"), 5 | 48, yesNo, {QStringLiteral("x")}, 90, 16, {}},
      {"a long line widens the dialog and centres the row",
       QStringLiteral("Ez egy nagyon hosszú sor, amely szélesebb, mint a gombok sora együttvéve"), 4, QString(),
       {QStringLiteral("Ez egy nagyon hosszú sor, amely szélesebb, mint a gombok sora együttvéve")}, 90, 16,
       {QStringLiteral("&Igen"), QStringLiteral("&Nem")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case uses help context 0 and character set 238.
    const TMsgDialog dialog(nullptr, c.text, QString(), c.style, 0, 238, c.buttons);
    EXPECT_EQ(Captions(dialog), c.captions);
    ExpectLayout(dialog, c.lines, c.height, c.firstTop);
  }

  // The long line really is wider than the button row needs.
  const TMsgDialog wide(nullptr, cases[12].text, QString(), 4, 0, 238, QString());
  // cases[12] is the long-line case, so the table's order matters here. Its text need beats the
  // 171-pixel row of two buttons, which moves the first button to the right of 8.
  EXPECT_GT(WidestLabel(wide) + 75, 11 + 2 * 80);
  EXPECT_GT(wide.Buttons().front()->x(), 8);
}

TEST(MsgDialog, ChoosesIconAndTitleFromTheStyle) {
  using Icon = TMsgDialog::Icon;
  struct Case {
    unsigned style;
    QString title;
    Icon icon;
    QString shownTitle;
  };
  // Icon bits: 16 error, 32 question, 48 warning, 64 information. 80 and 112 also contain 64 and
  // show information. Each icon brings a default title unless the caller gives one.
  const Case cases[] = {
      {0, QString(), Icon::None, QString()},
      {16, QString(), Icon::Error, QStringLiteral("Error")},
      {32, QString(), Icon::Question, QStringLiteral("Confirmation")},
      {36, QString(), Icon::Question, QStringLiteral("Confirmation")},
      {48, QString(), Icon::Warning, QStringLiteral("Warning")},
      {64, QString(), Icon::Information, QStringLiteral("Information")},
      {80, QString(), Icon::Information, QStringLiteral("Information")},  // information wins over error
      {112, QString(), Icon::Information, QStringLiteral("Information")},
      {16 | 256 | 16384, QString(), Icon::Error, QStringLiteral("Error")},
      {16, QStringLiteral("Hiba!"), Icon::Error, QStringLiteral("Hiba!")},
      {0, QStringLiteral("Cím"), Icon::None, QStringLiteral("Cím")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    const TMsgDialog dialog(nullptr, QStringLiteral("szöveg"), c.title, c.style, 0, 238, QString());
    EXPECT_EQ(dialog.IconKind(), c.icon);
    EXPECT_EQ(dialog.windowTitle(), c.shownTitle);
    int pictures = 0;
    int shown = 0;
    // All four pictures are made at the same 32 x 32 spot. Only the chosen one is shown, and none
    // is shown for Icon::None.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      if (label->pixmap().isNull()) continue;
      ++pictures;
      EXPECT_EQ(label->geometry(), QRect(11, 11, 32, 32));
      if (!label->isHidden()) ++shown;
    }
    EXPECT_EQ(pictures, 4);
    EXPECT_EQ(shown, c.icon == Icon::None ? 0 : 1);
    EXPECT_EQ(dialog.IconLabel() != nullptr, c.icon != Icon::None);
  }
}

TEST(MsgDialog, HugeTextsStayWithinBoundsAndOffTheButtons) {
  QStringList many;
  for (int i = 0; i < 100; ++i) many.append(QStringLiteral("sor %1").arg(i));
  // 100 lines joined with CR, more than the dialog shows.
  const TMsgDialog tall(nullptr, many.join(u'\r'), QString(), 4, 0, 238, QString());
  ASSERT_EQ(static_cast<int>(tall.Labels().size()), kMaxMessageLines);
  // The last label shown is an ellipsis that stands for the lines left out.
  EXPECT_EQ(tall.Labels().back()->text(), QStringLiteral("…"));
  EXPECT_EQ(tall.height(), 13 * kMaxMessageLines + 60);
  const int buttonTop = tall.Buttons().front()->y();
  // No line reaches below the top of the button row.
  for (const QLabel* label : tall.Labels()) EXPECT_LE(label->geometry().bottom(), buttonTop);

  // A single 100000-character line is shortened with an ellipsis, so the width stays within the
  // line limit plus the 75-pixel margin.
  const TMsgDialog wide(nullptr, QString(100000, u'x'), QString(), 0, 0, 238, QString());
  EXPECT_LE(wide.width(), kMaxMessageLineWidth + 75);
  EXPECT_TRUE(wide.Labels().front()->text().contains(u'…'));
}

// Shows the dialog with ShowMsgDialog and, once it runs, lets `act` work on
// it. A watchdog ends a dialog that `act` left open with -1, so a broken
// action fails the test instead of hanging it.
int RunDialog(QWidget* owner, unsigned style, const QString& buttons, const std::function<void(TMsgDialog&)>& act,
              const QString& text = QStringLiteral("Kérdés?")) {
  bool acted = false;
  // Fires once the modal loop of ShowMsgDialog is running and the dialog is the active modal
  // widget. If it is not, act is skipped and acted stays false.
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<TMsgDialog*>(QApplication::activeModalWidget())) {
      acted = true;
      act(*dialog);
    }
  });
  // Lives on the stack, so it stops when RunDialog returns; 10 seconds is far longer than any
  // action needs.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->done(-1);
  });
  watchdog.start(10000);
  const int result = ShowMsgDialog(owner, text, QString(), style, 0, 238, buttons);
  EXPECT_TRUE(acted) << "the dialog never became the active modal window";
  return result;
}

void PressEnter(TMsgDialog& dialog) {
  // Return goes to the focused button, so the focus chosen by the style bits decides what Enter
  // presses.
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target != nullptr ? target : &dialog, Qt::Key_Return);
}

TEST(MsgDialog, ReturnsTheResultOfTheButtonOrCancelForEsc) {
  enum class Action { Click, Enter, Esc, Close };
  struct Case {
    const char* what;
    unsigned style;
    QString buttons;
    Action action;
    int button;
    int result;
  };
  const QString yesNo = QStringLiteral("&Igen\r&Nem");
  // 256 puts the focus on the second button and 512 on the third. Esc and the close box give
  // kIdCancel even when there is no Cancel button.
  const Case cases[] = {
      {"OK", 0, QString(), Action::Click, 0, kIdOk},
      {"Esc without a Cancel button", 0, QString(), Action::Esc, 0, kIdCancel},
      {"Cancel of OK, Cancel", 1, QString(), Action::Click, 1, kIdCancel},
      {"Yes", 36, yesNo, Action::Click, 0, kIdYes},
      {"No", 36, yesNo, Action::Click, 1, kIdNo},
      {"Esc on Yes, No", 36, yesNo, Action::Esc, 0, kIdCancel},
      {"Cancel of Yes, No, Cancel", 3, QString(), Action::Click, 2, kIdCancel},
      {"Enter presses the first button", 4, QString(), Action::Enter, 0, kIdYes},
      {"Enter with the second button focused", 3 | 256, QString(), Action::Enter, 0, kIdNo},
      {"Enter with the third button focused", 3 | 512, QString(), Action::Enter, 0, kIdCancel},
      {"a missing third button leaves the focus on the first", 1 | 512, QString(), Action::Enter, 0, kIdOk},
      {"no buttons: only Esc closes", 5, QString(), Action::Esc, 0, kIdCancel},
      {"the close box counts as Esc", 4, QString(), Action::Close, 0, kIdCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int result = RunDialog(nullptr, c.style, c.buttons, [&](TMsgDialog& dialog) {
      switch (c.action) {
        case Action::Click:
          QTest::mouseClick(dialog.Buttons().at(static_cast<std::size_t>(c.button)), Qt::LeftButton);
          break;
        case Action::Enter:
          PressEnter(dialog);
          break;
        case Action::Esc:
          QTest::keyClick(&dialog, Qt::Key_Escape);
          break;
        case Action::Close:
          dialog.close();
          break;
      }
    });
    EXPECT_EQ(result, c.result);
  }
}

// Owner that catches help requests: it records each request's help context and consumes the event.
class HelpOwner : public QWidget {
 public:
  bool event(QEvent* e) override {
    if (e->type() == HelpRequestEvent::Type()) {
      contexts.append(static_cast<HelpRequestEvent*>(e)->HelpContext());
      return true;
    }
    return QWidget::event(e);
  }
  QList<int> contexts;
};

TEST(MsgDialog, TheHelpButtonAsksTheOwnerAndClosesNothing) {
  HelpOwner owner;
  bool stillOpen = false;
  // The help button is the last one. Clicking it must leave the dialog open, and the first button
  // then ends the dialog with OK.
  const int result = RunDialog(&owner, 1 | kMbHelp, QString(), [&](TMsgDialog& dialog) {
    QTest::mouseClick(dialog.Buttons().back(), Qt::LeftButton);
    stillOpen = dialog.isVisible();
    QTest::mouseClick(dialog.Buttons().front(), Qt::LeftButton);
  });
  // RunDialog passes help context 0; a dialog made here carries another.
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(result, kIdOk);
  EXPECT_EQ(owner.contexts, QList<int>{0});

  // Made directly with context 4711 and clicked without a running loop, so the owner receives that
  // context.
  TMsgDialog dialog(&owner, QStringLiteral("x"), QString(), kMbHelp, 4711, 238, QString());
  dialog.Buttons().back()->click();
  EXPECT_EQ(owner.contexts, (QList<int>{0, 4711}));
}

TEST(MsgDialog, TakesItsCaptionsFromTheLanguageTable) {
  // The caller looks captions up under "MB_YESNO"; the lookup turns "|"
  // into the CR that separates them.
  LanguageTable eng;
  // Needs the ENG table from the source tree, whose character set is expected to be 1.
  ASSERT_TRUE(eng.Load(QStringLiteral(VIDOKA_SOURCE_DIR "/data/System"), QStringLiteral("ENG")));
  const TMsgDialog dialog(nullptr, eng.Text(QStringLiteral("122"), QString()),
                          eng.Text(QStringLiteral("102"), QStringLiteral("Vigyázat!")), 36, 0, eng.CharSet(),
                          eng.Text(QStringLiteral("MB_YESNO"), QStringLiteral("&Igen|&Nem")));
  EXPECT_EQ(Captions(dialog), (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Caution!"));
  EXPECT_EQ(dialog.CharSet(), 1);

  // The save failure: text 113 (two lines), a line break and the file name.
  LanguageTable builtIn;
  // A table that was not loaded gives the default text, whose "|" becomes a CR. The two text lines
  // and the file name make three lines and a height of 13 * 3 + 60 = 99.
  const QString text = builtIn.Text(QStringLiteral("113"),
                                     QStringLiteral("A mentés nem lehetséges, a megadott fájl|írásvédett vagy "
                                                    "használatban van:")) +
                       u'\r' + QStringLiteral("/home/anna/Logo/proj.lgx");
  const TMsgDialog failure(nullptr, text, QStringLiteral("Hiba!"), 16, 0, 1, QStringLiteral("&OK"));
  ASSERT_EQ(failure.Labels().size(), 3u);
  EXPECT_EQ(failure.height(), 13 * 3 + 60);
  EXPECT_EQ(failure.Labels()[2]->text(), QStringLiteral("/home/anna/Logo/proj.lgx"));
}

}  // namespace
}  // namespace vidoka::controls
