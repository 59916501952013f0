/*
 * Keeps the shared collection it is given and sets a fixed title, whatever the collection is
 * called.
 */
#include "social/ui/ZQListenCollectionDetailVC.h"

#include "models/ZQListenCollection.h"

namespace zq {

ZQListenCollectionDetailVC::ZQListenCollectionDetailVC(std::shared_ptr<ZQListenCollection> collection, QObject* parent)
    : ZQBaseVC(parent), m_collection(std::move(collection)) {
  setTitle(QStringLiteral("听单"));
}

}  // namespace zq
