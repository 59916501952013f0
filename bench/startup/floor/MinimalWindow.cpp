// The bare floor of the cold-start benchmark: the least a Qt program does to show the
// app's first frame. It opens a phone-sized window, draws the frame the app's start shows
// first with QPainter at scale 2 and writes it as the PNG given as its argument, then
// exits. A first start shows the first-run guide's first page (a soft gradient, two faint
// circles, the headphones glyph on its disc, the headline and the page dots); a later
// start shows the launch cover (a light gradient, a faint large headphones glyph, the
// app's mark and name at the foot). Both are gradients in every row, which cost a PNG
// writer far more than a flat colour: the floor writes the same picture.
//
//   bench_startup_floor out.png [guide|cover] [--hold]      (guide when not given)
//   With --hold it waits, once the frame is written, until its standard input closes, so
//   that a caller can read its memory as it is at the first frame (before it exits).
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

const QColor kGreen(37, 191, 160);

// A glyph of the icon font by its name (the font's ligature), `em` pixels high, centred
// in `box`.
void drawIcon(QPainter& p, const QString& name, const QRectF& box, double em, const QColor& colour) {
  QFont font(QStringLiteral("Material Icons"));
  font.setPixelSize(int(em));
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, name);
}

void drawText(QPainter& p, const QRectF& box, const QString& text, int pixels, const QColor& colour) {
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setPixelSize(pixels);
  font.setBold(true);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
}

void drawGuide(QPainter& p, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(230, 247, 242));
  g.setColorAt(1, QColor(255, 255, 255));
  p.fillRect(r, g);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(37, 191, 160, 18));
  const double dx = 0.15 * r.width();
  p.drawEllipse(QPointF(dx, r.height() * 0.12), 110, 110);
  p.drawEllipse(QPointF(r.width() - dx, r.height() * 0.78), 70, 70);
  const QPointF c(r.center().x(), r.height() * 0.38);
  const double disc = 78;
  p.setBrush(Qt::white);
  p.drawEllipse(c, disc, disc);
  p.setBrush(QColor(37, 191, 160, 30));
  p.drawEllipse(c, disc * 0.8, disc * 0.8);
  drawIcon(p, QStringLiteral("headphones"), QRectF(c.x() - disc, c.y() - disc, 2 * disc, 2 * disc), disc * 1.15, kGreen);
  drawText(p, QRectF(0, r.height() * 0.6, r.width(), 40), QStringLiteral("随时随地，想听就听"), 24, kGreen);
  // The page dots, the first one current.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 4; ++i) {
    p.setBrush(i == 0 ? kGreen : QColor(37, 191, 160, 60));
    p.drawEllipse(QPointF(r.center().x() - 24 + 16 * i, r.height() - 36), 3.5, 3.5);
  }
}

void drawCover(QPainter& p, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(255, 255, 255));
  g.setColorAt(1, QColor(228, 245, 240));
  p.fillRect(r, g);
  drawIcon(p, QStringLiteral("headphones"), QRectF(0, 0, r.width(), r.height() * 0.84), 220, QColor(37, 191, 160, 22));
  const double band = r.height() * 0.16, top = r.bottom() - band;
  const double mark = 46, nameSize = mark * 0.52, nameWidth = nameSize * 4.3, gap = 10;
  const double left = r.center().x() - (mark + gap + nameWidth) / 2;
  const QRectF markRect(left, top + (band - mark) / 2, mark, mark);
  QPainterPath tile;
  tile.addRoundedRect(markRect, mark * 0.24, mark * 0.24);
  p.fillPath(tile, kGreen);
  drawIcon(p, QStringLiteral("headphones"), markRect, mark * 0.66, Qt::white);
  drawText(p, QRectF(markRect.right() + gap, markRect.top(), nameWidth, mark), QStringLiteral("墨鲸听书"), 24,
           QColor(51, 51, 51));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s out.png [guide|cover]\n", argv[0]);
    return 2;
  }
  const bool cover = argc > 2 && !std::strcmp(argv[2], "cover");
  const bool hold = argc > 3 && !std::strcmp(argv[3], "--hold");
  QWidget window;
  window.resize(375, 667);
  window.setWindowTitle(QStringLiteral("墨鲸听书"));
  window.show();
  QApplication::processEvents();

  QImage image(750, 1334, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(2, 2);
  if (cover) drawCover(painter, QRectF(0, 0, 375, 667));
  else drawGuide(painter, QRectF(0, 0, 375, 667));
  painter.end();
  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) return 1;
  std::printf("first screen written to %s\n", argv[1]);
  std::fflush(stdout);
  if (hold)
    while (std::fgetc(stdin) != EOF) {
    }
  return 0;
}
