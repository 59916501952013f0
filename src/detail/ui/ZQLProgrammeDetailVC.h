#pragma once
// The programme detail screen. Holds what other screens hand it before it shows: the
// programme, the area shown first (1 is the audio list), the audio list's type, the
// audio to play once the list has loaded, and whether the player was opened over it.
#include "account/CheckAccountLogin.h"
#include "app/ui/ZQBaseVC.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQErrorView;

class ZQProgramme;
class ZQProgrammeAudio;

class ZQLProgrammeDetailVC : public ZQBaseVC, public ZQDidPresentAware, public ZQViewControllerEqualbeProtocol {
  Q_OBJECT
 public:
  explicit ZQLProgrammeDetailVC(std::shared_ptr<ZQProgramme> programme, QObject* parent = nullptr);

  std::shared_ptr<ZQProgramme> programme() const { return m_programme; }
  int viewIndex() const { return m_viewIndex; }
  void setViewIndex(int index) { m_viewIndex = index; }
  // Switches the screen to that area (the area shown is the view index).
  void scrollToVisibleAreaByIndex(int index) { m_viewIndex = index; }
  qint64 contentActuallyListType() const { return m_listType; }
  void setContentActuallyListType(qint64 type) { m_listType = type; }
  std::shared_ptr<ZQProgrammeAudio> autoPlayingAudio() const { return m_autoAudio; }
  void setAutoPlayingAudio(std::shared_ptr<ZQProgrammeAudio> audio) { m_autoAudio = std::move(audio); }
  bool didPresentVC() const { return m_didPresent; }
  void setDidPresentVC(bool didPresent) override { m_didPresent = didPresent; }
  bool isSameVC(ui::ViewController* other) const override;

  // The downloading entry of the bar: shown when `knownDownloading`, otherwise when the
  // programme still has unfinished downloads. Evaluated on the next turn of the main queue.
  void checkDownloadingEnterBarItemStatus(bool knownDownloading);
  bool isDownloadingEntryShown() const { return m_downloadingEntryShown; }
  // Leaves the screen (pops it from its navigation stack).
  void onBackButtonClicked();
  // The view that says the programme is gone; created hidden on first use.
  ZQErrorView* noDataView();

 private:
  std::shared_ptr<ZQProgramme> m_programme;
  int m_viewIndex = 0;
  qint64 m_listType = 0;
  std::shared_ptr<ZQProgrammeAudio> m_autoAudio;
  bool m_didPresent = false;
  bool m_downloadingEntryShown = false;
  QPointer<ZQErrorView> m_noDataView;
};

}  // namespace zq
