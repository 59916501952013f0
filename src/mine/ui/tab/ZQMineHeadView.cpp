/*
 * Builds and lays out the top of a profile page and switches it between the logged-in user, the
 * signed-out state and an announcer. The constructor creates the controls, and
 * setupShowContentWithUser puts them into the view, fills them and starts loading the background.
 * Expanding the signature takes two steps: showAllDes flips the button and reports the wanted
 * frame through the refresh block, while updateFrameWhenBtnExpanding rearranges the inside. That
 * second step also stores the background's bottom edge, which headMax needs to stretch the picture
 * during a pull.
 */
#include "mine/ui/tab/ZQMineHeadView.h"

#include <cmath>
#include <limits>

#include "account/ZQUserManager.h"
#include "base/ImageBlur.h"
#include "base/ImageWebCache.h"
#include "mine/ui/ZQMineStyle.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/personal/ZQPersonalCentreArt.h"
#include "widgets/ui/controls/ZQFullScreenImageView.h"

namespace zq {

namespace {
ui::ImageView* mineHeadImageView(const QRectF& frame) {
  auto* v = new ui::ImageView;
  v->setFrame(frame);
  return v;
}
const QString kMineHeadDefaultSignature = QStringLiteral("嗯，这是个墨鲸，个人简介都没有");
constexpr double kMineHeadBlurRadius = 10;
constexpr double kMineHeadNameY = 118;

// Widths here come from the device profile, not from the head's own frame, so the layout does not
// depend on the frame passed to the constructor.
double mineHeadScreenWidth() { return Device::profile().width; }
QFont mineHeadFont(double size, bool bold = false) { return ui::TextMetrics::shared().font(size, bold); }
ui::Image mineHeadImage(const char* name) { return ui::ImageStore::named(QString::fromLatin1(name)); }
}  // namespace

ZQMineHeadView::ZQMineHeadView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerPersonalCentreArt();
  const double w = mineHeadScreenWidth();
  // A square as wide as the screen whose bottom edge sits at kBackgroundBottom. On a screen 375
  // wide it runs from -185 to 190, so much of it lies above the head and shows only when the page
  // is pulled down.
  const QRectF square(0, kBackgroundBottom - w, w, w);
  m_imgBG = mineHeadImageView(square);
  m_imgBG->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_imgBG->setClipsToBounds(true);
  // The default picture is blurred here once and stays until loadBackground delivers another.
  m_imgBG->setImage(blurImageWithRadius(mineHeadImage("photo_my_home_default.jpg"), kMineHeadBlurRadius));
  m_masking = new ui::View(square);
  m_masking->setBackgroundColor(style::mine::kMasking);
  m_masking->setAlpha(0.4);

  m_pictureView = mineHeadImageView(QRectF(w / 2 - 32, 42, 64, 64));
  m_pictureView->setBackgroundColor(style::kClear);
  m_pictureView->setUserInteractionEnabled(true);
  m_pictureViewBtn = new ui::Button;
  m_pictureViewBtn->setFrame(QRectF(0, 0, 65, 65));
  m_pictureViewBtn->setBackgroundColor(style::kClear);
  m_pictureViewBtn->setAccessibilityLabel(QStringLiteral("头像"));
  QPointer<ZQMineHeadView> self(this);
  m_pictureViewBtn->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (!self) return;
    // m_user is read at the tap rather than captured, so the picture shown belongs to the
    // announcer set last.
    ZQFullScreenImageView::showWithAnnounce(self->m_user, mineHeadImage("default_head"));
  });
  m_pictureView->addSubview(m_pictureViewBtn);

  const QRectF avatar = m_pictureView->frame();
  // Sits in the avatar's lower right corner: on a screen 375 wide the avatar ends at 219.5 and
  // 106, so the mark starts at 201.5 and 88.
  m_verifyIcon = mineHeadImageView(QRectF(avatar.right() - 18, avatar.bottom() - 18, 18, 18));
  m_verifyIcon->setImage(mineHeadImage("dv_icon"));
  m_verifyIcon->setHidden(true);
  m_memeberImage = mineHeadImageView(QRectF(0, 0, 25, 14));
  m_memeberImage->setHidden(true);

  m_nameLabel = new ui::Label;
  m_nameLabel->setFrame(QRectF(0.1 * w, kMineHeadNameY, 0.8 * w, 17));
  m_nameLabel->setFont(mineHeadFont(style::kHeadlineFontSize, true));
  m_nameLabel->setTextColor(style::kWhite);
  m_nameLabel->setTextAlignment(ui::TextAlignment::Center);
  m_nameLabel->setBackgroundColor(style::kClear);

  m_tagsLabel = new ui::Label;
  m_tagsLabel->setFrame(QRectF(0.1 * w, 145, 0.8 * w, 14));
  m_tagsLabel->setFont(mineHeadFont(style::kCaptionFontSize));
  m_tagsLabel->setTextColor(style::kWhite);
  m_tagsLabel->setTextAlignment(ui::TextAlignment::Center);
  m_tagsLabel->setBackgroundColor(style::kClear);
  m_tagsLabel->setNumberOfLines(1);

  m_desBtn = new ui::Button;
  m_desBtn->setParent(this);  // the head keeps it while it is not shown
  m_desBtn->setFrame(QRectF(w / 2 - 21, 167, 42, 20));
  m_desBtn->setImage(mineHeadImage("downward_more"));
  m_desBtn->setAccessibilityLabel(QStringLiteral("展开简介"));

  // The signed-out controls (the personal centre never shows them).
  m_descriptionLabel = new ui::Label;
  m_descriptionLabel->setParent(this);  // kept by the head while it is not shown
  m_descriptionLabel->setFrame(QRectF(0, 118, w, 16));
  m_descriptionLabel->setFont(mineHeadFont(style::kFootnoteFontSize));
  m_descriptionLabel->setTextColor(style::kWhite);
  m_descriptionLabel->setTextAlignment(ui::TextAlignment::Center);
  m_loginButton = new ui::Button;
  m_loginButton->setParent(this);  // kept by the head while it is not shown
  m_loginButton->setFrame(QRectF(w / 2 - 90, 145, 80, 30));
  m_loginButton->setTitle(QStringLiteral("登录"));
  m_loginButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    // The delegate is a raw pointer, so its owner's guarded pointer is tested as well; once the
    // owner is destroyed, or if none was given, the tap does nothing.
    if (self && self->m_delegate && self->m_delegateOwner) self->m_delegate->headViewClickLoginDidFinish(self);
  });
  m_registerButton = new ui::Button;
  m_registerButton->setParent(this);  // kept by the head while it is not shown
  m_registerButton->setFrame(QRectF(w / 2 + 10, 145, 80, 30));
  m_registerButton->setTitle(QStringLiteral("注册"));
  m_registerButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self && self->m_delegate && self->m_delegateOwner) self->m_delegate->headViewClickRegisterDidFinish(self);
  });
  m_desBtn->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->showAllDes();
  });
}

// Compares the announcer in m_user with the active account; it is false while no announcer is
// held.
bool ZQMineHeadView::isLoginUser() const {
  return m_user && m_user->aId == ZQUserManager::shareUserManager().activeUserId();
}

// An empty text, or one containing the lowercase letters null anywhere, such as "(null)", is
// replaced by the default signature.
QString ZQMineHeadView::signatureText(const QString& desc) {
  if (desc.isEmpty() || desc.contains(QLatin1String("null"))) return kMineHeadDefaultSignature;
  return desc;
}

// Without the mark the label spans the middle 80 percent of the screen and its centred alignment
// places the text. With the mark the label shrinks to the text, so that the mark can follow it
// closely. On a screen 375 wide, a name measuring 100 starts at 132.5 and the mark at 237.5.
void ZQMineHeadView::fitName(const QString& name, bool member) {
  const double w = mineHeadScreenWidth();
  const QFont font = m_nameLabel->font();
  ui::TextAttributes attributes;
  attributes.font = font;
  const ui::AttributedString text(name, attributes);
  const double measured =
      ui::TextMetrics::shared().boundingRect(text, QSizeF(1000, 15), ui::LineBreakMode::CharWrap).width();
  // Caps the label's width at 80 percent of the screen, 300 on a screen 375 wide.
  const double shown = std::min(measured, 0.8 * w);
  m_nameLabel->setText(name);
  if (member) {
    m_memeberImage->setImage(mineHeadImage("new_member_icon"));
    m_memeberImage->setHidden(false);
    m_nameLabel->setFrame(QRectF(w / 2 - measured / 2 - 5, kMineHeadNameY, shown, 17));
    const QRectF n = m_nameLabel->frame();
    m_memeberImage->setFrame(QRectF(n.x() + n.width() + 5, n.y() + 2, 25, 14));
  } else {
    m_memeberImage->setHidden(true);
    m_nameLabel->setFrame(QRectF(0.1 * w, kMineHeadNameY, 0.8 * w, 17));
  }
}

// May be called again whenever the person or the login state changes. It sets the visibility of
// the labels and marks afresh for each type, so nothing of that kind is left over from the
// previous one.
void ZQMineHeadView::setupShowContentWithUser(const std::shared_ptr<ZQBaseModel>& content, int type) {
  const bool signedOut = type == 1;
  m_nameLabel->setHidden(signedOut);
  m_tagsLabel->setHidden(signedOut);
  for (ui::View* v : {static_cast<ui::View*>(m_loginButton), static_cast<ui::View*>(m_registerButton),
                      static_cast<ui::View*>(m_descriptionLabel)}) {
    v->setHidden(!signedOut);
    if (signedOut) addSubview(v);
  }
  // Listed from back to front: the mask comes after the picture it darkens and before the avatar,
  // the marks and the labels, which keep their full brightness.
  for (ui::View* v : {static_cast<ui::View*>(m_imgBG), m_masking, static_cast<ui::View*>(m_pictureView),
                      static_cast<ui::View*>(m_verifyIcon), static_cast<ui::View*>(m_memeberImage),
                      static_cast<ui::View*>(m_nameLabel), static_cast<ui::View*>(m_tagsLabel)})
    addSubview(v);
  const ui::Image head = mineHeadImage("default_head");
  QString pictureUrl;
  // Must run after fitName, because it hangs the signature 10 below the name's frame: 118 + 17 +
  // 10 = 145. It also brings the label back to one line of 14, undoing an earlier expansion.
  auto placeSignature = [this] {
    const QRectF n = m_nameLabel->frame();
    QRectF t = m_tagsLabel->frame();
    m_tagsLabel->setFrame(QRectF(t.x(), n.y() + n.height() + 10, t.width(), 14));
    t = m_tagsLabel->frame();
    m_tagsLabel->setCenter(QPointF(frame().width() / 2, t.center().y()));
  };
  auto* record = dynamic_cast<ZQUser*>(content.get());
  // Type 0 with content that is not a ZQUser does not stop here; it ends in the announcer branch
  // below.
  if (type == 0 && record) {
    m_showsLoginUser = record->userId == ZQUserManager::shareUserManager().activeUserId();
    zq_setAvatorWithURL(m_pictureView, record->cover, head, false, 2.5);
    // Only a null nickname is replaced by the account; one that is empty but not null is shown as
    // it is.
    fitName(record->nickname.isNull() ? record->account : record->nickname, record->feeType > ZQUser::kFeeTypeNone);
    m_verifyIcon->setHidden(record->isV != 1);
    placeSignature();
    m_tagsLabel->setText(signatureText(record->desrc));
    pictureUrl = record->cover;
  } else if (signedOut) {
    m_descriptionLabel->setText(QStringLiteral("登录后您可以享受云同步以及更多特权"));
    m_pictureView->setImage(head);
    m_memeberImage->setHidden(true);
    m_verifyIcon->setHidden(true);
  } else {
    m_user = std::dynamic_pointer_cast<ZQAnnouncer>(content);
    // When the content is null or of another type, this default announcer supplies the values, so
    // the code below needs no null checks.
    const ZQAnnouncer empty;
    const ZQAnnouncer& a = m_user ? *m_user : empty;
    zq_setAvatorWithURL(m_pictureView, a.cover, head, false, 2.5);
    fitName(a.nickName, a.isMemberAnnouncer());
    placeSignature();
    m_tagsLabel->setText(signatureText(a.desc));
    const double w = mineHeadScreenWidth();
    // Follows the signature just placed: 145 + 14 + 8 = 167, so the button, 20 high, ends at 187,
    // just above the background's bottom edge of 190.
    m_desBtn->setFrame(QRectF(w / 2 - 21, m_tagsLabel->frame().bottom() + 8, 42, 20));
    // Line breaks are removed so that the whole text is measured as a single line. The button
    // appears only if that line is wider than the label: on a screen 375 wide, 301 gets it and 300
    // does not.
    QString oneLine = a.desc;
    oneLine.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const bool expandable = sizeForSignatureTitle(oneLine, m_tagsLabel->font(), true).width() > 0.8 * w;
    if (expandable) {
      addSubview(m_desBtn);
    } else {
      m_desBtn->removeFromSuperview();
      // Keeps the head as the button's owner while it is off the view, so a later call can add it
      // again.
      m_desBtn->setParent(this);
    }
    m_verifyIcon->setHidden(!a.isVerifyAnnouncer());
    pictureUrl = a.cover;
  }
  loadBackground(pictureUrl);
}

// An empty address leaves the background as it is. Otherwise the current picture serves as the
// placeholder while the new one loads.
void ZQMineHeadView::loadBackground(const QString& url) {
  if (url.isEmpty()) return;
  const ui::Image placeholder = m_imgBG->image();
  QPointer<ZQMineHeadView> self(this);
  zq_setImageWithURLProcessCompleted(
      m_imgBG, url, placeholder, [self](const ui::Image& image, const std::optional<NetError>&, ImageCacheType, const QUrl&) {
        // The load may finish after the head is gone, or without an image; in both cases the
        // background is left alone.
        if (!self || image.isNull()) return;
        self->m_imgBG->setImage(blurImageWithRadius(image, kMineHeadBlurRadius));
      });
}

QSizeF ZQMineHeadView::sizeForSignatureTitle(const QString& text, const QFont& font, bool caculateWidth) const {
  constexpr double big = std::numeric_limits<double>::max();
  const QSizeF box = caculateWidth ? QSizeF(big, 12) : QSizeF(m_tagsLabel->frame().width(), big);
  ui::TextAttributes attributes;
  attributes.font = font;
  const ui::AttributedString attributed(text, attributes);
  return ui::TextMetrics::shared().boundingRect(attributed, box, ui::LineBreakMode::CharWrap).size();
}

// Changes no frame itself; the owner receives the wanted one. With a signature 60 high, another
// person's head grows from 252 to 312 and the user's own from 190 to 250. Collapsing reports the
// base height again, and without a refresh block only the button's state flips.
void ZQMineHeadView::showAllDes() {
  m_desBtn->setSelected(!m_desBtn->isSelected());
  if (!m_refreshHeadViewBlock) return;
  const double base = isLoginUser() ? kOwnHeadHeight : kOtherHeadHeight;
  const double h = sizeForSignatureTitle(m_user ? m_user->desc : QString(), m_tagsLabel->font(), false).height();
  const bool selected = m_desBtn->isSelected();
  m_refreshHeadViewBlock(selected, QRectF(0, 0, frame().width(), selected ? base + h : base));
}

// Must agree with showAllDes about the text height, so both measure the same signature with the
// same font and width. For a text 60 high on a screen 375 wide, picture and mask keep their top at
// -185 and grow to 435, which moves their bottom from 190 to 250.
void ZQMineHeadView::updateFrameWhenBtnExpanding(bool expanding) {
  const double w = mineHeadScreenWidth();
  const double h = sizeForSignatureTitle(m_user ? m_user->desc : QString(), m_tagsLabel->font(), false).height();
  const QRectF square(0, kBackgroundBottom - w, w, expanding ? w + h : w);
  m_imgBG->setFrame(square);
  m_masking->setFrame(square);
  // Despite its name this holds the bottom edge of the background, not its height; headMax
  // subtracts the scroll offset from it.
  m_imgBGheight = expanding ? kBackgroundBottom + h : kBackgroundBottom;
  QRectF t = m_tagsLabel->frame();
  if (expanding) {
    m_desBtn->setTransform(QTransform().rotate(180));
    m_tagsLabel->setFrame(QRectF(t.x(), t.y(), t.width(), h));
    m_tagsLabel->setNumberOfLines(0);
  } else {
    m_desBtn->setTransform(QTransform());
    m_tagsLabel->setFrame(QRectF(t.x(), t.y(), t.width(), 14));
    m_tagsLabel->setNumberOfLines(1);
  }
  const QRectF b = m_desBtn->frame();
  // Placed after the label has its new height: 145 + 60 + 8 puts the button at 213 when expanded,
  // against 167 when collapsed.
  m_desBtn->setFrame(QRectF(b.x(), m_tagsLabel->frame().bottom() + 8, b.width(), b.height()));
}

void ZQMineHeadView::headMax(ui::ScrollView* scrollView) {
  if (!scrollView) return;
  const double y = scrollView->contentOffset().y();
  const double w = mineHeadScreenWidth();
  // The square already reaches this far above the head, so a smaller pull uncovers nothing. On a
  // screen 375 wide, stretching starts once the offset drops below -185.
  if (y >= kBackgroundBottom - w) return;
  for (ui::View* v : {static_cast<ui::View*>(m_imgBG), m_masking}) {
    const QRectF f = v->frame();
    // The top follows the offset while the bottom stays put: at -200 with the signature collapsed,
    // the height is 190 + 200 = 390 and the bottom is still 190.
    v->setFrame(QRectF(f.x(), y, f.width(), m_imgBGheight - y));
  }
}

// Asks the subviews before any test of the head's own bounds, which is what lets a control outside
// them be hit. They are asked from last to first, so the one added later wins where two overlap. A
// hidden, disabled or almost transparent head takes no touches at all, and neither do its
// subviews.
ui::View* ZQMineHeadView::hitTest(const QPointF& point, ui::TouchEvent* event) {
  if (isHidden() || !isUserInteractionEnabled() || alpha() < 0.01) return nullptr;
  const auto children = subviews();
  for (auto it = children.crbegin(); it != children.crend(); ++it) {
    ui::View* child = *it;
    if (ui::View* hit = child->hitTest(convertPointTo(point, child), event)) return hit;
  }
  return ui::View::hitTest(point, event);
}

}  // namespace zq
