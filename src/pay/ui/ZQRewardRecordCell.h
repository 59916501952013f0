#pragma once
// The row of one paid tip: the supporter's round avatar with the verified mark, the nick
// name with the member mark, the time (relative, or a date), an amount badge in whole
// yuan, the message and, in the variant for lists that mix works (type 0), the tipped
// work's name. The layout is made of constraints, so the row's height is the fitted height
// of its content (89 + the two text heights for type 0, 76 + the message for type 1). A
// tap on the avatar goes to the delegate.
#include <QPointer>
#include <memory>

#include "models/ZQRewardRecord.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace zq::ui

namespace zq {

class ZQRewardRecordCell;

class RewardRecordCellDelegate {
 public:
  virtual ~RewardRecordCellDelegate() = default;
  virtual void userCoverTap(ZQRewardRecordCell* cell) = 0;
};

class ZQRewardRecordCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  enum CellType : unsigned { kWithWorkName = 0, kWithoutWorkName = 1 };

  ZQRewardRecordCell(Style style, const QString& reuseIdentifier, unsigned cellType);
  ZQRewardRecordCell(Style style, const QString& reuseIdentifier) : ZQRewardRecordCell(style, reuseIdentifier, 0) {}

  unsigned cellType() const { return m_cellType; }
  bool needFormatTime() const { return m_needFormatTime; }
  void setNeedFormatTime(bool on) { m_needFormatTime = on; }
  RewardRecordCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(RewardRecordCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  // Shows the record; every text and mark is set again, so nothing of an earlier one stays.
  void setDataSource(const std::shared_ptr<ZQRewardRecord>& record);
  const std::shared_ptr<ZQRewardRecord>& dataSource() const { return m_record; }
  void userCoverSingleTap();

  // The texts as shown.
  static QString amountText(quint64 fen);
  QString timeText(double milliseconds) const;

  ui::ImageView* userCoverImg() const { return m_userCoverImg; }
  ui::ImageView* vMarkImgV() const { return m_vMarkImgV; }
  ui::Label* userNameL() const { return m_userNameL; }
  ui::ImageView* vipMarkImgV() const { return m_vipMarkImgV; }
  ui::Label* rewardMsgL() const { return m_rewardMsgL; }
  ui::Label* timeL() const { return m_timeL; }
  ui::Label* rewardNameL() const { return m_rewardNameL; }
  ui::View* amountV() const { return m_amountV; }
  ui::Label* amountL() const { return m_amountL; }

 private:
  void setupViews();

  bool m_needFormatTime = true;
  unsigned m_cellType = 0;
  ui::WeakDelegate<RewardRecordCellDelegate> m_delegate;
  std::shared_ptr<ZQRewardRecord> m_record;
  ui::ImageView* m_userCoverImg = nullptr;
  ui::ImageView* m_vMarkImgV = nullptr;
  ui::Label* m_userNameL = nullptr;
  ui::ImageView* m_vipMarkImgV = nullptr;
  ui::Label* m_rewardMsgL = nullptr;
  ui::Label* m_timeL = nullptr;
  ui::Label* m_rewardNameL = nullptr;
  ui::View* m_amountV = nullptr;
  ui::ImageView* m_amountBg = nullptr;
  ui::Label* m_amountL = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_amountWidth;
  std::shared_ptr<ui::LayoutConstraint> m_nameWidth;
};

// The row for lists of one work: no work name.
class ZQRewardRecordEntityCell : public ZQRewardRecordCell {
 public:
  ZQRewardRecordEntityCell(Style style, const QString& reuseIdentifier)
      : ZQRewardRecordCell(style, reuseIdentifier, kWithoutWorkName) {}
};

}  // namespace zq
