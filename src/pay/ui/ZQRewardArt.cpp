#include "pay/ui/ZQRewardArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/ImageStore.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {

// The tipping page's header: a green field that deepens downwards, with a few soft
// coins scattered in its corners.
void paintRewardHeader(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(41, 201, 168));
  g.setColorAt(1, QColor(27, 170, 141));
  p.fillRect(r, g);
  p.setPen(Qt::NoPen);
  const double u = r.width() / 375;
  const struct {
    double x, y, radius;
  } coins[] = {{22, 26, 9}, {48, 60, 5}, {350, 34, 11}, {322, 70, 6}, {18, 190, 7}, {356, 200, 8}};
  for (const auto& c : coins) {
    p.setBrush(QColor(255, 255, 255, 38));
    p.drawEllipse(QPointF(r.left() + c.x * u, r.top() + c.y * r.height() / 285), c.radius * u, c.radius * u);
  }
}

// The success picture of a tip: a white disc with a green gift and a check.
void paintRewardSucceed(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  const double d = std::min(r.width(), r.height());
  const QRectF disc(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
  p.setPen(Qt::NoPen);
  p.setBrush(art::kWhite);
  p.drawEllipse(disc);
  p.setBrush(art::kGreen);
  const QRectF box(disc.left() + d * 0.26, disc.top() + d * 0.38, d * 0.48, d * 0.34);
  p.drawRoundedRect(box, d * 0.04, d * 0.04);
  p.drawRoundedRect(QRectF(box.left() - d * 0.03, box.top() - d * 0.1, box.width() + d * 0.06, d * 0.1), d * 0.03,
                    d * 0.03);
  p.setBrush(art::kWhite);
  p.drawRect(QRectF(box.center().x() - d * 0.03, box.top() - d * 0.1, d * 0.06, box.height() + d * 0.1));
  QPen check(art::kOrange, d * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(check);
  p.setBrush(Qt::NoBrush);
  QPainterPath tick;
  tick.moveTo(disc.left() + d * 0.58, disc.top() + d * 0.24);
  tick.lineTo(disc.left() + d * 0.66, disc.top() + d * 0.31);
  tick.lineTo(disc.left() + d * 0.8, disc.top() + d * 0.16);
  p.drawPath(tick);
}

// The amount badge of a record row: an orange outlined capsule with a coin at its left,
// stretched to its text.
void paintRewardMoneyBadge(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  const double h = r.height();
  p.setPen(QPen(art::kOrange, 1));
  p.setBrush(QColor(255, 247, 233));
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), h / 2, h / 2);
  p.setPen(Qt::NoPen);
  p.setBrush(art::kOrange);
  const QRectF coin(r.left() + 3, r.top() + 3, h - 6, h - 6);
  p.drawEllipse(coin);
  art::drawText(p, coin, QStringLiteral("¥"), (h - 6) * 0.7, art::kWhite, true);
}

}  // namespace

void registerRewardArt() {
  using ui::ImageStore;
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  registerListenCollectionArt();
  const QColor grey(190, 190, 190);
  ImageStore::registerIcons("reward", {
      // name                                glyph            colour      w   h   em
      // The message field's pencil, white on the green header.
      {"icon_edit_white_reward_encourage",  "edit",          art::kWhite, 16, 16},
      // The failure icon of a tip's transient message.
      {"icon_reward_failure_tips",          "error_outline", art::kWhite, 36, 36},
      // The supporter strip's last slot: more supporters behind it.
      {"icon_more_list_reward_encourage",   "more_horiz",    grey,        34, 34, 20, ui::Backing::Circle,
                                                             QColor(255, 255, 255)},
  });
  ImageStore::registerDrawing("reward", QStringLiteral("pic_reward_encourage_bg"), QSizeF(375, 285), paintRewardHeader);
  ImageStore::registerDrawing("reward", QStringLiteral("icon_reward_succeed_popup"), QSizeF(60, 60), paintRewardSucceed);
  ImageStore::registerDrawing("reward", QStringLiteral("view_money_reward_encourage"), QSizeF(40, 16),
                              paintRewardMoneyBadge);
  // A supporter whose picture has not loaded.
  ImageStore::registerDrawing("reward", QStringLiteral("avatar-default"), QSizeF(34, 34), art::avatarPlaceholder());
}

}  // namespace zq
