// The record on the main window: the move list ListBox1 and the piece counters.
#include <cstdio>

#include "record/game_record.h"
#include "windows/main_form.h"

namespace {

// Adapts a TListBox to MoveLines so the record code writes move lines without knowing the widget.
// It holds a reference, so the box must outlive the adapter.
class ListBoxLines : public MoveLines {
 public:
  explicit ListBoxLines(TListBox& box) : box_(box) {}
  int size() const override { return box_.Items().Count(); }
  std::string line(int index) const override { return box_.Items()[index]; }
  void replace(int index, const std::string& text) override { box_.Items().Set(index, text); }
  void append(const std::string& text) override { box_.Items().Add(text); }
  void clear() override { box_.Items().Clear(); }
  // Deletes the last line until count remain; a count at or above the size changes nothing.
  void truncate(int count) override {
    while (box_.Items().Count() > count) box_.Items().Delete(box_.Items().Count() - 1);
  }
  void select(int index) override { box_.SetItemIndex(index); }

 private:
  TListBox& box_;
};

}  // namespace

MoveLines* window_move_lines() {
  static TForm1* bound = nullptr;
  static std::unique_ptr<ListBoxLines> lines;
  if (Form1 == nullptr) return nullptr;
  // A new adapter is built whenever Form1 is a different window, so a pointer returned earlier is
  // not valid after the window changes.
  if (bound != Form1) {
    lines = std::make_unique<ListBoxLines>(*Form1->ListBox1);
    bound = Form1;
  }
  return lines.get();
}

void show_piece_counts() {
  if (Form1 == nullptr) return;
  char white[16], black[16];
  // " %2d" pads each count to width two after a blank; 7 becomes three characters, a blank then "
  // 7". Each count is written to two captions.
  std::snprintf(white, sizeof white, " %2d", white_piece_count);
  std::snprintf(black, sizeof black, " %2d", black_piece_count);
  Form1->Nbpionsnoirs->SetCaption(black);
  Form1->Nbn3d->SetCaption(black);
  Form1->Nbpionsblancs->SetCaption(white);
  Form1->Nbb3d->SetCaption(white);
}
