#pragma once
// The rows of the membership page, one class for three kinds chosen when made: 1 the user
// card (picture, name, membership state, "续费" for members), 2 a package ("开通"),
// 3 the privileges grid (four link views a row). Taps go to the delegate.
#include <QList>
#include <memory>

#include "pay/ui/ZQWebLinkView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQStrategy;
class ZQUser;
class ZQVipMemberCell;

class ZQVipMemberCellDelegate {
 public:
  virtual ~ZQVipMemberCellDelegate() = default;
  virtual void vipMemberCellButtonDidEndClick(ZQVipMemberCell* cell, ui::Button* clickBtn) = 0;
  virtual void vipMemberCellVipRightViewClick(ZQVipMemberCell* cell,
                                              const std::shared_ptr<ZQWebLinkViewModel>& viewModle) = 0;
};

class ZQVipMemberCell : public ui::TableViewCell, public ZQWebLinkViewDelegate {
 public:
  enum CellType : qint64 { kUserCard = 1, kPackage = 2, kPrivileges = 3 };

  ZQVipMemberCell(Style style, const QString& reuseIdentifier, qint64 cellType, QObject* parent = nullptr);

  qint64 cellType() const { return m_cellType; }
  ZQVipMemberCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQVipMemberCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  ui::ImageView* userCoverImg();
  ui::Label* titleL();
  ui::Label* subTitleL();
  ui::Button* rightBtn();
  ui::View* bottomLineV();
  const QList<ZQWebLinkView*>& linkViews() const { return m_linkViews; }

  // None, or a user id below 1, is nobody logged in.
  void configureUserInfoWithUser(const std::shared_ptr<ZQUser>& user);
  void configureVipInfoCellWithStrategy(const std::shared_ptr<ZQStrategy>& strategy);
  void showBottonLine(bool show);

  void didClickRightButton(ui::Button* button);
  void didTouchWebLinkView(ZQWebLinkView* view, const std::shared_ptr<ZQWebLinkViewModel>& viewModle) override;
  void layoutSubviews() override;

 private:
  void buildUserCard();
  void buildPackageRow();
  void buildPrivileges();
  void layoutCard();
  void layoutPackageRow();

  qint64 m_cellType = 0;
  ui::WeakDelegate<ZQVipMemberCellDelegate> m_delegate;
  ui::ImageView* m_userCoverImg = nullptr;
  ui::Label* m_titleL = nullptr;
  ui::Label* m_subTitleL = nullptr;
  ui::Button* m_rightBtn = nullptr;
  ui::View* m_bottomLineV = nullptr;
  QList<ZQWebLinkView*> m_linkViews;
};

}  // namespace zq
