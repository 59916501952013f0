#pragma once
// The membership privileges row: the title "会员特权", a buy or renew button and a
// horizontally scrolling strip of link views, one per privilege. It builds its strip (and
// the links' token) once, when created; reuse keeps them.
#include <QList>

#include "pay/ui/ZQWebLinkView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
class Label;
class ScrollView;
}  // namespace zq::ui

namespace zq {

class ZQVipPrivilegeCellDelegate {
 public:
  virtual ~ZQVipPrivilegeCellDelegate() = default;
  virtual void didClickBuyVipButton() {}
  virtual void didTouchVipIconWithWebAddress(const QString& /*webAddress*/) {}
};

class ZQVipPrivilegeCell : public ui::TableViewCell, public ZQWebLinkViewDelegate {
  Q_OBJECT
 public:
  ZQVipPrivilegeCell(Style style, const QString& reuseIdentifier, QObject* parent = nullptr);

  static double cellHeight() { return 155; }

  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Button* buyVipButton() const { return m_buyVipButton; }
  ui::View* spaceLine() const { return m_spaceLine; }
  ui::ScrollView* contentScroll() const { return m_contentScroll; }
  ui::View* bottomLine() const { return m_bottomLine; }
  QList<ZQWebLinkView*> linkViews() const { return m_linkViews; }

  qint64 vipType() const { return m_vipType; }
  // 0: "开通会员"; anything else: "会员续费".
  void setVipType(qint64 vipType);

  ZQVipPrivilegeCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQVipPrivilegeCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  void didTouchWebLinkView(ZQWebLinkView* view, const std::shared_ptr<ZQWebLinkViewModel>& viewModle) override;
  void layoutSubviews() override;

 private:
  void buildStrip();

  ui::Label* m_titleLabel = nullptr;
  ui::Button* m_buyVipButton = nullptr;
  ui::View* m_spaceLine = nullptr;
  ui::ScrollView* m_contentScroll = nullptr;
  ui::View* m_container = nullptr;
  ui::View* m_bottomLine = nullptr;
  QList<ZQWebLinkView*> m_linkViews;
  qint64 m_vipType = 0;
  ui::WeakDelegate<ZQVipPrivilegeCellDelegate> m_delegate;
};

}  // namespace zq
