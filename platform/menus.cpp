/*
 * Builds a form's main menu on Qt's menu bar: top-level items put their action on the bar with a
 * submenu at once, nested items put theirs in the parent's submenu. Items are components owned by
 * their parent, so counting and indexing go through the component list. The item's own checked,
 * enabled and visible fields hold the state and the action mirrors them; every trigger goes
 * through Click, which runs OnClick only when Usable holds up the parent chain.
 */
#include "platform/menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt_bridge.h"

TMainMenu::TMainMenu(TForm* form, const std::string& name)
    : TComponent(form, name), bar_(form->window()->menuBar()) {
  // The form finds its menu through this pointer.
  form->menu_ = this;
}

int TMainMenu::Count() const {
  return ComponentCount();
}

TMenuItem* TMainMenu::Items(int i) const {
  // Every component of a menu is taken to be a TMenuItem.
  return static_cast<TMenuItem*>(Components(i));
}

TMenuItem::TMenuItem(TMainMenu* menu, const std::string& name, const std::string& caption)
    : TComponent(menu, name), action_(new QAction()) {
  SetCaption(caption);
  menu->bar_->addAction(action_);
  // Made here so every top-level item opens a dropdown even before it has children.
  submenu();
  QObject::connect(action_, &QAction::triggered, [this] { Click(); });
}

TMenuItem::TMenuItem(TMenuItem* parent, const std::string& name, const std::string& caption,
                     const std::string& shortcut)
    : TComponent(parent, name), parent_(parent), action_(new QAction()) {
  SetCaption(caption);
  action_->setAutoRepeat(false);
  parent->submenu()->addAction(action_);
  SetShortCut(shortcut);
  QObject::connect(action_, &QAction::triggered, [this] {
    // Choosing a checked item must not clear its mark: the handler decides.
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    Click();
  });
}

TMenuItem::~TMenuItem() {
  DestroyComponents();
  delete menu_;
  delete action_;
}

QMenu* TMenuItem::submenu() {
  if (!menu_) {
    menu_ = new QMenu();
    // The submenu takes the action's text, which is empty for a separator.
    menu_->setTitle(action_->text());
    action_->setMenu(menu_);
  }
  return menu_;
}

void TMenuItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  // A separator with a text is drawn as a titled section: keep it bare.
  const bool separator = caption == "-";
  action_->setSeparator(separator);
  action_->setText(separator ? QString() : to_qstring(caption));
  if (menu_) menu_->setTitle(to_qstring(caption));
}

void TMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  action_->setCheckable(checked);
  action_->setChecked(checked);
}

// Qt disables a hidden action; the item keeps both states apart.
bool TMenuItem::Enabled() const {
  return enabled_;
}

void TMenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  action_->setEnabled(enabled);
}

bool TMenuItem::Visible() const {
  return visible_;
}

void TMenuItem::SetVisible(bool visible) {
  visible_ = visible;
  action_->setVisible(visible);
}

void TMenuItem::SetShortCut(const std::string& shortcut) {
  shortcut_ = shortcut;
  // PortableText parses names such as "Ctrl+N" the same way whatever the locale.
  action_->setShortcut(QKeySequence(to_qstring(shortcut), QKeySequence::PortableText));
}

int TMenuItem::Count() const {
  return ComponentCount();
}

TMenuItem* TMenuItem::Items(int i) const {
  return static_cast<TMenuItem*>(Components(i));
}

bool TMenuItem::Usable() const {
  // Top-level items have no parent_, so the walk ends at them; the TMainMenu itself is not
  // checked.
  for (const TMenuItem* item = this; item; item = item->parent_) {
    if (!item->Visible() || !item->Enabled()) return false;
  }
  return true;
}

void TMenuItem::Click() {
  if (Usable() && OnClick) OnClick();
}
