#include "detail/ui/ZQLProgrammeDetailVC.h"

#include "data/ZQDBManager.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/NavigationController.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq {

namespace {
constexpr qint64 kProgrammeType = 2;
}

ZQLProgrammeDetailVC::ZQLProgrammeDetailVC(std::shared_ptr<ZQProgramme> programme, QObject* parent)
    : ZQBaseVC(parent), m_programme(std::move(programme)) {}

bool ZQLProgrammeDetailVC::isSameVC(ui::ViewController* other) const {
  if (other == this) return true;
  const auto* programme = dynamic_cast<const ZQLProgrammeDetailVC*>(other);
  return programme && m_programme && programme->m_programme && programme->m_programme->pId == m_programme->pId;
}

void ZQLProgrammeDetailVC::checkDownloadingEnterBarItemStatus(bool knownDownloading) {
  QPointer<ZQLProgrammeDetailVC> self(this);
  dispatchMain([self, knownDownloading] {
    if (!self) return;
    if (knownDownloading || !self->m_programme) {
      self->m_downloadingEntryShown = knownDownloading;
      return;
    }
    ZQDBManager& db = ZQDBManager::shareDBManager();
    const qint64 pId = self->m_programme->pId;
    const qint64 all = db.queryAllaudiosCountInDownloadTableWithEntityId(pId, kProgrammeType);
    const qint64 done = db.queryAllDownloadedAudiosCountInDownloadTableWithEntityId(pId, kProgrammeType);
    self->m_downloadingEntryShown = all > done;
  });
}

void ZQLProgrammeDetailVC::onBackButtonClicked() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

ZQErrorView* ZQLProgrammeDetailVC::noDataView() {
  if (!m_noDataView) {
    m_noDataView = ZQErrorView::errorViewWithFrame(QRectF(0, 44, view()->bounds().width(), 0));
    m_noDataView->setHidden(true);
  }
  return m_noDataView;
}

}  // namespace zq
