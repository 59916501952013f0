#pragma once
// The page file of a chapter: its pages for one layout (the text, its look, the frame and
// the layout version), so that reopening a chapter does not lay it out again. A file made
// for another layout, or one that does not read back whole, is laid out and written anew.
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

#include "reader/text/ZQRStyledText.h"
#include "reader/text/ZQRTextPaginator.h"

namespace zq {

class ZQRPageCache {
 public:
  ZQRPageCache() = delete;

  static QByteArray keyOf(const ZQRStyledText& text, const QSizeF& size);
  // The stored pages when the file holds pages of `key` that cover `textLength` in order.
  static std::optional<QList<ZQRPageRange>> load(const QString& path, const QByteArray& key, qsizetype textLength);
  static bool save(const QString& path, const QByteArray& key, const QList<ZQRPageRange>& pages);
  // The pages from the file at `path` (when given and good), else laid out and stored there.
  static QList<ZQRPageRange> pagesOf(const ZQRStyledText& text, const QSizeF& size, const QString& path);
};

}  // namespace zq
