// The main menu of a form. Items keep their check mark as the program sets
// it: choosing an item never toggles it. An item is used only while it and
// every menu above it are visible and enabled, and so are its shortcuts.
#pragma once

#include <string>

#include "platform/controls.h"

class QAction;
class QMenu;
class QMenuBar;
class TMenuItem;

class TMainMenu : public TComponent {
 public:
  TMainMenu(TForm* form, const std::string& name);
  int Count() const;
  TMenuItem* Items(int i) const;

 private:
  friend class TMenuItem;
  QMenuBar* bar_;
};

class TMenuItem : public TComponent {
 public:
  // A top-level menu, or an item of a menu. The caption "-" makes a separator;
  // shortcut is written as "Ctrl+N", "Alt+X", "F1", "Ctrl+F2".
  TMenuItem(TMainMenu* menu, const std::string& name, const std::string& caption);
  TMenuItem(TMenuItem* parent, const std::string& name, const std::string& caption,
            const std::string& shortcut = {});
  ~TMenuItem() override;

  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override;
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);
  const std::string& ShortCut() const { return shortcut_; }
  void SetShortCut(const std::string& shortcut);
  bool IsSeparator() const { return caption_ == "-"; }

  // The items of this submenu.
  int Count() const;
  TMenuItem* Items(int i) const;
  TMenuItem* Parent() const { return parent_; }
  // Visible and enabled, with every menu above it.
  bool Usable() const;

  TNotifyEvent OnClick;
  // Runs OnClick as choosing the item does: only when the item can be used.
  void Click();

  QAction* action() const { return action_; }
  QMenu* menu() const { return menu_; }

 private:
  void attach(QWidget* container);
  QMenu* submenu();

  TMenuItem* parent_ = nullptr;
  QAction* action_;
  QMenu* menu_ = nullptr;
  std::string caption_;
  std::string shortcut_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
};
