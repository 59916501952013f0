#pragma once
// The store home page's first screen drawn straight with QPainter from plain records: the
// carousel's first banner, the entry buttons, the daily picks, the section titles and the
// grids while the screen has room. Plain Qt only, so that a floor program with no code of
// ours can draw it; the pictures come from the art the caller gives (`HomeArtOf`), the
// app's own drawn art in a benchmark of ours, pictures decoded from files in a bare one.
//
// The records also go to and from JSON, for a floor in another process.
#include "support/FloorFrame.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <cmath>
#include <functional>

namespace zq::bench {

// What the first screen shows, as plain records.
struct HomeItem {
  QString id, name, cover;
};
struct HomePick {
  QString name, reason;
  int type = 0;  // 0 a book, 2 a programme
};
struct HomeSection {
  QString name;
  QList<HomeItem> items;
  qint64 type = 0;  // what it publishes: books show the book cover's stand-in
};
struct HomeRecords {
  int banners = 0;
  QString third, thirdCover;  // the third entry's name and picture
  QList<HomePick> picks;
  QList<HomeSection> sections;
};


inline QJsonObject toJson(const HomeRecords& page) {
  QJsonArray picks, sections;
  for (const HomePick& pick : page.picks) picks.append(QJsonObject{{"name", pick.name}, {"reason", pick.reason}, {"type", pick.type}});
  for (const HomeSection& section : page.sections) {
    QJsonArray items;
    for (const HomeItem& item : section.items) items.append(QJsonObject{{"id", item.id}, {"name", item.name}, {"cover", item.cover}});
    sections.append(QJsonObject{{"name", section.name}, {"type", section.type}, {"items", items}});
  }
  return {{"banners", page.banners}, {"third", page.third}, {"thirdCover", page.thirdCover}, {"picks", picks},
          {"sections", sections}};
}

inline HomeRecords homeRecordsFromJson(const QJsonObject& o) {
  HomeRecords page;
  page.banners = o.value("banners").toInt();
  page.third = o.value("third").toString();
  page.thirdCover = o.value("thirdCover").toString();
  for (const QJsonValue& v : o.value("picks").toArray()) {
    const QJsonObject pick = v.toObject();
    page.picks << HomePick{pick.value("name").toString(), pick.value("reason").toString(), pick.value("type").toInt()};
  }
  for (const QJsonValue& v : o.value("sections").toArray()) {
    const QJsonObject section = v.toObject();
    HomeSection s{section.value("name").toString(), {}, section.value("type").toInteger()};
    for (const QJsonValue& item : section.value("items").toArray()) {
      const QJsonObject i = item.toObject();
      s.items << HomeItem{i.value("id").toString(), i.value("name").toString(), i.value("cover").toString()};
    }
    page.sections << s;
  }
  return page;
}


// The pictures and fonts the page draws with. `Picture` draws itself into a rect
// (`draw(QPainter&, const QRectF&)`) and is null (`isNull()`) when it has nothing to draw;
// `named` gives the picture of a name the records hold (the third entry's), a null one
// when there is none; `shownAt` the picture from the network that the page shows in a rect
// (page points: the carousel's banner, the third entry's picture, a cover), a null one
// where the page shows the stand-in instead (its picture not come yet, or none given).
template <class Picture>
struct HomeArtOf {
  Picture banner, tag, dot, currentDot;
  Picture entries[5];  // the third is the business advert's, looked up as drawn
  // The covers' stand-ins: a book's, and the square one of the rest.
  Picture bookCover, squareCover;
  QFont small, body, title, tagFont, more, markBody;
  std::function<Picture(const QString&)> named;
  std::function<Picture(const QRectF&)> shownAt;
};

// The name under which a floor's files keep the picture shown in `rect` from the network.
inline QString shownPictureName(const QRectF& rect) {
  return QStringLiteral("shown %1,%2").arg(rect.x(), 0, 'f', 2).arg(rect.y(), 0, 'f', 2);
}

// The art's names, and the fonts by their point size and boldness. Without `shownAt` the
// page shows every stand-in.
template <class Picture>
HomeArtOf<Picture> homeArt(const std::function<Picture(const QString&)>& named,
                           const std::function<QFont(double, bool)>& font,
                           std::function<Picture(const QRectF&)> shownAt = [](const QRectF&) { return Picture(); }) {
  const auto n = [&](const char* name) { return named(QString::fromLatin1(name)); };
  return {n("banner_bg_720x333"),
          n("banner_small_tag"),  // a two-character tag
          n("page_index_gray"),
          n("page_index_white"),
          {n("home_list_icon_item"), n("home_list_icon_boutique"), Picture(), n("home_list_icon_read"),
           n("home_list_icon_listen")},
          n("loading_cover"),
          n("square_default"),
          font(12, false),
          font(13, false),
          font(16, false),
          font(13, false),
          font(10, false),
          font(13, true),
          named,
          std::move(shownAt)};
}

// The picture the page shows in `rect`: the network's, else `standIn`.
template <class Art, class Picture>
void drawShown(QPainter& p, const Art& art, const QRectF& rect, const Picture& standIn) {
  const auto shown = art.shownAt(rect);
  (shown.isNull() ? standIn : shown).draw(p, rect);
}

// Draws the visible rows top down until the screen is full; returns the rows drawn (the
// carousel, a table header, not counted).
template <class Art>
int drawHome(QPainter& p, const HomeRecords& page, const Art& art, double width, double height) {
  const QColor grey(238, 238, 238), white(251, 251, 251), dark(51, 51, 51), light(153, 153, 153);
  p.fillRect(QRectF(0, 0, width, height), grey);

  // Carousel: the first banner's picture, its tag and the page dots.
  double y = 0;
  const double banner = width * 174 / 375;
  drawShown(p, art, QRectF(0, y, width, banner), art.banner);
  // The type tag hangs on the right edge 10 points above the banner's foot, as wide as
  // its title and 12 and 6 points round it.
  const QString tagTitle = QStringLiteral("书籍");
  const double tagWidth = QFontMetricsF(art.tagFont, p.device()).horizontalAdvance(tagTitle) + 18;
  const QRectF tag(width - tagWidth, banner - 10 - floorLineHeight(p, art.tagFont), tagWidth, floorLineHeight(p, art.tagFont));
  art.tag.draw(p, tag);
  p.setPen(Qt::white);
  p.setFont(art.tagFont);
  p.drawText(tag.adjusted(12, 0, -6, 0), Qt::AlignCenter, tagTitle);
  for (int i = 0; i < page.banners; ++i)
    (i == 0 ? art.currentDot : art.dot).draw(p, QRectF(width / 2 - (page.banners - 1) * 8 - 3 + i * 16, banner - 15, 6, 6));
  y += banner;

  int rows = 0;
  const auto gap = [&] {
    p.fillRect(QRectF(0, y, width, 10), grey);
    y += 10;
    ++rows;
  };
  // Entry buttons: five of the width less 10 points a side, each its 36-point picture
  // centred across (on a whole point) 12 points from the top and its 12-point-high title
  // at 0.7 of the 80-point height.
  p.fillRect(QRectF(0, y, width, 80), white);
  const QString names[] = {QStringLiteral("节目"), QStringLiteral("精品"), page.third, QStringLiteral("阅读"),
                           QStringLiteral("听单")};
  p.setFont(art.small);
  p.setPen(QColor(79, 79, 79));
  const double entryWidth = (width - 20) / 5;
  for (int i = 0; i < 5; ++i) {
    const double x = 10 + entryWidth * i;
    const QRectF picture(x + std::ceil((entryWidth - 36) / 2), y + 12, 36, 36);
    if (i == 2) drawShown(p, art, picture, art.named(page.thirdCover));
    else art.entries[i].draw(p, picture);
    p.drawText(QRectF(x, y + 0.7 * 80, entryWidth, 12), Qt::AlignCenter, names[i]);
  }
  y += 80;
  ++rows;
  gap();

  // Daily picks.
  for (int i = 0; i < page.picks.size(); ++i) {
    const HomePick& pick = page.picks[i];
    p.fillRect(QRectF(0, y, width, 60), white);
    p.setPen(Qt::NoPen);
    p.setBrush(pick.type == 0 ? QColor(245, 160, 30) : QColor(130, 150, 230));
    p.drawEllipse(QRectF(10, y + 9, 42, 42));
    p.setPen(Qt::white);
    p.setFont(art.markBody);
    p.drawText(QRectF(10, y + 9, 42, 42), Qt::AlignCenter,
               pick.type == 0 ? QStringLiteral("每日\n荐书") : QStringLiteral("节目\n推荐"));
    // The name from the badge's top, its reason 5 points under it.
    const double nameHeight = floorLineHeight(p, art.title);
    p.setPen(dark);
    p.setFont(art.title);
    p.drawText(QRectF(64, y + 9, width - 74, nameHeight), Qt::AlignLeft | Qt::AlignVCenter, pick.name);
    p.setPen(light);
    p.setFont(art.body);
    p.drawText(QRectF(64, y + 9 + nameHeight + 5, width - 74, floorLineHeight(p, art.body)), Qt::AlignLeft | Qt::AlignVCenter,
               pick.reason);
    if (i + 1 < page.picks.size()) p.fillRect(QRectF(0, y + 59.5, width, 0.5), grey);
    y += 60;
    ++rows;
  }
  gap();

  // The sections while the screen has room: title, grid, attached links (a row of no
  // height here) and the gap under them.
  for (const HomeSection& section : page.sections) {
    if (y >= height) break;
    p.fillRect(QRectF(0, y, width, 50), white);
    p.fillRect(QRectF(10, y + 18, 3, 15), QColor(245, 160, 30));
    p.setPen(dark);
    p.setFont(art.title);
    p.drawText(QRectF(20, y + 18, 300, 15), Qt::AlignLeft | Qt::AlignVCenter, section.name);
    p.setPen(light);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(width - 50, y + 15.5, 40, 20), 10, 10);
    p.setFont(art.more);
    p.drawText(QRectF(width - 50, y + 15.5, 40, 20), Qt::AlignCenter, QStringLiteral("更多"));
    y += 50;
    ++rows;
    if (y >= height) break;
    const int shown = int(section.items.size());
    const double itemWidth = (width - 50) / 4, itemHeight = itemWidth * 1.4125;
    const double gridHeight = ((shown + 3) / 4) * (itemHeight + 41);
    p.fillRect(QRectF(0, y, width, gridHeight), white);
    p.setFont(art.body);
    p.setPen(dark);
    const bool books = section.type == 0 || section.type == 5 || section.type == 8 || section.type == 20 ||
                       section.type == 32 || section.type == 3 || section.type == 15;
    for (int i = 0; i < shown; ++i) {
      const QRectF cover(10 + (i % 4) * (itemWidth + 10), y + (i / 4) * (itemHeight + 41), itemWidth, itemHeight);
      if (cover.top() >= height) break;  // below the screen: not drawn
      drawShown(p, art, cover, books ? art.bookCover : art.squareCover);
      p.drawText(QRectF(cover.left(), cover.bottom() + 6, itemWidth, 18.83), Qt::AlignLeft | Qt::AlignVCenter,
                 section.items[i].name);
    }
    y += gridHeight;
    ++rows;
    if (y >= height) break;
    ++rows;  // the attached links' row, empty
    gap();
  }
  return rows;
}

}  // namespace zq::bench
