#pragma once
// The standard selected-state background of collection cells.
namespace zq {
namespace ui {
class CollectionViewCell;
}

// Gives the cell a plain selected background as large as its content area, "#1f1f1f" at
// alpha 0.2. Replaces any selected background the cell had.
void customSelectedBackgroundView(ui::CollectionViewCell* cell);

}  // namespace zq
