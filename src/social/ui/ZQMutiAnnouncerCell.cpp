/*
 * Builds one tile per announcer found in the local database, left to right on the content view.
 * Setting ids discards the old tiles and makes new ones; the clear style recolours tiles in place,
 * and new tiles read the stored flag, so the two setters work in either order.
 */
#include "social/ui/ZQMutiAnnouncerCell.h"

#include <QVariantList>

#include "base/ImageWebCache.h"
#include "data/ZQDBManager.h"
#include "models/ZQAnnouncer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQListenCollectionArt.h"

namespace zq {

namespace {
constexpr double kItemWidth = 120;
constexpr double kMutiAnnouncerCellAvatar = 40;
}  // namespace

ZQMutiAnnouncerCell::ZQMutiAnnouncerCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerListenCollectionArt();
  contentView()->setBackgroundColor(Qt::white);
}

void ZQMutiAnnouncerCell::setClearStyle(bool clear) {
  m_clear = clear;
  const QColor back = clear ? QColor(Qt::transparent) : QColor(Qt::white);
  setBackgroundColor(back);
  contentView()->setBackgroundColor(back);
  // Names are found by type, so any further label put in a tile would be recoloured here and
  // listed by shownNames() too.
  for (ui::View* item : m_items)
    for (ui::View* sub : item->subviews())
      if (auto* label = qobject_cast<ui::Label*>(sub)) label->setTextColor(clear ? QColor(Qt::white) : QColor(Qt::black));
}

void ZQMutiAnnouncerCell::setAnnouncerIds(const QList<qint64>& ids) {
  m_announcerIds = ids;
  // Old tiles leave the view at once but are deleted later, so the list must be cleared too, or it
  // would keep dangling pointers.
  for (ui::View* item : m_items) {
    item->removeFromSuperview();
    item->deleteLater();
  }
  m_items.clear();
  QVariantList list;
  for (qint64 id : ids) list.append(id);
  // A query without a result counts as no announcers and leaves the row empty.
  const ZQList<ZQAnnouncer> announcers =
      ZQDBManager::shareDBManager().queryAnnouncersDetailWithIds(list).value_or(ZQList<ZQAnnouncer>());
  double x = 12;
  for (const auto& announcer : announcers) {
    if (!announcer) continue;
    // Tiles touch, starting at 12, 132, 252; in each, the name begins at 48 and is 120 − 40 − 8 =
    // 72 wide. A null entry takes no slot.
    auto* item = new ui::View(QRectF(x, 10, kItemWidth, kMutiAnnouncerCellAvatar));
    auto* avatar = new ui::ImageView;
    avatar->setFrame(QRectF(0, 0, kMutiAnnouncerCellAvatar, kMutiAnnouncerCellAvatar));
    zq_setAvatorWithURL(avatar, announcer->cover, ui::ImageStore::named(QStringLiteral("loading_cover")));
    item->addSubview(avatar);
    auto* name = new ui::Label;
    name->setFrame(QRectF(kMutiAnnouncerCellAvatar + 8, 10, kItemWidth - kMutiAnnouncerCellAvatar - 8, 20));
    name->setFont(ui::TextMetrics::shared().font(13));
    name->setText(announcer->nickName);
    name->setTextColor(m_clear ? QColor(Qt::white) : QColor(Qt::black));
    item->addSubview(name);
    contentView()->addSubview(item);
    m_items.append(item);
    x += kItemWidth;
  }
}

QStringList ZQMutiAnnouncerCell::shownNames() const {
  QStringList names;
  for (ui::View* item : m_items) {
    for (ui::View* sub : item->subviews()) {
      if (auto* label = qobject_cast<ui::Label*>(sub)) names << label->text();
    }
  }
  return names;
}

}  // namespace zq
