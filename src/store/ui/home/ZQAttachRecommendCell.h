#pragma once
// The thin row of links attached under a recommendation section: up to three text links,
// or up to two people with their pictures when the first entity is a person. 40 points
// high when the list has entries.
#include "models/ZQBaseModel.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq {

class AttachRecommendButton;
class ZQAttachRecommendCell;
class ZQEntity;

// A receiver that does not override the call ignores taps.
class ZQAttachRecommendCellDelegate {
 public:
  virtual ~ZQAttachRecommendCellDelegate() = default;
  virtual void touchAttachRecommendEntity(ZQAttachRecommendCell* cell, const std::shared_ptr<ZQEntity>& entity) {
    Q_UNUSED(cell);
    Q_UNUSED(entity);
  }
};

class ZQAttachRecommendCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 40;
  static constexpr int kLeftTag = 1000;

  explicit ZQAttachRecommendCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                 QObject* parent = nullptr);

  // Changes the entities' descriptions in place in the person mode.
  void setDataSource(const ZQList<ZQEntity>& list);
  const ZQList<ZQEntity>& dataSouce() const { return m_dataSouce; }
  ZQAttachRecommendCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQAttachRecommendCellDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }

  ui::View* topLineV() const { return m_topLineV; }
  ui::View* separatorV_1() const { return m_separatorV_1; }
  ui::View* separatorV_2() const { return m_separatorV_2; }
  AttachRecommendButton* leftBtn() const { return m_leftBtn; }
  AttachRecommendButton* midBtn() const { return m_midBtn; }
  AttachRecommendButton* rightBtn() const { return m_rightBtn; }

 private:
  ui::View* getSeparatorV();
  AttachRecommendButton* getAttachBtnWithTag(int tag);
  void onTapGestureEvent(ui::GestureRecognizer* recognizer);

  ZQList<ZQEntity> m_dataSouce;
  ui::WeakDelegate<ZQAttachRecommendCellDelegate> m_delegate;
  ui::View* m_topLineV = nullptr;
  ui::View* m_separatorV_1 = nullptr;
  ui::View* m_separatorV_2 = nullptr;
  AttachRecommendButton* m_leftBtn = nullptr;
  AttachRecommendButton* m_midBtn = nullptr;
  AttachRecommendButton* m_rightBtn = nullptr;
};

}  // namespace zq
