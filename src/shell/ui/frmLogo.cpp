// The main window: creation, layout, texts, languages and the notebook pages.
#include "shell/ui/frmLogo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <optional>

#include "appkit/Commands.h"
#include "appkit/Config.h"
#include "appkit/Language.h"
#include "appkit/Recovery.h"
#include "appkit/StartUp.h"
#include "controls/ToolButton.h"
#include "controls/frmMsgBox.h"
#include "engine/Logo.h"
#include "media/ui/frmMCI.h"
#include "media/ui/frmMidi.h"
#include "media/ui/frmSound.h"
#include "shell/ui/PageOutput.h"
#include "shell/ui/ShellResources.h"
#include "world/Gallery.h"
#include "world/PagePointer.h"
#include "world/PaintTools.h"
#include "world/Turtle.h"
#include "world/Workspace.h"
#include "world/ui/PageView.h"
#include "world/ui/frmButton.h"
#include "world/ui/frmLabel.h"
#include "world/ui/frmTurtle.h"

namespace vidoka::shell::ui {

// A single process-wide flag kept in a function-local static. Initialize and SetChrome set it, and
// LayoutWindow reads it to decide between the full layout and the page view alone.
bool& ChromeVisible() {
  static bool visible = true;
  return visible;
}

namespace {

// Hints of the buttons and pictures: control, text ID, built-in text.
struct Hint {
  const char* control;
  const char* id;
  const char* text;
};
// ApplyTexts looks up each control by its object name; an entry whose control does not exist is
// skipped. Some entries name non-button widgets (imgSize, ShapePen, ShapeBack).
constexpr Hint kHints[] = {
    {"btnNew", "401", "Új munka létrehozása"},
    {"btnOpen", "402", "Munka megnyitása"},
    {"btnSave", "403", "Munka elmentése"},
    {"btnOpenBack", "404a", "Háttérkép megnyitása"},
    {"btnSaveBack", "404b", "Háttérkép mentése"},
    {"btnPresent", "405", "Teljes képernyős bemutató"},
    {"btnRun", "406", "Futtatás"},
    {"btnRunStop", "407", "Futtatás megszakítása"},
    {"btnDownload", "408", "Kapcsolódás az internetes Vidoka adattárhoz"},
    {"btnPrint", "409", "Az oldal kinyomtatása"},
    {"btnExportPage", "2510", "Az oldal nyomtatása vagy mentése képként"},
    {"btnLanguage", "447", "Nyelv"},
    {"btnHelp", "410", "Súgó"},
    {"btnAbout", "1000", "Névjegy"},
    {"btnTeki", "411", "Új teknős elhelyezése a lapon"},
    {"btnText", "412", "Szöveg elhelyezése az oldalon"},
    {"btnMidi", "413", "Kottaszerkesztő"},
    {"btnSound", "414", "Hangfelvétel készítése"},
    {"btnMCI", "415", "Zeneszám lejátszása"},
    {"btnButton", "416", "Nyomógomb elhelyezése az oldalon"},
    {"btnShow", "417", "Láthatatlan elemek láthatóvá tétele"},
    {"btnPoint", "420", "Kijelölés"},
    {"btnUndo", "421", "Visszavonás"},
    {"btnCut", "422", "Kivágás"},
    {"btnStamp", "423", "Teknős „lenyomat”"},
    {"btnDupla", "424", "Másolat"},
    {"btnMirrorH", "425", "Tükrözés vízszintesen"},
    {"btnMirrorV", "426", "Tükrözés függőlegesen"},
    {"btnZoomIn", "427", "Nagyítás"},
    {"btnZoomOut", "428", "Kicsinyítés"},
    {"btnPen", "431", "Ceruza"},
    {"btnBrush", "432", "Ecset"},
    {"btnSpray", "433", "Festékszóró"},
    {"btnFill", "434", "Festéköntés"},
    {"btnEllipse", "435", "Üres karika"},
    {"btnEllipseFill", "436", "Teli karika"},
    {"btnRectangle", "437", "Üres téglalap"},
    {"btnRectangleFill", "438", "Kifestett téglalap"},
    {"btnLine", "439", "Egyenes vonal"},
    {"btnErase", "440", "Radír"},
    {"btnSelect", "441", "Kijelölés"},
    {"imgSize", "442", "Vonal vastagság"},
    {"ShapePen", "443", "Rajzolási szín"},
    {"ShapeBack", "444", "Háttérszín / Kitöltőszín"},
    {"btnNewClothes", "445", "Új álruha készítése"},
    {"btnPrg", "446", "Eljárás írása"},
};

// The paint tools in the order of their hints (431 .. 441), with their tool
// numbers and cursors.
struct PaintToolButton {
  // name is the button's object name and icon name, tool is the world tool number, and cursor is a
  // key into the window's cursor table.
  const char* name;
  int tool;
  int cursor;
};
// The index sets each button's place (the first six in the top row) and its slot in paintTools_;
// ChoosePaintTool finds an entry by its tool number.
constexpr PaintToolButton kPaintTools[] = {
    {"btnPen", world::ptPencil, 101},           {"btnBrush", world::ptBrush, 100},
    {"btnSpray", world::ptSpray, 103},          {"btnFill", world::ptFill, 102},
    {"btnEllipse", world::ptEllipse, 104},      {"btnEllipseFill", world::ptEllipseFill, 105},
    {"btnRectangle", world::ptRectangle, 106},  {"btnRectangleFill", world::ptRectangleFill, 107},
    {"btnLine", world::ptLine, 114},            {"btnErase", world::ptEraser, 108},
    {"btnSelect", world::ptSelect, 109},
};

// The numbered cursors of the paint and object tools.
struct CursorName {
  int number;
  const char* name;
};
// LoadCursors loads one cursor for each entry. A number with no entry here, such as 0 or 109, gets
// the arrow cursor from CursorOf.
constexpr CursorName kCursors[] = {
    {100, "CURSOR_BRUSH"},   {101, "CURSOR_PENCIL"},      {102, "CURSOR_FILL"},     {103, "CURSOR_SPRAY"},
    {104, "CURSOR_ELLIPSE"}, {105, "CURSOR_FILLELLIPSE"}, {106, "CURSOR_RECT"},     {107, "CURSOR_FILLRECT"},
    {108, "CURSOR_ERASER"},  {110, "CURSOR_CLAW"},        {111, "CURSOR_STAMP"},    {112, "CURSOR_TEXT"},
    {113, "CURSOR_PICKER"},  {114, "CURSOR_LINE"},        {115, "CURSOR_TURTLE"},   {116, "CURSOR_DUPLA"},
    {117, "CURSOR_MIRROR"},  {118, "CURSOR_FLIP"},        {119, "CURSOR_ZOOMIN"},   {120, "CURSOR_ZOOMOUT"},
    {121, "CURSOR_BUTTON"},  {122, "CURSOR_MCI"},         {123, "CURSOR_SNDREC"},   {124, "CURSOR_MIDI"},
};

// The enum's values 0, 1 and 2 (Command, Paint, Turtles) index both NB's pages, which are added in
// that order, and tabPictures_.
int PageIndex(TNotebookPage page) { return static_cast<int>(page); }

}  // namespace

// ---- Creation ----------------------------------------------------------------------------

TFormLogo::TFormLogo(const Hooks& hooks, QWidget* parent) : QWidget(parent), hooks_(hooks) {
  setObjectName(QStringLiteral("FormLogo"));
  setAttribute(Qt::WA_QuitOnClose, true);
  CreateControls();
  // The filter watches events for the whole application; the destructor removes it again.
  qApp->installEventFilter(this);
  // Initialize can return early after a folder failure, leaving the window without a workspace;
  // later code checks workspace_ or initFailed_ for that case.
  Initialize();
}

TFormLogo::~TFormLogo() {
  qApp->removeEventFilter(this);
  // The timers are stopped first so that no timeout slot runs while the objects below are
  // released.
  for (QTimer* timer : {TimerProgram, TimerUpdate, EngineTimer, TimerRecovery}) {
    if (timer) timer->stop();
  }
  // The program window works on the engine: it goes first.
  delete programWindow_.data();
  // The page view lets go of the turtles before paint_, workspace_ and media_ are released.
  if (img) img->SetTurtles(nullptr);
  paint_.reset();
  workspace_.reset();
  media_.reset();
}

QToolButton* TFormLogo::MakeButton(QWidget* parent, const QString& name, int width, int height) {
  // The icon shares the button's object name, so ":/icons/<name>.svg" shows up without further
  // wiring; a missing file leaves the button without an icon.
  return controls::MakeToolButton(parent, name, ToolIcon(name), width, height);
}

void TFormLogo::CreateControls() {
  resize(kStartWidth, kStartHeight);
  setMaximumSize(10000, 10000);

  // Top bar.
  panelHead_ = new QWidget(this);
  panelHead_->setObjectName(QStringLiteral("PanelHead"));
  btnNew = MakeButton(panelHead_, QStringLiteral("btnNew"));
  btnOpen = MakeButton(panelHead_, QStringLiteral("btnOpen"));
  btnSave = MakeButton(panelHead_, QStringLiteral("btnSave"));
  btnOpenBack = MakeButton(panelHead_, QStringLiteral("btnOpenBack"));
  btnSaveBack = MakeButton(panelHead_, QStringLiteral("btnSaveBack"));
  auto* sep1 = new QFrame(panelHead_);
  btnPresent = MakeButton(panelHead_, QStringLiteral("btnPresent"));
  btnRun = MakeButton(panelHead_, QStringLiteral("btnRun"));
  btnRunStop = MakeButton(panelHead_, QStringLiteral("btnRunStop"));
  sepDownload_ = new QFrame(panelHead_);
  btnDownload = MakeButton(panelHead_, QStringLiteral("btnDownload"));
  // The print and export command comes after the other file commands; the
  // print button, always hidden, keeps the last place.
  btnExportPage = MakeButton(panelHead_, QStringLiteral("btnExportPage"));
  btnExportPage->setPopupMode(QToolButton::InstantPopup);
  btnPrint = MakeButton(panelHead_, QStringLiteral("btnPrint"));
  btnLanguage = MakeButton(panelHead_, QStringLiteral("btnLanguage"));
  btnHelp = MakeButton(panelHead_, QStringLiteral("btnHelp"));
  btnAbout = MakeButton(panelHead_, QStringLiteral("btnAbout"), 40, 32);
  // Buttons take 32 pixels and separators 8: five buttons bring x from 2 to 162, sep1 is drawn at
  // 164, and btnPresent starts at 170.
  int x = 2;
  for (QWidget* w : std::initializer_list<QWidget*>{btnNew, btnOpen, btnSave, btnOpenBack, btnSaveBack, sep1,
                                                    btnPresent, btnRun, btnRunStop, sepDownload_, btnDownload,
                                                    btnExportPage, btnPrint}) {
    if (auto* frame = qobject_cast<QFrame*>(w)) {
      frame->setFrameShape(QFrame::VLine);
      frame->setFrameShadow(QFrame::Sunken);
      frame->setGeometry(x + 2, 3, 4, 28);
      x += 8;
    } else {
      w->move(x, 1);
      x += 32;
    }
  }
  // The right-hand buttons (language, help, about) keep to the right edge:
  // the window is never narrower than both groups side by side.
  const int rightGroup = 2 + btnLanguage->width() + 2 + btnHelp->width() + 2 + btnAbout->width() + 2;
  // The minimum width is the left group's end plus an 8-pixel gap plus the right group; with
  // 32-pixel language and help buttons and the 40-pixel about button, the right group is
  // 2+32+2+32+2+40+2 = 112.
  setMinimumSize(x + 8 + rightGroup, 480);
  pmLanguages = new QMenu(this);
  pmLanguages->setObjectName(QStringLiteral("pmLanguages"));

  // Left bar: object tools, then the show-hidden toggle.
  panelLeft_ = new QWidget(this);
  panelLeft_->setObjectName(QStringLiteral("PanelLeft"));
  struct Tool {
    QToolButton** button;
    const char* name;
    bool toggle;
  };
  const Tool objectTools[] = {{&btnTeki, "btnTeki", true},   {&btnText, "btnText", true},
                              {&btnMidi, "btnMidi", true},   {&btnSound, "btnSound", true},
                              {&btnMCI, "btnMCI", true},     {&btnButton, "btnButton", true}};
  // Six object tools fill y from 2 to 194, so btnShow sits 8 pixels lower, at 202.
  int y = 2;
  for (const Tool& tool : objectTools) {
    *tool.button = MakeButton(panelLeft_, QString::fromLatin1(tool.name));
    (*tool.button)->setCheckable(tool.toggle);
    (*tool.button)->move(1, y);
    y += 32;
  }
  btnShow = MakeButton(panelLeft_, QStringLiteral("btnShow"));
  btnShow->setCheckable(true);
  btnShow->move(1, y + 8);

  // Right bar: edit tools.
  panelRight_ = new QWidget(this);
  panelRight_->setObjectName(QStringLiteral("PanelRight"));
  y = 2;
  const Tool editTools[] = {{&btnPoint, "btnPoint", true},     {&btnUndo, "btnUndo", false},
                            {&btnCut, "btnCut", true},         {&btnStamp, "btnStamp", true},
                            {&btnDupla, "btnDupla", true},     {&btnMirrorH, "btnMirrorH", true},
                            {&btnMirrorV, "btnMirrorV", true}, {&btnZoomIn, "btnZoomIn", true},
                            {&btnZoomOut, "btnZoomOut", true}};
  for (const Tool& tool : editTools) {
    *tool.button = MakeButton(panelRight_, QString::fromLatin1(tool.name));
    (*tool.button)->setCheckable(tool.toggle);
    (*tool.button)->move(1, y);
    y += 32;
  }
  btnPoint->setChecked(true);

  // The page view in the centre.
  img = new world::ui::TPageView(this);
  img->setObjectName(QStringLiteral("img"));
  img->setFrameShape(QFrame::StyledPanel);
  connect(img, &world::ui::TPageView::PagePressed, this, &TFormLogo::PagePressed);
  connect(img, &world::ui::TPageView::ZoomChanged, this, &TFormLogo::ShowZoom);
  connect(img, &world::ui::TPageView::PageMoved, this, &TFormLogo::PageMoved);
  connect(img, &world::ui::TPageView::PageReleased, this, &TFormLogo::PageReleased);
  connect(img, &world::ui::TPageView::PageDoubleClicked, this, &TFormLogo::PageDoubleClicked);
  // Each of the modes 0 to 13 gets a click handler through EditModeButton; the mode number is
  // captured by value.
  for (int mode = 0; mode <= 13; ++mode) {
    connect(EditModeButton(mode), &QToolButton::clicked, this, [this, mode] { ChooseEditMode(mode); });
  }
  connect(btnUndo, &QToolButton::clicked, this, &TFormLogo::btnUndoClick);
  connect(btnShow, &QToolButton::clicked, this, &TFormLogo::btnShowClick);

  // Bottom panel: notebook, separator, tab strip.
  panelBottom_ = new QWidget(this);
  panelBottom_->setObjectName(QStringLiteral("PanelBottom"));
  NB = new QStackedWidget(panelBottom_);
  NB->setObjectName(QStringLiteral("NB"));
  pageCommand_ = new QWidget(NB);
  pageCommand_->setObjectName(QStringLiteral("Command"));
  pagePaint_ = new QWidget(NB);
  pagePaint_->setObjectName(QStringLiteral("Paint"));
  pageTurtles_ = new QWidget(NB);
  pageTurtles_->setObjectName(QStringLiteral("Turtles"));
  NB->addWidget(pageCommand_);
  NB->addWidget(pagePaint_);
  NB->addWidget(pageTurtles_);
  Bevel = new QFrame(panelBottom_);
  Bevel->setObjectName(QStringLiteral("Bevel"));
  Bevel->setFrameShape(QFrame::HLine);
  Bevel->setFrameShadow(QFrame::Sunken);
  ImgKey = new TTabStrip(panelBottom_);
  ImgKey->setObjectName(QStringLiteral("ImgKey"));
  // This start position is moved down again by LayoutBottomPanel when the panel has extra height.
  ImgKey->move(35, 78);
  connect(ImgKey, &TTabStrip::Clicked, this, &TFormLogo::ImgKeyClick);

  // "Command" page.
  btnPrg = MakeButton(pageCommand_, QStringLiteral("btnPrg"), 30, 30);
  btnPrg->move(2, 2);
  ListCommand = new TCommandList(pageCommand_);
  ListCommand->setObjectName(QStringLiteral("ListCommand"));
  // The width given here is replaced by LayoutBottomPanel whenever the Command page is laid out.
  ListCommand->setGeometry(37, 2, 560, 50);
  connect(ListCommand, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { RunFromHistory(); });
  eCommand = new QLineEdit(pageCommand_);
  eCommand->setObjectName(QStringLiteral("eCommand"));
  eCommand->setGeometry(37, 53, 560, 19);
  eCommand->setFrame(false);
  QFont bold = eCommand->font();
  bold.setBold(true);
  eCommand->setFont(bold);

  // "Paint" page: eleven tools in two rows, line width, colours, palette.
  auto* paintGroup = new QButtonGroup(this);
  // In an exclusive group only one paint tool stays checked; the button ids are tool numbers, so
  // idClicked passes a tool number straight to ChoosePaintTool.
  paintGroup->setExclusive(true);
  for (int i = 0; i < 11; ++i) {
    QToolButton* b = MakeButton(pagePaint_, QString::fromLatin1(kPaintTools[i].name));
    b->setCheckable(true);
    // Button i sits at x = 32 * (i % 6); i = 7, for example, lands at (32, 37) in the second row.
    b->move(32 * (i % 6), i < 6 ? 3 : 37);
    paintGroup->addButton(b, kPaintTools[i].tool);
    paintTools_[static_cast<std::size_t>(i)] = b;
  }
  paintTools_[0]->setChecked(true);
  connect(paintGroup, &QButtonGroup::idClicked, this, &TFormLogo::ChoosePaintTool);
  imgSize = new world::ui::TPenSizePicker(pagePaint_);
  imgSize->setObjectName(QStringLiteral("imgSize"));
  imgSize->setGeometry(196, 3, 30, 66);
  imgSize->SetPenSize(PenSize);
  connect(imgSize, &world::ui::TPenSizePicker::SizeChosen, this, &TFormLogo::PenSizeChosen);
  ShapeBack = new controls::TColorShape(pagePaint_);
  ShapeBack->setObjectName(QStringLiteral("ShapeBack"));
  ShapeBack->setGeometry(248, 30, 26, 26);
  ShapePen = new controls::TColorShape(pagePaint_);
  ShapePen->setObjectName(QStringLiteral("ShapePen"));
  ShapePen->setGeometry(234, 14, 26, 26);
  // PenIndex and BackIndex index the paint palette, whose entries are read as RGB values.
  ShapePen->SetColor(QColor::fromRgb(world::ui::PaintPalette()[static_cast<std::size_t>(PenIndex)]));
  ShapeBack->SetColor(QColor::fromRgb(world::ui::PaintPalette()[static_cast<std::size_t>(BackIndex)]));
  imgColor = new controls::TPaletteBox(pagePaint_);
  imgColor->setObjectName(QStringLiteral("imgColor"));
  imgColor->setGeometry(284, 6, 300, 62);
  palette_ = world::ui::PaintPalette();
  imgColor->SetPalette(palette_, 2);
  connect(imgColor, &controls::TPaletteBox::Pressed, this, &TFormLogo::PalettePressed);
  connect(imgColor, &controls::TPaletteBox::DoubleClicked, this, &TFormLogo::PaletteDoubleClicked);

  // "Turtles" page: new costume, gallery and its scroll bar.
  btnNewClothes = MakeButton(pageTurtles_, QStringLiteral("btnNewClothes"));
  btnNewClothes->move(2, 2);
  gallery_ = std::make_unique<world::TClothesGallery>();
  pbClothes = new world::ui::TClothesBox(pageTurtles_);
  pbClothes->setObjectName(QStringLiteral("pbClothes"));
  pbClothes->setGeometry(37, 2, 599, 50);
  pbClothes->SetGallery(gallery_.get());
  sbClothes = new QScrollBar(Qt::Horizontal, pageTurtles_);
  sbClothes->setObjectName(QStringLiteral("sbClothes"));
  sbClothes->setGeometry(37, 54, 599, 16);
  // The range stays 0..0 until LayoutBottomPanel sets the maximum from the gallery and the box's
  // width.
  sbClothes->setRange(0, 0);
  // Scrolling changes the first gallery entry shown; a press is mapped to an entry from that
  // start.
  connect(sbClothes, &QScrollBar::valueChanged, pbClothes, &world::ui::TClothesBox::SetStart);
  connect(pbClothes, &world::ui::TClothesBox::Pressed, this, [this](int px) {
    pbClothes->SetSelection(gallery_->EntryAt(px, pbClothes->Start()));
  });
  connect(pbClothes, &world::ui::TClothesBox::DoubleClicked, this, &TFormLogo::EditCostume);

  statusBar_ = new TLogoStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("StatusBar"));

  // Buttons.
  connect(btnNew, &QToolButton::clicked, this, &TFormLogo::btnNewClick);
  connect(btnOpen, &QToolButton::clicked, this, &TFormLogo::btnOpenClick);
  connect(btnSave, &QToolButton::clicked, this, &TFormLogo::btnSaveClick);
  connect(btnOpenBack, &QToolButton::clicked, this, &TFormLogo::btnOpenBackClick);
  connect(btnSaveBack, &QToolButton::clicked, this, &TFormLogo::btnSaveBackClick);
  connect(btnPresent, &QToolButton::clicked, this, &TFormLogo::btnPresentClick);
  connect(btnRun, &QToolButton::clicked, this, &TFormLogo::btnRunClick);
  connect(btnRunStop, &QToolButton::clicked, this, &TFormLogo::btnRunStopClick);
  connect(btnDownload, &QToolButton::clicked, this, &TFormLogo::btnDownloadClick);
  connect(btnLanguage, &QToolButton::clicked, this, &TFormLogo::btnLanguageClick);
  connect(btnHelp, &QToolButton::clicked, this, &TFormLogo::btnHelpClick);
  connect(btnAbout, &QToolButton::clicked, this, &TFormLogo::btnAboutClick);
  connect(btnPrg, &QToolButton::clicked, this, &TFormLogo::btnPrgClick);
  connect(btnNewClothes, &QToolButton::clicked, this, &TFormLogo::btnNewClothesClick);

  // Timers.
  TimerProgram = new QTimer(this);
  TimerProgram->setObjectName(QStringLiteral("TimerProgram"));
  TimerProgram->setTimerType(Qt::PreciseTimer);
  // TimerProgram is not started here; FirstActivation starts it when the window first appears or
  // is activated.
  TimerProgram->setInterval(kProgramInterval);
  connect(TimerProgram, &QTimer::timeout, this, &TFormLogo::TimerProgramTimer);
  TimerMarquee = new QTimer(this);
  TimerMarquee->setObjectName(QStringLiteral("TimerMarquee"));
  TimerMarquee->setInterval(100);
  connect(TimerMarquee, &QTimer::timeout, this, &TFormLogo::TimerMarqueeTimer);
  TimerUpdate = new QTimer(this);
  TimerUpdate->setObjectName(QStringLiteral("TimerUpdate"));
  TimerUpdate->setInterval(kUpdateInterval);
  connect(TimerUpdate, &QTimer::timeout, this, &TFormLogo::TimerUpdateTimer);
  EngineTimer = new QTimer(this);
  EngineTimer->setObjectName(QStringLiteral("EngineTimer"));
  EngineTimer->setInterval(kEngineInterval);
  connect(EngineTimer, &QTimer::timeout, this, &TFormLogo::EngineTimerTimer);
  TimerRecovery = new QTimer(this);
  TimerRecovery->setObjectName(QStringLiteral("TimerRecovery"));
  // No interval is set here; Initialize passes one to start() only when recovery is configured.
  connect(TimerRecovery, &QTimer::timeout, this, &TFormLogo::TimerRecoveryTimer);

  // This first layout uses the start size set at the top of this method.
  LayoutWindow();
}

void TFormLogo::Initialize() {
  appkit::WriteLogLine(QStringLiteral("FormCreate ..."));
  firstActivation_ = true;
  // Resets the shared chrome flag, which an earlier presentation could have left false.
  ChromeVisible() = true;
  const appkit::Config& config = appkit::AppConfig();

  appkit::WriteLogLine(QStringLiteral("  Checking paths (clothes, sound, button, backgrounds, program)"));
  if (const std::optional<appkit::FolderFailure> failure = appkit::CreateFolders(config)) {
    // On failure the window stays without a workspace and is not shown here; initFailed_ later
    // skips first activation and the discard question on close.
    initFailed_ = true;
    ShowMessage(appkit::LangText(failure->textId, failure->defaultText), appkit::LangText("103", "Hiba!"), controls::kMbIconError,
                QStringLiteral("MB_OK"));
    return;
  }

  // Help and the web program, by the files that exist.
  UpdateHelpFile();
  // The download button is enabled only when the web program file exists in the program folder.
  btnDownload->setEnabled(QFileInfo(appkit::ProgramPath(config.ProgramFolder, QStringLiteral("VidokaWEB"))).isFile());

  appkit::WriteLogLine(QStringLiteral("  Loading cursors"));
  LoadCursors();

  // Panels 1 to 3 are cleared; panel 0, the brand mark, is left as it is.
  for (int panel = 1; panel <= 3; ++panel) statusBar_->SetPanelText(panel, QString());
  btnPrint->hide();
  // The separator follows the button's hidden state, not its enabled state, so a disabled button
  // keeps its separator.
  sepDownload_->setVisible(!btnDownload->isHidden());

  // The engine and its world: a 600 x 350 white page with its layers and
  // the first turtle.
  media_ = std::make_unique<media::TMediaKit>();
  workspace_ = std::make_unique<world::TWorkspace>(config, this);
  media_->Connect(Turtles());
  formMidi_ = new media::ui::TFormMidi(this);
  formSound_ = new media::ui::TFormSound(this);
  formMCI_ = new media::ui::TFormMCI(this);
  formTurtle_ = new world::ui::TFormTurtleProp(this);
  formLabel_ = new world::ui::TFormLabel(this);
  formButton_ = new world::ui::TFormButton(this);
  if (hooks_.msgDialog) {
    formTurtle_->SetMessageHook(hooks_.msgDialog);
    formButton_->SetMessageHook(hooks_.msgDialog);
  }
  img->SetTurtles(&Turtles());
  // Failures from printing and exporting appear as error message boxes of this window.
  pageOutput_ = new TPageOutput(this, Turtles(), [this](const QString& text, const QString& title) {
    ShowMessage(text, title, controls::kMbIconError, QStringLiteral("MB_OK"));
  });
  // The export button's instant popup opens this menu on a single click.
  btnExportPage->setMenu(pageOutput_->Menu());
  paint_ = std::make_unique<world::TPaintSession>(Turtles());
  pointer_ = std::make_unique<world::TPagePointer>(Turtles());
  // The random generator is seeded from the current time in milliseconds, so each run differs.
  Logo().SeedRandom(static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch()));
  // The bottom panel is laid out again now that the gallery and page contents exist.
  LayoutBottomPanel();

  ApplyTexts();
  BuildLanguageMenu();

  TimerUpdate->start();
  EngineTimer->start();
  recovery_ = std::make_unique<appkit::TRecoveryStore>(appkit::RecoveryFolder());
  // The interval is configured in seconds: 300 starts the timer at 300000 ms; zero or less leaves
  // recovery off.
  if (config.RecoveryInterval > 0) TimerRecovery->start(config.RecoveryInterval * 1000);
  // A pupil can type at once.
  ShowPage(TPage::Command);
  show();
  // The focus is set after show(), once the window is visible.
  eCommand->setFocus();
  appkit::WriteLog(QStringLiteral("FormCreate {end}\r\n\r\n"));
}

void TFormLogo::LoadCursors() {
  for (const CursorName& c : kCursors) {
    bool found = false;
    const QCursor cursor = LoadCursorResource(QString::fromLatin1(c.name), &found);
    // A missing cursor resource becomes a cross cursor, so the tool still shows a cursor of its
    // own.
    cursors_.insert(c.number, found ? cursor : QCursor(Qt::CrossCursor));
  }
}

// An unknown number, such as 0 used for the Command and Turtles pages, gives the arrow cursor.
QCursor TFormLogo::CursorOf(int number) const { return cursors_.value(number, QCursor(Qt::ArrowCursor)); }

void TFormLogo::SetProgramWindow(engine::ui::TFormProgram* window) {
  programWindow_ = window;
  // What the pupil writes there is part of the work.
  if (window) connect(window, &engine::ui::TFormProgram::Edited, this, [this] { workModified_ = true; });
  // A null window only clears the pointer; no signals are connected.
  if (window) connect(window, &engine::ui::TFormProgram::StepRequested, this, &TFormLogo::StepOnce);
}

// The search covers every descendant by object name and gives null when no tool button has that
// name.
QToolButton* TFormLogo::Button(const QString& name) const { return findChild<QToolButton*>(name); }

const QPixmap& TFormLogo::TabPicture(TPage page) const {
  return tabPictures_[static_cast<std::size_t>(PageIndex(page))];
}

// False when the timer has not been created.
bool TFormLogo::ProgramTimerActive() const { return TimerProgram && TimerProgram->isActive(); }

int TFormLogo::ClothesSelection() const { return pbClothes->Selection(); }

// ---- Layout --------------------------------------------------------------------------------

void TFormLogo::LayoutWindow() {
  const int w = width();
  const int h = height();
  if (ChromeVisible()) {
    const int status = TLogoStatusBar::kHeight;
    // A window taller than at start gives a third of the extra height to the
    // bottom panel, so that the command history grows with it.
    const int bottom = kPanelBottomHeight + std::max(0, h - kStartHeight) / 3;
    // The middle band never goes below zero, even in a window shorter than the head, bottom and
    // status bars together.
    const int middle = std::max(0, h - kPanelHeadHeight - bottom - status);
    panelHead_->setGeometry(0, 0, w, kPanelHeadHeight);
    statusBar_->setGeometry(0, h - status, w, status);
    panelBottom_->setGeometry(0, h - status - bottom, w, bottom);
    panelLeft_->setGeometry(0, kPanelHeadHeight, kPanelLeftWidth, middle);
    panelRight_->setGeometry(w - kPanelRightWidth, kPanelHeadHeight, kPanelRightWidth, middle);
    img->setGeometry(kPanelLeftWidth, kPanelHeadHeight, std::max(0, w - kPanelLeftWidth - kPanelRightWidth),
                     middle);
    // The right-hand buttons keep to the right edge, 2 pixels apart.
    int x = w - 2 - btnAbout->width();
    // Moving right to left from the window's edge keeps the three buttons together as the window
    // grows.
    btnAbout->move(x, 1);
    x -= 2 + btnHelp->width();
    btnHelp->move(x, 1);
    x -= 2 + btnLanguage->width();
    btnLanguage->move(x, 1);
    LayoutBottomPanel();
  } else {
    // Without chrome, the page view covers the whole window.
    img->setGeometry(0, 0, w, h);
  }
}

void TFormLogo::LayoutBottomPanel() {
  const int pw = panelBottom_->width();
  const int extra = std::max(0, panelBottom_->height() - kPanelBottomHeight);
  // NB keeps 35 pixels on each side; a 716-pixel panel with no extra height gives NB a width of
  // 646 and the history a width of 608.
  NB->setGeometry(35, 0, std::max(0, pw - 70), 74 + extra);
  Bevel->setGeometry(NB->x(), 76 + extra, NB->width(), 3);
  ImgKey->move(35, 78 + extra);
  // The history takes the extra height; the command line stays under it.
  ListCommand->resize(ListCommand->width(), 50 + extra);
  eCommand->move(eCommand->x(), 53 + extra);
  const int inner = std::max(0, pw - 108);
  // Only the current page's widgets are resized, so ShowPage lays the panel out again after each
  // page switch.
  switch (page_) {
    case TPage::Command:
      ListCommand->resize(inner, ListCommand->height());
      eCommand->resize(inner, eCommand->height());
      break;
    case TPage::Turtles:
      pbClothes->resize(inner, pbClothes->height());
      sbClothes->resize(inner, sbClothes->height());
      // The scroll range is recomputed from the gallery for the new width; without a gallery it is
      // 0.
      sbClothes->setMaximum(gallery_ ? gallery_->ScrollMax(sbClothes->width()) : 0);
      pbClothes->update();
      break;
    case TPage::Paint:
      // The palette keeps a 35-pixel margin on the right and is never narrower than 16 pixels.
      imgColor->resize(std::max(16, pw - NB->x() - imgColor->x() - 35), imgColor->height());
      imgColor->update();
      imgSize->update();
      break;
  }
}

void TFormLogo::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutWindow();
}

void TFormLogo::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  NoteActivity();
  if (firstActivation_ && !initFailed_) {
    // The outer size at start is 732 x 681, frame included, centred.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isValid() && (frame.width() > 0 || frame.height() > 0)) {
      resize(kStartWidth - frame.width(), kStartHeight - frame.height());
    }
    if (QScreen* s = screen()) {
      const QRect area = s->availableGeometry();
      // The start size is centred on the screen's available area, so task bars are avoided.
      move(area.center() - QPoint(kStartWidth / 2, kStartHeight / 2));
    }
    // Both this and event() call FirstActivation; the firstActivation_ flag lets only the first
    // call start the timer.
    FirstActivation();
  }
}

bool TFormLogo::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FirstActivation();
  return QWidget::event(event);
}

void TFormLogo::FirstActivation() {
  // The program timer runs from the window's first appearance on.
  if (!firstActivation_ || initFailed_) return;
  // The flag is cleared before the timer starts, so a later activation does nothing.
  firstActivation_ = false;
  TimerProgram->start();
}

void TFormLogo::closeEvent(QCloseEvent* event) {
  // After a failed start the work is not questioned, and the window closes at once.
  if (!initFailed_ && !ConfirmDiscard()) {
    event->ignore();
    return;
  }
  // A normal exit: the work was saved or given up.
  DiscardRecovery();
  // The engine exists only with a workspace; pending events are then processed before the close is
  // accepted.
  if (workspace_) Logo().StopAll();
  QCoreApplication::processEvents();
  event->accept();
}

// ---- Texts and languages ------------------------------------------------------------------

void TFormLogo::ApplyTexts() {
  // The zoom text is translated, so it is rebuilt together with the other texts.
  ShowZoom();
  for (const Hint& hint : kHints) {
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(hint.control))) w->setToolTip(appkit::LangText(hint.id, hint.text));
  }
  if (pageOutput_) pageOutput_->ApplyTexts();
  // The names follow the strip order (Paint, Turtles, Command) that RenderTabStrip expects, not
  // the enum order.
  pageNames_ = {appkit::LangText("449a", "Rajzolás"), appkit::LangText("449b", "Teknősök"), appkit::LangText("449c", "Parancs")};
  for (TPage page : {TPage::Command, TPage::Paint, TPage::Turtles}) {
    // One picture is rendered for each page, so a page switch only swaps pixmaps.
    tabPictures_[static_cast<std::size_t>(PageIndex(page))] = RenderTabStrip(pageNames_, page);
  }
  ImgKey->SetPicture(TabPicture(page_));
  // Panel 1 is retranslated only while it shows the "modified" text, so an unmodified work's panel
  // stays empty.
  if (!statusBar_->PanelText(1).isEmpty()) statusBar_->SetPanelText(1, appkit::LangText("105", "Módosult"));
  UpdateCaption();
}

void TFormLogo::BuildLanguageMenu() {
  pmLanguages->clear();
  const std::vector<appkit::LanguageChoice> languages = appkit::ListLanguages(appkit::AppConfig().SystemFolder);
  // With fewer than two languages there is nothing to choose, so the button is hidden.
  if (languages.size() < 2) {
    btnLanguage->hide();
    return;
  }
  for (const appkit::LanguageChoice& language : languages) {
    QAction* action = pmLanguages->addAction(language.name);
    action->setCheckable(true);
    action->setData(language.code);
    action->setChecked(appkit::CurrentLanguage().IsCurrent(language.code));
    const QString code = language.code;
    connect(action, &QAction::triggered, this, [this, code] { ChooseLanguage(code); });
  }
  btnLanguage->show();
}

void TFormLogo::btnLanguageClick() {
  // The menu opens one pixel below the button's lower edge.
  pmLanguages->popup(btnLanguage->mapToGlobal(QPoint(0, btnLanguage->height() + 1)));
}

void TFormLogo::ChooseLanguage(const QString& code) {
  // The language is loaded first, because every text below is read from it.
  appkit::LoadLanguage(code);
  UpdateHelpFile();
  ApplyTexts();
  if (formMidi_) formMidi_->ApplyTexts();
  if (formSound_) formSound_->ApplyTexts();
  if (formMCI_) formMCI_->ApplyTexts();
  if (formTurtle_) formTurtle_->ApplyTexts();
  if (formLabel_) formLabel_->ApplyTexts();
  if (formButton_) formButton_->ApplyTexts();
  for (QAction* action : pmLanguages->actions()) {
    // Codes are compared without case, so exactly one entry ends up checked when the code is
    // listed.
    action->setChecked(action->data().toString().compare(code, Qt::CaseInsensitive) == 0);
  }
  // A failed write is silent: the switch still holds for this run.
  appkit::WriteLanguageCode(code);
}

void TFormLogo::UpdateCaption() {
  QString shown = appkit::CaptionName(projectFile_, appkit::AppConfig().ProjectFolder);
  // A work without a file name shows the translated "unnamed" title; applicationTitle_ keeps only
  // the file-name part.
  if (projectFile_.isEmpty()) shown = appkit::LangText("108", "névtelen");
  setWindowTitle(appkit::WindowCaption(shown, appkit::LangText("100", "VidokaLOGO")));
  applicationTitle_ = QFileInfo(shown).fileName();
}

// ---- Pages ------------------------------------------------------------------------------------

void TFormLogo::ShowPage(TPage page) {
  page_ = page;
  const std::array<QToolButton*, 6> objectTools = {btnTeki, btnText, btnMidi, btnSound, btnMCI, btnButton};
  const std::array<QToolButton*, 8> editTools = {btnCut,     btnPoint,   btnStamp,  btnDupla,
                                                 btnMirrorH, btnMirrorV, btnZoomIn, btnZoomOut};
  // The object tool mode and the costume selection start afresh.
  EditMode = 0;
  // Leaving a page resets the edit mode and unchecks the tools, so no tool mode carries over to
  // the new page.
  for (QToolButton* b : objectTools) b->setChecked(false);
  for (QToolButton* b : editTools) b->setChecked(false);
  pbClothes->SetSelection(-1);

  QWidget* pages[] = {pageCommand_, pagePaint_, pageTurtles_};
  NB->setCurrentWidget(pages[PageIndex(page)]);
  ImgKey->SetPicture(TabPicture(page));
  const bool paint = page == TPage::Paint;
  // On the Paint page the object and edit tools are disabled; undo and show-hidden stay enabled on
  // every page.
  for (QToolButton* b : objectTools) b->setEnabled(!paint);
  for (QToolButton* b : editTools) b->setEnabled(!paint);
  btnUndo->setEnabled(true);
  btnShow->setEnabled(true);
  btnPrg->setVisible(page == TPage::Command);
  switch (page) {
    case TPage::Command:
      btnPoint->setChecked(true);
      img->viewport()->setCursor(CursorOf(0));
      eCommand->setFocus();
      break;
    case TPage::Paint: {
      // What the show-hidden button shows is what the page shows.
      btnShow->setChecked(false);
      // Hidden elements shown by btnShow are hidden again before painting starts.
      if (workspace_ && Turtles().ShowHidden) {
        Turtles().ShowHidden = false;
        Turtles().SetVisibility('A');
      }
      const uint32_t back = workspace_ ? Turtles().BackColor : world::clWhite;
      // BackColor keeps red in its lowest byte: 0x00FF0000 gives red 0, green 0, blue 255.
      ShapeBack->SetColor(QColor(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));
      paintTools_[0]->setChecked(true);
      // Choosing the pencil also sets the paint session's tool and the page view's cursor.
      ChoosePaintTool(world::ptPencil);
      break;
    }
    case TPage::Turtles:
      btnPoint->setChecked(true);
      img->viewport()->setCursor(CursorOf(0));
      ReloadGallery();
      break;
  }
  UpdateSelectionFrame();
  // This sizes the widgets of the page just shown.
  LayoutBottomPanel();
}

void TFormLogo::ImgKeyClick(int x) {
  const std::optional<TPage> page = PageAtTabX(x);
  // A click outside the three tabs leaves the page unchanged.
  if (page) ShowPage(*page);
}

// ---- Page view -------------------------------------------------------------------------------

void TFormLogo::ChoosePaintTool(int tool) {
  PaintTool = tool;
  if (paint_) paint_->SetTool(tool);
  for (std::size_t i = 0; i < std::size(kPaintTools); ++i) {
    // Only the entry with this tool number sets the cursor and checks its button; an unknown tool
    // changes neither.
    if (kPaintTools[i].tool != tool) continue;
    img->viewport()->setCursor(CursorOf(kPaintTools[i].cursor));
    if (paintTools_[i]) paintTools_[i]->setChecked(true);
  }
  // The selection frame is updated only once TimerMarquee exists, that is after CreateControls has
  // run.
  if (TimerMarquee) UpdateSelectionFrame();
}

// ---- Presentation mode ----------------------------------------------------------------------

void TFormLogo::SetChrome(bool visible) {
  ChromeVisible() = visible;
  for (QWidget* w : {panelHead_, panelLeft_, panelRight_, panelBottom_, static_cast<QWidget*>(statusBar_)}) {
    w->setVisible(visible);
  }
  // In presentation mode the page view has no frame and no scroll bars.
  img->setFrameShape(visible ? QFrame::StyledPanel : QFrame::NoFrame);
  const Qt::ScrollBarPolicy policy = visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  img->setHorizontalScrollBarPolicy(policy);
  img->setVerticalScrollBarPolicy(policy);
  LayoutWindow();
  img->viewport()->update();
}

void TFormLogo::SetPresentation(bool on) {
  if (on == presenting_) return;
  presenting_ = on;
  if (on) {
    // The state is saved without the full-screen flag, so leaving the presentation returns the
    // window to, for example, maximised.
    statesBeforePresenting_ = windowState() & ~Qt::WindowFullScreen;
    SetChrome(false);
    img->SetFitToView(true);
    // Fit-to-view is switched on before going full screen; leaving the presentation undoes these
    // steps in reverse order.
    setWindowState(windowState() | Qt::WindowFullScreen);
  } else {
    img->SetFitToView(false);
    setWindowState(statesBeforePresenting_);
    SetChrome(true);
  }
}

void TFormLogo::ShowZoom() {
  const int zoom = img->Zoom();
  // At 100 the text is empty and the zoom panel hides; at 150 it shows the translated text with
  // "150%".
  statusBar_->SetZoomText(zoom == 100 ? QString() : appkit::LangText("2600", "Nagyítás: %1%").arg(zoom));
}


}  // namespace vidoka::shell::ui
