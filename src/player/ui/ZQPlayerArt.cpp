#include "player/ui/ZQPlayerArt.h"

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "screen/ui/ZQScreenArt.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zq {

namespace {

using ui::ImageStore;

// The round now-playing item in the middle of the tab bar: a ring around the turning
// cover, a veil over the cover while nothing plays (under the play symbol) or while it is
// touched, and the play symbol itself.
ui::Image::Painter playerArtRing(const QColor& veil, const QColor& ring) {
  return [veil, ring](QPainter& p, const QRectF& r) {
    const double side = std::min(r.width(), r.height()), u = side / 52;
    const QPointF c = r.center();
    QPainterPath band;
    band.addEllipse(c, 25.5 * u, 25.5 * u);
    QPainterPath hole;
    hole.addEllipse(c, 20 * u, 20 * u);
    p.fillPath(band.subtracted(hole), ring);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 28), 0.5 * u));
    p.drawEllipse(c, 25.5 * u, 25.5 * u);
    p.drawEllipse(c, 20 * u, 20 * u);
    if (veil.alpha() > 0) p.fillPath(hole, veil);
  };
}

void playerArtPlayItem() {
  using namespace art;
  ImageStore::registerDrawing("player", QStringLiteral("tab_bar_play_transparent"), QSizeF(52, 52),
                              playerArtRing(Qt::transparent, kWhite));
  ImageStore::registerDrawing("player", QStringLiteral("tab_bar_play_white"), QSizeF(52, 52),
                              playerArtRing(QColor(255, 255, 255, 150), kWhite));
  ImageStore::registerDrawing("player", QStringLiteral("tab_bar_play_gray"), QSizeF(52, 52),
                              playerArtRing(QColor(0, 0, 0, 70), QColor(222, 222, 222)));
  ImageStore::registerIcons("player", {
      // name                  glyph         colour   w   h   em
      {"tab_bar_play_button",  "play_arrow", kOrange, 52, 52, 28},
  });
  // The control bar's play button while a track loads: a still stop mark inside an
  // orange arc that spins.
  ImageStore::registerIcons("player", {{"player_play_loading_stop", "stop", QColor(235, 235, 235), 30, 30, 30}});
  ImageStore::registerDrawing("player", QStringLiteral("player_play_loading_cycle"), QSizeF(56, 56),
                              [](QPainter& p, const QRectF& r) {
                                const double side = std::min(r.width(), r.height()), w = side * 0.05;
                                const QRectF ring(r.center().x() - side / 2 + w, r.center().y() - side / 2 + w,
                                                  side - 2 * w, side - 2 * w);
                                p.setBrush(Qt::NoBrush);
                                p.setPen(QPen(QColor(255, 255, 255, 40), w));
                                p.drawEllipse(ring);
                                p.setPen(QPen(kOrange, w, Qt::SolidLine, Qt::RoundCap));
                                p.drawArc(ring, 90 * 16, -100 * 16);
                              });
}

}  // namespace

void registerPlayerArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::Backing;
  using ui::ImageStore;
  using ui::kCapsule;
  using namespace art;
  // The player is drawn on its dark page: controls are light, pressed ones greyer, and a
  // disabled one keeps only a trace (white at 12%).
  const QColor light(235, 235, 235), down(180, 180, 180), off(232, 232, 232, 31), dim(255, 255, 255, 90);
  ImageStore::registerIcons("player", {
      // name                          glyph                    colour        w   h   em  backing
      {"player_play",                  "play_arrow",            kWhite,      66, 66, 38, Backing::Circle, kOrange},
      {"player_play_high",             "play_arrow",            down,        66, 66, 38, Backing::Circle, pressed(kOrange)},
      {"player_pause",                 "pause",                 kOrange,     66, 66, 38, Backing::Circle, kWhite},
      {"player_pause_high",            "pause",                 pressed(kOrange), 66, 66, 38, Backing::Circle, down},
      {"player_previous_icon",         "skip_previous",         light,       40, 40, 34},
      {"player_previous_click_icon",   "skip_previous",         down,        40, 40, 34},
      {"player_previous_lose_icon",    "skip_previous",         off,         40, 40, 34},
      {"player_next_icon",             "skip_next",             light,       40, 40, 34},
      {"player_next_click_icon",       "skip_next",             down,        40, 40, 34},
      {"player_next_lose_icon",        "skip_next",             off,         40, 40, 34},
      {"player_seek_backward",         "fast_rewind",           light,       30, 30, 28},
      {"player_seek_backward_disable", "fast_rewind",           off,         30, 30, 28},
      {"player_seek_forward",          "fast_forward",          light,       30, 30, 28},
      {"player_seek_forward_disable",  "fast_forward",          off,         30, 30, 28},
      // The main page's row of four buttons.
      {"icon_reward_player",           "card_giftcard",         kOrange,     24, 24},
      {"icon_reward_lose_player",      "card_giftcard",         off,         24, 24},
      {"player_collect",               "favorite_border",       light,       24, 24},
      {"player_collect_click",         "favorite",              QColor(230, 80, 80), 24, 24},
      {"icon_collect_player_disable",  "favorite_border",       off,         24, 24},
      {"player_clocking",              "alarm",                 light,       24, 24},
      {"player_clocking_affirm",       "alarm_on",              kGreen,      24, 24},
      {"player_clocking_disable",      "alarm",                 off,         24, 24},
      {"player_list_icon",             "queue_music",           light,       24, 24},
      {"player_list_icon_disable",     "queue_music",           off,         24, 24},
      // The bar above the pager.
      {"player_sliding_down",          "keyboard_arrow_down",   kWhite,      22, 22, 26},
      {"top_more",                     "more_horiz",            kWhite,      22, 22},
      {"top_more_lose",                "more_horiz",            dim,         22, 22},
      {"player_share",                 "share",                 kWhite,      22, 22, 20},
      {"player_share_disable",         "share",                 dim,         22, 22, 20},
      // The more menu.
      {"player_popup_mode_cycle",      "repeat",                kGreen,      30, 30, 24},
      {"player_popup_mode_one",        "repeat_one",            kOrange,     30, 30, 24},
      {"player_popup_announcer",       "record_voice_over",     QColor(120, 160, 220), 30, 30, 24},
      {"player_popup_correct_error",   "report_problem",        QColor(220, 120, 120), 30, 30, 24},
      {"player_popup_detail",          "info_outline",          QColor(150, 150, 150), 30, 30, 24},
      {"player_popup_volumeup",        "volume_up",             QColor(110, 110, 110), 20, 20},
      {"player_popup_volumedown",      "volume_down",           QColor(170, 170, 170), 20, 20},
  });
  ImageStore::registerFaces("player", {
      // name                   w   h   fill                         radius
      // A grey rim keeps the white thumb in sight on the white bars that use it too.
      {"slider_thumb",          14, 14, QColor(255, 255, 255),       kCapsule, QColor(128, 128, 128)},
      {"slider_thumb-disable",  14, 14, off,                         kCapsule},
      {"volume_slider_thumb",   18, 18, kGreen,                      kCapsule, QColor(255, 255, 255)},
      {"rectangle",             50, 50, QColor(242, 242, 242),       4},
      {"rectanglegreen",        50, 50, kGreen,                      4},
  });
  // The turning cover's frame: a dark disc with grooves, the cover sits inside it.
  ImageStore::registerDrawing("player", QStringLiteral("player_loading_photo"), QSizeF(300, 300),
                              [](QPainter& p, const QRectF& r) {
                                const double side = std::min(r.width(), r.height());
                                const QRectF disc(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
                                QRadialGradient g(disc.center(), side / 2);
                                g.setColorAt(0, QColor(52, 56, 66));
                                g.setColorAt(1, QColor(24, 26, 32));
                                p.setBrush(g);
                                p.setPen(Qt::NoPen);
                                p.drawEllipse(disc);
                                p.setBrush(Qt::NoBrush);
                                for (int i = 1; i <= 4; ++i) {
                                  p.setPen(QPen(QColor(255, 255, 255, 14), std::max(0.5, side / 300)));
                                  const double inset = side * (0.02 + 0.012 * i);
                                  p.drawEllipse(disc.adjusted(inset, inset, -inset, -inset));
                                }
                                ui::IconFont::draw(p, QStringLiteral("headphones"), disc, side * 0.3,
                                                   QColor(255, 255, 255, 40));
                              });
  // The pager's background before (or without) a cover.
  ImageStore::registerDrawing("player", QStringLiteral("player_default_background"), QSizeF(375, 667),
                              [](QPainter& p, const QRectF& r) {
                                QLinearGradient g(r.topLeft(), r.bottomLeft());
                                g.setColorAt(0, QColor(70, 80, 100));
                                g.setColorAt(1, QColor(58, 66, 84));
                                p.fillRect(r, g);
                              });
  // The comments' loading frames: a ring of dots, the bright one a step further each frame.
  for (int i = 1; i <= 14; ++i)
    ImageStore::registerDrawing("player", QStringLiteral("player_commend_loading_%1").arg(i), QSizeF(30, 30),
                                dotRing(i, 14, kGreen));
  // The bars' items (now playing, downloading, search) are the screen bases' art.
  registerScreenArt();
  playerArtPlayItem();
}

}  // namespace zq
