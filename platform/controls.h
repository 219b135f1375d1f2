// The components of the windows: every control sits at a fixed pixel place in
// its parent, is named, and is owned by its parent, which destroys it.
// Properties set from code never fire the control's events.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"

class QWidget;
class QMainWindow;
class QImage;
class QPushButton;

using TNotifyEvent = std::function<void()>;
// Mouse-down events get the point in the control's own coordinates.
using TMouseEvent = std::function<void(int x, int y)>;

enum class TCursor { crDefault, crHourGlass };

class TComponent {
 public:
  explicit TComponent(TComponent* owner, const std::string& name = {});
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int i) const { return components_.at(i); }
  // The component of that name among those owned here, at any depth, in
  // creation order; nullptr when there is none.
  TComponent* FindComponent(const std::string& name) const;

  // The text the component shows; components without one ignore it.
  virtual std::string Caption() const { return {}; }
  virtual void SetCaption(const std::string&) {}

 protected:
  // Destroys the owned components, last created first.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::string name_;
  int tag_ = 0;
  std::vector<TComponent*> components_;
};

class TWinControl;

class TControl : public TComponent {
 public:
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetBounds(int left, int top, int width, int height);

  // The control's own flag; a control is seen when it and its parents are visible.
  virtual bool Visible() const;
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const;
  void SetEnabled(bool enabled);

  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  // The control's font, else its parent's.
  TFont Font() const;
  void SetFont(const TFont& font);
  // The control's colour, else its parent's.
  TColor Color() const;
  void SetColor(TColor color);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  void SetCursor(TCursor cursor);
  // Puts the control above its siblings.
  void BringToFront();
  // Pixels a text takes on one line in the control's font.
  int TextWidth(const std::string& text) const;
  // The text on one line, cut at its end with "…" when it is wider than width pixels in the
  // control's font.
  std::string ElideText(const std::string& text, int width) const;

  TNotifyEvent OnClick;
  // Runs OnClick as the user's click does.
  void Click();
  // Asks for the control to be painted again on the screen.
  void Invalidate();

  QWidget* widget() const { return widget_; }
  // The control a widget belongs to, or nullptr.
  static TControl* of(QWidget* widget);

 protected:
  TControl(TWinControl* parent, const std::string& name, QWidget* widget, bool owns_widget = true);
  virtual void CaptionChanged() {}
  virtual void AppearanceChanged();

 private:
  TWinControl* parent_;
  QWidget* widget_;
  bool owns_widget_;
  std::string caption_;
  std::string hint_;
  std::optional<TFont> font_;
  std::optional<TColor> color_;
};

// A control that holds other controls.
class TWinControl : public TControl {
 public:
  // The widget that children are placed on.
  virtual QWidget* client() const { return widget(); }

 protected:
  using TControl::TControl;
};

enum class TWindowState { wsNormal, wsMaximized };
enum class TCloseAction { caNone, caHide, caFree };

class TMainMenu;

// A window. Its board area owns a back buffer: the canvas draws into it at any
// time and the window shows it under its controls.
class TForm : public TWinControl {
 public:
  explicit TForm(const std::string& name);
  ~TForm() override;

  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  bool Visible() const override;
  void SetVisible(bool visible) override;
  void SetClientSize(int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;
  TWindowState WindowState() const { return window_state_; }
  void SetWindowState(TWindowState state);
  // Keeps the window above the main window.
  void SetStayOnTop(bool on_top);
  // The window's icon from a bitmap file; false when it is missing.
  bool LoadIcon(const std::string& path);
  void Close();

  TCanvas& Canvas() { return *canvas_; }
  TMainMenu* Menu() const { return menu_; }

  // At the first show, and when activation comes back to the main window from
  // another of the program's windows (never from a message box or dialog).
  TNotifyEvent OnActivate;
  // After the first show and whenever the board area grows: the window's
  // content should be drawn again. Runs outside paint events.
  TNotifyEvent OnPaint;
  // The board area was just copied to the screen (inside its paint event).
  TNotifyEvent OnPainted;
  TMouseEvent OnMouseDown;
  // A close asked by the user; caNone refuses it. Without a handler the window hides.
  std::function<void(TCloseAction& action)> OnClose;

  QMainWindow* window() const { return window_; }
  QWidget* client() const override;
  const QImage& board_image() const { return *board_; }

 private:
  friend class TMainMenu;
  friend class FormWindow;
  friend class FormClient;
  friend class TApplication;
  QImage* board();
  void grow_board(int width, int height);

  QMainWindow* window_;
  std::unique_ptr<QImage> board_;
  std::unique_ptr<TCanvas> canvas_;
  TMainMenu* menu_ = nullptr;
  TWindowState window_state_ = TWindowState::wsNormal;
  bool shown_once_ = false;
};

enum class TBevel { bvNone, bvRaised, bvLowered };

// A panel: a raised box with its caption in the middle, clickable, holding controls.
class TPanel : public TWinControl {
 public:
  TPanel(TWinControl* parent, const std::string& name);
  TBevel BevelOuter() const { return bevel_; }
  void SetBevelOuter(TBevel bevel);
  // The caption is drawn on one line in the middle of the panel's first width pixels, cut with
  // "…" when it is wider; 0 (the default) draws it wrapped over the whole panel. Caption()
  // keeps the whole text.
  int CaptionWidth() const { return caption_width_; }
  void SetCaptionWidth(int width);

 protected:
  void CaptionChanged() override;

 private:
  TBevel bevel_ = TBevel::bvRaised;
  int caption_width_ = 0;
};

class TLabel : public TControl {
 public:
  TLabel(TWinControl* parent, const std::string& name);
  // A label sizes itself to its caption unless AutoSize is off.
  void SetAutoSize(bool auto_size);
  void SetWordWrap(bool wrap);
  // The caption shows on one line cut with "…" past width pixels; 0 (the default) shows it
  // whole. Caption() keeps the whole text.
  void SetElideWidth(int width);

 protected:
  void CaptionChanged() override;
  void AppearanceChanged() override;

 private:
  void show_caption();
  bool auto_size_ = true;
  int elide_width_ = 0;
};

class TButton : public TControl {
 public:
  TButton(TWinControl* parent, const std::string& name);
  // Enter answers a default button, Escape a cancel button, of the panel
  // holding the focus; buttons of hidden panels never answer.
  bool Default() const { return default_; }
  void SetDefault(bool on) { default_ = on; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }

 protected:
  TButton(TWinControl* parent, const std::string& name, QPushButton* button);
  void CaptionChanged() override;

 private:
  bool default_ = false;
  bool cancel_ = false;
};

enum class TBitBtnKind { bkCustom, bkOK, bkCancel };
// Where the picture stands: left of the caption, or under it.
enum class TButtonLayout { blGlyphLeft, blGlyphBottom };

// A button with a picture; kind OK shows "OK" and is a default button, kind
// Cancel shows "Annuler" and is a cancel button, unless a caption is given.
class TBitBtn : public TButton {
 public:
  TBitBtn(TWinControl* parent, const std::string& name);
  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind kind);
  TButtonLayout Layout() const;
  void SetLayout(TButtonLayout layout);

 private:
  TBitBtnKind kind_ = TBitBtnKind::bkCustom;
};

// A flat button showing a picture.
class TSpeedButton : public TControl {
 public:
  TSpeedButton(TWinControl* parent, const std::string& name);
  // Shows the picture of a bitmap file; false (no picture) when it is missing.
  bool LoadGlyph(const std::string& path);

 protected:
  void CaptionChanged() override;
};

class TEdit : public TControl {
 public:
  TEdit(TWinControl* parent, const std::string& name);
  std::string Text() const;
  void SetText(const std::string& text);
  void SetReadOnly(bool read_only);
  // At most this many characters can be typed or set.
  void SetMaxLength(int characters);
};

class TGroupBox : public TWinControl {
 public:
  TGroupBox(TWinControl* parent, const std::string& name);

 protected:
  void CaptionChanged() override;
};

// A group box whose radio buttons exclude each other.
class TRadioGroup : public TGroupBox {
 public:
  using TGroupBox::TGroupBox;
};

class TRadioButton : public TControl {
 public:
  TRadioButton(TWinControl* parent, const std::string& name);
  bool Checked() const;
  void SetChecked(bool checked);

 protected:
  void CaptionChanged() override;
};

// A picture control: its canvas draws into its picture, which it shows
// unstretched from its top-left corner.
class TImage : public TControl {
 public:
  TImage(TWinControl* parent, const std::string& name);
  TPicture& Picture() { return picture_; }
  // Draws into the picture; an empty picture first becomes a white bitmap of
  // the control's size.
  TCanvas& Canvas() { return canvas_; }
  TMouseEvent OnMouseDown;
  // The picture was just copied to the screen (inside its paint event).
  TNotifyEvent OnPainted;

 private:
  TPicture picture_;
  TCanvas canvas_;
};

// A list of text lines. A sorted list puts every added line in its place.
class TStrings {
 public:
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int i) const;
  // Replaces line i.
  void Set(int i, const std::string& line);
  // Appends, or in a sorted list inserts in order; returns the line's index.
  int Add(const std::string& line);
  void Insert(int i, const std::string& line);
  void Delete(int i);
  void Clear();
  int IndexOf(const std::string& line) const;
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  // A sorted list compares letters without regard to case unless it is case
  // sensitive: then it sorts by byte values.
  bool CaseSensitive() const { return case_sensitive_; }
  void SetCaseSensitive(bool case_sensitive);
  // Replaces the lines by the file's (CR LF, LF or CR; UTF-8 or
  // Windows-1252); false, and nothing changed, when it cannot be read.
  bool LoadFromFile(const std::string& path);
  // Writes the lines, each followed by CR LF, in UTF-8; false when the file
  // cannot be written (an existing file is then left as it was).
  bool SaveToFile(const std::string& path) const;
  const std::vector<std::string>& lines() const { return lines_; }

  // Told after every change: the whole list, one inserted line, one removed
  // line, one replaced line.
  struct Listener {
    virtual ~Listener() = default;
    virtual void reset() = 0;
    virtual void inserted(int i) = 0;
    virtual void removed(int i) = 0;
    virtual void replaced(int i) = 0;
  };
  void set_listener(Listener* listener) { listener_ = listener; }

 private:
  std::vector<std::string> lines_;
  bool sorted_ = false;
  bool case_sensitive_ = false;
  Listener* listener_ = nullptr;
};

class TListBox : public TControl {
 public:
  TListBox(TWinControl* parent, const std::string& name);
  ~TListBox() override;
  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  // The selected line, -1 when none.
  int ItemIndex() const;
  void SetItemIndex(int i);
  bool Sorted() const { return items_.Sorted(); }
  void SetSorted(bool sorted) { items_.SetSorted(sorted); }
  // Only the program moves the selection: the list takes no keys and a click selects nothing;
  // a double click selects its line, then runs OnDblClick.
  void SetSelectedByProgram();
  TNotifyEvent OnDblClick;

 private:
  struct View;
  TStrings items_;
  std::unique_ptr<View> view_;
};

class TTabSheet;

// Tabs; the user's change of tab runs OnChanging (the old page still active;
// it may refuse) and then OnChange. Setting ActivePage from code runs neither.
class TPageControl : public TWinControl {
 public:
  TPageControl(TWinControl* parent, const std::string& name);
  ~TPageControl() override;
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* page);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int i) const { return pages_.at(i); }
  TNotifyEvent OnChange;
  std::function<void(bool& allow_change)> OnChanging;

 private:
  friend class TTabSheet;
  void user_changed(int index);
  std::vector<TTabSheet*> pages_;
  int active_ = -1;
  bool changing_ = false;
};

class TTabSheet : public TWinControl {
 public:
  TTabSheet(TPageControl* parent, const std::string& name);
  ~TTabSheet() override;
  TPageControl* PageControl() const { return control_; }

 protected:
  void CaptionChanged() override;

 private:
  TPageControl* control_;
};
