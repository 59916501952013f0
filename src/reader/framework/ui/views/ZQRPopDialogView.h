#pragma once
// The reader's pop-up menu: a small panel of icon-and-title rows that pins itself below
// the top of its superview, at the left, centre or right. A tap on a row calls the item
// handler with the row's index.
#include "platform/ui/View.h"

#include <functional>

namespace zq {

class ZQRPopDialogView : public ui::View {
  Q_OBJECT
 public:
  struct Item {
    QString iconName;
    QString title;
  };
  using ItemHandler = std::function<void(int index)>;

  explicit ZQRPopDialogView(const QList<Item>& items = {}, QObject* parent = nullptr);
  // The menu of a book's reading screen: share the book, the book's detail.
  static ZQRPopDialogView* defaultDialogView();

  const QList<Item>& items() const { return m_items; }
  void setItems(const QList<Item>& items);
  ItemHandler itemHandler() const { return m_handler; }
  void setItemHandler(ItemHandler handler) { m_handler = std::move(handler); }

  // Opaque again, and (inside a superview) its top 64 pt below the superview's top with
  // position 0 its left edge 5 pt in from the left, 1 centred, any other its right edge
  // 5 pt in from the right.
  void showPopDialogAtPosition(int position);
  // Transparent, and out of its superview.
  void dismiss();

 private:
  void rebuild();
  QList<Item> m_items;
  ItemHandler m_handler;
};

}  // namespace zq
