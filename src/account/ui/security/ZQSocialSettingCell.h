#pragma once
// The settings row that sums up the active user's social bindings: a title at the left
// and, from right to left, an arrow and the Weibo, QQ and WeChat icons, each in its bound
// or unbound form. The settings list fills it (resetUnBinding, then one show call per
// platform); a tap opens the binding screen, which is the list's doing.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace ui

class ZQSocialSettingCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  ZQSocialSettingCell(Style style, const QString& reuseIdentifier, QObject* parent = nullptr);

  ui::Label* titleLabel() const { return m_title; }
  ui::ImageView* intoImage() const { return m_into; }
  ui::ImageView* qqBindingImg() const { return m_qq; }
  ui::ImageView* weixinBindingImg() const { return m_weixin; }
  ui::ImageView* weiboBindingImg() const { return m_weibo; }
  ui::View* topLine() const { return m_topLine; }
  ui::View* bottomLine() const { return m_bottomLine; }
  const std::shared_ptr<ui::LayoutConstraint>& bottomLineLeftConstraint() const { return m_bottomLineLeft; }

  void configureCellWithTitle(const QString& title);
  // The second text is not shown.
  void configureCellWithTitle(const QString& title, const QString& subTitle);
  void showWeixinBinding(bool bound);
  void showQQBinding(bool bound);
  void showWeiboBinding(bool bound);
  void resetUnBinding();
  void hideRightIntoImage();
  // Move the bottom line's left end to the row's edge, or 15 points in; neither shows it.
  void showBottomWholeLine();
  void showBottomPartLine();

 private:
  void setBottomLineLeft(double constant);
  ui::Label* m_title = nullptr;
  ui::ImageView* m_into = nullptr;
  ui::ImageView* m_qq = nullptr;
  ui::ImageView* m_weixin = nullptr;
  ui::ImageView* m_weibo = nullptr;
  ui::View* m_topLine = nullptr;
  ui::View* m_bottomLine = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_bottomLineLeft;
};

}  // namespace zq
