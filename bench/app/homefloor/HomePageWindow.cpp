// The bare floor of the home page's memory: a Qt program with no code of ours that shows a
// phone-sized window and draws the same screen as the app's home tab in one picture with
// QPainter: the store home page from its records (its texts in the same fonts and sizes, its
// pictures decoded from files at their shown sizes) and the bars around it, as the screen
// walk (bench/app/walk) wrote them. It writes the frame as a PNG, then (with --hold) waits
// until its standard input closes, so that the walk can read its memory as it is then.
//
//   bench_app_homefloor page.json out.png [--hold]
//
// page.json: "family" (the app's font family), "scale", "width" and "height" (the screen in
// points), "page" (the page's rect on the screen: x, y, w, h), "records" (the page's, as
// bench/support/HomeDrawing.h writes them), "pictures" (each {name, w, h, file}: the art of
// that name drawn at w by h device pixels, or a picture from the network as the page showed
// it, named after its place) and "strips" (each {y, file}: a band of the
// screen's bars, drawn at y device pixels over the page). Files are relative to page.json.
#include "support/HomeDrawing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using Decoded = QHash<QString, QImage>;

QString pictureKey(const QString& name, int w, int h) { return name + QStringLiteral("@%1x%2").arg(w).arg(h); }

// A picture of the page: its name's file decoded at the size it is drawn at.
struct FilePicture {
  QString name;
  const Decoded* decoded = nullptr;
  double scale = 2;
  // No file of this name at any size.
  bool isNull() const {
    if (!decoded || name.isEmpty()) return true;
    const QString prefix = name + QLatin1Char('@');
    for (auto it = decoded->constBegin(); it != decoded->constEnd(); ++it)
      if (it.key().startsWith(prefix)) return false;
    return true;
  }
  void draw(QPainter& p, const QRectF& r) const {
    if (!decoded || name.isEmpty()) return;
    const auto found = decoded->constFind(
        pictureKey(name, int(std::lround(r.width() * scale)), int(std::lround(r.height() * scale))));
    if (found != decoded->constEnd()) p.drawImage(r, *found);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s page.json out.png [--hold]\n", argv[0]);
    return 2;
  }
  const bool hold = argc > 3 && !std::strcmp(argv[3], "--hold");
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const QJsonObject in = QJsonDocument::fromJson(file.readAll()).object();
  const QDir folder = QFileInfo(file).dir();
  const QString family = in.value("family").toString();
  const double scale = in.value("scale").toDouble(2);
  const QSizeF screen(in.value("width").toDouble(), in.value("height").toDouble());
  const QJsonObject pageRect = in.value("page").toObject();
  const QRectF page(pageRect.value("x").toDouble(), pageRect.value("y").toDouble(), pageRect.value("w").toDouble(),
                    pageRect.value("h").toDouble());
  if (family.isEmpty() || screen.isEmpty() || page.isEmpty()) {
    std::fprintf(stderr, "%s holds no screen\n", argv[1]);
    return 1;
  }

  QWidget window;
  window.resize(screen.toSize());
  window.setWindowTitle(QStringLiteral("墨鲸听书"));
  window.show();
  QApplication::processEvents();

  Decoded decoded;
  for (const QJsonValue& v : in.value("pictures").toArray()) {
    const QJsonObject o = v.toObject();
    QImage picture(folder.filePath(o.value("file").toString()));
    if (picture.isNull()) {
      std::fprintf(stderr, "cannot decode %s\n", qPrintable(o.value("file").toString()));
      return 1;
    }
    decoded.insert(pictureKey(o.value("name").toString(), o.value("w").toInt(), o.value("h").toInt()), picture);
  }
  const auto named = [&](const QString& name) { return FilePicture{name, &decoded, scale}; };
  const auto font = [&](double size, bool bold) {
    QFont f(family);
    f.setPointSizeF(size);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
  };
  const auto shownAt = [&](const QRectF& r) { return FilePicture{zq::bench::shownPictureName(r), &decoded, scale}; };
  const auto art = zq::bench::homeArt<FilePicture>(named, font, shownAt);

  QImage frame = zq::bench::floorFrame(screen, scale);
  QPainter painter(&frame);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  painter.scale(scale, scale);
  painter.translate(page.topLeft());
  painter.setClipRect(QRectF(QPointF(), page.size()));
  zq::bench::drawHome(painter, zq::bench::homeRecordsFromJson(in.value("records").toObject()), art, page.width(),
                      page.height());
  painter.resetTransform();
  painter.setClipping(false);
  for (const QJsonValue& v : in.value("strips").toArray()) {
    const QJsonObject o = v.toObject();
    const QImage strip(folder.filePath(o.value("file").toString()));
    if (strip.isNull()) {
      std::fprintf(stderr, "cannot decode %s\n", qPrintable(o.value("file").toString()));
      return 1;
    }
    painter.drawImage(QPoint(0, o.value("y").toInt()), strip);
  }
  painter.end();
  if (!frame.save(QString::fromLocal8Bit(argv[2]), "PNG")) return 1;
  std::printf("home screen written to %s\n", argv[2]);
  std::fflush(stdout);
  if (hold)
    while (std::fgetc(stdin) != EOF) {
    }
  return 0;
}
