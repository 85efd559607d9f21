/*
 * Builds the whole message dialog in the TMsgDialog constructor. It picks an icon and default
 * title from the style bits, makes one label per line of text, and adds the buttons of the button
 * set plus an optional help button. It then derives the client size, the button row and the focus
 * from what it created, and centres the window. ShowMsgDialog wraps this in a dialog on the stack,
 * beeps for styles with an icon and returns the exec result, which the button lambdas and reject
 * set through done.
 */
#include "controls/frmMsgBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "appkit/Language.h"

namespace vidoka::controls {
namespace {

constexpr int kIconSize = 32;
constexpr int kIconPos = 11;
constexpr int kLabelLeft = 65;
constexpr int kLineHeight = 13;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 5;

QLabel* MakeIcon(QWidget* parent, QStyle::StandardPixmap which) {
  auto* label = new QLabel(parent);
  // Each icon label is created hidden; the constructor shows only the one that IconLabel selects.
  label->setPixmap(parent->style()->standardIcon(which, nullptr, parent).pixmap(kIconSize, kIconSize));
  label->setGeometry(kIconPos, kIconPos, kIconSize, kIconSize);
  label->setAlignment(Qt::AlignCenter);
  label->hide();
  return label;
}

// Takes the next caption off the front of the caption list: the text up to
// the next CR (removed with it), or the whole rest.
QString TakeCaption(QString& rest) {
  // Example: for "A" CR "B", the first call returns "A" and leaves "B", the second returns "B" and
  // leaves an empty string, and later calls return empty captions.
  const qsizetype cr = rest.indexOf(u'\r');
  QString piece = cr < 0 ? rest : rest.left(cr);
  rest = cr < 0 ? QString() : rest.mid(cr + 1);
  return piece;
}

}  // namespace

QEvent::Type HelpRequestEvent::Type() {
  // Registered once on first use, so every HelpRequestEvent shares this type number.
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

TMsgDialog::TMsgDialog(QWidget* owner, const QString& text, const QString& title, unsigned style,
                       int helpContext, int charset, const QString& buttons)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      owner_(owner),
      helpContext_(helpContext),
      charset_(charset) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  setFont(font);

  ImgError = MakeIcon(this, QStyle::SP_MessageBoxCritical);
  ImgWarning = MakeIcon(this, QStyle::SP_MessageBoxWarning);
  ImgInfo = MakeIcon(this, QStyle::SP_MessageBoxInformation);
  ImgQuestion = MakeIcon(this, QStyle::SP_MessageBoxQuestion);

  // Icon and built-in title, in this order of precedence.
  QString builtInTitle;
  // Information is tested first, as a single bit. Warning needs both bits of 48, so 48 gives
  // Warning, while 32 alone gives Question and 16 alone gives Error.
  if ((style & kMbIconInformation) != 0) {
    icon_ = Icon::Information;
    builtInTitle = QStringLiteral("Information");
  } else if ((style & kMbIconWarning) == kMbIconWarning) {
    icon_ = Icon::Warning;
    builtInTitle = QStringLiteral("Warning");
  } else if ((style & kMbIconQuestion) != 0) {
    icon_ = Icon::Question;
    builtInTitle = QStringLiteral("Confirmation");
  } else if ((style & kMbIconError) != 0) {
    icon_ = Icon::Error;
    builtInTitle = QStringLiteral("Error");
  }
  if (QLabel* shown = IconLabel()) shown->show();
  setWindowTitle(title.isEmpty() ? builtInTitle : title);

  // The text, one label per line.
  QStringList lines = appkit::TextLines(text);
  if (lines.size() > kMaxMessageLines) {
    // Keeps the first 60 lines and overwrites the 60th with the ellipsis, so 61 lines show 59
    // lines of text plus "…".
    lines.resize(kMaxMessageLines);
    lines.back() = QStringLiteral("…");
  }
  const int n = static_cast<int>(lines.size());
  // Example: 3 lines give a client height of 13 * 3 + 60 = 99, with the first label at top 8.
  const int clientHeight = n <= 2 ? 90 : kLineHeight * n + 60;
  const int firstTop = n <= 1 ? 16 : (n == 2 ? 11 : 8);
  const QFontMetrics metrics(font);
  int widest = 0;
  for (int i = 0; i < n; ++i) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    // Elided with metrics of the dialog's own font, so no label is wider than kMaxMessageLineWidth
    // pixels.
    label->setText(metrics.elidedText(lines[i], Qt::ElideMiddle, kMaxMessageLineWidth));
    label->move(kLabelLeft, kLineHeight * i + firstTop);
    label->adjustSize();
    widest = std::max(widest, label->width());
    labels_.push_back(label);
  }

  // The buttons of the button set, then the help button.
  QString rest = buttons;
  const bool ownCaptions = !buttons.isEmpty();
  auto caption = [&](const char* builtIn) {
    // Captions are used up in button order, help last, so a custom list needs one caption per
    // button; a shorter list leaves the last buttons with empty captions.
    return ownCaptions ? TakeCaption(rest) : QString::fromUtf8(builtIn);
  };
  // The low four bits choose the button set; the values 2 and 5 to 15 create no set buttons.
  switch (style & 15) {
    case kMbOk:
      AddButton(caption("&OK"), kIdOk);
      break;
    case kMbOkCancel:
      AddButton(caption("&OK"), kIdOk);
      AddButton(caption("&Mégsem"), kIdCancel);
      break;
    case kMbYesNoCancel:
      AddButton(caption("&Igen"), kIdYes);
      AddButton(caption("&Nem"), kIdNo);
      AddButton(caption("&Mégsem"), kIdCancel);
      break;
    case kMbYesNo:
      AddButton(caption("&Igen"), kIdYes);
      AddButton(caption("&Nem"), kIdNo);
      break;
    default:
      break;  // a button set the dialog does not know: no buttons
  }
  if ((style & kMbHelp) != 0) {
    auto* help = new QPushButton(caption("&Súgó"), this);
    // The help button does not close the dialog. It delivers the event synchronously to the owner,
    // and does nothing when there is no owner.
    connect(help, &QPushButton::clicked, this, [this] {
      if (owner_ != nullptr) {
        HelpRequestEvent event(helpContext_);
        QCoreApplication::sendEvent(owner_, &event);
      }
    });
    buttons_.push_back(help);
  }

  // Width and the button row.
  const int count = static_cast<int>(buttons_.size());
  const int textNeed = widest + 75;
  const int rowNeed = 11 + count * (kButtonWidth + kButtonGap);
  const int clientWidth = std::max(textNeed, rowNeed);
  // Example: a widest label of 200 and two buttons give a text need of 275 and a row need of 171,
  // so the client width is 275 and the row starts at 52 + 8 = 60.
  int left = textNeed > rowNeed ? (textNeed - rowNeed) / 2 + 8 : 8;
  for (QPushButton* button : buttons_) {
    button->setGeometry(left, clientHeight - 33, kButtonWidth, kButtonHeight);
    left += kButtonWidth + kButtonGap;
  }
  setFixedSize(clientWidth, clientHeight);

  // Focus: the second or third button when the style asks for it.
  const std::size_t focusIndex = (style & kMbDefButton2) != 0 ? 1 : ((style & kMbDefButton3) != 0 ? 2 : 0);
  if (focusIndex < buttons_.size()) {
    focusButton_ = buttons_[focusIndex];
  } else if (!buttons_.empty()) {
    focusButton_ = buttons_.front();
  }
  if (focusButton_ != nullptr) {
    focusButton_->setDefault(true);
    focusButton_->setFocus();
  }

  // Centred on the screen.
  QScreen* screen = owner != nullptr ? owner->screen() : nullptr;
  // Without an owner, or without the owner's screen, the primary screen is used; with no screen at
  // all, the window keeps its default position.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(clientWidth / 2, clientHeight / 2));
  }
}

QLabel* TMsgDialog::IconLabel() const {
  switch (icon_) {
    case Icon::Error:
      return ImgError;
    case Icon::Warning:
      return ImgWarning;
    case Icon::Information:
      return ImgInfo;
    case Icon::Question:
      return ImgQuestion;
    case Icon::None:
      break;
  }
  return nullptr;
}

void TMsgDialog::AddButton(const QString& caption, int result) {
  auto* button = new QPushButton(caption, this);
  connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
  buttons_.push_back(button);
}

// Esc and the close box therefore return kIdCancel (2) instead of QDialog's Rejected (0).
void TMsgDialog::reject() { done(kIdCancel); }

int ShowMsgDialog(QWidget* owner, const QString& text, const QString& title, unsigned style,
                  int helpContext, int charset, const QString& buttons) {
  TMsgDialog dialog(owner, text, title, style, helpContext, charset, buttons);
  // The mask 240 covers the icon bits 16, 32, 64 and 128, so any icon style beeps, and the beep
  // sounds before the dialog is shown.
  if ((style & 240) != 0) QApplication::beep();
  return dialog.exec();
}

}  // namespace vidoka::controls
