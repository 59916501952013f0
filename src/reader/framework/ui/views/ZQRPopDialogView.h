#pragma once
// A small drop-down menu under a navigation bar: a stretchable background picture, a
// column of entries 50 points high (the first 8 points below the top, the last on the
// bottom, equal gaps between), hairlines between the entries, and one command handed to
// every entry, which runs with the tapped entry's index. The list of entries is fixed for
// the menu's life. The reading screen's menu follows the reader's day or night look
// (`setupAppearance`); others take the fixed day look (`setDefaultAppearance`).
#include <memory>

#include "platform/ui/View.h"

namespace zq::ui {
class Image;
class ImageView;
}  // namespace zq::ui

namespace zq {

class ZQRCommand;
class ZQRPopDialogItem;

class ZQRPopDialogView : public ui::View {
 public:
  ZQRPopDialogView(const QRectF& frame, const QList<ZQRPopDialogItem*>& items, QObject* parent = nullptr);
  // The reading screen's menu: share the book, the book's detail, 140 × 110.
  static ZQRPopDialogView* defaultDialogView();

  const QList<ZQRPopDialogItem*>& items() const { return m_items; }
  const QList<ui::View*>& lines() const { return m_lines; }
  ui::ImageView* bgImageView() const { return m_bgImageView; }
  const std::shared_ptr<ZQRCommand>& didClickItemCommand() const { return m_didClickItemCommand; }
  // Stored, and given to every entry as its clicked command.
  void setDidClickItemCommand(std::shared_ptr<ZQRCommand> command);

  // Opaque again; inside a superview, its top 64 points below the superview's top and
  // position 0 its left edge 5 points in, 1 centred, any other its right edge 5 points in.
  void showPopDialogAtPosition(int position);
  // Transparent, and out of its superview.
  void dismiss();

  void setDefaultAppearance();
  void setupAppearance();
  // The background picture (stretched with the menu's cap insets); the entries take the
  // reader look unless `isDefault`; every line takes `lineColor`.
  void setPopDialogBackgroundImage(const ui::Image& image, const QColor& lineColor, bool isDefault);

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQRCommand> m_didClickItemCommand;
  ui::ImageView* m_bgImageView = nullptr;
  QList<ZQRPopDialogItem*> m_items;
  QList<ui::View*> m_lines;
};

}  // namespace zq
