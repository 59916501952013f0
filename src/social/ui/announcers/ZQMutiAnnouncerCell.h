#pragma once
// The announcer card row of a book's or programme's detail page and of the player's
// comment page: one card (ZQSingleAnnouncerView) per announcer of the item, paged
// sideways in a cycle view, in the order of the item's announcer ids. The cards follow
// and unfollow through the follow manager (asking before an unfollow), a tap on the shown
// card opens the announcer's personal centre, and a follow change made anywhere rebuilds
// the cards from the local store. Cards are made new whenever the pager rebuilds.
#include "models/ZQBaseModel.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "social/ui/announcers/ZQSingleAnnouncerView.h"
#include "widgets/ui/banners/XLCycleScrollView.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <optional>

namespace zq {

struct Notification;

class ZQMutiAnnouncerCell : public ui::TableViewCell,
                            public XLCycleScrollViewDatasource,
                            public XLCycleScrollViewDelegate,
                            public ZQSingleAnnouncerViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kSingleCardHeight = 60, kPagedCardHeight = 70;

  explicit ZQMutiAnnouncerCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                               QObject* parent = nullptr);
  ~ZQMutiAnnouncerCell() override;

  // The screen further pages are pushed and presented from.
  void setJumpVC(ui::ViewController* screen) { m_jumpVC = screen; }
  ui::ViewController* jumpVC() const { return m_jumpVC; }
  // The transparent look of the player (and its way of opening a centre), or a white row.
  void setClearStyle(bool clear);
  bool clearStyle() const { return m_clearStyle; }
  // Numbers or digit text; reads the records from the local store.
  void setAnnouncerIds(const QVariantList& ids);
  void setAnnouncerIds(const QList<qint64>& ids);
  const QVariantList& announcerIds() const { return m_announcerIds; }
  void setAnnouncers(const ZQList<ZQAnnouncer>& announcers);
  const ZQList<ZQAnnouncer>& announcers() const { return m_announcers; }
  QRectF cellFrame() const { return m_cellFrame; }
  XLCycleScrollView* cycleView() const { return m_cycleView; }

  // For each id in order, the first record not yet taken whose aId equals it; records
  // matching no id are dropped, ids without a record skipped.
  static ZQList<ZQAnnouncer> announcersRangedByAnnoouncerIds(const ZQList<ZQAnnouncer>& announcers,
                                                             const QVariantList& ids);
  // The card type a host gives: 1 on the programme detail, on the player 0 while a book
  // plays and 1 while a programme plays; none (the card keeps its look) otherwise.
  static std::optional<qint64> announcerTypeForHost(ui::ViewController* host, qint64 playingEntityType);

  qint64 numberOfPages() override;
  ui::View* pageAtIndex(qint64 index) override;
  void didClickPage(XLCycleScrollView* csView, qint64 index) override;
  void followButtonDidTouchInAnnouncerView(ZQSingleAnnouncerView* view,
                                           const std::shared_ptr<ZQAnnouncer>& announcer) override;
  void handleFollowStateChangedNotification(const Notification& notification);

 private:
  void handleAnnouncerTypeWithAnnouncerView(ZQSingleAnnouncerView* view);
  void reloadFromStore();
  static void tellDidPresent(ui::ViewController* host);

  bool m_clearStyle = false;
  QPointer<XLCycleScrollView> m_cycleView;
  QPointer<ui::ViewController> m_jumpVC;
  // Announcers whose follow or unfollow this row has sent and not yet heard back: a tap on
  // their card meanwhile (the second click of a double click) is ignored.
  QSet<qint64> m_followsInFlight;
  QVariantList m_announcerIds;
  ZQList<ZQAnnouncer> m_announcers;
  QRectF m_cellFrame;
};

}  // namespace zq
