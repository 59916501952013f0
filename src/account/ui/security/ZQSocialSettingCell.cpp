#include "account/ui/security/ZQSocialSettingCell.h"

#include "account/ui/security/ZQSecurityArt.h"
#include "base/ConstraintSteps.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
using A = ui::LayoutAttribute;
constexpr double kInset = 15;
constexpr double kLine = 0.5;
constexpr double kIconW = 22, kIconH = 18, kIconGap = 17;

ui::Image socialSettingArt(const char* name) { return ui::ImageStore::named(QString::fromLatin1(name)); }
}  // namespace

ZQSocialSettingCell::ZQSocialSettingCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerSecurityArt();
  namespace c = constraints;
  ui::View* content = contentView();
  m_title = new ui::Label;
  m_title->setBackgroundColor(style::kClear);
  m_title->setTextColor(blackTextColor());
  m_title->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_into = new ui::ImageView(socialSettingArt("into"));
  m_weibo = new ui::ImageView(socialSettingArt("weibo_unbinding"));
  m_qq = new ui::ImageView(socialSettingArt("qq_unbinding"));
  m_weixin = new ui::ImageView(socialSettingArt("weixin_unbinding"));
  m_topLine = new ui::View;
  m_bottomLine = new ui::View;
  m_bottomLine->setHidden(true);
  for (ui::View* line : {m_topLine, m_bottomLine}) line->setBackgroundColor(style::kCellLine);
  for (ui::View* v : std::initializer_list<ui::View*>{m_topLine, m_bottomLine, m_title, m_into, m_weibo, m_qq, m_weixin})
    content->addSubview(v);

  c::make(m_topLine, A::Top, content);
  c::make(m_topLine, A::Left, content, kInset);
  c::make(m_topLine, A::Right, content);
  c::makeConstant(m_topLine, A::Height, kLine);

  c::make(m_bottomLine, A::Bottom, content);
  m_bottomLineLeft = c::make(m_bottomLine, A::Left, content, kInset);
  c::make(m_bottomLine, A::Right, content);
  c::makeConstant(m_bottomLine, A::Height, kLine);

  c::make(m_title, A::Top, content);
  c::make(m_title, A::Left, content, kInset);
  c::make(m_title, A::Height, content);
  c::makeConstant(m_title, A::Width, 150);

  c::make(m_into, A::CenterY, content);
  c::make(m_into, A::Right, content, -kInset);
  c::makeConstant(m_into, A::Width, 8);
  c::makeConstant(m_into, A::Height, 13);

  c::make(m_weibo, A::CenterY, content);
  c::make(m_weibo, A::Right, m_into, A::Left, -kInset);
  c::make(m_qq, A::Top, m_weibo);
  c::make(m_qq, A::Right, m_weibo, A::Left, -kIconGap);
  c::make(m_weixin, A::Top, m_qq);
  c::make(m_weixin, A::Right, m_qq, A::Left, -kIconGap);
  for (ui::ImageView* icon : {m_weibo, m_qq, m_weixin}) {
    c::makeConstant(icon, A::Width, kIconW);
    c::makeConstant(icon, A::Height, kIconH);
  }
}

void ZQSocialSettingCell::configureCellWithTitle(const QString& title) { m_title->setText(title); }

void ZQSocialSettingCell::configureCellWithTitle(const QString& title, const QString&) {
  configureCellWithTitle(title);
}

void ZQSocialSettingCell::showWeixinBinding(bool bound) {
  m_weixin->setImage(socialSettingArt(bound ? "weixin_binding" : "weixin_unbinding"));
}
void ZQSocialSettingCell::showQQBinding(bool bound) { m_qq->setImage(socialSettingArt(bound ? "qq_binding" : "qq_unbinding")); }
void ZQSocialSettingCell::showWeiboBinding(bool bound) {
  m_weibo->setImage(socialSettingArt(bound ? "weibo_binding" : "weibo_unbinding"));
}

void ZQSocialSettingCell::resetUnBinding() {
  showWeixinBinding(false);
  showWeiboBinding(false);
  showQQBinding(false);
}

void ZQSocialSettingCell::hideRightIntoImage() { m_into->setHidden(true); }

void ZQSocialSettingCell::showBottomWholeLine() { setBottomLineLeft(0); }
void ZQSocialSettingCell::showBottomPartLine() { setBottomLineLeft(kInset); }

void ZQSocialSettingCell::setBottomLineLeft(double constant) {
  if (m_bottomLineLeft) m_bottomLineLeft->setActive(false);
  m_bottomLineLeft = constraints::make(m_bottomLine, A::Left, contentView(), constant);
}

}  // namespace zq
