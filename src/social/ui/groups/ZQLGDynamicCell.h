#pragma once
// The row of one post wherever posts are listed, and the head of the post detail screen:
// the author, the text with its topics and link, a picture or the attached book,
// programme or recording, the action bar, the officers' buttons (shown by the owner) and,
// for a failed local post, the republish bar. It reports taps to its delegate, posts the
// author and republish taps as notices, and keeps the bar's counts in step with the post.
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RichLabel.h"
#include "social/ui/groups/ZQLGRectButton.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"
#include "social/ui/groups/ZQLGActionCell.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace zq {

class ZQLGDynamicCell;
class ZQLGDynamicFrame;
class ZQLGRectButton;
class ZQListenerGroupDynamic;

// Every method is optional: the defaults do nothing.
class ZQLGDynamicCellDelegate {
 public:
  virtual ~ZQLGDynamicCellDelegate() = default;
  virtual void LGDynamicCell_didClickEntityCover(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) {}
  virtual void LGDynamicCell_didClickEntiyView(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) {}
  // 0 like, 1 the middle button (comment or report), 2 share.
  virtual void LGDynamicCell_didClickActionCell(ZQLGDynamicCell*, ZQLGActionCell*, quint64 /*actionType*/) {}
  virtual void LGDynamicCell_didClickContentImage(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) {}
  virtual void LGDynamicCell_didClickDeleteButton(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) {}
  virtual void LGDynamicCell_didClickUpTopButton(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) {}
  virtual void LGDynamicCell_didClickRecommendButton(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) {}
  // A topic or link was tapped; the address has its escapes removed. Open it only through
  // classifyPostLink.
  virtual void LGDynamicCell_didClickLinkWithUrl(ZQLGDynamicCell*, const QString& /*address*/) {}
};

class ZQLGDynamicCell : public ui::TableViewCell, private ZQLGActionCellDelegate {
  Q_OBJECT
 public:
  enum : quint64 { kActionLike = 0, kActionMiddle = 1, kActionShare = 2 };
  explicit ZQLGDynamicCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                           QObject* parent = nullptr);
  ~ZQLGDynamicCell() override;

  const std::shared_ptr<ZQLGDynamicFrame>& dynamicFrame() const { return m_frame; }
  // Places every part at the layout's frames and fills it from the layout's post.
  void setDynamicFrame(std::shared_ptr<ZQLGDynamicFrame> frame);

  quint64 roleType() const { return m_roleType; }
  void setRoleType(quint64 role) { m_roleType = role; }
  bool showTopIcon() const { return m_showTopIcon; }
  // Takes effect with the next layout.
  void setShowTopIcon(bool show) { m_showTopIcon = show; }
  ZQLGDynamicCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQLGDynamicCellDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }

  // The list text as the row shows it: the empty lines removed and, past four lines, the
  // fourth line ending in "...[全部]" (the whole character at the cut replaced).
  static QString cutListText(const QString& text, const QList<std::pair<int, int>>& lines);
  // The range of `text` that the fold replaces by "...[全部]\n" (a whole character), or
  // none when the text fits in four lines.
  static std::optional<std::pair<qsizetype, qsizetype>> listCutRange(const QString& text,
                                                                     const QList<std::pair<int, int>>& lines);

  ui::ImageView* avatarImage() const { return m_avatarImage; }
  ui::ImageView* vipIcon() const { return m_vipIcon; }
  ui::ImageView* memberIcon() const { return m_memberIcon; }
  ui::Label* nickNameLabel() const { return m_nickNameLabel; }
  ui::Label* createDateLabel() const { return m_createDateLabel; }
  ui::ImageView* recommendIcon() const { return m_recommendIcon; }
  ui::RichLabel* descLabel() const { return m_descLabel; }
  ui::RichLabel* descLabelForDetail() const { return m_descLabelForDetail; }
  ui::ImageView* contentImage() const { return m_contentImage; }
  ui::View* entityView() const { return m_entityView; }
  ui::ImageView* entityCoverImage() const { return m_entityCoverImage; }
  ui::ImageView* entityCoverMaskImage() const { return m_entityCoverMaskImage; }
  ui::Label* entityNameLabel() const { return m_entityNameLabel; }
  ui::Label* subTitleLabel() const { return m_subTitleLabel; }
  ui::View* noEntityView() const { return m_noEntityView; }
  ZQLGActionCell* actionCell() const { return m_actionCell; }
  ui::View* middleLine() const { return m_middleLine; }
  ui::Button* republishBtn() const { return m_republishBtn; }
  ui::View* spaceView() const { return m_spaceView; }
  ZQLGRectButton* deleteButton() const { return m_deleteButton; }
  ZQLGRectButton* upTopButton() const { return m_upTopButton; }
  ZQLGRectButton* recommendButton() const { return m_recommendButton; }

  // The time text ends before the leftmost officer button shown on its line, so that the
  // buttons the owning screen shows never lie over it.
  void layoutSubviews() override;

 private:
  void apply();
  void placeSubviews();
  void fillSubviews();
  void fillText();
  void fillEntity();
  // The picture in its box, widened to a wide picture's aspect (see ZQLGDynamicFrame).
  void placeContentImage();
  void bindCounts();
  void headClick();
  void linkTapped(const QString& address);
  std::shared_ptr<ZQListenerGroupDynamic> post() const;

  void ZQLGActionCell_didClickLikeButtonWithDynamic(ZQLGActionCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void ZQLGActionCell_didClickMiddleButtonWithDynamic(ZQLGActionCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;
  void ZQLGActionCell_didClickShareButtonWithDynamic(ZQLGActionCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override;

  std::shared_ptr<ZQLGDynamicFrame> m_frame;
  quint64 m_roleType = 0;
  bool m_showTopIcon = false;
  ui::WeakDelegate<ZQLGDynamicCellDelegate> m_delegate;
  Observation m_frameObservation;
  Observation m_commentObservation;
  Observation m_likeObservation;

  QPointer<ui::ImageView> m_avatarImage;
  QPointer<ui::ImageView> m_vipIcon;
  QPointer<ui::ImageView> m_memberIcon;
  QPointer<ui::Label> m_nickNameLabel;
  QPointer<ui::Label> m_createDateLabel;
  QPointer<ui::ImageView> m_recommendIcon;
  QPointer<ui::RichLabel> m_descLabel;
  QPointer<ui::RichLabel> m_descLabelForDetail;
  QPointer<ui::ImageView> m_contentImage;
  QPointer<ui::View> m_entityView;
  QPointer<ui::ImageView> m_entityCoverImage;
  QPointer<ui::ImageView> m_entityCoverMaskImage;
  QPointer<ui::Label> m_entityNameLabel;
  QPointer<ui::Label> m_subTitleLabel;
  QPointer<ui::View> m_noEntityView;
  QPointer<ZQLGActionCell> m_actionCell;
  QPointer<ui::View> m_middleLine;
  QPointer<ui::Button> m_republishBtn;
  QPointer<ui::View> m_spaceView;
  QPointer<ZQLGRectButton> m_deleteButton;
  QPointer<ZQLGRectButton> m_upTopButton;
  QPointer<ZQLGRectButton> m_recommendButton;
};

}  // namespace zq
