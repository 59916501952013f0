/*
 * Loads a person's fans or follows page by page and shows them as a table of one gap row, one
 * count row and a row for each user. requestDataSource takes the last held user's aReferId as the
 * cursor, and loadPeopleWithReferId sends the request and merges the reply into dataSourceArray().
 * The reply then passes through pageLoaded, a table reload, finishPage and pageFinished, in that
 * order, so a derived page can act at fixed points. Table rows and user indexes differ by two
 * throughout. Whose list it is, and the counts for somebody else's list, come from the centre
 * returned by superVC().
 */
#include "social/ui/personal/ZQPersonalCenterPeopleVC.h"

#include <QPointer>

#include "API/ZQAnnFansOrFollowsListApi.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "base/FormatNumber.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/announcers/ZQAnnouncerRowFollow.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

// The flag chosen here picks the texts, the request's fans parameter and the rules for when a load
// shows the loading view or empties the list.
ZQPersonalCenterPeopleVC::ZQPersonalCenterPeopleVC(bool fans, QObject* parent)
    : ZQPersonalCenterChildVC(parent), m_fans(fans) {}

void ZQPersonalCenterPeopleVC::viewDidLoad() {
  ZQPersonalCenterChildVC::viewDidLoad();
  QPointer<ZQPersonalCenterPeopleVC> self(this);
  const QString fansDetail = QStringLiteral("关注其他听众可以一起交流好听的书");
  const QString followDetail = QStringLiteral("关注主播可以订阅主播的最新发布动态");
  addStateViews(m_fans ? QStringLiteral("登录后查看我的粉丝") : QStringLiteral("登录后查看我关注的人"),
                m_fans ? fansDetail : followDetail,
                m_fans ? QStringLiteral("暂时没有粉丝") : QStringLiteral("暂时没有关注的人"), m_fans ? fansDetail : followDetail,
                [self] {
                  // The callback can outlive the page, hence the QPointer check before the request
                  // is repeated.
                  if (self) self->requestDataSource();
                });
}

void ZQPersonalCenterPeopleVC::viewWillAppear(bool animated) {
  ZQPersonalCenterChildVC::viewWillAppear(animated);
  if (ui::NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
}

// Builds a new list on each call, but its entries are the same shared ZQAnnouncer records the rows
// use, so a change to one shows in both. The const_cast is there to reach the base's accessor; the
// loop just reads.
ZQList<ZQAnnouncer> ZQPersonalCenterPeopleVC::people() const {
  ZQList<ZQAnnouncer> list;
  for (const QVariant& v : const_cast<ZQPersonalCenterPeopleVC*>(this)->dataSourceArray())
    list.append(v.value<std::shared_ptr<ZQAnnouncer>>());
  return list;
}

// Takes a user index, not a table row. Anything out of range gives null, including the -1 that
// requestDataSource passes when the list is empty.
std::shared_ptr<ZQAnnouncer> ZQPersonalCenterPeopleVC::personAt(int index) const {
  const QVariantList& list = const_cast<ZQPersonalCenterPeopleVC*>(this)->dataSourceArray();
  return index >= 0 && index < list.size() ? list.at(index).value<std::shared_ptr<ZQAnnouncer>>() : nullptr;
}

// Compares ids alone, so an anonymous person matches while nobody is logged in; countText
// therefore also asks for an active user before it uses the "me" texts.
bool ZQPersonalCenterPeopleVC::isOwnList() const {
  ZQPersonalCenterVC* centre = superVC();
  return centre && centre->curAnnouncer() &&
         centre->curAnnouncer()->aId == ZQUserManager::shareUserManager().activeUserId();
}

// The own list reads its counts from the active user, any other list from the centre's person.
// With no centre or person the count is 0.
QString ZQPersonalCenterPeopleVC::countText() const {
  ZQPersonalCenterVC* centre = superVC();
  const auto person = centre ? centre->curAnnouncer() : nullptr;
  const auto active = ZQUserManager::shareUserManager().activeUser();
  if (isOwnList() && active) {
    if (m_fans) return QStringLiteral("%1位听友关注了我").arg(formatStringWithNumber(active->fansCount));
    // A negative stored count is shown as 0, so -1 gives the text for 0.
    return QStringLiteral("我关注了%1位听友").arg(formatStringWithNumber(std::max<qint64>(0, active->attentionCount)));
  }
  if (m_fans) return QStringLiteral("%1位听友关注了Ta").arg(formatStringWithNumber(person ? person->fansCount : 0));
  return QStringLiteral("Ta关注了%1位听友").arg(formatStringWithNumber(person ? person->followsCount : 0));
}

// Continues after the last held user: with 20 users held it sends the aReferId of index 19, and
// with none it sends 0 for the first page. A caller that wants a fresh start must empty
// dataSourceArray() and set the update flag first.
void ZQPersonalCenterPeopleVC::requestDataSource() {
  if (!needUpdateDataSource()) return;
  const auto last = personAt(int(dataSourceArray().size()) - 1);
  loadPeopleWithReferId(last ? last->aReferId : 0, kPageSize);
}

void ZQPersonalCenterPeopleVC::loadPeopleWithReferId(qint64 referId, qint64 pageSize) {
  const qint64 userId = personId();
  if (userId == kAnonymousUserId) {
    showContentWithType(ContentNoLogin);
    return;
  }
  // The fans page shows the loading view while it holds no rows, whatever the cursor; the follows
  // page shows it for each first page.
  if (m_fans ? dataSourceArray().isEmpty() : referId == 0) showContentWithType(ContentLoading);
  auto api = std::make_shared<ZQAnnFansOrFollowsListApi>(QVariantMap{{QStringLiteral("userId"), userId},
                                                                     {QStringLiteral("size"), pageSize},
                                                                     {QStringLiteral("referId"), referId},
                                                                     {QStringLiteral("opType"), QStringLiteral("T")},
                                                                     {QStringLiteral("fans"), m_fans ? 1 : 0}});
  QPointer<ZQPersonalCenterPeopleVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, referId, pageSize](ZQRequest& request) {
        // The page may have been closed before the reply came, and everything below touches its
        // members.
        if (!self) return;
        // A reply without usable JSON ends up as an empty page here, not as a failure.
        const auto page =
            ZQAnnouncer::getAnnouncerListWithData(request.responseJSONObject().value_or(QJsonValue())).value_or(ZQList<ZQAnnouncer>());
        if (!page.isEmpty()) {
          // A first page replaces what is held, while a later one is added behind it. Without the
          // clear, reloading from 0 would list the same users twice.
          if (referId == 0) self->dataSourceArray().clear();
          for (const auto& a : page) self->dataSourceArray().append(QVariant::fromValue(a));
        } else if (!self->m_fans && referId == 0) {
          // An empty first page empties the follows list; the fans page keeps its rows in that
          // case.
          self->dataSourceArray().clear();
        }
        // The hook runs after the array has changed and before the reload, so whatever a derived
        // page prepares is ready when the rows are drawn.
        self->pageLoaded(referId, page);
        if (!page.isEmpty()) self->myTableView()->reloadData();
        // Both the received and the requested size are passed, for example 7 of 20, since neither
        // alone tells whether the page was full.
        self->finishPage(page.size(), pageSize);
        self->pageFinished();
      },
      [self](ZQRequest& request) {
        if (self) self->failPage(request);
      });
}

// 20 users give 22 rows. An empty list gives none at all, so the gap and the count row vanish with
// the users.
int ZQPersonalCenterPeopleVC::numberOfRowsInSection(ui::TableView*, int) {
  const int n = int(dataSourceArray().size());
  return n == 0 ? 0 : n + 2;
}

double ZQPersonalCenterPeopleVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  return path.row == 0 ? 10 : path.row == 1 ? 35 : 60;
}

ui::TableViewCell* ZQPersonalCenterPeopleVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.row == 0) return gapCell(table);
  if (path.row == 1) {
    const QString id = QStringLiteral("followNumberCell");
    ui::TableViewCell* cell = table->dequeueReusableCell(id);
    if (!cell) {
      cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->textLabel()->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
      cell->textLabel()->setTextColor(style::kTextGrey);
      cell->setBackgroundColor(style::kWhite);
      cell->contentView()->setBackgroundColor(style::kWhite);
      // At 34.5 with a height of 0.5 the line fills the bottom edge of the 35 high count row.
      auto* line = new ui::View(QRectF(0, 34.5, Device::profile().width, 0.5));
      line->setBackgroundColor(style::kSeparator);
      cell->contentView()->addSubview(line);
    }
    // Set on reused cells as well, because the centre reloads this table when the person's counts
    // change.
    cell->textLabel()->setText(countText());
    return cell;
  }
  const QString id = QStringLiteral("announcerCell");
  // The static_cast relies on this id being used for ZQAnnouncerListCell alone in this table.
  auto* cell = static_cast<ZQAnnouncerListCell*>(table->dequeueReusableCell(id));
  if (!cell) {
    cell = new ZQAnnouncerListCell(ui::TableViewCell::Style::Default, id);
    cell->setCellDelegate(this, this);
    cell->setType(2);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  }
  const auto person = personAt(path.row - 2);
  // The hook gets the user index, so table row 2 is passed as 0, and it runs before the user's
  // data is put in the cell.
  fillRow(cell, path.row - 2);
  if (person) cell->setupCellAnnouncerWithData(person);
  return cell;
}

void ZQPersonalCenterPeopleVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath&) {
  // The cast yields null for the gap and count cells, which leaves the line to the user rows.
  if (auto* row = qobject_cast<ZQAnnouncerListCell*>(cell)) row->showBottomPartLine();
}

// Row and avatar taps both end here. The checks come before the new centre is created, so nothing
// is left without an owner when there is no person or no stack.
void ZQPersonalCenterPeopleVC::openCentre(const std::shared_ptr<ZQAnnouncer>& person) {
  ui::NavigationController* nav = navigationController();
  if (!person || !nav) return;
  auto* centre = new ZQPersonalCenterVC(1);
  // The person must be set before the push, because the centre's viewDidLoad fills in an empty
  // record if it finds none.
  centre->setCurAnnouncer(person);
  nav->pushViewController(centre, true);
}

void ZQPersonalCenterPeopleVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  // Rows 0 and 1 are the gap and the count, which open nothing.
  if (path.row < 2) return;
  openCentre(personAt(path.row - 2));
}

void ZQPersonalCenterPeopleVC::didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) {
  // The person comes from the cell itself, so no row index has to be worked out for an avatar tap.
  if (cell) openCentre(cell->cellData());
}

void ZQPersonalCenterPeopleVC::didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& announcer,
                                                         ZQAnnouncerListCell* cell) {
  if (!announcer) return;
  // Without a login the tap leads to the login check and the follow is dropped, not resumed
  // afterwards.
  if (!ZQUserManager::shareUserManager().clientIsLogin()) {
    checkloginWithVC(this);
    return;
  }
  QPointer<ZQPersonalCenterPeopleVC> self(this);
  followFromAnnouncerRow(this, announcer, cell, QStringLiteral("取消关注"), [self, announcer](bool) {
    if (self) self->followAccepted(announcer);
  });
}

}  // namespace zq
