#pragma once
// The supporter strip at the foot of the tipping page: a grey line of text over one row of
// the latest supporters of a book or programme (avatar and tip), filled from the first
// page of its tipping records. When more arrive than the row has slots, the last slot
// becomes "更多", which opens every tip of the work; a supporter opens that user's
// personal centre. The geometry is fixed by the width given at creation. Hidden until it
// has something to show; never hidden again.
#include <QPointer>

#include "models/ZQRewardRecord.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"

namespace zq::ui {
class Label;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQRewardUserListView : public ui::View,
                             public ui::CollectionViewDataSource,
                             public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kReuseId = "rewardUserListReuseID";

  explicit ZQRewardUserListView(const QRectF& frame, QObject* parent = nullptr);

  qint64 entityId() const { return m_entityId; }
  qint64 entityType() const { return m_entityType; }
  // Each fetches the supporters once both are set (not 0).
  void setEntityId(qint64 entityId);
  void setEntityType(qint64 entityType);
  ui::ViewController* jumpVC() const { return m_jumpVC; }
  void setJumpVC(ui::ViewController* vc) { m_jumpVC = vc; }

  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::CollectionView* collectionView() const { return m_collectionView; }
  qint64 maxListCount() const { return m_maxListCount; }
  double portraitInnerSpace() const { return m_portraitInnerSpace; }
  double itemHeight() const { return m_itemHeight; }
  const ZQList<ZQRewardRecord>& rewardRecordList() const { return m_rewardRecordList; }
  bool isNeedDisplayMore() const { return m_isNeedDisplayMore; }

  // Puts the active user's tip of `amount` fen at the front of the row.
  void addRewardRecordWithMoneyAmount(quint64 amount);
  // Opens `vc` from the tipping page: on its stack, or, when the page sits in the
  // full-screen player, on the selected tab's stack after the player closes.
  void pushToViewController(ui::ViewController* vc);

  int numberOfItemsInSection(ui::CollectionView*, int section) override;
  ui::CollectionViewCell* cellForItemAtIndexPath(ui::CollectionView* view, const ui::IndexPath& p) override;
  void didSelectItemAtIndexPath(ui::CollectionView* view, const ui::IndexPath& p) override;

 private:
  void fetchIfReady();

  qint64 m_entityId = 0;
  qint64 m_entityType = 0;
  QPointer<ui::ViewController> m_jumpVC;
  ui::Label* m_titleLabel = nullptr;
  ui::CollectionView* m_collectionView = nullptr;
  qint64 m_maxListCount = 2;
  double m_portraitInnerSpace = 0;
  double m_itemHeight = 57;
  ZQList<ZQRewardRecord> m_rewardRecordList;
  bool m_isNeedDisplayMore = false;
};

}  // namespace zq
