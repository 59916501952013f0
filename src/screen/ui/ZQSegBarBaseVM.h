#pragma once
// The page set of a segment-bar paging screen: the screen title, the pages in bar order,
// the page to open first, and how the set is loaded. A feature derives from it, fills
// the pages (when made or when its load succeeds) and gives each page-screen class its
// own reuse identifier.
#include "screen/ui/ZQBaseVCModel.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zq {

class ZQSegBarBaseChildVM;

inline const QString kSegmentBarCollectionItemId = QStringLiteral("ZQSegmentBarCollectionItemId");

class ZQSegBarBaseVM : public ZQBaseVCModel {
 public:
  explicit ZQSegBarBaseVM(QObject* parent = nullptr) : ZQBaseVCModel(parent) {}

  // The pages in bar order; the page set owns them (as their QObject parent or otherwise).
  virtual QList<ZQSegBarBaseChildVM*> viewModels() const { return m_viewModels; }
  virtual QString titleName() const { return m_titleName; }
  // Before the screen is set up: the page to open first; afterwards the screen writes
  // (page index − specialItemCount) at every selection.
  virtual qint64 selectIndex() const { return m_selectIndex; }
  virtual void setSelectIndex(qint64 index) { m_selectIndex = index; }
  // Leading pages the page picker does not list.
  virtual qint64 specialItemCount() const { return m_specialItemCount; }
  virtual void setSpecialItemCount(qint64 count) { m_specialItemCount = count; }
  // Show the bar even with one page.
  virtual bool forceShowSegment() const { return m_forceShowSegment; }
  virtual void setForceShowSegment(bool on) { m_forceShowSegment = on; }

  // The cell reuse identifier of a page, and every identifier that can come back.
  virtual QString reuseIdForIndex(qint64 index) const;
  virtual QStringList allReuseId() const;

 protected:
  void setViewModels(const QList<ZQSegBarBaseChildVM*>& models) { m_viewModels = models; }
  void setTitleName(const QString& title) { m_titleName = title; }

 private:
  QList<ZQSegBarBaseChildVM*> m_viewModels;
  QString m_titleName;
  qint64 m_selectIndex = 0;
  qint64 m_specialItemCount = 0;
  bool m_forceShowSegment = false;
};

}  // namespace zq
