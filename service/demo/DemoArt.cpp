/*
 * Turns the demo catalogues into pictures in two steps. worldDrawings walks the records and lists
 * a Drawing for each picture, with its folder, id, texts, size and shape; draw then paints one
 * Drawing into a new QImage. Colours and motif are computed from the Drawing alone, so they come
 * out the same on each run. Positions and sizes are fractions of the picture's width and height,
 * and titleLayout, with titleFits and demoFont, settles the title before it is painted.
 */
#include "DemoArt.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zqs::demo {

// The families are tried in order. The size is cut to a whole pixel and held at 8 or more, because
// QFont takes no pixel size of zero or less: 28.8 becomes 28, 3.2 becomes 8.
QFont demoFont(double pixels, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK")});
  font.setPixelSize(std::max(8, static_cast<int>(pixels)));
  font.setBold(bold);
  return font;
}

TitleLayout titleLayout(const Drawing& d) {
  const double w = d.size.width(), h = d.size.height();
  const bool wide = d.shape == Drawing::Shape::Wide;
  const bool small = d.shape == Drawing::Shape::Round || d.shape == Drawing::Shape::Square;
  TitleLayout t;
  t.flags = (wide ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop | Qt::TextWordWrap;
  // A cover's texts stay inside the circle of the square at its middle: the player turns
  // the cover in a round disc cut from that square (and the tab bar's play button shows
  // the same circle). The title's box is 0.72 of that circle's width and starts where its
  // top corners meet the circle.
  const QPointF middle(w / 2, h / 2);
  // In a 400 x 400 square the radius is 200 and half the box is 144 wide, so its top lies sqrt(200
  // * 200 - 144 * 144) = 138.8 above the middle, at y = 61.2. The box ends at the middle, which
  // leaves the lower half to the smaller line.
  const double radius = std::min(w, h) / 2;
  const double titleTop = middle.y() - std::sqrt(radius * radius - std::pow(radius * 0.72, 2));
  t.box = wide ? QRectF(w * 0.06, h * 0.18, w * 0.88, h * 0.5)
               : QRectF(middle.x() - radius * 0.72, titleTop, radius * 1.44, middle.y() - titleTop);
  // The shape's size, or smaller until the whole title, wrapped, fits its box.
  int pixels = std::max(kMinimumTitlePixels, static_cast<int>(wide ? h * 0.2 : small ? w * 0.16 : w * 0.13));
  // Box and flags are set before this loop because titleFits measures with them and with the font
  // of the current pass. A title still too long at kMinimumTitlePixels is accepted as it is, so
  // the loop ends. A 400 pixel square starts at 64, a 360 x 508 cover at 46.
  for (;; --pixels) {
    t.font = demoFont(pixels, true);
    if (pixels <= kMinimumTitlePixels || titleFits(t, d.title)) break;
  }
  return t;
}

// The text wraps at the box's width, but the measured rectangle can grow taller than the box, or
// wider for a word that cannot be broken, so both sides are compared. The half pixel allows for
// rounding.
bool titleFits(const TitleLayout& t, const QString& title) {
  const QRectF needed = QFontMetricsF(t.font).boundingRect(t.box, t.flags, title);
  return needed.width() <= t.box.width() + 0.5 && needed.height() <= t.box.height() + 0.5;
}

// Colours and a motif from the record's id, its name in large type over them.
QImage draw(const Drawing& d) {
  QImage image(d.size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels; this also leaves the corners around a round picture
  // transparent.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The folder's length separates equal ids: id 5 in "books" gives (235 + 65) % 360 = 300, in
  // "topics" 313. The second modulo below keeps the shifted hue under 360 as well.
  const int hue = static_cast<int>((d.id * 47 + d.folder.size() * 13) % 360);
  QLinearGradient gradient(0, 0, d.size.width() * 0.3, d.size.height());
  gradient.setColorAt(0, QColor::fromHsv(hue, 110, 225));
  gradient.setColorAt(1, QColor::fromHsv((hue + 35) % 360, 190, 120));
  const QRectF all(QPointF(0, 0), QSizeF(d.size));
  QPainterPath outline;
  if (d.shape == Drawing::Shape::Round) outline.addEllipse(all);
  else outline.addRect(all);
  p.fillPath(outline, gradient);
  // Without the clip, waves and stripes would paint into the transparent corners of a round
  // picture.
  p.setClipPath(outline);

  // The motif: a moon, waves, hills or stripes, by the id.
  const double w = d.size.width(), h = d.size.height();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 46));
  switch (d.id % 4) {
    case 0: p.drawEllipse(QPointF(w * 0.72, h * 0.28), w * 0.22, w * 0.22); break;
    case 1:
      // The bands start at 0.55, 0.67 and 0.79 of the height and each is filled down to the bottom
      // edge, so the translucent white grows denser downwards. k also shifts the sine, so the
      // crests do not line up.
      for (int k = 0; k < 3; ++k) {
        QPainterPath wave;
        const double y = h * (0.55 + 0.12 * k);
        wave.moveTo(0, y);
        for (double x = 0; x <= w; x += w / 24) wave.lineTo(x, y + std::sin(x / w * 6.28 * 2 + k) * h * 0.03);
        wave.lineTo(w, h);
        wave.lineTo(0, h);
        p.drawPath(wave);
      }
      break;
    case 2: {
      QPainterPath hills;
      hills.moveTo(0, h);
      hills.lineTo(w * 0.3, h * 0.55);
      hills.lineTo(w * 0.5, h * 0.72);
      hills.lineTo(w * 0.75, h * 0.5);
      hills.lineTo(w, h * 0.7);
      hills.lineTo(w, h);
      p.drawPath(hills);
      break;
    }
    default:
      for (int k = 0; k < 6; ++k) p.drawRect(QRectF(w * (0.1 + 0.15 * k), 0, w * 0.05, h));
      break;
  }

  // The motif was drawn with no pen, and text drawn that way would not show.
  p.setPen(Qt::white);
  const bool wide = d.shape == Drawing::Shape::Wide;
  const bool small = d.shape == Drawing::Shape::Round || d.shape == Drawing::Shape::Square;
  // A round picture ends here, without second line or frame: a 160 pixel avatar shows one
  // character at 72 pixels.
  if (d.shape == Drawing::Shape::Round) {
    p.setFont(demoFont(h * 0.45, true));
    p.drawText(all, Qt::AlignCenter, d.title.left(1));
    return image;
  }
  const TitleLayout title = titleLayout(d);
  p.setFont(title.font);
  p.drawText(title.box, title.flags, d.title);
  if (!d.line.isEmpty()) {
    // The smaller line is as wide as the cover's middle circle is where it stands, in the
    // size the shape gives it whatever the title's.
    const QPointF middle(w / 2, h / 2);
    const double radius = std::min(w, h) / 2;
    const double titleSize = wide ? h * 0.2 : small ? w * 0.16 : w * 0.13;
    // The font comes first, since the line height and the eliding below are measured with it.
    p.setFont(demoFont(titleSize * 0.45, false));
    const double lineHeight = p.fontMetrics().height();
    // In a 400 pixel square the line ends at y = 356 and is half as wide as sqrt(200 * 200 - 156 *
    // 156) * 0.95 = 118.9. The circle is measured at the line's bottom edge, where it is
    // narrowest, so the upper corners lie inside too.
    const double lineBottom = middle.y() + radius * 0.78;
    const double lineHalf = std::sqrt(radius * radius - std::pow(lineBottom - middle.y(), 2)) * 0.95;
    const QRectF lineBox = wide ? QRectF(w * 0.06, h * 0.7, w * 0.88, h * 0.2)
                                : QRectF(middle.x() - lineHalf, lineBottom - lineHeight, 2 * lineHalf, lineHeight);
    const QString line = p.fontMetrics().elidedText(d.line, Qt::ElideRight, static_cast<int>(lineBox.width()));
    p.drawText(lineBox, (wide ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, line);
  }
  // The motif's translucent brush is still set, so without NoBrush the frame would whiten
  // everything inside it.
  if (!small) {
    p.setPen(QPen(QColor(255, 255, 255, 120), std::max(1.0, w / 120)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(w * 0.03, w * 0.03, -w * 0.03, -w * 0.03));
  }
  return image;
}


std::vector<Drawing> worldDrawings(const Catalogue& c, const ReaderCatalogue* reader, const Community* community) {
  std::vector<Drawing> drawings;
  // An id without a person gives an empty text, and draw leaves out an empty second line.
  const auto personName = [&](qint64 id) {
    const Person* p = c.person(id);
    return p ? p->name : QString();
  };
  for (const Book& b : c.books) {
    drawings.push_back({QStringLiteral("books"), b.id, b.name, b.author + QStringLiteral(" 著 · ") + personName(b.announcer) + QStringLiteral(" 播"),
                        QSize(360, 508), Drawing::Shape::Cover});
    // The banner keeps the cover's id and so its motif, while the longer folder name gives it
    // another hue.
    drawings.push_back({QStringLiteral("banners/books"), b.id, b.name, b.desc, QSize(720, 333), Drawing::Shape::Wide});
  }
  for (const Programme& pr : c.programmes) {
    drawings.push_back({QStringLiteral("programmes"), pr.id, pr.name, personName(pr.announcer), QSize(400, 400),
                        Drawing::Shape::Square});
    drawings.push_back({QStringLiteral("banners/programmes"), pr.id, pr.name, pr.desc, QSize(720, 333), Drawing::Shape::Wide});
  }
  for (const Topic& t : c.topics) {
    drawings.push_back({QStringLiteral("topics"), t.id, t.name, t.desc, QSize(676, 340), Drawing::Shape::Wide});
  }
  for (const Collection& col : c.collections) {
    drawings.push_back({QStringLiteral("collections"), col.id, col.name, personName(col.owner), QSize(360, 360),
                        Drawing::Shape::Square});
    drawings.push_back({QStringLiteral("banners/collections"), col.id, col.name, col.desc, QSize(720, 333), Drawing::Shape::Wide});
  }
  // These lists and the groups below share one folder. A picture's path is made of folder and id
  // alone, so equal ids among them mean the same path.
  for (const auto* list : {&c.categories, &c.programmeCategories}) {
    for (const Category& cat : *list) {
      drawings.push_back({QStringLiteral("categories"), cat.id, cat.name, QString(), QSize(160, 160), Drawing::Shape::Square});
    }
  }
  for (const auto* groups : {&c.paidCategories, &c.organisations, &c.vipCategories}) {
    for (const BookGroup& g : *groups) {
      drawings.push_back({QStringLiteral("categories"), g.id, g.name, QString(), QSize(160, 160), Drawing::Shape::Square});
    }
  }
  for (const Channel& channel : c.channels) {
    drawings.push_back({QStringLiteral("channels"), channel.type, channel.name, QString(), QSize(160, 160),
                        Drawing::Shape::Square});
  }
  for (const Person& person : c.people) {
    drawings.push_back({QStringLiteral("people"), person.id, person.name, QString(), QSize(160, 160), Drawing::Shape::Round});
  }

  if (reader) {
    // The reader's store: folders below "reader/", so readerPicturePath names the same files.
    for (const ReaderBook& b : reader->books) {
      drawings.push_back({QStringLiteral("reader/books"), b.id, b.name, reader->authorNames(b) + QStringLiteral(" 著"),
                          QSize(360, 480), Drawing::Shape::Cover});
    }
    for (const ReaderRanking& r : reader->rankings) {
      drawings.push_back({QStringLiteral("reader/rankings"), r.id, r.name, r.desc, QSize(300, 300), Drawing::Shape::Square});
    }
    for (const ReaderFolder& f : reader->folders) {
      drawings.push_back({QStringLiteral("reader/folders"), f.id, f.name, f.desc, QSize(300, 300), Drawing::Shape::Square});
    }
    for (const ReaderCategory& cat : reader->categories) {
      drawings.push_back({QStringLiteral("reader/categories"), cat.id, cat.name, QString(), QSize(160, 160),
                          Drawing::Shape::Square});
    }
    for (const ReaderAuthor& a : reader->authors) {
      drawings.push_back({QStringLiteral("reader/authors"), a.id, a.name, QString(), QSize(160, 160), Drawing::Shape::Round});
    }
  }

  if (community) {
    // The listener groups: a square cover under the group's name and category.
    for (const Group& g : community->groups) {
      drawings.push_back({QStringLiteral("groups"), g.id, g.name, g.type, QSize(480, 480), Drawing::Shape::Square});
    }
  }

  return drawings;
}

}  // namespace zqs::demo
