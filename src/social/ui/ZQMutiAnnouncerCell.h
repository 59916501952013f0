#pragma once
// The announcer row of a detail page: each announcer of the item (as the local database
// holds them) with avatar and name, side by side.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

namespace zq {

class ZQMutiAnnouncerCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQMutiAnnouncerCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                               QObject* parent = nullptr);

  // The screen further pages are opened from.
  void setJumpVC(ui::ViewController* screen) { m_jumpVC = screen; }
  ui::ViewController* jumpVC() const { return m_jumpVC; }
  // Clear row and content with white names (dark hosts), or a white row.
  void setClearStyle(bool clear);
  bool clearStyle() const { return m_clear; }
  // Reads the announcers from the database and shows them in the given order.
  void setAnnouncerIds(const QList<qint64>& ids);
  const QList<qint64>& announcerIds() const { return m_announcerIds; }
  // The names shown, in order.
  QStringList shownNames() const;

 private:
  QPointer<ui::ViewController> m_jumpVC;
  QList<qint64> m_announcerIds;
  QList<ui::View*> m_items;
  bool m_clear = false;
};

}  // namespace zq
