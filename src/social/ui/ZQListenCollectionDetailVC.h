#pragma once
// A listen collection's page; the detail view type 1 is opened from a catalogue item.
#include "app/ui/ZQBaseVC.h"

#include <memory>

namespace zq {

class ZQListenCollection;

class ZQListenCollectionDetailVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQListenCollectionDetailVC(std::shared_ptr<ZQListenCollection> collection, QObject* parent = nullptr);

  std::shared_ptr<ZQListenCollection> listenCollection() const { return m_collection; }
  qint64 detailViewType() const { return m_detailViewType; }
  void setDetailViewType(qint64 type) { m_detailViewType = type; }

 private:
  std::shared_ptr<ZQListenCollection> m_collection;
  qint64 m_detailViewType = 0;
};

}  // namespace zq
