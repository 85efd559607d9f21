// The melody editor dialog on real widgets: the keyboard under the mouse,
// the staff it draws, the editing and playback buttons, melody files, and
// the object filled in and read back.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include "MediaUiFixture.h"
#include "media/PianoKeyboard.h"
#include "media/RecordingPort.h"
#include "media/Staff.h"
#include "media/ui/frmMidi.h"
#include "world/LogoItem.h"

namespace vidoka::media::ui::test {
namespace {

using media::test::RecordingPort;

class FormMidiTest : public MediaDialogTest {
 protected:
  void SetUp() override {
    MediaDialogTest::SetUp();
    port = std::make_shared<RecordingPort>();
    form = std::make_unique<TFormMidi>(nullptr, port);
    form->SetMsgDialogHook(messages.Hook());
    form->SetFileDialogHook(files.Hook());
  }

  // Shows the dialog as Edit does, without waiting in it.
  void Open(int mode) {
    form->Prepare(mode);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  // Note ons the keyboard sent, as keys.
  std::vector<int> NotesOn() const {
    std::vector<int> keys;
    for (const RecordingPort::Message& m : port->With(0x90, 0xF0)) keys.push_back(m.Data1);
    return keys;
  }
  // Steps of the 100 ms playback grid (two ticks of the 50 ms timer each).
  void Steps(int n) {
    for (int i = 0; i < 2 * n; ++i) form->TimerTimer();
  }

  std::shared_ptr<RecordingPort> port;
  std::unique_ptr<TFormMidi> form;
};

// A click enters the key under the mouse, black keys before the white ones
// they lie on; dragging enters every key the pointer passes; releasing
// clears the red key.
TEST_F(FormMidiTest, KeyboardUnderTheMouse) {
  Open(0);
  TPianoBox* piano = form->Piano();
  struct Case {
    QPoint at;
    int key;
  };
  // On the black key 39 over white 38 and 40; below the black keys the
  // white ones; the black key 63 near the top right.
  const std::vector<Case> clicks = {{{20, 20}, 39}, {{20, 65}, 38}, {{30, 65}, 40}, {{370, 10}, 63}, {{420, 70}, 66}};
  std::vector<int> expected;
  for (const Case& c : clicks) {
    QTest::mousePress(piano, Qt::LeftButton, {}, c.at);
    EXPECT_EQ(form->Editor().HighlightedKey(), c.key) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(piano->Picture().pixel(c.at), qRgb(255, 0, 0)) << "the key under the mouse is red";
    QTest::mouseRelease(piano, Qt::LeftButton, {}, c.at);
    EXPECT_EQ(form->Editor().HighlightedKey(), -1);
    expected.push_back(c.key);
  }
  EXPECT_EQ(NotesOn(), expected);
  ASSERT_EQ(form->Editor().Song().size(), clicks.size());
  for (const THang& h : form->Editor().Song()) EXPECT_EQ(h.Length, 32);

  // A drag along the bottom of the white keys 38 ... 43.
  form->Editor().ClearAll();
  port->messages.clear();
  QTest::mousePress(piano, Qt::LeftButton, {}, QPoint(5, 90));
  for (int x = 10; x < 100; x += 5) QTest::mouseMove(piano, QPoint(x, 90));
  QTest::mouseRelease(piano, Qt::LeftButton, {}, QPoint(95, 90));
  EXPECT_EQ(NotesOn(), (std::vector<int>{38, 40, 42, 43}));
  EXPECT_EQ(form->Editor().Song().size(), 4u);
  // The red is gone from the picture too.
  EXPECT_EQ(piano->Picture().pixel(95, 90), qRgb(255, 255, 255));
}

// The notes entered with the mouse stand on the staff where their glyph
// cells belong: from x = 32, 15 pixels each, y = 25 - 3 s - 21 o + 18.
TEST_F(FormMidiTest, StaffShowsTheGlyphsWhereTheNotesBelong) {
  Open(0);
  TPianoBox* piano = form->Piano();
  // Key 50 (the second C), a quarter; key 43 (G below it) as an eighth;
  // key 62 as a whole note.
  QTest::mouseClick(piano, Qt::LeftButton, {}, QPoint(185, 90));
  form->LengthButton(4)->click();
  QTest::mouseClick(piano, Qt::LeftButton, {}, QPoint(85, 90));
  form->LengthButton(0)->click();
  QTest::mouseClick(piano, Qt::LeftButton, {}, QPoint(360, 90));
  ASSERT_EQ(form->SongText(), QStringLiteral("50_32\r\n43_16\r\n62_132\r\n"));

  struct Glyph {
    int cell;
    QPoint at;
  };
  const std::vector<Glyph> glyphs = {{6, {32, 22}}, {4, {47, 34}}, {1, {62, 1}}};
  const QImage& staff = form->Staff()->Picture();
  const QImage& strip = NoteGlyphStrip(false);
  for (const Glyph& g : glyphs) {
    int ink = 0;
    for (int y = 0; y < kGlyphCell.height(); ++y) {
      for (int x = 0; x < kGlyphCell.width(); ++x) {
        const QRgb p = strip.pixel(g.cell * kGlyphCell.width() + x, y);
        if (qAlpha(p) < 200 || qGray(p) > 60) continue;
        ++ink;
        EXPECT_LT(qGray(staff.pixel(g.at + QPoint(x, y))), 100) << "cell " << g.cell << " at " << x << "," << y;
      }
    }
    EXPECT_GT(ink, 10) << "cell " << g.cell;
  }
  // Nothing was drawn after the last note.
  for (int x = 80; x < 200; ++x) EXPECT_EQ(staff.pixel(x, 5), qRgb(255, 255, 255)) << x;
}

// A long tune scrolls the staff so that its end is in the middle of the box.
TEST_F(FormMidiTest, StaffScrollsToTheLastNote) {
  Open(0);
  for (int i = 0; i < 50; ++i) {
    QTest::mouseClick(form->Piano(), Qt::LeftButton, {}, QPoint(i % 2 ? 185 : 210, 90));
  }
  ASSERT_EQ(form->Editor().Song().size(), 50u);
  QScrollBar* bar = form->StaffScroll()->horizontalScrollBar();
  const int half = form->StaffScroll()->viewport()->width() / 2;
  EXPECT_EQ(bar->value(), std::min(32 + 50 * 15 - half, bar->maximum()));
  form->Button("btnClearAll")->click();
  EXPECT_EQ(bar->value(), 0);
  EXPECT_TRUE(form->Editor().Song().empty());
}

// Play keeps the editing buttons off until the tune has ended; Stop and
// Cancel end it at once.
TEST_F(FormMidiTest, PlaybackLocksTheEditingButtons) {
  world::TMidiItem item;
  item.Song = "50_32\r\n-1_16\r\n52_16\r\n";
  form->Fill(item);
  Open(1);
  const std::vector<QToolButton*> editing = {form->Button("btnClearAll"), form->Button("btnOpen"),
                                             form->Button("btnSave"), form->Button("btnUndo")};
  form->Button("btnPlay")->click();
  for (QToolButton* b : editing) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  Steps(1);
  EXPECT_EQ(form->Editor().Current(), 0);
  EXPECT_EQ(NotesOn(), std::vector<int>{50});
  // 50 (32) waits 2 steps, the rest takes one, 52 one more, then it ends.
  Steps(6);
  EXPECT_EQ(NotesOn(), (std::vector<int>{50, 52}));
  EXPECT_FALSE(form->Editor().Playing());
  for (QToolButton* b : editing) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

  form->Button("btnPlay")->click();
  form->Button("btnStop")->click();
  EXPECT_FALSE(form->Editor().Playing());
  EXPECT_EQ(form->Editor().Current(), -1);
  form->Button("btnPlay")->click();
  form->CancelButton()->click();
  EXPECT_FALSE(form->Editor().Playing());
  EXPECT_FALSE(form->isVisible());
  // Hidden, the live output is closed.
  EXPECT_EQ(port->users, 0);
}

// Undo and the rest button, the instrument buttons and the list.
TEST_F(FormMidiTest, RestUndoAndInstruments) {
  Open(0);
  QTest::mouseClick(form->Piano(), Qt::LeftButton, {}, QPoint(185, 90));
  form->LengthButton(1)->click();
  form->Button("BtnS01")->click();
  EXPECT_EQ(form->SongText(), QStringLiteral("50_32\r\n-1_64\r\n"));
  form->Button("btnUndo")->click();
  EXPECT_EQ(form->SongText(), QStringLiteral("50_32\r\n"));

  form->InstrumentButton(TInstrumentButton::Flute)->click();
  EXPECT_EQ(form->Editor().Program(), 73);
  EXPECT_EQ(form->Instruments()->currentIndex(), 73);
  form->InstrumentButton(TInstrumentButton::Drum)->click();
  EXPECT_EQ(form->Editor().Channel(), 9);
  EXPECT_TRUE(form->InstrumentButton(TInstrumentButton::Drum)->isChecked());
  EXPECT_FALSE(form->InstrumentButton(TInstrumentButton::Flute)->isChecked());
  // A choice from the list keeps the channel and releases every button.
  form->Instruments()->setCurrentIndex(40);
  emit form->Instruments()->activated(40);
  EXPECT_EQ(form->Editor().Program(), 40);
  EXPECT_EQ(form->Editor().Channel(), 9);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(form->InstrumentButton(static_cast<TInstrumentButton>(i))->isChecked()) << i;
  }
}

// The object goes in and comes back out on OK; Cancel returns Rejected and
// the caller leaves the object alone. A new object starts empty and visible.
TEST_F(FormMidiTest, FillEditAndReadBack) {
  world::TMidiItem item;
  item.Name = "Dal\xE1";  // "Dalá" in code page 1250
  item.Song = "50_32\r\n-1_16\r\n52_64\r\n";
  item.Instrument = 24;
  item.Channel = 0;
  item.Visible = false;
  form->Fill(item);
  QTimer::singleShot(0, form.get(), [this] {
    QTest::mouseClick(form->Piano(), Qt::LeftButton, {}, QPoint(12, 90));
    form->OkButton()->click();
  });
  ASSERT_EQ(form->Edit(1), QDialog::Accepted);
  EXPECT_EQ(form->NameEdit()->text(), QStringLiteral("Dalá"));
  EXPECT_TRUE(form->InstrumentButton(TInstrumentButton::Guitar)->isChecked());
  world::TMidiItem out;
  form->ReadBack(out);
  EXPECT_EQ(out.Name, item.Name);
  EXPECT_EQ(out.Song, "50_32\r\n-1_16\r\n52_64\r\n38_32\r\n");
  EXPECT_EQ(out.Instrument, 24);
  EXPECT_EQ(out.Channel, 0);
  EXPECT_FALSE(out.Visible);

  QTimer::singleShot(0, form.get(), [this] { QTest::keyClick(form.get(), Qt::Key_Escape); });
  EXPECT_EQ(form->Edit(1), QDialog::Rejected);

  // Mode 0: the same dialog, reused, starts a new tune.
  world::TMidiItem fresh;
  fresh.Name = "Midi2";
  fresh.Visible = false;
  form->Fill(fresh);
  QTimer::singleShot(0, form.get(), [this] { form->OkButton()->click(); });
  ASSERT_EQ(form->Edit(0), QDialog::Accepted);
  form->ReadBack(out);
  EXPECT_EQ(out.Name, "Midi2");
  EXPECT_EQ(out.Song, "");
  EXPECT_TRUE(out.Visible);
}

// Melody files: saved and opened again through the file dialogs starting in
// the sound folder; a file that cannot be read is reported and the tune
// stays.
TEST_F(FormMidiTest, MelodyFiles) {
  Open(0);
  QTest::mouseClick(form->Piano(), Qt::LeftButton, {}, QPoint(185, 90));
  QTest::mouseClick(form->Piano(), Qt::LeftButton, {}, QPoint(20, 20));
  files.answer = soundFolder + QStringLiteral("dal.LGM");
  form->Button("btnSave")->click();
  EXPECT_TRUE(files.save);
  EXPECT_EQ(files.folder, soundFolder);
  EXPECT_EQ(files.filter, QStringLiteral("Vidoka Zongora (*.LGM)|*.LGM"));
  EXPECT_EQ(files.suffix, QStringLiteral("LGM"));
  EXPECT_EQ(Bytes(files.answer), QByteArray("50_32\r\n39_32\r\n"));

  form->Button("btnClearAll")->click();
  form->Button("btnOpen")->click();
  EXPECT_FALSE(files.save);
  EXPECT_EQ(form->SongText(), QStringLiteral("50_32\r\n39_32\r\n"));
  EXPECT_TRUE(messages.shown.empty());

  struct Bad {
    const char* name;
    QByteArray bytes;  // none: the name is a folder
    bool folder;
  };
  const std::vector<Bad> bad = {{"mappa.LGM", {}, true}, {"nagy.LGM", QByteArray(200 * 1024, '1'), false}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    const QString path = soundFolder + QLatin1String(b.name);
    ASSERT_TRUE(b.folder ? QDir().mkpath(path) : WriteBytes(path, b.bytes));
    files.answer = path;
    messages.shown.clear();
    form->Button("btnOpen")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("A dallamfájl nem olvasható:\r\n") + path);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Hiba!"));
    EXPECT_EQ(messages.shown[0].style, controls::kMbIconError);
    EXPECT_EQ(form->SongText(), QStringLiteral("50_32\r\n39_32\r\n"));
  }

  // Saving into a folder that is not there.
  files.answer = soundFolder + QStringLiteral("nincs/dal.LGM");
  messages.shown.clear();
  form->Button("btnSave")->click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.endsWith(files.answer));
  // Cancelling the file dialog does nothing.
  files.answer.clear();
  form->Button("btnOpen")->click();
  EXPECT_EQ(form->SongText(), QStringLiteral("50_32\r\n39_32\r\n"));
}

// Without a sound device the pupil is told once per showing, at the first
// sound, that nothing will be heard; the editor works on.
TEST_F(FormMidiTest, NoSoundDeviceIsToldOnce) {
  port->available = false;
  Open(0);
  EXPECT_TRUE(messages.shown.empty()) << "nothing is said before a sound";
  QTest::mouseClick(form->Piano(), Qt::LeftButton, {}, QPoint(185, 90));
  QTest::mouseClick(form->Piano(), Qt::LeftButton, {}, QPoint(210, 90));
  form->Button("btnPlay")->click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("Nincs hangeszköz, ezért a lejátszás nem hallható."));
  EXPECT_EQ(messages.shown[0].style, controls::kMbIconWarning);
  EXPECT_EQ(form->Editor().Song().size(), 2u);
  form->hide();
  Open(1);
  form->Button("btnPlay")->click();
  EXPECT_EQ(messages.shown.size(), 2u);

  // With the device nothing is said.
  port->available = true;
  form->hide();
  messages.shown.clear();
  Open(1);
  form->Button("btnPlay")->click();
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace vidoka::media::ui::test
