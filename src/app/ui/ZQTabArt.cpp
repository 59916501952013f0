#include "app/ui/ZQTabArt.h"

#include "platform/ui/ImageStore.h"

namespace zq {

void registerTabArt() {
  static const bool done = [] {
    struct Art {
      QString name;
      double w, h;
      QColor color;
    };
    const QColor icon(190, 190, 190), iconSelected(243, 156, 17);
    QList<Art> art = {
        {QStringLiteral("Tab-Bar_bg"), 375, 52, QColor(250, 250, 250)},
        {QStringLiteral("Tab-Bar_bg2"), 55, 64, QColor(250, 250, 250)},
        {QStringLiteral("square_loading"), 80, 80, QColor(220, 236, 232)},
        {QStringLiteral("square_default"), 80, 80, QColor(200, 226, 220)},
        {QStringLiteral("wifi_home"), 40, 40, QColor(255, 255, 255, 200)},
    };
    for (const char* name : {"listen", "mine", "discover", "account"}) {
      art.append({QString::fromLatin1(name), 24, 24, icon});
      art.append({QString::fromLatin1(name) + QStringLiteral("_click"), 24, 24, iconSelected});
    }
    // The first-run guide's pictures by family and screen, fresh install (0) and upgrade (1).
    const struct {
      const char* tail;
      double w, h;
    } screens[] = {{"_iphone4", 320, 480}, {"_iphone6plus", 375, 667}, {"_ipad", 768, 1024}};
    for (const auto& s : screens)
      for (int kind = 0; kind < 2; ++kind)
        for (int page = 1; page <= 4; ++page)
          art.append({QStringLiteral("guide%1%2%3.jpg").arg(kind).arg(page).arg(QString::fromLatin1(s.tail)), s.w,
                      s.h, kind == 0 ? QColor::fromHsv(165 + page * 12, 70, 235) : QColor::fromHsv(200 + page * 15, 90, 120)});
    // The launch pictures by screen class.
    const struct {
      const char* name;
      double w, h;
    } launches[] = {{"launch3_ad_bg", 320, 480},   {"launch4_ad_bg", 320, 480},     {"launch5_ad_bg", 320, 568},
                    {"launch6_ad_bg", 375, 667},   {"launch6p_ad_bg", 414, 736},    {"launchIpad2_ad_bg", 768, 1024},
                    {"launchIpad3_ad_bg", 768, 1024}};
    for (const auto& l : launches) art.append({QString::fromLatin1(l.name), l.w, l.h, QColor(245, 245, 245)});
    for (const Art& a : art) ui::ImageStore::registerPlaceholder(a.name, QSizeF(a.w, a.h), a.color);
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
