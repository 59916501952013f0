#pragma once
// The pictures of the demo world: a cover, banner or avatar of every record, its name in
// large type over colours and a motif from its id. zq_demo_files draws them at build time.
#include "DemoCatalogue.h"
#include "DemoCommunity.h"
#include "ReaderCatalogue.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

namespace zqs::demo {

// What one picture shows.
struct Drawing {
  QString folder;
  qint64 id = 0;
  QString title;
  QString line;  // a smaller second line (author, announcer, description)
  QSize size;
  enum class Shape { Cover, Square, Round, Wide } shape = Shape::Cover;
};

// Where a picture's name is drawn: its box, its font and the flags it is drawn with.
struct TitleLayout {
  QRectF box;
  QFont font;
  int flags = 0;
};

// Titles are never drawn smaller than this, in pixels.
inline constexpr int kMinimumTitlePixels = 8;

// The title's box for the picture's shape, in the shape's size or smaller until the whole
// name fits the box (a round picture draws only the name's first character, in its middle).
TitleLayout titleLayout(const Drawing& d);
// Whether `title`, wrapped as the layout draws it, lies inside its box.
bool titleFits(const TitleLayout& t, const QString& title);
QFont demoFont(double pixels, bool bold);
QImage draw(const Drawing& d);
// Every record's picture of the catalogues that are given.
std::vector<Drawing> worldDrawings(const Catalogue& c, const ReaderCatalogue* reader, const Community* community);

}  // namespace zqs::demo
