// The bare floor of the cold-start benchmark: the least a Qt program does to show the
// app's first frame. It opens a phone-sized window, draws the app's title on the launch
// background at scale 2 and writes the PNG given as its argument, then exits.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s out.png\n", argv[0]);
    return 2;
  }
  QWidget window;
  window.resize(375, 667);
  window.setWindowTitle(QStringLiteral("墨鲸听书"));
  window.show();
  QApplication::processEvents();

  QImage image(750, 1334, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0xf5, 0xf5, 0xf5));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(2, 2);
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setPixelSize(28);
  painter.setFont(font);
  painter.setPen(QColor(0x33, 0x33, 0x33));
  painter.drawText(QRectF(0, 0, 375, 667), Qt::AlignCenter, QStringLiteral("墨鲸听书"));
  painter.end();
  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) return 1;
  std::printf("first screen written to %s\n", argv[1]);
  std::fflush(stdout);
  return 0;
}
