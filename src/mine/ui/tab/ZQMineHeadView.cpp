#include "mine/ui/tab/ZQMineHeadView.h"

#include <QPointer>
#include <cmath>
#include <limits>

#include "account/ZQUserManager.h"
#include "base/ImageBlur.h"
#include "base/ImageWebCache.h"
#include "mine/ui/ZQMineArt.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/controls/ZQFullScreenImageView.h"

namespace zq {

namespace {
ui::AttributedString headText(const QString& text, const QFont& font) {
  ui::TextAttributes attributes;
  attributes.font = font;
  return ui::AttributedString(text, attributes);
}
const QString kHeadDefaultSignature = QStringLiteral("嗯，这是个墨鲸，个人简介都没有");
const QString kHeadSignedOut = QStringLiteral("登录后您可以享受云同步以及更多特权");
constexpr double kHeadNameY = 118;
constexpr double kHeadNameH = 17;
constexpr double kHeadSignatureH = 14;
}  // namespace

ZQMineHeadView::ZQMineHeadView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerMineArt();
  const double w = Device::profile().width;
  m_screenWidth = w;
  m_defaultImg = ui::ImageStore::named(QStringLiteral("photo_my_home_default.jpg"));
  m_bg = new ui::ImageView(m_defaultImg);
  m_bg->setFrame(QRectF(0, kBaseHeight - w, w, w));
  m_bg->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_bg->setClipsToBounds(true);
  m_masking = new ui::View;
  m_masking->setFrame(m_bg->frame());
  m_masking->setBackgroundColor(Qt::black);
  m_masking->setAlpha(0.4);
  m_picture = new ui::ImageView(ui::ImageStore::named(QStringLiteral("default_head")));
  m_picture->setFrame(QRectF(w / 2 - 32, 42, 64, 64));
  m_picture->setBackgroundColor(Qt::transparent);
  m_picture->setUserInteractionEnabled(true);
  circleImageViewWithBorderWidth(m_picture, 2.5);
  QPointer<ZQMineHeadView> self(this);
  m_pictureButton = new ui::Button(ui::Button::Type::Custom);
  m_pictureButton->setFrame(QRectF(0, 0, 65, 65));
  m_pictureButton->setBackgroundColor(Qt::transparent);
  m_pictureButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->iconClick();
  });
  m_picture->addSubview(m_pictureButton);
  const QRectF p = m_picture->frame();
  m_verify = new ui::ImageView(ui::ImageStore::named(QStringLiteral("dv_icon")));
  m_verify->setFrame(QRectF(p.right() - 18, p.bottom() - 18, 18, 18));
  m_verify->setHidden(true);
  m_name = new ui::Label;
  m_name->setFrame(QRectF(0.1 * w, kHeadNameY, 0.8 * w, kHeadNameH));
  m_name->setFont(ui::TextMetrics::shared().font(17, true));
  m_name->setTextColor(Qt::white);
  m_name->setTextAlignment(ui::TextAlignment::Center);
  m_name->setBackgroundColor(Qt::transparent);
  m_member = new ui::ImageView(ui::ImageStore::named(QStringLiteral("new_member_icon")));
  m_member->setFrame(QRectF(0, 0, 25, 14));
  m_member->setHidden(true);
  m_tags = new ui::Label;
  m_tags->setFrame(QRectF(0.1 * w, 145, 0.8 * w, kHeadSignatureH));
  m_tags->setFont(ui::TextMetrics::shared().font(12));
  m_tags->setTextColor(Qt::white);
  m_tags->setTextAlignment(ui::TextAlignment::Center);
  m_tags->setBackgroundColor(Qt::transparent);
  m_tags->setNumberOfLines(1);
  m_desBtn = new ui::Button(ui::Button::Type::Custom);
  m_desBtn->setFrame(QRectF(w / 2 - 21, 167, 42, 20));
  m_desBtn->setImage(ui::ImageStore::named(QStringLiteral("downward_more")), ui::StateNormal);
  m_desBtn->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->showAllDes();
  });
  // The signed-out controls: two bordered buttons and a line under the avatar.
  m_description = new ui::Label;
  m_description->setFrame(QRectF(0, 118, w, 15));
  m_description->setFont(ui::TextMetrics::shared().font(13));
  m_description->setTextColor(Qt::white);
  m_description->setTextAlignment(ui::TextAlignment::Center);
  m_description->setBackgroundColor(Qt::transparent);
  const auto makeButton = [this](const QString& title, double x, auto action) {
    auto* b = new ui::Button(ui::Button::Type::Custom);
    b->setFrame(QRectF(x, 145, 80, 28));
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->titleLabel()->setFont(ui::TextMetrics::shared().font(14));
    b->layer().setCornerRadius(14);
    b->layer().setBorderWidth(1);
    b->layer().setBorderColor(Qt::white);
    QPointer<ZQMineHeadView> me(this);
    b->addTarget(this, ui::TouchUpInside, [me, action](ui::Control*) {
      if (me) (me->*action)();
    });
    return b;
  };
  m_login = makeButton(QStringLiteral("登录"), w / 2 - 90, &ZQMineHeadView::onLoginButton);
  m_register = makeButton(QStringLiteral("注册"), w / 2 + 10, &ZQMineHeadView::onRegisterButtonClick);
  for (ui::View* v : {static_cast<ui::View*>(m_description), static_cast<ui::View*>(m_login),
                      static_cast<ui::View*>(m_register)}) {
    v->setHidden(true);
  }
}

bool ZQMineHeadView::isLoginUser() const {
  return m_user && m_user->aId == ZQUserManager::shareUserManager().activeUserId();
}

void ZQMineHeadView::addParts() {
  for (ui::View* v : {static_cast<ui::View*>(m_bg), m_masking, static_cast<ui::View*>(m_picture),
                      static_cast<ui::View*>(m_verify), static_cast<ui::View*>(m_member),
                      static_cast<ui::View*>(m_name), static_cast<ui::View*>(m_tags),
                      static_cast<ui::View*>(m_description), static_cast<ui::View*>(m_login),
                      static_cast<ui::View*>(m_register)}) {
    addSubview(v);
  }
}

QString ZQMineHeadView::signatureText(const QString& text) {
  if (text.trimmed().isEmpty() || text.contains(QStringLiteral("null"))) return kHeadDefaultSignature;
  return text;
}

void ZQMineHeadView::fitName(const QString& name, bool member) {
  const double w = m_screenWidth;
  const QRectF measured = ui::TextMetrics::shared().boundingRect(headText(name, m_name->font()),
                                                                 QSizeF(1000, 15), ui::LineBreakMode::CharWrap);
  const double shown = std::min(measured.width(), 0.8 * w);
  m_name->setText(name);
  m_member->setHidden(!member);
  if (member) {
    m_name->setFrame(QRectF(w / 2 - measured.width() / 2 - 5, kHeadNameY, shown, kHeadNameH));
    const QRectF n = m_name->frame();
    m_member->setFrame(QRectF(n.x() + n.width() + 5, n.y() + 2, 25, 14));
  } else {
    m_name->setFrame(QRectF(0.1 * w, kHeadNameY, 0.8 * w, kHeadNameH));
  }
}

void ZQMineHeadView::placeSignature(const QString& text) {
  const QRectF n = m_name->frame();
  QRectF t = m_tags->frame();
  t.moveTop(n.y() + n.height() + 10);
  m_tags->setFrame(t);
  m_tags->setText(signatureText(text));
  m_tags->setCenter(QPointF(bounds().width() / 2, m_tags->center().y()));
}

void ZQMineHeadView::setupShowContentWithUser(const std::shared_ptr<ZQUser>& user, qint64 type) {
  if (type != 0 || !user) {
    setupShowContentWithUser(std::shared_ptr<ZQAnnouncer>(), type == 0 ? 2 : type);
    return;
  }
  m_name->setHidden(false);
  m_tags->setHidden(false);
  for (ui::View* v : {static_cast<ui::View*>(m_description), static_cast<ui::View*>(m_login),
                      static_cast<ui::View*>(m_register)}) {
    v->setHidden(true);
  }
  addParts();
  zq_setAvatorWithURL(m_picture, user->cover, ui::ImageStore::named(QStringLiteral("default_head")), false, 2.5);
  fitName(!user->nickname.isEmpty() && user->nickname != QLatin1String("<null>") ? user->nickname : user->account,
          user->feeType > 0);
  m_verify->setHidden(user->isV != 1);
  placeSignature(user->desrc);
  loadBackground(user->cover);
}

void ZQMineHeadView::setupShowContentWithUser(const std::shared_ptr<ZQAnnouncer>& announcer, qint64 type) {
  const bool signedOut = type == 1;
  m_name->setHidden(signedOut);
  m_tags->setHidden(signedOut);
  for (ui::View* v : {static_cast<ui::View*>(m_description), static_cast<ui::View*>(m_login),
                      static_cast<ui::View*>(m_register)}) {
    v->setHidden(!signedOut);
  }
  addParts();
  if (signedOut) {
    m_description->setText(kHeadSignedOut);
    zq_setAvatorWithURL(m_picture, QString(), ui::ImageStore::named(QStringLiteral("default_head")), false, 2.5);
    m_member->setHidden(true);
    m_verify->setHidden(true);
    m_desBtn->removeFromSuperview();
    m_desBtn->setParent(this);
    loadBackground(QString());
    return;
  }
  m_user = announcer;
  const QString cover = announcer ? announcer->cover : QString();
  const QString desc = announcer ? announcer->desc : QString();
  zq_setAvatorWithURL(m_picture, cover, ui::ImageStore::named(QStringLiteral("default_head")), false, 2.5);
  fitName(announcer ? announcer->nickName : QString(), announcer && announcer->isMemberAnnouncer());
  placeSignature(desc);
  const QRectF t = m_tags->frame();
  m_desBtn->setFrame(QRectF(m_screenWidth / 2 - 21, t.bottom() + 8, 42, 20));
  QString oneLine = desc;
  oneLine.remove(QLatin1Char('\r'));
  oneLine.remove(QLatin1Char('\n'));
  if (sizeForSignatureTitle(oneLine, m_tags->font(), true).width() > 0.8 * m_screenWidth) {
    addSubview(m_desBtn);
  } else {
    m_desBtn->removeFromSuperview();
    m_desBtn->setParent(this);
  }
  m_verify->setHidden(!(announcer && announcer->isVerifyAnnouncer()));
  loadBackground(cover);
}

void ZQMineHeadView::loadBackground(const QString& cover) {
  m_cover = cover;
  m_bg->setImage(m_defaultImg);
  if (cover.isEmpty()) return;
  QPointer<ZQMineHeadView> self(this);
  zq_setNotAutoSetImageWithURL(m_bg, cover, m_defaultImg,
                               [self, cover](const ui::Image& image, const std::optional<NetError>& error,
                                             ImageCacheType, const QUrl&) {
                                 if (!self || error || image.isNull()) return;
                                 // The blur runs off the main thread; a later picture wins.
                                 dispatchBackground(QueuePriority::High, [self, cover, image] {
                                   const ui::Image blurred = blurImageWithRadius(image, kBlurRadius);
                                   dispatchMain([self, cover, blurred] {
                                     if (self && self->m_cover == cover) self->m_bg->setImage(blurred);
                                   });
                                 });
                               });
}

QSizeF ZQMineHeadView::sizeForSignatureTitle(const QString& title, const QFont& font, bool caculateWidth) const {
  const double big = std::numeric_limits<double>::max();
  const QSizeF box = caculateWidth ? QSizeF(big, 12) : QSizeF(m_tags->frame().width(), big);
  return ui::TextMetrics::shared()
      .boundingRect(headText(title, font), box, ui::LineBreakMode::CharWrap)
      .size();
}

void ZQMineHeadView::showAllDes() {
  m_desBtn->setSelected(!m_desBtn->isSelected());
  if (!m_refresh) return;
  const double base = isLoginUser() ? kBaseHeight : kOtherUserHeight;
  const double h = sizeForSignatureTitle(m_user ? m_user->desc : QString(), m_tags->font(), false).height();
  const bool selected = m_desBtn->isSelected();
  m_refresh(selected, QRectF(0, 0, bounds().width(), selected ? base + h : base));
}

void ZQMineHeadView::updateFrameWhenBtnExpanding(bool expanding) {
  const double w = m_screenWidth;
  const double h = ui::TextMetrics::shared()
                       .boundingRect(headText(m_user ? m_user->desc : QString(), m_tags->font()),
                                     QSizeF(m_tags->frame().width(), std::numeric_limits<float>::max()),
                                     ui::LineBreakMode::WordWrap)
                       .height();
  const QRectF bg(0, kBaseHeight - w, w, expanding ? w + h : w);
  m_bg->setFrame(bg);
  m_masking->setFrame(bg);
  m_bgHeight = float(expanding ? kBaseHeight + h : kBaseHeight);
  QRectF t = m_tags->frame();
  if (expanding) {
    m_desBtn->imageView()->setTransform(QTransform().rotate(180));
    t.setHeight(h);
    m_tags->setNumberOfLines(0);
  } else {
    m_desBtn->imageView()->setTransform(QTransform());
    t.setHeight(kHeadSignatureH);
    m_tags->setNumberOfLines(1);
  }
  m_tags->setFrame(t);
  QRectF b = m_desBtn->frame();
  b.moveTop(t.bottom() + 8);
  m_desBtn->setFrame(b);
}

void ZQMineHeadView::headMax(ui::ScrollView* scrollView) {
  if (!scrollView) return;
  const double y = scrollView->contentOffset().y();
  if (y >= kBaseHeight - m_screenWidth) return;
  for (ui::View* v : {static_cast<ui::View*>(m_bg), m_masking}) {
    const QRectF f = v->frame();
    v->setFrame(QRectF(f.x(), y, f.width(), double(m_bgHeight) - y));
  }
}

ui::View* ZQMineHeadView::hitTest(const QPointF& point, ui::TouchEvent* event) {
  const auto& children = subviews();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    ui::View* child = *it;
    if (ui::View* hit = child->hitTest(convertPointTo(point, child), event)) return hit;
  }
  return ui::View::hitTest(point, event);
}

void ZQMineHeadView::onTapPicture() {
  if (delegate()) delegate()->headViewClickPictureDidFinish(this);
}
void ZQMineHeadView::onLoginButton() {
  if (delegate()) delegate()->headViewClickLoginDidFinish(this);
}
void ZQMineHeadView::onRegisterButtonClick() {
  if (delegate()) delegate()->headViewClickRegisterDidFinish(this);
}

void ZQMineHeadView::iconClick() {
  ZQFullScreenImageView::showWithAnnounce(m_user, ui::ImageStore::named(QStringLiteral("default_head")));
}

}  // namespace zq
