/*
 * Fills a whole page with a chooser of recommended announcers and passes the user's choice to the
 * follow manager. Loading the view builds the chooser first, then asks for the list, whose reply
 * is put into that chooser. Leaving it runs a callback that needs nothing from this controller.
 */
#include "social/ui/announcers/ZQRecommendAnnVC.h"

#include "models/ZQAnnouncer.h"
#include "platform/foundation/NotificationCenter.h"
#include "social/ZQDataManagerAnnouncer.h"
#include "social/ZQFollowManager.h"
#include "social/ui/announcers/ZQChooseAnnouncerView.h"

namespace zq {

namespace {
constexpr qint64 kRecommendAnnPageSize = 12, kRecommendAnnType = 3;
}  // namespace

ZQRecommendAnnVC::ZQRecommendAnnVC(QObject* parent) : ZQBaseVC(parent) {}

ZQChooseAnnouncerView* ZQRecommendAnnVC::recomendAnnView() const { return m_recomendAnnView; }

void ZQRecommendAnnVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // The chooser has to exist before the request goes out: the reply drops its list when
  // m_recomendAnnView is null.
  loadRecommendAnnView();
  loadCommendAnnouncerData();
}

void ZQRecommendAnnVC::loadRecommendAnnView() {
  m_recomendAnnView = new ZQChooseAnnouncerView(view()->bounds(), [](const ZQList<ZQAnnouncer>& chosen) {
    // With nobody chosen no batch is sent, yet the notification below still goes out.
    if (!chosen.isEmpty()) ZQFollowManager::shareFollowManager().batchFollowAnnouncer(chosen, {}, {});
    // At once: the page closes without waiting for the batch.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kNotifyGuideEnterApp));
  });
  view()->addSubview(m_recomendAnnView);
}

void ZQRecommendAnnVC::loadCommendAnnouncerData() {
  QPointer<ZQRecommendAnnVC> self(this);
  getListenBarRecommendAnnouncersWithOpenType(
      QStringLiteral("H"), 0, kRecommendAnnPageSize, kRecommendAnnType, 0, 1, false, false, true,
      [self](const ZQList<ZQAnnouncer>& announcers) {
        if (self && self->m_recomendAnnView) self->m_recomendAnnView->setDataSourceArray(announcers);
      },
      {});
}

}  // namespace zq
