// The main window's construction and what it shows of the state.
#include "animator/ui/frmAnimator.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMimeData>
#include <QCursor>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "animator/ui/AboutDialog.h"
#include "animator/ui/AnimatorTexts.h"
#include "animator/ui/CanvasView.h"
#include "animator/ui/PhaseDialogs.h"
#include "animator/ui/PhaseStrip.h"
#include "animator/ui/SizeDialogs.h"
#include "animator/ui/StatusPanels.h"
#include "animator/ui/ToolArt.h"
#include "animator/ui/WidthPicker.h"
#include "animator/ui/frmColorSel.h"
#include "animator/ui/frmDebug.h"
#include "animator/ui/frmObjText.h"
#include "animator/TextObject.h"
#include "controls/ColorBar.h"
#include "controls/ColorControls.h"
#include "controls/frmColorBasic.h"

// The icons live in this static library; nothing else refers to them, so
// they are registered by hand before the first button is made.
static void InitAnimatorResources() { Q_INIT_RESOURCE(animator); }

namespace vidoka::animator::ui {

namespace {

// Describes one tool button: the tool it selects, the button's object name, its fallback caption,
// and the text key that goes with the hint to Text::Tr.
struct TToolInfo {
  TToolCode code;
  const char* name;
  const char* caption;
  const char* key;
  const char* hint;
};

// The order here is the order of the tool column, from top to bottom.
constexpr TToolInfo kTools[] = {
    {TToolCode::Point, "btnPoint", "↖", "2420", "Alap helyzet (szóköz)"},
    {TToolCode::Pen, "btnPen", "C", "2421", "Ceruza (C)"},
    {TToolCode::Brush, "btnBrush", "E", "2422", "Ecset (E)"},
    {TToolCode::Select, "btnSelect", "J", "2423", "Kijelölés (J)"},
    {TToolCode::Spray, "btnSpray", "F", "2424", "Festékszóró (F)"},
    {TToolCode::Fill, "btnFill", "T", "2425", "Kitöltés (T)"},
    {TToolCode::Ellipse, "btnCircle0", "○", "2426", "Üres ellipszis (L)"},
    {TToolCode::FilledEllipse, "btnCircle1", "●", "2427", "Kitöltött ellipszis"},
    {TToolCode::Rectangle, "btnRectangle0", "□", "2428", "Üres téglalap (G)"},
    {TToolCode::FilledRectangle, "btnRectangle1", "■", "2429", "Kitöltött téglalap"},
    {TToolCode::Line, "btnLine", "╱", "2430", "Egyenes vonal (V)"},
    {TToolCode::HotSpot, "btnHotPt", "+", "2431", "Aktív pont kijelölése"},
};

// Makes a flat tool button that takes no focus; its SVG icon is looked up by the object name and
// skipped when absent.
QToolButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  // The drawn icon of the command when there is one; the caption stays as
  // the button's text for screen readers and shows where there is none.
  static const bool registered = (InitAnimatorResources(), true);
  (void)registered;
  // The static above registers the resources once, on the first call, before the first lookup. For
  // example, "btnNew" looks for ":/animator/icons/btnNew.svg".
  const QString icon = QStringLiteral(":/animator/icons/%1.svg").arg(name);
  if (QFile::exists(icon)) {
    b->setIcon(QIcon(icon));
    b->setIconSize(QSize(22, 22));
  }
  b->setToolTip(hint);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setMinimumSize(28, 28);
  return b;
}

}  // namespace

TFormAnimator::TFormAnimator(const TAnimatorOptions& options, const TAnimatorPlace& place, const Hooks& hooks,
                             QWidget* parent)
    : QMainWindow(parent),
      options_(options),
      place_(place),
      hooks_(hooks),
      list_(options.width, options.height),
      editor_(list_) {
  setObjectName(QStringLiteral("FormAnimator"));
  // Closing only hides the window; the object stays alive.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The document at start: one blank phase of the first picture size,
  // a 24-bit bitmap.
  list_.NewDocument(TDocType::Bitmap, TColorDepth::Bits24, options.width, options.height);

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->setSpacing(2);
  auto* toolRow = new QHBoxLayout;
  outer->addLayout(toolRow);
  auto* middle = new QHBoxLayout;
  outer->addLayout(middle, 1);

  auto* toolColumn = new QVBoxLayout;
  middle->addLayout(toolColumn);
  // The window's own event filter sees the canvas's events before the canvas does.
  canvas_ = new TCanvasView(editor_, central);
  canvas_->installEventFilter(this);
  middle->addWidget(canvas_, 1);
  stripColumn_ = new QWidget(central);
  auto* stripLayout = new QVBoxLayout(stripColumn_);
  stripLayout->setContentsMargins(0, 0, 0, 0);
  // The strip and, later, the phase buttons share stripColumn_, so ApplyDocType shows or hides
  // them together.
  strip_ = new TPhaseStrip(list_, stripColumn_);
  stripLayout->addWidget(strip_, 1);
  middle->addWidget(stripColumn_);

  auto* colorRow = new QHBoxLayout;
  outer->addLayout(colorRow);
  shapePen_ = new controls::TColorShape(central);
  shapePen_->setObjectName(QStringLiteral("ShapePen"));
  shapeBack_ = new controls::TColorShape(central);
  shapeBack_->setObjectName(QStringLiteral("ShapeBack"));
  for (auto* s : {shapePen_, shapeBack_}) s->setFixedSize(24, 24);
  colorRow->addWidget(shapePen_);
  colorRow->addWidget(shapeBack_);
  auto* flip = MakeButton(central, QStringLiteral("ImgFlipColors"), QStringLiteral("⇄"),
                          Text::Tr("2433", "Színek felcserélése"));
  auto* defaults = MakeButton(central, QStringLiteral("ImgSetDefColors"), QStringLiteral("▣"),
                              Text::Tr("2434", "Alapszínek visszaállítása"));
  // buttons_ maps object names to buttons for Button(). Every button that UpdateEnabled
  // dereferences must be in it before the first UpdateAll.
  buttons_.insert(flip->objectName(), flip);
  buttons_.insert(defaults->objectName(), defaults);
  colorRow->addWidget(flip);
  colorRow->addWidget(defaults);
  colorBar_ = new controls::TColorBar(central);
  colorBar_->setObjectName(QStringLiteral("ImgColor"));
  colorBar_->setMinimumHeight(24);
  colorRow->addWidget(colorBar_, 1);
  status_ = new TStatusPanels(central);
  outer->addWidget(status_);
  setCentralWidget(central);

  // Tools and commands.
  for (const TToolInfo& t : kTools) {
    QToolButton* b = MakeButton(central, QString::fromLatin1(t.name), QString::fromUtf8(t.caption),
                                Text::Tr(t.key, t.hint));
    b->setCheckable(true);
    // The drawn tool glyph replaces any SVG icon that MakeButton set.
    b->setIcon(ToolIcon(t.code));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Keyed by the tool code's int value, so UpdateEnabled can check exactly the current tool's
    // button.
    toolButtons_.insert(static_cast<int>(t.code), b);
    buttons_.insert(b->objectName(), b);
    toolColumn->addWidget(b);
    // Each button captures its own code by value, so SelectTool gets the tool that was clicked.
    connect(b, &QToolButton::clicked, this, [this, code = t.code] { SelectTool(code); });
  }
  widthPicker_ = new TWidthPicker(central);
  toolColumn->addWidget(widthPicker_);
  toolColumn->addStretch(1);

  struct TCommand {
    const char* name;
    const char* caption;
    const char* key;
    const char* hint;
    std::function<void()> run;
  };
  // UpdateAll follows each command's run (see the connection below). btnCapture's run is empty
  // because its pressed and released signals do the work.
  const TCommand commands[] = {
      {"btnNew", "Új", "2440", "&Új kép", [this] { btnNewClick(); }},
      {"btnOpen", "Megnyit", "2441", "&Megnyitás", [this] { btnOpenClick(); }},
      {"btnSave", "Ment", "2442", "A fájl mentése", [this] { btnSaveClick(); }},
      {"btnUndo", "↶", "2443", "Visszavonás", [this] { editor_.Undo(); }},
      {"btnText", "A", "2444", "Szöveg (S)", [this] { TextClick(); }},
      {"btnCut", "✂", "2445", "Kivágás", [this] { CutClick(); }},
      {"btnCapture", "Grab", "2446", "Képlopás", [] {}},
      {"btnCopy", "Cp", "2447", "Másolás", [this] { CopyClick(); }},
      {"btnPaste", "Ps", "2448", "Beillesztés", [this] { PasteClick(); }},
      {"btnRotateLeft", "⟲", "2449", "Forgatás balra", [this] { editor_.RotateLeft(); }},
      {"btnRotateRight", "⟳", "2450", "Forgatás jobbra", [this] { editor_.RotateRight(); }},
      {"btnFlipV", "⇅", "2451", "Tükrözés függőlegesen", [this] { editor_.FlipVertical(); }},
      {"btnFlipH", "⇆", "2452", "Tükrözés vízszintesen", [this] { editor_.FlipHorizontal(); }},
      {"btnZoomOut", "−", "2453", "Kicsinyítés", [this] { canvas_->ZoomOut(); }},
      {"btnZoomIn", "+", "2454", "Nagyítás", [this] { canvas_->ZoomIn(); }},
      {"btnZoomAct", "[ ]", "2455", "Ablakhoz igazítás", [this] { canvas_->SetFitToWindow(!canvas_->FitToWindow()); }},
      {"btnGrid", "#", "2456", "Rács", [this] { canvas_->SetGrid(!canvas_->Grid()); }},
      {"btnHelp", "?", "2457", "Súgó", [this] { HelpClick(); }},
      {"btnAbout", "i", "2458", "Névjegy", [this] { AboutClick(); }},
  };
  for (const TCommand& c : commands) {
    QToolButton* b = MakeButton(central, QString::fromLatin1(c.name), QString::fromUtf8(c.caption),
                                Text::Tr(c.key, c.hint));
    buttons_.insert(b->objectName(), b);
    toolRow->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, run = c.run] {
      run();
      UpdateAll();
    });
  }
  // These are checkable so they can mirror the canvas's fit and grid states, which UpdateEnabled
  // sets on each update.
  Button(QStringLiteral("btnZoomAct"))->setCheckable(true);
  Button(QStringLiteral("btnGrid"))->setCheckable(true);
  toolRow->addStretch(1);
  // This must come after strip_ is created, since it reads the strip's width. It must also come
  // before the first UpdateAll, which dereferences the phase buttons it makes.
  BuildPhaseButtons(stripColumn_);
  // The actions stored here are null-checked by UpdateEnabled and ApplyDocType, and are set before
  // either runs in this constructor.
  BuildMenu();

  // The chosen width goes straight into the editor's PenWidth.
  connect(widthPicker_, &TWidthPicker::WidthChosen, this, [this](int w) { editor_.PenWidth = w; });
  connect(colorBar_, &controls::TColorBar::CellClicked, this, &TFormAnimator::ColorCellClicked);
  connect(colorBar_, &controls::TColorBar::CellDoubleClicked, this, [this] { EditForegroundColor(); });
  connect(colorBar_, &controls::TColorBar::PickMoved, this, &TFormAnimator::ScreenPick);
  // The picker pointer overrides every cursor from PickStarted until PickEnded restores it. These
  // two signals must come in pairs, or the override stack stays unbalanced.
  connect(colorBar_, &controls::TColorBar::PickStarted, this,
          [] { QGuiApplication::setOverrideCursor(PointerCursor(TPointerKind::Picker)); });
  connect(colorBar_, &controls::TColorBar::PickEnded, this, [] { QGuiApplication::restoreOverrideCursor(); });
  // Only advanced mode shows the hovered cell's colour in panel 5, as "r,g,b" or as the
  // transparent text.
  connect(colorBar_, &controls::TColorBar::Hovered, this, [this](int index) {
    if (!advanced_ || index == controls::TColorBar::kNoCell) return;
    const QRgb c = editor_.ColorOf(index);
    status_->SetText(5, c == kTransparentPixel ? Text::Transparent()
                                                : QStringLiteral("%1,%2,%3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)));
  });
  // Swapping or resetting the colours refreshes only the colour widgets, not the whole window.
  connect(flip, &QToolButton::clicked, this, [this] {
    editor_.SwapColors();
    UpdateColors();
  });
  connect(defaults, &QToolButton::clicked, this, [this] {
    editor_.SetColorsForDepth();
    UpdateColors();
  });
  if (QToolButton* capture = Button(QStringLiteral("btnCapture"))) {
    // While the capture button is held, the timer below grabs the screen around the pointer every
    // 50 ms; releasing the button ends the capture.
    connect(capture, &QToolButton::pressed, this, &TFormAnimator::CaptureStart);
    connect(capture, &QToolButton::released, this, &TFormAnimator::CaptureEnd);
  }
  captureTimer_.setInterval(50);
  connect(&captureTimer_, &QTimer::timeout, this, [this] { CaptureAt(QCursor::pos()); });
  connect(status_, &TStatusPanels::DoubleClicked, this, &TFormAnimator::ToggleDebug);
  connect(canvas_, &TCanvasView::PointerMoved, this, &TFormAnimator::PointerMoved);
  connect(canvas_, &TCanvasView::ZoomChanged, this, [this] { UpdateAll(); });
  // A click in the strip may change the current phase, so the canvas repaints as well as the full
  // update.
  connect(strip_, &TPhaseStrip::SelectionChanged, this, [this] {
    canvas_->viewport()->update();
    UpdateAll();
  });
  connect(strip_, &TPhaseStrip::MenuRequested, this, [this](QPoint at) {
    // The phase menu is not offered during playback.
    if (!Playing()) phaseMenu_->popup(at);
  });
  connect(strip_, &TPhaseStrip::PhaseTimeRequested, this, &TFormAnimator::PhaseTimeClick);

  // OnChange also refreshes the strip's thumbnails and the button states; OnRepaint redraws only
  // the canvas and the status panels.
  editor_.OnChange = [this] {
    canvas_->viewport()->update();
    strip_->viewport()->update();
    UpdateStatus();
    UpdateEnabled();
  };
  editor_.OnRepaint = [this] {
    canvas_->viewport()->update();
    UpdateStatus();
  };
  playTimer_.setInterval(TPlayback::kTickMs);
  connect(&playTimer_, &QTimer::timeout, this, &TFormAnimator::PlayTick);
  // The selection outline's stripes move while a selection is shown.
  outlineTimer_.setInterval(200);
  connect(&outlineTimer_, &QTimer::timeout, this, [this] {
    // The stripe offset runs 0, 1, 2, 3 and wraps. The timer always runs, but it repaints only
    // while the select tool has an active selection.
    if (editor_.Tool() == TToolCode::Select && editor_.Selection.active) {
      editor_.OutlineStep = (editor_.OutlineStep + 1) % 4;
      canvas_->viewport()->update();
    }
  });
  outlineTimer_.start();

  // The dialogs are made once and kept with the window, so each keeps its last state between uses.
  resizeDialog_ = std::make_unique<TFormAnimatorResize>(this);
  newDialog_ = std::make_unique<TFormAnimatorNew>(this);
  phaseNoDialog_ = std::make_unique<TFormPhaseNo>(this);
  phaseTimerDialog_ = std::make_unique<TFormPhaseTimer>(this);
  saveSetDialog_ = std::make_unique<TFormSaveSet>(this);
  aboutDialog_ = std::make_unique<TFormAnimatorAbout>(place_.version, this);
  colorBasic_ = std::make_unique<controls::TFormColorBasic>(this);
  objText_ = std::make_unique<TFormObjText>(this);
  connect(objText_.get(), &TFormObjText::Changed, this, [this] {
    // Text edits reach the picture only while the editor is in text mode.
    if (editor_.TextMode()) {
      editor_.SetText(RenderText(objText_->Text(), objText_->TextFont(), objText_->Alignment()));
    }
  });
  // The colour-selection dialog gets the program folder followed by "Colors".
  colorSel_ = std::make_unique<TFormColorSel>(place_.programFolder + QStringLiteral("Colors"), this);
  colorBasic_->SetTexts(Text::Tr("2496a", " Szín megadása"), Text::Ok(), Text::Cancel());

  resize(800, 600);
  // ApplyDocType sets the colours and the view for the starting bitmap before UpdateAll shows
  // them.
  ApplyDocType();
  UpdateAll();
}

TFormAnimator::~TFormAnimator() = default;

// An unknown name gives nullptr, so callers that dereference the result rely on the name having
// been inserted.
QToolButton* TFormAnimator::Button(const QString& name) const { return buttons_.value(name); }

void TFormAnimator::BuildPhaseButtons(QWidget* column) {
  auto* row = new QWidget(column);
  auto* grid = new QHBoxLayout(row);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  struct TPhaseButton {
    const char* name;
    const char* caption;
    const char* key;
    const char* hint;
    std::function<void()> run;
  };
  const TPhaseButton list[] = {
      {"btnAddPhase", "+", "2460", "Új fáziskép hozzáadása", [this] { AddPhaseClick(); }},
      {"btnDupPhase", "2×", "2461", "Kijelölt fázis ismétlése", [this] { DuplicatePhaseClick(); }},
      {"btnDelPhase", "✕", "2462", "Kijelölt fázis törlése", [this] { DeletePhaseClick(); }},
      {"btnPhaseUp", "▲", "2463", "Kijelölt fázis felfelé mogatása", [this] { MovePhaseClick(-1); }},
      {"btnPhaseDown", "▼", "2464", "Kijelölt fázis lefelé mogatása", [this] { MovePhaseClick(1); }},
      {"btnPlay", "▶", "2465", "Lejátszás", [this] { PlayClick(); }},
  };
  for (const TPhaseButton& p : list) {
    QToolButton* b = MakeButton(row, QString::fromLatin1(p.name), QString::fromUtf8(p.caption),
                                Text::Tr(p.key, p.hint));
    b->setMinimumSize(14, 20);
    buttons_.insert(b->objectName(), b);
    grid->addWidget(b);
    // Unlike the top-row commands, a phase button's click is not followed by UpdateAll here.
    connect(b, &QToolButton::clicked, this, [run = p.run] { run(); });
  }
  column->layout()->addWidget(row);
  // The column is fixed at 20 pixels wider than the strip's width at this moment.
  column->setFixedWidth(strip_->width() + 20);

  phaseMenu_ = new QMenu(this);
  phaseMenu_->setObjectName(QStringLiteral("PhaseMenu"));
  phaseMenu_->addAction(Text::Tr("2467", "Mindet kijelöli"), this, [this] {
    // SelectAll(true) marks every phase; the menu holding it pops up only when not playing.
    list_.SelectAll(true);
    UpdateAll();
  });
  phaseMenu_->addAction(Text::Tr("2468", "Kijelöli az elsőt"), this, [this] { GoToPhase(0); });
  phaseMenu_->addAction(Text::Tr("2469", "Törli a kijelölteket"), this, [this] { DeletePhaseClick(); });
  phaseMenu_->addAction(Text::Tr("2470", "Fázis idő megadása ..."), this, [this] { PhaseTimeClick(); });
}

void TFormAnimator::BuildMenu() {
  QMenu* file = menuBar()->addMenu(Text::Tr("2475", "&Fájl"));
  file->addAction(Text::Tr("2440", "&Új kép"), this, [this] { btnNewClick(); });
  file->addAction(Text::Tr("2441", "&Megnyitás"), this, [this] { btnOpenClick(); });
  actSave_ = file->addAction(Text::Tr("2476", "&Mentés"), this, [this] { btnSaveClick(); });
  file->addAction(Text::Tr("2477", "Mentés m&ásként"), this, [this] { SaveAsClick(); });
  actExport_ = file->addAction(Text::Tr("2478", "E&xportálás"), this, [this] { ExportClick(); });
  file->addAction(Text::Tr("2479", "Munka útvonal"), this, [this] { WorkFolderClick(); });
  file->addSeparator();
  file->addAction(Text::Tr("2480", "&Kilépés"), this, [this] { close(); });
  QMenu* edit = menuBar()->addMenu(Text::Tr("2481", "&Szerkesztés"));
  edit->addAction(Text::Tr("2443", "Visszavonás"), this, [this] { editor_.Undo(); });
  edit->addAction(Text::Tr("2445", "Kivágás"), this, [this] { CutClick(); });
  edit->addAction(Text::Tr("2447", "Másolás"), this, [this] { CopyClick(); });
  edit->addAction(Text::Tr("2448", "Beillesztés"), this, [this] { PasteClick(); });
  actResize_ = edit->addAction(Text::Tr("2482", "Átméretezés"), this, [this] { ResizeClick(); });
  colorMenu_ = menuBar()->addMenu(Text::Tr("2483", "Színkezelés"));
  colorMenu_->addAction(Text::Tr("2484", "Paletta betöltése"), this, [this] { PaletteLoadClick(); });
  colorMenu_->addAction(Text::Tr("2485", "Paletta mentése"), this, [this] { PaletteSaveClick(); });
  QMenu* help = menuBar()->addMenu(Text::Tr("2457", "Súgó"));
  actHelp_ = help->addAction(Text::Tr("2486", "Leírás"), this, [this] { HelpClick(); });
  help->addAction(Text::Tr("2458", "Névjegy"), this, [this] { AboutClick(); });
  // The menu bar stays hidden until SetAdvanced turns advanced mode on.
  menuBar()->setVisible(false);
}

void TFormAnimator::SetAdvanced(bool on) {
  // In costume mode, SetAdvanced turns advanced mode off whatever is asked.
  advanced_ = on && !options_.costumeMode;
  menuBar()->setVisible(advanced_);
  UpdateAll();
}

// ---- What the window shows ------------------------------------------------------------------

void TFormAnimator::UpdateAll() {
  // UpdateColors runs before UpdateStatus and UpdateEnabled. The strip's Refresh recomputes its
  // scroll range for the current phase list.
  UpdateTitle();
  UpdateColors();
  UpdateStatus();
  UpdateEnabled();
  strip_->Refresh();
  canvas_->viewport()->update();
}

void TFormAnimator::UpdateTitle() {
  // Costume mode and documents without a path show only the program title; otherwise the path
  // comes first, joined to the title by the separator.
  if (documentPath_.isEmpty() || options_.costumeMode) {
    setWindowTitle(Text::ProgramTitle());
  } else {
    setWindowTitle(documentPath_ + Text::TitleSeparator() + Text::ProgramTitle());
  }
}

void TFormAnimator::UpdateColors() {
  // A palette of fewer colours may leave a choice beyond its end: it falls
  // back to the first colours.
  const int count = editor_.Quick.Count;
  // With 2 quick colours, a foreground of 5 becomes 0 and a background of 3 becomes 1; with a
  // single colour, both become 0.
  if (editor_.Foreground >= count) editor_.Foreground = 0;
  if (editor_.Background >= count) editor_.Background = count > 1 ? 1 : 0;
  QList<QRgb> colors;
  for (int i = 0; i < editor_.Quick.Count; ++i) colors << editor_.Quick.Colors[static_cast<size_t>(i)];
  // Compared first, so an unchanged palette is not set on the bar again.
  if (colorBar_->Colors() != colors) colorBar_->SetColors(colors);
  // Icon and cursor types get a transparent cell in the colour bar.
  const bool transparentCell = list_.DocType == TDocType::Icon || list_.DocType == TDocType::Cursor ||
                               list_.DocType == TDocType::AnimatedCursor;
  colorBar_->SetTransparentCell(transparentCell, kTransparentPixel);
  const auto show = [this](controls::TColorShape* shape, int index) {
    // A negative colour index makes the swatch show transparent.
    shape->SetTransparent(index < 0);
    shape->SetColor(QColor::fromRgb(editor_.ColorOf(index)));
  };
  show(shapePen_, editor_.Foreground);
  show(shapeBack_, editor_.Background);
}

void TFormAnimator::UpdateStatus() {
  // Panel 1 holds the modified mark, empty when the document is unchanged; panel 2 holds the zoom,
  // for example "4×".
  status_->SetText(1, list_.Modified ? Text::Modified() : QString());
  status_->SetText(2, QString::number(canvas_->Zoom()) + QStringLiteral("×"));
  if (editor_.Tool() == TToolCode::Select) {
    // Panel 5 shows the selection's geometry only with the select tool. A 30×40 selection at (10,
    // 20) reads "30×40 (10 :20) – (40 :60)"; with no active selection, every number is 0.
    const QRect r = editor_.Selection.active ? editor_.Selection.rect : QRect();
    status_->SetText(5, QStringLiteral("%1×%2 (%3 :%4) – (%5 :%6)")
                            .arg(r.width())
                            .arg(r.height())
                            .arg(r.left())
                            .arg(r.top())
                            .arg(r.left() + r.width())
                            .arg(r.top() + r.height()));
  }
}

void TFormAnimator::UpdateEnabled() {
  if (actSave_ != nullptr) actSave_->setEnabled(list_.Modified);
  if (actExport_ != nullptr) actExport_->setVisible(!options_.costumeMode);
  // Undo is enabled only when there are undo steps.
  Button(QStringLiteral("btnUndo"))->setEnabled(editor_.UndoSteps.Count() > 0);
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  // Paste is enabled only while the clipboard holds an image. This is checked on each update, not
  // when the clipboard changes.
  Button(QStringLiteral("btnPaste"))->setEnabled(clip != nullptr && clip->hasImage());
  // In fit-to-window mode both zoom buttons stay enabled; otherwise zoom in stops at kMaxZoom and
  // zoom out at 1.
  Button(QStringLiteral("btnZoomIn"))->setEnabled(canvas_->FitToWindow() || canvas_->Zoom() < kMaxZoom);
  Button(QStringLiteral("btnZoomOut"))->setEnabled(canvas_->FitToWindow() || canvas_->Zoom() > 1);
  Button(QStringLiteral("btnZoomAct"))->setChecked(canvas_->FitToWindow());
  Button(QStringLiteral("btnGrid"))->setChecked(canvas_->Grid());
  const bool playing = Playing();
  Button(QStringLiteral("btnAddPhase"))->setEnabled(!playing);
  // The phase list decides whether each phase command applies; delete and move are also told
  // whether playback runs.
  Button(QStringLiteral("btnDupPhase"))->setEnabled(!playing && list_.CanDuplicate());
  Button(QStringLiteral("btnDelPhase"))->setEnabled(list_.CanDelete(playing));
  Button(QStringLiteral("btnPhaseUp"))->setEnabled(list_.CanMove(-1, playing));
  Button(QStringLiteral("btnPhaseDown"))->setEnabled(list_.CanMove(1, playing));
  Button(QStringLiteral("btnPlay"))->setToolTip(playing ? Text::Tr("2466", "Megállítás") : Text::Tr("2465", "Lejátszás"));
  for (auto it = toolButtons_.cbegin(); it != toolButtons_.cend(); ++it) {
    it.value()->setChecked(it.key() == static_cast<int>(editor_.Tool()));
  }
  if (colorMenu_ != nullptr) {
    // Palette loading and saving are offered only at 8-bit and 24-bit depths.
    colorMenu_->setEnabled(list_.ColorDepth == TColorDepth::Bits8 || list_.ColorDepth == TColorDepth::Bits24);
  }
}

void TFormAnimator::ApplyDocType() {
  const TDocType t = list_.DocType;
  // Only films and animated cursors show the strip and its phase buttons.
  const bool strip = t == TDocType::Film || t == TDocType::AnimatedCursor;
  stripColumn_->setVisible(strip);
  ToolButton(TToolCode::HotSpot)->setVisible(t == TDocType::Cursor || t == TDocType::AnimatedCursor);
  if (actResize_ != nullptr) actResize_->setVisible(t == TDocType::Bitmap || t == TDocType::Film);
  editor_.SetColorsForDepth();
  // Icon-like types open fitted to the window with the grid on.
  if (t == TDocType::Icon || t == TDocType::Cursor || t == TDocType::AnimatedCursor) {
    canvas_->SetFitToWindow(true);
    canvas_->SetGrid(true);
  }
}

void TFormAnimator::PointerMoved(QPoint point, bool inside) {
  status_->SetText(3, inside ? QString::number(point.x()) : QStringLiteral("-"));
  status_->SetText(4, inside ? QString::number(point.y()) : QStringLiteral("-"));
  // In advanced mode, panel 5 shows the colour under the pointer, except with the select tool,
  // whose selection text UpdateStatus writes into the same panel.
  if (advanced_ && inside && editor_.Tool() != TToolCode::Select && editor_.Picture() != nullptr) {
    // Alpha is forced to 255 before the colour is shown as r,g,b.
    const QRgb c = editor_.Picture()->pixel(point) | 0xFF000000u;
    status_->SetText(5, c == kTransparentPixel ? Text::Transparent()
                                                : QStringLiteral("%1,%2,%3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)));
  }
  UpdateStatus();
}

void TFormAnimator::ToggleDebug() {
  if (debug_ && debug_->isVisible()) {
    debug_->hide();
    return;
  }
  // The debug window is created on first use and afterwards only shown or hidden; it is refreshed
  // each time it is shown.
  if (!debug_) debug_ = std::make_unique<TFormDebug>(editor_, this);
  debug_->Refresh();
  debug_->show();
}

void TFormAnimator::CaptureStart() {
  // TakeSnapshot runs once per press, before the first Capture call from the timer.
  editor_.TakeSnapshot();
  QGuiApplication::setOverrideCursor(PointerCursor(TPointerKind::Capture));
  captureTimer_.start();
}

void TFormAnimator::CaptureAt(QPoint globalPosition) {
  const QSize size = editor_.CaptureSize();
  QScreen* screen = QGuiApplication::screenAt(globalPosition);
  if (size.isEmpty() || screen == nullptr) return;
  // The area is centred on the pointer: a 32×32 size at (100, 100) asks for (84, 84) to (115,
  // 115).
  const QRect wanted(globalPosition - QPoint(size.width() / 2, size.height() / 2), size);
  const QRect screenRect = screen->geometry();
  QImage area(size, QImage::Format_RGB32);
  // Beyond the screen's edge the area keeps the background colour.
  area.fill(editor_.ColorOf(editor_.Background));
  // On a screen from (0, 0), a 32×32 area at pointer (5, 5) starts at (-11, -11). Only the part
  // from (0, 0) on is grabbed, and it is drawn at offset (11, 11) in the area.
  const QRect part = wanted.intersected(screenRect);
  if (!part.isEmpty()) {
    const QPoint local = part.topLeft() - screenRect.topLeft();
    // grabWindow takes coordinates local to the screen, hence the subtraction above. The grab is
    // scaled to the part's size so it fills exactly that part.
    const QImage grab = screen->grabWindow(0, local.x(), local.y(), part.width(), part.height()).toImage();
    QPainter(&area).drawImage(part.topLeft() - wanted.topLeft(), grab.scaled(part.size()));
  }
  editor_.Capture(area);
}

void TFormAnimator::CaptureEnd() {
  captureTimer_.stop();
  QGuiApplication::restoreOverrideCursor();
  // The capture is reported as a change once, at release, not on every timer tick.
  editor_.Changed(true);
  UpdateAll();
}

void TFormAnimator::ScreenPick(QPoint globalPosition) {
  // A negative foreground index has no quick-colour slot to write, so nothing is picked.
  if (editor_.Foreground < 0) return;
  QScreen* screen = QGuiApplication::screenAt(globalPosition);
  if (screen == nullptr) return;
  const QPoint local = globalPosition - screen->geometry().topLeft();
  const QImage grab = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
  if (grab.isNull()) return;
  QRgb color = grab.pixel(0, 0) | 0xFF000000u;
  // Below 24 bits, the grabbed colour is replaced by the palette entry that NearestIndex picks; at
  // 1 bit, the palette is pure black and white. An empty palette leaves the colour as grabbed.
  if (list_.ColorDepth != TColorDepth::Bits24) {
    const QList<QRgb> palette = list_.ColorDepth == TColorDepth::Bits1
                                    ? QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}
                                    : list_.Palette.Colors();
    if (!palette.isEmpty()) color = palette[NearestIndex(palette, color)];
  }
  // The foreground's quick-colour slot is overwritten in place, and UpdateColors then shows it.
  editor_.Quick.Colors[static_cast<size_t>(editor_.Foreground)] = color;
  UpdateColors();
}

}  // namespace vidoka::animator::ui
