/*
 * Groups the views of one table row and exposes them for the table's owner to fill in. Taps travel
 * the other way, through a delegate that receives the cell itself and can read the stored index
 * path to find which item was meant.
 */
#pragma once
// One exchangeable item: its picture, name and price in points, and the exchange button,
// which tells the delegate when it is tapped.
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

// Declared ahead because the delegate interface names the cell before the class is defined.
class ZQPointsExchangeCell;

class ZQPointsExchangeCellDelegate {
 public:
  virtual ~ZQPointsExchangeCellDelegate() = default;
  virtual void exchangeButtonDidTap(ZQPointsExchangeCell* cell) = 0;
};

class ZQPointsExchangeCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 70;
  explicit ZQPointsExchangeCell(const QString& reuseIdentifier = QStringLiteral("ZQPointsExchangeCell"),
                                QObject* parent = nullptr);

  // The path is whatever was last set; the cell does not work it out. Set it again when the cell
  // is reused for another row, or a tap handler reads the old row.
  ui::IndexPath indexPath() const { return m_indexPath; }
  void setIndexPath(const ui::IndexPath& path) { m_indexPath = path; }
  ui::ImageView* ticketImageView() const { return m_ticketImageView; }
  ui::Label* title() const { return m_title; }
  ui::Label* pointLabel() const { return m_pointLabel; }
  ui::Button* exchangeButton() const { return m_exchangeButton; }
  ZQPointsExchangeCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQPointsExchangeCellDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }

  void layoutSubviews() override;

 private:
  void setupSubViews();

  ui::IndexPath m_indexPath;
  ui::ImageView* m_ticketImageView = nullptr;
  ui::Label* m_title = nullptr;
  ui::Label* m_pointLabel = nullptr;
  ui::Label* m_pointUnit = nullptr;
  ui::Button* m_exchangeButton = nullptr;
  ui::WeakDelegate<ZQPointsExchangeCellDelegate> m_delegate;
};

}  // namespace zq
