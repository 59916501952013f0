#pragma once
// The reader screens' back bar item: a back button in a 60 × 44 container whose tap runs
// the command attached to the bar item (nothing when none is attached).
namespace zq::ui {
class BarButtonItem;
class ViewController;
}  // namespace zq::ui

namespace zq {

// Created once per screen, kept for its life.
ui::BarButtonItem* customBackButtonItem(ui::ViewController* vc);
void setCustomBackButtonItem(ui::ViewController* vc, ui::BarButtonItem* item);
// Runs the command attached to the screen's back bar item with the item as input.
void clickBackBtn(ui::ViewController* vc);

}  // namespace zq
