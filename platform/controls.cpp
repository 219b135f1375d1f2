/*
 * Wraps Qt widgets in a tree of components. Each TComponent owns and destroys its children, and
 * each TControl pairs with one widget that carries a pointer back to it, so Qt events can find
 * their control. Fonts and colours are looked up the parent chain until a control sets its own. A
 * TForm is a QMainWindow whose central widget shows an off-screen board image; the form's canvas
 * draws into that image, and the image only ever grows. The form window routes Enter and Escape to
 * default and cancel buttons, list boxes mirror their TStrings through a listener, and page
 * controls let OnChanging refuse a tab switch before it takes effect.
 */
#include "platform/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <cassert>

#include "platform/internal.h"
#include "platform/qt_bridge.h"
#include "platform/text_files.h"

namespace {

// The name of the widget property that holds the owning TControl pointer; TControl::of reads it
// back.
const char* const kControlProperty = "kelvoro.control";

QPalette::ColorRole background_role() {
  return QPalette::Window;
}

// The default (enter) or cancel button seen inside root, topmost first; with
// either set, any button that answers one of the two keys.
TButton* find_answering_button(QWidget* root, QWidget* window, bool enter, bool either = false) {
  const QObjectList& children = root->children();
  // Walking the children in reverse visits the topmost first, because later Qt siblings stack
  // above earlier ones.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* child = qobject_cast<QWidget*>(*it);
    // A skipped child is skipped together with its whole subtree, so buttons inside hidden or
    // disabled panels and inside separate windows never answer.
    if (!child || child->isWindow() || !child->isVisibleTo(window) || !child->isEnabled()) continue;
    if (auto* button = dynamic_cast<TButton*>(TControl::of(child))) {
      if (either  ? button->Default() || button->Cancel()
          : enter ? button->Default()
                  : button->Cancel()) {
        return button;
      }
    }
    // The search is depth-first: a nested panel's button can answer before a later, lower sibling
    // of that panel is looked at.
    if (TButton* inner = find_answering_button(child, window, enter, either)) return inner;
  }
  return nullptr;
}

// Enter and Escape: the default or cancel button of the innermost panel
// around the focus that has such buttons.
bool answer_dialog_key(QWidget* window, QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  bool escape = event->key() == Qt::Key_Escape;
  if (!enter && !escape) return false;
  // Only plain keys count; the keypad modifier is masked out so keypad Enter works like Return.
  if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  QWidget* focus = QApplication::focusWidget();
  // If the focus is elsewhere, the search starts from the window itself.
  if (!focus || focus->window() != window) focus = window;
  if (enter) {
    // Enter on a focused button presses that button, even one that is not the default.
    if (auto* button = dynamic_cast<TButton*>(TControl::of(focus))) {
      button->Click();
      return true;
    }
  }
  // The search widens from the focus through each parent up to the window, so the innermost panel
  // with a matching button wins.
  for (QWidget* w = focus; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (TButton* button = find_answering_button(w, window, enter)) {
      button->Click();
      return true;
    }
    // A panel that has only the other kind of answering button ends the search with no answer. For
    // example, Escape inside a panel holding only an OK button does not reach a Cancel button
    // further out.
    if (find_answering_button(w, window, enter, true)) return false;
  }
  return false;
}

}  // namespace

// The form's window: activation, closing and the dialog keys.
class FormWindow : public QMainWindow {
 public:
  explicit FormWindow(TForm* form) : form_(form) {}

 protected:
  // The first show sets shown_once_, which grow_board later checks before asking for a repaint.
  void showEvent(QShowEvent* event) override {
    QMainWindow::showEvent(event);
    if (!form_->shown_once_) {
      form_->shown_once_ = true;
      note_form_first_shown(form_);
    }
  }
  void closeEvent(QCloseEvent* event) override {
    // Closing hides the window unless OnClose changes the action; caNone refuses the close.
    TCloseAction action = TCloseAction::caHide;
    if (form_->OnClose) form_->OnClose(action);
    if (action == TCloseAction::caNone) {
      event->ignore();
    } else {
      event->accept();
    }
  }
  // Enter and Escape are consumed when a button answers them; otherwise the key goes to
  // QMainWindow's handling.
  void keyPressEvent(QKeyEvent* event) override {
    if (answer_dialog_key(this, event)) {
      event->accept();
      return;
    }
    QMainWindow::keyPressEvent(event);
  }

 private:
  TForm* form_;
};

// The form's board area: shows the back buffer, takes the board's clicks.
class FormClient : public QWidget {
 public:
  // Click focus lets the board take keys once clicked, without joining the tab order.
  explicit FormClient(TForm* form) : form_(form) { setFocusPolicy(Qt::ClickFocus); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The fill covers any part of the widget the board image does not reach; the board is then
    // drawn at the top-left corner.
    p.fillRect(rect(), to_qcolor(form_->Color()));
    p.drawImage(0, 0, *form_->board_);
    if (form_->OnPainted) form_->OnPainted();
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Coordinates are widget pixels, which match the board's, since both start at the top-left
    // corner.
    setFocus(Qt::MouseFocusReason);
    event->accept();
    if (form_->OnMouseDown) {
      QPoint at = event->position().toPoint();
      form_->OnMouseDown(at.x(), at.y());
    }
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Growing on each resize keeps the board at least as large as the visible client area.
    form_->grow_board(width(), height());
  }

 private:
  TForm* form_;
};

namespace {

// A panel: background, bevel and centred caption.
class PanelWidget : public QWidget {
 public:
  explicit PanelWidget(TPanel* panel) : panel_(panel) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), to_qcolor(panel_->Color()));
    // The bevel is two-tone lines: for raised, light on the top and left edges and dark on the
    // bottom and right; sunken swaps them.
    if (panel_->BevelOuter() != TBevel::bvNone) {
      bool raised = panel_->BevelOuter() == TBevel::bvRaised;
      QColor light = Qt::white, dark = QColor(128, 128, 128);
      p.setPen(raised ? light : dark);
      p.drawLine(0, 0, width() - 1, 0);
      p.drawLine(0, 0, 0, height() - 1);
      p.setPen(raised ? dark : light);
      p.drawLine(0, height() - 1, width() - 1, height() - 1);
      p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    if (!panel_->Caption().empty()) {
      TFont font = panel_->Font();
      p.setFont(to_qfont(font));
      p.setPen(to_qcolor(font.Color));
      // With a caption width, the caption is one elided line centred in a strip starting 2 pixels
      // in; without one, it word-wraps inside the panel inset by 2 pixels.
      if (const int width = panel_->CaptionWidth(); width > 0) {
        const QString text =
            p.fontMetrics().elidedText(to_qstring(panel_->Caption()), Qt::ElideRight, width);
        p.drawText(QRect(2, 0, width, height()), Qt::AlignCenter | Qt::TextSingleLine, text);
      } else {
        p.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap,
                   to_qstring(panel_->Caption()));
      }
    }
  }
  // The press is accepted so it goes no further; a click is reported on release, and only for the
  // left button released inside the panel.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      panel_->Click();
    }
  }

 private:
  TPanel* panel_;
};

class LabelWidget : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Presses on a label are accepted, so they do not reach the widget beneath.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

// A bitmap button: Qt's push button, or its picture under its caption.
class BitButtonWidget : public QPushButton {
 public:
  // Only blGlyphBottom is drawn here; any other layout, or a button with no icon, paints as a
  // plain Qt push button.
  TButtonLayout layout = TButtonLayout::blGlyphLeft;

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (layout != TButtonLayout::blGlyphBottom || icon().isNull()) {
      QPushButton::paintEvent(event);
      return;
    }
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, option);  // the frame alone
    // The caption and, 4 pixels under it, the picture, centred together.
    const int spacing = 4;
    const QSize glyph = iconSize();
    const int line = fontMetrics().height();
    int top = (height() - line - spacing - glyph.height()) / 2;
    // A pressed button shifts its contents down by the style's shift, as Qt's own push buttons do.
    if (isDown()) top += style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
    style()->drawItemText(&p, QRect(0, top, width(), line), Qt::AlignCenter | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption, QPalette::ButtonText);
    const QRect picture((width() - glyph.width()) / 2, top + line + spacing, glyph.width(),
                        glyph.height());
    icon().paint(&p, picture, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  }
};

class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(TImage* image) : image_(image) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const TBitmap& bitmap = image_->Picture().Bitmap();
    // An empty bitmap leaves the widget unpainted before OnPainted runs.
    if (!bitmap.Empty()) p.drawImage(0, 0, bitmap.image());
    if (image_->OnPainted) image_->OnPainted();
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (image_->OnMouseDown) {
      QPoint at = event->position().toPoint();
      image_->OnMouseDown(at.x(), at.y());
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      image_->Click();
    }
  }

 private:
  TImage* image_;
};

}  // namespace

// TComponent

TComponent::TComponent(TComponent* owner, const std::string& name) : owner_(owner), name_(name) {
  // Registering with the owner is what lets the owner's DestroyComponents delete this component
  // later.
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  // Each child's destructor removes it from this list, so deleting the last entry repeatedly
  // empties the list.
  DestroyComponents();
  if (owner_) {
    auto& siblings = owner_->components_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

// Children are deleted newest first.
void TComponent::DestroyComponents() {
  while (!components_.empty()) delete components_.back();
}

// The search goes depth-first in creation order; the first match wins, so a duplicate name deeper
// down or later on is never found.
TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* c : components_) {
    if (c->name_ == name) return c;
    if (TComponent* inner = c->FindComponent(name)) return inner;
  }
  return nullptr;
}

// TControl

TControl::TControl(TWinControl* parent, const std::string& name, QWidget* widget, bool owns_widget)
    : TComponent(parent, name), parent_(parent), widget_(widget), owns_widget_(owns_widget) {
  // Stores this control on its widget so TControl::of can map any Qt widget back to it.
  widget_->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
  // Mouse events this widget does not take are not passed on to its parent widget.
  widget_->setAttribute(Qt::WA_NoMousePropagation);
  if (parent_) {
    // The widget goes into the parent's client area and is shown, because widgets added to an
    // already visible parent stay hidden until shown.
    widget_->setParent(parent_->client());
    widget_->show();
  }
}

TControl::~TControl() {
  // The children go first, while this widget still exists. Deleting the widget first would let Qt
  // delete the child widgets, and the child controls would then delete them again.
  DestroyComponents();
  if (owns_widget_) delete widget_;
}

// Gives nullptr for widgets that no TControl created.
TControl* TControl::of(QWidget* widget) {
  if (!widget) return nullptr;
  QVariant v = widget->property(kControlProperty);
  return v.isValid() ? static_cast<TControl*>(v.value<void*>()) : nullptr;
}

int TControl::Left() const {
  return widget_->x();
}
int TControl::Top() const {
  return widget_->y();
}
int TControl::Width() const {
  return widget_->width();
}
int TControl::Height() const {
  return widget_->height();
}
void TControl::SetLeft(int left) {
  widget_->move(left, widget_->y());
}
void TControl::SetTop(int top) {
  widget_->move(widget_->x(), top);
}
void TControl::SetWidth(int width) {
  widget_->resize(width, widget_->height());
}
void TControl::SetHeight(int height) {
  widget_->resize(widget_->width(), height);
}
void TControl::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

bool TControl::Visible() const {
  return !widget_->isHidden();
}
void TControl::SetVisible(bool visible) {
  widget_->setVisible(visible);
}
bool TControl::Enabled() const {
  // The forced-disabled attribute reflects this control's own setting, not a disabled ancestor.
  return !widget_->testAttribute(Qt::WA_ForceDisabled);
}
void TControl::SetEnabled(bool enabled) {
  widget_->setEnabled(enabled);
}

void TControl::SetCaption(const std::string& caption) {
  caption_ = caption;
  CaptionChanged();
}

// With no font of its own, a control takes its parent's, up to a default TFont at the root;
// colours resolve the same way, ending at clBtnFace.
TFont TControl::Font() const {
  if (font_) return *font_;
  if (parent_) return parent_->Font();
  return TFont{};
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  AppearanceChanged();
}

TColor TControl::Color() const {
  if (color_) return *color_;
  if (parent_) return parent_->Color();
  return clBtnFace;
}

void TControl::SetColor(TColor color) {
  color_ = color;
  AppearanceChanged();
}

void TControl::SetHint(const std::string& hint) {
  hint_ = hint;
  widget_->setToolTip(to_qstring(hint));
}

void TControl::SetCursor(TCursor cursor) {
  // Only the hourglass has a Qt cursor here; every other cursor falls back to the widget's
  // inherited one.
  if (cursor == TCursor::crHourGlass) {
    widget_->setCursor(Qt::WaitCursor);
  } else {
    widget_->unsetCursor();
  }
}

void TControl::BringToFront() {
  widget_->raise();
}

int TControl::TextWidth(const std::string& text) const {
  return QFontMetrics(widget_->font()).horizontalAdvance(to_qstring(text));
}

std::string TControl::ElideText(const std::string& text, int width) const {
  return to_std(QFontMetrics(widget_->font()).elidedText(to_qstring(text), Qt::ElideRight, width));
}

void TControl::Click() {
  if (OnClick) OnClick();
}

void TControl::Invalidate() {
  widget_->update();
}

// Only what the control set itself is pushed to Qt. The font colour goes to the window-text, text
// and button-text roles, and an own colour fills the background through auto-fill.
void TControl::AppearanceChanged() {
  if (font_) {
    QFont qfont = to_qfont(*font_);
    widget_->setFont(qfont);
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, to_qcolor(font_->Color));
    palette.setColor(QPalette::Text, to_qcolor(font_->Color));
    palette.setColor(QPalette::ButtonText, to_qcolor(font_->Color));
    widget_->setPalette(palette);
  }
  if (color_) {
    QPalette palette = widget_->palette();
    palette.setColor(background_role(), to_qcolor(*color_));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
  }
  widget_->update();
}

// TForm

TForm::TForm(const std::string& name)
    : TWinControl(nullptr, name, new FormClient(this), false),
      window_(new FormWindow(this)),
      board_(std::make_unique<QImage>()) {
  // The main window takes ownership of the client widget, which is why TForm passes false for
  // owning it.
  window_->setCentralWidget(widget());
  // The canvas reaches the board through board(), so drawing before the first resize still gets an
  // image, and each draw schedules a repaint.
  canvas_ = std::make_unique<TCanvas>([this] { return board(); }, [this] { widget()->update(); });
  // The canvas takes the form's font as it is at construction.
  canvas_->Font = Font();
  widget()->show();
}

TForm::~TForm() {
  DestroyComponents();
  // The children go before the window, because the window owns the client widget and every child
  // widget inside it.
  delete window_;
}

std::string TForm::Caption() const {
  return to_std(window_->windowTitle());
}
void TForm::SetCaption(const std::string& caption) {
  window_->setWindowTitle(to_qstring(caption));
}

bool TForm::Visible() const {
  return window_->isVisible();
}

void TForm::SetVisible(bool visible) {
  if (!visible) {
    window_->hide();
  } else if (window_state_ == TWindowState::wsMaximized) {
    window_->showMaximized();
  } else {
    window_->show();
  }
}

void TForm::SetClientSize(int width, int height) {
  // The window's height includes the menu bar, so the client area gets the asked size. For
  // example, 804x540 with a 22-pixel bar gives a window of 804x562.
  int menu_height = menu_ ? window_->menuBar()->sizeHint().height() : 0;
  window_->resize(width, height + menu_height);
  widget()->resize(width, height);
  grow_board(width, height);
}

int TForm::ClientWidth() const {
  return widget()->width();
}
int TForm::ClientHeight() const {
  return widget()->height();
}

void TForm::SetWindowState(TWindowState state) {
  window_state_ = state;
  // A change of state on a visible form takes effect at once; on a hidden one it waits for the
  // next show.
  if (window_->isVisible()) SetVisible(true);
}

void TForm::SetStayOnTop(bool on_top) {
  window_->setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
}

bool TForm::LoadIcon(const std::string& path) {
  TBitmap icon;
  if (!icon.LoadFromFile(path)) return false;
  const QIcon qicon(QPixmap::fromImage(icon.image()));
  window_->setWindowIcon(qicon);
  // The first icon a form gets is the program's: every window without one of its own shows it.
  if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(qicon);
  return true;
}

void TForm::Close() {
  window_->close();
}

QWidget* TForm::client() const {
  return widget();
}

QImage* TForm::board() {
  // The board is created on first use, at least 1x1 even before the client area has a size.
  if (board_->isNull()) grow_board(std::max(ClientWidth(), 1), std::max(ClientHeight(), 1));
  return board_.get();
}

void TForm::grow_board(int width, int height) {
  // The board never shrinks: a request within its current size changes nothing.
  if (width <= board_->width() && height <= board_->height()) return;
  // Each side grows only as needed. For example, an 800x540 board asked for 1000x500 becomes
  // 1000x540.
  QImage grown(std::max(width, board_->width()), std::max(height, board_->height()),
               QImage::Format_RGB32);
  // The new area takes the form's colour, and the old contents are copied to the top-left corner.
  grown.fill(to_qcolor(Color()));
  if (!board_->isNull()) {
    QPainter p(&grown);
    p.drawImage(0, 0, *board_);
  }
  bool had_content = !board_->isNull();
  *board_ = grown;
  widget()->update();
  // After the form's first show, an existing board that grew gets an OnPaint on the next loop
  // turn, so the handler can redraw the new area. The guard drops the call if the widget is gone
  // by then.
  if (had_content && shown_once_) {
    QPointer<QWidget> alive(widget());
    QTimer::singleShot(0, widget(), [this, alive] {
      if (alive && OnPaint) OnPaint();
    });
  }
}

// TPanel

TPanel::TPanel(TWinControl* parent, const std::string& name)
    : TWinControl(parent, name, new PanelWidget(this)) {}

void TPanel::SetBevelOuter(TBevel bevel) {
  bevel_ = bevel;
  widget()->update();
}

void TPanel::SetCaptionWidth(int width) {
  caption_width_ = width;
  widget()->update();
}

void TPanel::CaptionChanged() {
  widget()->update();
}

// TLabel

TLabel::TLabel(TWinControl* parent, const std::string& name)
    : TControl(parent, name, new LabelWidget()) {
  // A caption may hold a player's name: never read as markup.
  static_cast<QLabel*>(widget())->setTextFormat(Qt::PlainText);
}

void TLabel::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  if (auto_size_) widget()->adjustSize();
}

void TLabel::SetWordWrap(bool wrap) {
  static_cast<QLabel*>(widget())->setWordWrap(wrap);
}

void TLabel::SetElideWidth(int width) {
  elide_width_ = width;
  show_caption();
}

void TLabel::show_caption() {
  auto* label = static_cast<QLabel*>(widget());
  const QString caption = to_qstring(Caption());
  label->setText(elide_width_ > 0
                     ? label->fontMetrics().elidedText(caption, Qt::ElideRight, elide_width_)
                     : caption);
  if (auto_size_) widget()->adjustSize();
}

void TLabel::CaptionChanged() {
  show_caption();
}

void TLabel::AppearanceChanged() {
  TControl::AppearanceChanged();
  show_caption();
}

// TButton

TButton::TButton(TWinControl* parent, const std::string& name)
    : TButton(parent, name, new QPushButton()) {}

TButton::TButton(TWinControl* parent, const std::string& name, QPushButton* button)
    : TControl(parent, name, button) {
  // Qt's auto-default is turned off, so the focus does not make a button the default; Enter is
  // answered by answer_dialog_key.
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
}

void TButton::CaptionChanged() {
  static_cast<QPushButton*>(widget())->setText(to_qstring(Caption()));
}

// TBitBtn

TBitBtn::TBitBtn(TWinControl* parent, const std::string& name)
    : TButton(parent, name, new BitButtonWidget()) {}

TButtonLayout TBitBtn::Layout() const {
  return static_cast<BitButtonWidget*>(widget())->layout;
}

void TBitBtn::SetLayout(TButtonLayout layout) {
  static_cast<BitButtonWidget*>(widget())->layout = layout;
  widget()->update();
}

// OK becomes the default button and Cancel the cancel button. Each gets a standard icon, and its
// caption is filled only when none was set.
void TBitBtn::SetKind(TBitBtnKind kind) {
  kind_ = kind;
  auto* button = static_cast<QPushButton*>(widget());
  if (kind == TBitBtnKind::bkOK) {
    SetDefault(true);
    if (Caption().empty()) SetCaption("OK");
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogApplyButton));
  } else if (kind == TBitBtnKind::bkCancel) {
    SetCancel(true);
    if (Caption().empty()) SetCaption("Annuler");
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCancelButton));
  }
}

// TSpeedButton

TSpeedButton::TSpeedButton(TWinControl* parent, const std::string& name)
    : TControl(parent, name, new QToolButton()) {
  auto* button = static_cast<QToolButton*>(widget());
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  QObject::connect(button, &QToolButton::clicked, [this] { Click(); });
}

bool TSpeedButton::LoadGlyph(const std::string& path) {
  TBitmap glyph;
  if (!glyph.LoadFromFile(path)) return false;
  auto* button = static_cast<QToolButton*>(widget());
  QPixmap pixmap = QPixmap::fromImage(glyph.image());
  button->setIcon(QIcon(pixmap));
  // The glyph is shrunk to fit 4 pixels inside the button. For example, a 32x32 glyph on a 25x25
  // button shows at 21x21.
  button->setIconSize(pixmap.size().boundedTo(QSize(Width() - 4, Height() - 4)));
  return true;
}

void TSpeedButton::CaptionChanged() {
  auto* button = static_cast<QToolButton*>(widget());
  button->setText(to_qstring(Caption()));
  // An empty caption shows the icon alone; any text puts the caption under the icon.
  button->setToolButtonStyle(Caption().empty() ? Qt::ToolButtonIconOnly
                                               : Qt::ToolButtonTextUnderIcon);
}

// TEdit

namespace {

// Where text's first count characters end, a surrogate pair being one character.
qsizetype end_of_characters(const QString& text, qsizetype from, qsizetype count) {
  qsizetype i = from;
  for (qsizetype n = 0; i < text.size() && n < count; ++n)
    i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
  return i;
}

qsizetype character_count(const QString& text) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < text.size(); i = end_of_characters(text, i, 1)) ++n;
  return n;
}

// Keeps an edit to a number of characters, not of UTF-16 units: what an edit would take past
// it is cut from what was just put in, before the cursor, and from the end for the rest.
class CharacterLimit : public QValidator {
 public:
  CharacterLimit(int characters, QObject* parent) : QValidator(parent), limit_(characters) {}

  State validate(QString& input, int& pos) const override {
    qsizetype excess = character_count(input) - limit_;
    if (excess <= 0) return Acceptable;
    qsizetype start = pos;
    // Walks back from the cursor one character per excess, stepping over both halves of a
    // surrogate pair.
    while (excess > 0 && start > 0) {
      --start;
      if (start > 0 && input[start].isLowSurrogate() && input[start - 1].isHighSurrogate())
        --start;
      --excess;
    }
    // For example, with a limit of 5, typing f at position 2 of abcde gives abfcde with pos 3. The
    // excess is 1, so start becomes 2, the f is removed and pos returns to 2.
    input.remove(start, pos - start);
    pos = static_cast<int>(start);
    // Excess left when the cursor reaches the start is cut from the end of the text.
    if (excess > 0) input.truncate(end_of_characters(input, 0, limit_));
    // The text is always accepted after trimming, so the edit never refuses input; it only
    // shortens it.
    pos = std::min(pos, static_cast<int>(input.size()));
    return Acceptable;
  }

  qsizetype limit() const { return limit_; }

 private:
  qsizetype limit_;
};

}  // namespace

TEdit::TEdit(TWinControl* parent, const std::string& name)
    : TControl(parent, name, new QLineEdit()) {}

std::string TEdit::Text() const {
  return to_std(static_cast<QLineEdit*>(widget())->text());
}

void TEdit::SetText(const std::string& text) {
  auto* edit = static_cast<QLineEdit*>(widget());
  QString shown = to_qstring(text);
  // QLineEdit does not validate text set by setText, so the character limit is applied here.
  if (const auto* limit = dynamic_cast<const CharacterLimit*>(edit->validator()))
    shown.truncate(end_of_characters(shown, 0, limit->limit()));
  edit->setText(shown);
}

void TEdit::SetReadOnly(bool read_only) {
  static_cast<QLineEdit*>(widget())->setReadOnly(read_only);
}

void TEdit::SetMaxLength(int characters) {
  auto* edit = static_cast<QLineEdit*>(widget());
  // The edit owns its validator as parent; the old one is deleted before the new one is installed.
  delete edit->validator();
  edit->setValidator(new CharacterLimit(characters, edit));
}

// TGroupBox

TGroupBox::TGroupBox(TWinControl* parent, const std::string& name)
    : TWinControl(parent, name, new QGroupBox()) {}

void TGroupBox::CaptionChanged() {
  static_cast<QGroupBox*>(widget())->setTitle(to_qstring(Caption()));
}

// TRadioButton

TRadioButton::TRadioButton(TWinControl* parent, const std::string& name)
    : TControl(parent, name, new QRadioButton()) {
  QObject::connect(static_cast<QRadioButton*>(widget()), &QRadioButton::clicked,
                   [this] { Click(); });
}

bool TRadioButton::Checked() const {
  return static_cast<QRadioButton*>(widget())->isChecked();
}

void TRadioButton::SetChecked(bool checked) {
  static_cast<QRadioButton*>(widget())->setChecked(checked);
}

void TRadioButton::CaptionChanged() {
  static_cast<QRadioButton*>(widget())->setText(to_qstring(Caption()));
}

// TImage

TImage::TImage(TWinControl* parent, const std::string& name)
    : TControl(parent, name, new ImageWidget(this)),
      canvas_(
          [this] {
            TBitmap& bitmap = picture_.Bitmap();
            if (bitmap.Empty()) bitmap.SetSize(std::max(Width(), 1), std::max(Height(), 1));
            return &bitmap.image();
          },
          [this] { widget()->update(); }) {
  picture_.Bitmap().OnChange = [this] { widget()->update(); };
}

// TStrings

const std::string& TStrings::operator[](int i) const {
  assert(i >= 0 && i < Count());
  return lines_[i];
}

void TStrings::Set(int i, const std::string& line) {
  assert(i >= 0 && i < Count());
  lines_[i] = line;
  if (listener_) listener_->replaced(i);
}

namespace {

// The order of a sorted list: letters compared without regard to case.
bool sorts_before(const std::string& a, const std::string& b) {
  // Only ASCII A–Z are folded to lower case; other bytes, including those above 127, compare as
  // unsigned values. A shorter prefix sorts first.
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
    if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

bool bytes_before(const std::string& a, const std::string& b) {
  return a < b;  // char_traits<char> compares as unsigned char
}

}  // namespace

int TStrings::Add(const std::string& line) {
  int at = Count();
  // upper_bound places a line after any equal ones, so equal lines stay in the order they were
  // added, matching the stable sort. For example, case-insensitively, adding banana to apple, Bob
  // lands at 1.
  if (sorted_) {
    at = static_cast<int>(std::upper_bound(lines_.begin(), lines_.end(), line,
                                           case_sensitive_ ? bytes_before : sorts_before) -
                          lines_.begin());
  }
  lines_.insert(lines_.begin() + at, line);
  if (listener_) listener_->inserted(at);
  return at;
}

void TStrings::Insert(int i, const std::string& line) {
  assert(i >= 0 && i <= Count());
  lines_.insert(lines_.begin() + i, line);
  if (listener_) listener_->inserted(i);
}

void TStrings::Delete(int i) {
  assert(i >= 0 && i < Count());
  lines_.erase(lines_.begin() + i);
  if (listener_) listener_->removed(i);
}

void TStrings::Clear() {
  lines_.clear();
  if (listener_) listener_->reset();
}

int TStrings::IndexOf(const std::string& line) const {
  auto it = std::find(lines_.begin(), lines_.end(), line);
  return it == lines_.end() ? -1 : static_cast<int>(it - lines_.begin());
}

void TStrings::SetSorted(bool sorted) {
  sorted_ = sorted;
  // Turning sorting off keeps the current order; turning it on re-sorts and rebuilds any view.
  if (sorted_) {
    std::stable_sort(lines_.begin(), lines_.end(), case_sensitive_ ? bytes_before : sorts_before);
    if (listener_) listener_->reset();
  }
}

void TStrings::SetCaseSensitive(bool case_sensitive) {
  case_sensitive_ = case_sensitive;
  // Re-applying the sorted state re-sorts a sorted list under the new comparison.
  SetSorted(sorted_);
}

bool TStrings::LoadFromFile(const std::string& path) {
  std::vector<std::string> lines;
  // On a failed read the current lines and views are left untouched.
  if (!read_text_lines(path, lines)) return false;
  if (sorted_)
    std::stable_sort(lines.begin(), lines.end(), case_sensitive_ ? bytes_before : sorts_before);
  lines_ = std::move(lines);
  if (listener_) listener_->reset();
  return true;
}

bool TStrings::SaveToFile(const std::string& path) const {
  return write_text_lines(path, lines_);
}

// TListBox

struct TListBox::View : TStrings::Listener {
  QListWidget* list;
  TStrings* items;
  // A reset rebuilds the whole widget list; the other calls change one row at the index TStrings
  // reports.
  void reset() override {
    list->clear();
    for (const std::string& line : items->lines()) list->addItem(to_qstring(line));
  }
  void inserted(int i) override { list->insertItem(i, to_qstring((*items)[i])); }
  void removed(int i) override { delete list->takeItem(i); }
  void replaced(int i) override { list->item(i)->setText(to_qstring((*items)[i])); }
};

TListBox::TListBox(TWinControl* parent, const std::string& name)
    : TControl(parent, name, new QListWidget()), view_(std::make_unique<View>()) {
  auto* list = static_cast<QListWidget*>(widget());
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->list = list;
  view_->items = &items_;
  // Every later change to the items is mirrored into the widget through this view.
  items_.set_listener(view_.get());
  QObject::connect(list, &QListWidget::itemClicked, [this] { Click(); });
  QObject::connect(list, &QListWidget::itemDoubleClicked, [this, list](QListWidgetItem* item) {
    // In the mode set by SetSelectedByProgram, clicks do not select, so a double click selects its
    // row first; OnDblClick then sees it through ItemIndex.
    if (list->selectionMode() == QAbstractItemView::NoSelection) SetItemIndex(list->row(item));
    if (OnDblClick) OnDblClick();
  });
}

void TListBox::SetSelectedByProgram() {
  auto* list = static_cast<QListWidget*>(widget());
  list->setSelectionMode(QAbstractItemView::NoSelection);
  // The list no longer takes selection or focus from the user; only SetItemIndex and double clicks
  // choose a row.
  list->setFocusPolicy(Qt::NoFocus);
}

TListBox::~TListBox() {
  // The items stop reporting to the view before the members are destroyed.
  items_.set_listener(nullptr);
}

int TListBox::ItemIndex() const {
  auto* list = static_cast<QListWidget*>(widget());
  QList<QListWidgetItem*> selected = list->selectedItems();
  // Gives the row of the first selected item, or -1 when nothing is selected.
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

void TListBox::SetItemIndex(int i) {
  auto* list = static_cast<QListWidget*>(widget());
  // Any index outside the rows, such as -1, clears both the selection and the current row.
  if (i < 0 || i >= list->count()) {
    list->clearSelection();
    list->setCurrentRow(-1);
  } else {
    list->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
  }
}

// TPageControl

TPageControl::TPageControl(TWinControl* parent, const std::string& name)
    : TWinControl(parent, name, new QTabWidget()) {
  auto* tabs = static_cast<QTabWidget*>(widget());
  QObject::connect(tabs, &QTabWidget::currentChanged, [this](int index) { user_changed(index); });
}

TPageControl::~TPageControl() {
  // The sheets are destroyed here, while pages_ still exists; each sheet's destructor removes
  // itself from that vector and from the tab widget.
  DestroyComponents();
}

TTabSheet* TPageControl::ActivePage() const {
  return active_ >= 0 && active_ < PageCount() ? pages_[active_] : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  active_ = static_cast<int>(it - pages_.begin());
  // changing_ makes user_changed ignore the currentChanged signal that this programmatic switch
  // emits.
  changing_ = true;
  static_cast<QTabWidget*>(widget())->setCurrentIndex(active_);
  changing_ = false;
}

void TPageControl::user_changed(int index) {
  if (changing_ || index == active_ || index < 0) return;
  auto* tabs = static_cast<QTabWidget*>(widget());
  // With no page active yet, the first switch is only recorded, and no handlers run.
  if (active_ < 0) {
    active_ = index;
    return;
  }
  // The old page stays active while OnChanging runs.
  changing_ = true;
  // The tab widget is put back on the old page, so OnChanging sees it still active and a refusal
  // needs no undo.
  tabs->setCurrentIndex(active_);
  changing_ = false;
  bool allow = true;
  if (OnChanging) OnChanging(allow);
  if (!allow) return;
  // If the page count has dropped to or below index by then, the old page stays active and
  // OnChange does not run.
  if (index >= PageCount()) return;
  SetActivePage(pages_[index]);
  if (OnChange) OnChange();
}

TTabSheet::TTabSheet(TPageControl* parent, const std::string& name)
    : TWinControl(parent, name, new QWidget(), false), control_(parent) {
  auto* tabs = static_cast<QTabWidget*>(parent->widget());
  // Adding the first tab makes the tab widget emit currentChanged; the flag keeps user_changed
  // from handling it.
  parent->changing_ = true;
  tabs->addTab(widget(), QString());
  parent->changing_ = false;
  parent->pages_.push_back(this);
  // The first sheet added becomes the active page.
  if (parent->active_ < 0) parent->active_ = 0;
}

TTabSheet::~TTabSheet() {
  DestroyComponents();
  auto& pages = control_->pages_;
  auto it = std::find(pages.begin(), pages.end(), this);
  if (it != pages.end()) {
    int index = static_cast<int>(it - pages.begin());
    pages.erase(it);
    control_->changing_ = true;
    static_cast<QTabWidget*>(control_->widget())->removeTab(index);
    control_->changing_ = false;
    // The active index is clamped to the remaining pages. For example, deleting the last of 3
    // pages while it is active makes page 1 active, and deleting the only page leaves -1.
    if (control_->active_ >= control_->PageCount()) control_->active_ = control_->PageCount() - 1;
  }
  // removeTab does not delete the page widget, and the sheet was made without owning its widget,
  // so it is deleted here.
  delete widget();
}

void TTabSheet::CaptionChanged() {
  auto* tabs = static_cast<QTabWidget*>(control_->widget());
  // The tab is found by its widget, so the index stays right after other sheets are removed.
  tabs->setTabText(tabs->indexOf(widget()), to_qstring(Caption()));
}
