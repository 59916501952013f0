#pragma once
// What the store's book rows share: the title with its tag behind it (the title's left
// edge 12 points right of the cover, the tag 3 points after the title's text), the
// description without spaces, and the readers text.
#include <QString>
#include <memory>

class QColor;

namespace zq {

namespace ui {
class Label;
class LayoutConstraint;
class RichLabel;
class View;
}  // namespace ui
class ZQRTagView;

struct ZQRStoreTitleParts {
  ui::RichLabel* title = nullptr;
  ZQRTagView* tagView = nullptr;
  ui::View* cover = nullptr;
  // The title's width: its text's, never more than its preferred maximum width.
  std::shared_ptr<ui::LayoutConstraint> titleWidth;
  // What the row keeps free right of the title: 2, or 38 beside a tag.
  double titleInset = 2;
};

// Adds the title (17-point, #1F1F1F, `top` below the content view's top, 17 high) and the
// hidden tag (type 1, 28 wide, as high as the title) to `content`.
ZQRStoreTitleParts zqrStoreMakeTitle(ui::View* content, ui::View* cover, double top);
// Shows `title` and the first tag of `tags` (split at ","): with no tag the title ends in
// "…" within W − x − 2; with one it is cut after the last word that fits within
// W − x − 38 and the tag shows on its colour. Lays `cell` out first.
void zqrStoreShowTitle(ZQRStoreTitleParts& parts, ui::View* cell, ui::View* content, const QString& title,
                       const QString& tags);
// The title's preferred maximum width for the content view's current width; rows call it
// again when they are laid out at another width.
void zqrStoreFitTitle(const ZQRStoreTitleParts& parts, ui::View* content);
// The text without ordinary or ideographic spaces, with line spacing 5 and "…" at the end.
void zqrStoreSetDescription(ui::Label* label, QString text);
// "%@人读" with the count without decimals (万, 亿); empty below 1.
QString zqrStoreReadersText(qint64 readers);

}  // namespace zq
