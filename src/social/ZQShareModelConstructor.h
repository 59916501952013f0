#pragma once
// Builds the share record of any share content, in one ordered test of its kind, and the
// standard landing link. Reads the image cache for the thumbnail, never the network.
#include "social/ZQShareModel.h"

namespace zq {

class ZQShareModelConstructor {
 public:
  // JPEG sizes above this are redrawn at 80 × 80 points.
  static constexpr qsizetype kThumbMaxBytes = 32768;

  static ZQShareModel shareModelWithModel(const ZQShareContent& content);
  // "L?book=<id>&type=<type>".
  static QString constructURLWithType(qint64 type, qint64 entityId);
  // The landing page ("share.landingPage") and the web home ("web.home").
  static QString landingPage();
  static QString webHome();
  // The thumbnail of a cover address: the cached picture (bounded), or "share_no_cover".
  static ui::Image thumbnailForCover(const QString& coverUrl);
};

}  // namespace zq
