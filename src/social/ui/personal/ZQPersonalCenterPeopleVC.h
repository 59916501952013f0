#pragma once
// The shared design of a personal centre's fans and follows pages: a count row, then the
// users twenty a page, each with a follow button; a row or its avatar opens that user's
// centre. The two pages differ in the few points their own classes answer.
#include "models/ZQBaseModel.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "social/ui/personal/ZQPersonalCenterChildVC.h"

namespace zq {

class ZQAnnouncer;

class ZQPersonalCenterPeopleVC : public ZQPersonalCenterChildVC, public ZQAnnouncerListCellDelegate {
  Q_OBJECT
 public:
  static constexpr qint64 kPageSize = 20;

  explicit ZQPersonalCenterPeopleVC(bool fans, QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void requestDataSource() override;
  ZQList<ZQAnnouncer> people() const;
  // The count row's text for this centre.
  QString countText() const;
  bool isOwnList() const;

  int numberOfRowsInSection(ui::TableView*, int) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

  void didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& announcer, ZQAnnouncerListCell* cell) override;
  void didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) override;

 protected:
  // One page after `referId` of `pageSize` users.
  void loadPeopleWithReferId(qint64 referId, qint64 pageSize);
  // The differences between the two pages.
  virtual void pageLoaded(qint64 referId, const ZQList<ZQAnnouncer>& page) { Q_UNUSED(referId); Q_UNUSED(page); }
  // Last of a successful page.
  virtual void pageFinished() {}
  virtual void fillRow(ZQAnnouncerListCell* cell, int index) { Q_UNUSED(cell); Q_UNUSED(index); }
  virtual void followAccepted(const std::shared_ptr<ZQAnnouncer>& announcer) { Q_UNUSED(announcer); }
  bool fans() const { return m_fans; }

 private:
  std::shared_ptr<ZQAnnouncer> personAt(int index) const;
  void openCentre(const std::shared_ptr<ZQAnnouncer>& person);

  bool m_fans = false;
};

}  // namespace zq
