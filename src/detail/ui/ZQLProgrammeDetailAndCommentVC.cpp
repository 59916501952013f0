/*
 * Shows a programme's information page as one table: a header view, then tools, description,
 * announcers, recommendations and comments. The content arrives in separate loads: viewDidLoad
 * asks for the recommendations, loadProgrammeData for the detail, and each reloads the table when
 * it succeeds. changeShowViewWithOpton decides which of table, loading view and error view is
 * visible. Comment rows are left to m_commentPart and its helper, while the other sections are
 * built here with shared detail-page functions. Reporting a programme runs through login, a block
 * request or a feedback form, tied together by m_clickFeedbackBtn and m_adminIsReport. New screens
 * are pushed on the owner's navigation controller, after markPresented has told the owner.
 */
#include "detail/ui/ZQLProgrammeDetailAndCommentVC.h"

#include <algorithm>

#include "API/ZQAlbumEditApi.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBookDescCell.h"
#include "detail/ui/ZQDetailPageParts.h"
#include "detail/ui/ZQBookShareTabCell.h"
#include "detail/ui/ZQLProgrammeDetailAndCommentVCModel.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "detail/ui/ZQProgrammeInfoView.h"
#include "mine/ui/ZQFeedbackVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/collections/ZQEntityCell.h"
#include "social/ui/announcers/ZQMutiAnnouncerCell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {

const QString kLProgrammeDetailAndCommentVCShareCellId = QStringLiteral("identityShareCell");
const QString kLProgrammeDetailAndCommentVCDescCellId = QStringLiteral("kProgramDescCellId");
const QString kLProgrammeDetailAndCommentVCAnnouncerCellId = QStringLiteral("identityAnnouncerCell");
const QString kLProgrammeDetailAndCommentVCTitleCellId = QStringLiteral("identityRecommendTitleCell");
const QString kLProgrammeDetailAndCommentVCEntityCellId = QStringLiteral("ZQRecommendEntityCellId");
const QString kLProgrammeDetailAndCommentVCSeprateCellId = QStringLiteral("identitySeprateCell");
const QString kLProgrammeDetailAndCommentVCBlankCellId = QStringLiteral("blankCell");
const QString kRemovalQuestion = QStringLiteral("真的要取消收藏这个节目么？");
// Row heights used by heightForRowAtIndexPath. The description row has none here because its
// height is measured from its text and spread state.
constexpr double kToolsHeight = 47;
constexpr double kSeparatorHeight = 10;
constexpr double kAnnouncerHeight = 60;
constexpr double kRecommendTitleHeight = 45;
constexpr double kRecommendRowHeight = 70;
constexpr double kBlankHeight = 10;
// The two values sendBlockState sends as "state": one hides the programme from other users, the
// other lifts that.
constexpr qint64 kBlockState = 4;
constexpr qint64 kUnblockState = 0;

}  // namespace

ZQLProgrammeDetailAndCommentVC::ZQLProgrammeDetailAndCommentVC(std::shared_ptr<ZQProgramme> programme, QObject* parent)
    : ZQBaseVC(parent), m_vcModel(new ZQLProgrammeDetailAndCommentVCModel(this)) {
  m_vcModel->programme = std::move(programme);
}

ZQLProgrammeDetailAndCommentVC::~ZQLProgrammeDetailAndCommentVC() { releaseDetailInfoPage(this, m_tableView); }

std::shared_ptr<ZQProgramme> ZQLProgrammeDetailAndCommentVC::programme() const { return m_vcModel->programme; }

qint64 ZQLProgrammeDetailAndCommentVC::nativeAdPlacement() {
  // A missing setting gives 0, and so does a text that is not a number, because toLongLong answers
  // 0 when it cannot parse.
  return Config::value(QStringLiteral("ads.programmeDetailNativePlacement"), QStringLiteral("0")).toLongLong();
}

ui::NavigationController* ZQLProgrammeDetailAndCommentVC::ownerNav() const {
  // Null without an owner or when the owner is in no navigation stack. Callers test it before they
  // create a screen to push.
  return m_ownerVC ? m_ownerVC->navigationController() : nullptr;
}

void ZQLProgrammeDetailAndCommentVC::markPresented() {
  // Called before another screen covers the owner, so the owner already has the flag when its own
  // disappearance is handled.
  if (m_ownerVC) m_ownerVC->setDidPresentVC(true);
}

// ---- view ----

void ZQLProgrammeDetailAndCommentVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addNotice();
  m_adminIsReport = false;
  const QRectF b = view()->bounds();
  // Made first: the table measures the description row as soon as it is set up.
  m_propertyCell = std::make_unique<ZQBookDescCell>(ui::TableViewCell::Style::Default, kLProgrammeDetailAndCommentVCDescCellId);

  m_tableView = new ui::TableView;
  m_tableView->setFrame(QRectF(0, 0, b.width(), b.height()));
  m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_tableView->setBackgroundColor(style::kPageBackground);
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  m_infoView = ZQProgrammeInfoView::create();
  QPointer<ZQLProgrammeDetailAndCommentVC> self(this);
  m_infoView->setTapBlock([self] {
    if (!self) return;
    // The cast yields null under a different kind of parent, and the tap then does nothing.
    if (auto* owner = qobject_cast<ZQLProgrammeDetailVC*>(self->parentViewController()))
      owner->scrollToVisibleAreaByIndex(1);
  });
  m_tableView->setTableHeaderView(m_infoView);
  m_tableView->registerCellClass<ZQEntityCell>(kLProgrammeDetailAndCommentVCEntityCellId);
  // This cell and the title cell below are registered with a factory because they are not built
  // from the plain style and id: one comes from create(), the other takes an extra argument.
  m_tableView->registerCellClass(kLProgrammeDetailAndCommentVCShareCellId, [](const QString& id) -> ui::TableViewCell* {
    return ZQBookShareTabCell::create(id);
  });
  m_tableView->registerCellClass<ZQBookDescCell>(kLProgrammeDetailAndCommentVCDescCellId);
  m_tableView->registerCellClass<ZQMutiAnnouncerCell>(kLProgrammeDetailAndCommentVCAnnouncerCellId);
  m_tableView->registerCellClass(kLProgrammeDetailAndCommentVCTitleCellId, [](const QString& id) -> ui::TableViewCell* {
    return new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, id, true);
  });
  m_tableView->registerCellClass<ui::TableViewCell>(kLProgrammeDetailAndCommentVCSeprateCellId);
  m_tableView->registerCellClass<ui::TableViewCell>(kLProgrammeDetailAndCommentVCBlankCellId);
  view()->addSubview(m_tableView);

  // Added after the table, so it lies above it; it stays hidden until the loading state is chosen.
  m_loadingWaitingView = new ZQLoadingWaitingView(QRectF(0, 0, b.width(), b.height()));
  m_loadingWaitingView->setHidden(true);
  view()->addSubview(m_loadingWaitingView);
  view()->addSubview(errorView());

  const std::shared_ptr<ZQProgramme> p = programme();
  // Needs the finished table, and passes id 0 when the page has no programme. It must exist before
  // loadProgrammeDataSuccess runs, or the comment total is not handed over.
  m_commentHelper = new ZQCommentHelper(parentViewController(), m_tableView, ZQPlayerEntityProgramme, p ? p->pId : 0, this);
  m_commentPart.setCommentHelper(m_commentHelper);
  // Needs m_tableView, without which the call returns early. The table is shown at once, before
  // any detail has been fetched; loadProgrammeData is what asks for that.
  changeShowViewWithOpton(OptionContent);
  loadRecommendProgramData();
}

void ZQLProgrammeDetailAndCommentVC::viewWillLayoutSubviews() {
  ZQBaseVC::viewWillLayoutSubviews();
  const QRectF b = view()->bounds();
  // The views are tested because a layout pass may come before viewDidLoad has made them.
  if (m_tableView) m_tableView->setFrame(QRectF(0, 0, b.width(), b.height()));
  if (m_loadingWaitingView) m_loadingWaitingView->setFrame(QRectF(0, 0, b.width(), b.height()));
}

void ZQLProgrammeDetailAndCommentVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQNativeAdsManager& ads = ZQNativeAdsManager::shareNativeAdsManager();
  // The placement is registered before the reload, so the ads asked for below include this page's.
  // The table is reloaded once they arrive, if the page still exists.
  ads.registerWillShowNativeAdWithPlacement(nativeAdPlacement());
  QPointer<ZQLProgrammeDetailAndCommentVC> self(this);
  ads.reLoadNativeAdsWithCallBackBlock([self] {
    if (self && self->m_tableView) self->m_tableView->reloadData();
  });
}

void ZQLProgrammeDetailAndCommentVC::viewWillDisappear(bool animated) {
  ZQBaseVC::viewWillDisappear(animated);
  ZQNativeAdsManager::shareNativeAdsManager().unBindAdsShowView(nullptr);
}

ZQErrorView* ZQLProgrammeDetailAndCommentVC::errorView() {
  // Made on first use and then kept. Its button repeats the detail load, but shows the loading
  // view first, which loadProgrammeData does not do.
  if (!m_errorView) {
    m_errorView = ZQErrorView::errorViewWithErrorMessage(QString(), QString());
    QPointer<ZQLProgrammeDetailAndCommentVC> self(this);
    m_errorView->setReloadBtnTitle(QString(), [self] {
      if (!self) return;
      self->changeShowViewWithOpton(OptionLoading);
      self->m_vcModel->loadDataWithSuccessBlock(
          [self](ZQLProgrammeDetailAndCommentVCModel*) {
            if (self) self->loadProgrammeDataSuccess();
          },
          [self](const ZQErrorPtr&, ZQLProgrammeDetailAndCommentVCModel*) {
            if (self) self->changeShowViewWithOpton(OptionError);
          });
    });
    m_errorView->setHidden(true);
  }
  // Repeated on each call, so the view follows a table whose height has changed; x keeps its own
  // value.
  if (m_tableView) m_errorView->setCenter(QPointF(m_errorView->center().x(), m_tableView->center().y()));
  return m_errorView;
}

void ZQLProgrammeDetailAndCommentVC::changeShowViewWithOpton(int option) {
  // Relies on OptionLoading being the lowest and OptionError the highest code. Before the table
  // exists nothing is switched or remembered.
  if (option < OptionLoading || option > OptionError || !m_tableView) return;
  m_option = option;
  // The three conditions exclude each other, so one option shows one view and hides the other two.
  m_tableView->setHidden(option != OptionContent);
  if (m_loadingWaitingView) m_loadingWaitingView->setHidden(option != OptionLoading);
  errorView()->setHidden(option != OptionError);
}

// ---- loading ----

void ZQLProgrammeDetailAndCommentVC::loadProgrammeData() {
  QPointer<ZQLProgrammeDetailAndCommentVC> self(this);
  // The view on show stays until the answer arrives; success then switches to the table and
  // failure to the error view.
  m_vcModel->loadDataWithSuccessBlock(
      [self](ZQLProgrammeDetailAndCommentVCModel*) {
        if (self) self->loadProgrammeDataSuccess();
      },
      [self](const ZQErrorPtr&, ZQLProgrammeDetailAndCommentVCModel*) {
        if (self) self->loadProgrammeDataFail();
      });
}

void ZQLProgrammeDetailAndCommentVC::loadProgrammeDataSuccess() {
  // Called for its effect: a reply may come before the page was ever shown, and loading the view
  // runs viewDidLoad, which makes the m_infoView and m_tableView used unchecked below.
  view();
  const std::shared_ptr<ZQProgramme> p = programme();
  m_infoView->bindData(p);
  if (p && m_commentHelper) {
    m_commentHelper->setTotalCommentCount(p->commentCount);
    // A detail that comes after the whole comment list gives way to what the list showed.
    m_commentHelper->correctTotalCommentCount();
  }
  const ZQOptionalList<ZQAnnouncer>& announcers = m_vcModel->announcers;
  // Set after bindData, so the first announcer's name replaces whatever author text the header got
  // there. Without announcers that text stays.
  if (announcers && !announcers->isEmpty() && announcers->first())
    m_infoView->author()->setText(QStringLiteral("上传：%1").arg(announcers->first()->nickName));
  // The description, mark state and announcer row are read from the programme while cells are
  // built, so the new detail appears only after this reload.
  m_tableView->reloadData();
  changeShowViewWithOpton(OptionContent);
}

void ZQLProgrammeDetailAndCommentVC::loadProgrammeDataFail() {
  // Loads the view first, as on success; without a table changeShowViewWithOpton would return and
  // the error would not show.
  view();
  changeShowViewWithOpton(OptionError);
}

void ZQLProgrammeDetailAndCommentVC::loadRecommendProgramData() {
  QPointer<ZQLProgrammeDetailAndCommentVC> self(this);
  // No failure block is passed: a failed load leaves the section as it was, without a message.
  m_vcModel->loadProgramRecommendSuccess(
      [self](const ZQList<ZQProgramme>&, ZQLProgrammeDetailAndCommentVCModel*) {
        if (self && self->m_tableView) self->m_tableView->reloadData();
      },
      nullptr);
}

void ZQLProgrammeDetailAndCommentVC::refreshRecommendData() {
  // Moves on two programmes at a time and wraps to the start. With 5 programmes the index runs 0,
  // 2, 4, and then 6 is past the end and becomes 0. With none it returns to 0 at once.
  m_curRecommendIndex += 2;
  const qsizetype count = m_vcModel->recommendPrograms ? m_vcModel->recommendPrograms->size() : 0;
  if (m_curRecommendIndex >= count) m_curRecommendIndex = 0;
  if (m_tableView) m_tableView->reloadData();
}

// ---- notifications ----

void ZQLProgrammeDetailAndCommentVC::addNotice() {
  observeDetailInfoNotices(this, [this] { changeUserSuccess(); }, [this] { getCollectionSuccess(); });
}

void ZQLProgrammeDetailAndCommentVC::getCollectionSuccess() {
  // A collection change shows in the tools row, which asks isMarked() again when it is rebuilt.
  if (m_tableView) m_tableView->reloadData();
}

void ZQLProgrammeDetailAndCommentVC::changeUserSuccess() {
  // Finishes a report that a guest began in onReport. The flag is cleared before the form opens,
  // so one tap opens one form. An administrator gets no form here and has to tap report again,
  // which leads to the block question.
  if (!ZQCommentHelper::checkUserIsAdmin() && m_clickFeedbackBtn) {
    m_clickFeedbackBtn = false;
    markPresented();
    openFeedback(false);
  }
  // The tools row depends on whether the user is an administrator, so it has to be rebuilt after a
  // change of user.
  if (m_tableView) m_tableView->reloadData();
}

// ---- table ----

int ZQLProgrammeDetailAndCommentVC::infoRowsInSection(int section) {
  switch (section) {
    case SectionTools:
    case SectionDesc:
      return 1;
    case SectionAnnouncer:
      // A separator and the announcer cell; heights, cells and taps all rely on the separator
      // being row 0.
      return 2;
    case SectionRecommend:
      return ZQInfoCommentTablePart::recommendRowCount(
          m_vcModel->recommendPrograms ? m_vcModel->recommendPrograms->size() : 0, m_curRecommendIndex);
    default:
      return 0;
  }
}

double ZQLProgrammeDetailAndCommentVC::heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) {
  // Handled before the switch because comment heights depend on content that m_commentPart holds.
  if (p.section == SectionComments) return m_commentPart.commentHeight(p);
  switch (p.section) {
    case SectionTools:
      return kToolsHeight;
    case SectionDesc:
      if (!m_propertyCell) return 0;
      // m_propertyCell is a measuring cell and is not put in the table. Programme and spread state
      // are set again on each call, because either may have changed since the last one.
      m_propertyCell->setDataSource(programme());
      m_propertyCell->setIsSpreadOut(m_descCellSpreadOut);
      return m_propertyCell->cellHeight();
    case SectionAnnouncer:
      return p.row == 0 ? kSeparatorHeight : kAnnouncerHeight;
    case SectionRecommend:
      if (p.row == 0) return kSeparatorHeight;
      if (p.row == 1) return kRecommendTitleHeight;
      // The last row is the bottom gap, found from the row count. In a section of 5 rows the
      // heights are 10, 45, 70, 70 and 10. recommendCellWithIndexPath must split the rows the same
      // way.
      return p.row == numberOfRowsInSection(table, p.section) - 1 ? kBlankHeight : kRecommendRowHeight;
    default:
      return 0;
  }
}

ui::TableViewCell* ZQLProgrammeDetailAndCommentVC::infoCellForRow(ui::TableView* table, const ui::IndexPath& p) {
  // The row tests here have to agree with those in heightForRowAtIndexPath, or a cell would get
  // another row's height. Sections not named here give no cell.
  switch (p.section) {
    case SectionTools:
      return toolsCellWithIndexPath(table, p);
    case SectionDesc:
      return descCellWithIndexPath(table, p);
    case SectionAnnouncer:
      return p.row == 0 ? seprateCellWithIndexPath(table, p) : announcerCellWithIndexPath(table, p);
    case SectionRecommend:
      return recommendCellWithIndexPath(table, p);
    default:
      return nullptr;
  }
}

ui::TableViewCell* ZQLProgrammeDetailAndCommentVC::toolsCellWithIndexPath(ui::TableView* table, const ui::IndexPath& p) {
  auto* cell = table->dequeueReusableCell<ZQBookShareTabCell>(kLProgrammeDetailAndCommentVCShareCellId, p);
  if (!cell) return nullptr;
  // Set each time, since a reused cell may still show the state of the previous user.
  cell->changeReportStauts(ZQCommentHelper::checkUserIsAdmin());
  // Held in a local so the reward test is made on one programme; a page without a programme passes
  // false.
  const std::shared_ptr<ZQProgramme> shown = programme();
  setupDetailToolsCell(cell, this, m_vcModel->isMarked(), shown && shown->proReward != 0,
                       [this](int tag, ZQBookShareTabCell* row) { onToolsItem(tag, row); },
                       [this](ZQBookShareTabCell* row) { onToolsMark(row); });
  return cell;
}

ui::TableViewCell* ZQLProgrammeDetailAndCommentVC::descCellWithIndexPath(ui::TableView* table, const ui::IndexPath& p) {
  QPointer<ZQLProgrammeDetailAndCommentVC> self(this);
  return detailDescCell(table, p, kLProgrammeDetailAndCommentVCDescCellId, programme(), [self] {
    // The spread flag belongs to the page and not to the cell, so it outlives cell reuse and
    // heightForRowAtIndexPath measures with the same value.
    if (self) toggleDetailDescSpread(self->m_tableView, self->m_descCellSpreadOut);
  });
}

ui::TableViewCell* ZQLProgrammeDetailAndCommentVC::seprateCellWithIndexPath(ui::TableView* table,
                                                                          const ui::IndexPath& p) {
  return detailSeparatorCell(table, p, kLProgrammeDetailAndCommentVCSeprateCellId);
}

ui::TableViewCell* ZQLProgrammeDetailAndCommentVC::announcerCellWithIndexPath(ui::TableView* table,
                                                                            const ui::IndexPath& p) {
  // The local keeps the programme alive while the address of its announcerIds is in use. Without a
  // programme a null list is passed.
  const std::shared_ptr<ZQProgramme> programmeShown = programme();
  return detailAnnouncerCell(table, p, kLProgrammeDetailAndCommentVCAnnouncerCellId, parentViewController(),
                             programmeShown ? &programmeShown->announcerIds : nullptr);
}

ui::TableViewCell* ZQLProgrammeDetailAndCommentVC::recommendCellWithIndexPath(ui::TableView* table,
                                                                            const ui::IndexPath& p) {
  // Rows are separator, title, programmes, bottom gap. The count is needed to recognise the last
  // two kinds.
  const int rows = numberOfRowsInSection(table, p.section);
  if (p.row == 0) return seprateCellWithIndexPath(table, p);
  if (p.row == 1) {
    QPointer<ZQLProgrammeDetailAndCommentVC> self(this);
    return ZQInfoCommentTablePart::recommendTitleCell(table, p, kLProgrammeDetailAndCommentVCTitleCellId,
                                                      QStringLiteral("听过此节目的人还听过"), false, [self] {
                                                        if (self) self->refreshRecommendData();
                                                      });
  }
  if (p.row == rows - 1) return ZQInfoCommentTablePart::blankCell(table, p, kLProgrammeDetailAndCommentVCBlankCellId);
  // Two rows come before the programmes. With m_curRecommendIndex at 4, row 2 shows programme 4
  // and row 3 shows programme 5.
  const qsizetype index = m_curRecommendIndex + p.row - 2;
  return ZQInfoCommentTablePart::recommendEntityCell(
      table, p, kLProgrammeDetailAndCommentVCEntityCellId,
      m_vcModel->recommendPrograms ? m_vcModel->recommendPrograms->value(index) : nullptr, p.row == rows - 2);
}

// ---- taps ----

void ZQLProgrammeDetailAndCommentVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) {
  switch (p.section) {
    case SectionAnnouncer:
      // The tap only removes the highlight from the announcer row; the separator above it is
      // ignored.
      if (p.row == 1) table->deselectRowAtIndexPath(p, true);
      return;
    case SectionRecommend: {
      // The programme is taken from the tapped cell, so no index has to be worked out again.
      // Separator, title and gap rows are not ZQEntityCell and end here.
      auto* cell = dynamic_cast<ZQEntityCell*>(table->cellForRowAtIndexPath(p));
      if (!cell) return;
      const auto next = std::dynamic_pointer_cast<ZQProgramme>(cell->dataSource());
      ui::NavigationController* nav = ownerNav();
      // Tested before the new screen is created, so none is made that nobody would take over.
      if (!next || !nav) return;
      markPresented();
      nav->pushViewController(new ZQLProgrammeDetailVC(next), true);
      return;
    }
    case SectionComments:
      m_commentPart.didSelect(p);
      return;
    default:
      return;
  }
}

void ZQLProgrammeDetailAndCommentVC::onToolsItem(int tag, ZQBookShareTabCell* cell) {
  const std::shared_ptr<ZQProgramme> p = programme();
  if (!p) return;
  // Held weakly because the table may have dropped the cell by the time the report callback runs.
  QPointer<ZQBookShareTabCell> row(cell);
  detailToolsItemTapped(tag, cell, m_ownerVC.data(), ZQPlayerEntityProgramme, p->pId, p, [this, row] { onReport(row); });
}

void ZQLProgrammeDetailAndCommentVC::onToolsMark(ZQBookShareTabCell* cell) {
  const std::shared_ptr<ZQProgramme> p = programme();
  if (!p) return;
  QPointer<ZQLProgrammeDetailAndCommentVC> self(this);
  // The mark state is read at the moment of the tap. The owner is told through the callback, if
  // the shared function calls it, and not before.
  detailToolsMarkTapped(cell, m_ownerVC.data(), p, m_vcModel->isMarked(), kRemovalQuestion, [self] {
    if (self) self->markPresented();
  });
}

void ZQLProgrammeDetailAndCommentVC::onReport(ZQBookShareTabCell* cell) {
  // A guest has to log in first. The flag set below records that a report is waiting, and must be
  // set before the login screen opens, because changeUserSuccess reads it during the login.
  if (ZQUserManager::shareUserManager().activeUserId() == kAnonymousUserId) {
    markPresented();
    m_clickFeedbackBtn = true;
    QPointer<ZQLProgrammeDetailAndCommentVC> self(this);
    // The report opens only for a login made on this login screen: a login there has
    // been handled (changeUserSuccess) before the screen reports its close.
    checkloginWithVC(m_ownerVC.data(), [self](bool) {
      if (self) self->m_clickFeedbackBtn = false;
    });
    return;
  }
  QPointer<ZQBookShareTabCell> row(cell);
  if (ZQCommentHelper::checkUserIsAdmin()) {
    // True after this page has blocked the programme, so the next tap lifts the block without
    // asking. It starts false on each page and follows the requests sent from here, not a state
    // read from the server.
    if (m_adminIsReport) {
      sendBlockState(kUnblockState, row);
      return;
    }
    QPointer<ZQLProgrammeDetailAndCommentVC> self(this);
    auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
    auto* alert = new ZQAlertView(QStringLiteral("屏蔽节目"), QStringLiteral("确认屏蔽改节目？节目被屏蔽后只有该节目上传用户可见。"),
                                  {QStringLiteral("确认屏蔽"), QStringLiteral("暂不屏蔽")}, [self, row](qint64 index) {
                                    // Index 0 is the first title, the confirming one. Any other
                                    // answer sends nothing.
                                    if (self && index == 0) self->sendBlockState(kBlockState, row);
                                  });
    overlay->showView(alert, 0);
    return;
  }
  // Users who are logged in and not administrators go straight to the feedback form.
  markPresented();
  openFeedback(true);
}

void ZQLProgrammeDetailAndCommentVC::sendBlockState(qint64 state, QPointer<ZQBookShareTabCell> row) {
  const std::shared_ptr<ZQProgramme> p = programme();
  if (!p) return;
  auto api = std::make_shared<ZQAlbumEditApi>(QVariantMap{{QStringLiteral("id"), p->pId}, {QStringLiteral("state"), state}});
  QPointer<ZQLProgrammeDetailAndCommentVC> self(this);
  // Fixed before the request starts, so the reply is matched to the state that was sent and not to
  // what the page holds later.
  const bool blocking = state == kBlockState;
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, row, blocking](ZQRequest&) {
        if (!self) return;
        // Changed only once the server has agreed. After a failure the old value stays, so the
        // next tap tries the same action again.
        self->m_adminIsReport = blocking;
        if (blocking) {
          // The argument is the opposite of `blocking`: false after a block, true after it is
          // lifted. If the cell is gone, the flag and the tip are still updated.
          if (row) row->setupCellAdminsReport(false);
          ZQTranslucenceView::showTipsWithTitle(QStringLiteral("节目屏蔽成功"));
        } else {
          ZQTranslucenceView::showTipsWithTitle(QStringLiteral("节目已取消屏蔽"));
          if (row) row->setupCellAdminsReport(true);
        }
      },
      [self, blocking](ZQRequest&) {
        if (!self) return;
        ZQTranslucenceView::showTipsWithTitle(blocking ? QStringLiteral("节目 屏蔽失败") : QStringLiteral("节目取消屏蔽失败"));
      });
}

// Reached with tracking from a direct report and without it after a login made for one. The checks
// come before the form is created, so a page without programme or navigation does nothing.
void ZQLProgrammeDetailAndCommentVC::openFeedback(bool withTracking) {
  const std::shared_ptr<ZQProgramme> p = programme();
  ui::NavigationController* nav = ownerNav();
  if (!p || !nav) return;
  auto* feedback = new ZQFeedbackVC;
  // Passes the programme id as the single tracking value; otherwise the form keeps its own
  // default.
  if (withTracking) feedback->setTrackingParams(QVariantList{p->pId});
  feedback->setTitle(QStringLiteral("节目纠错"));
  feedback->setType(ZQPlayerEntityProgramme);
  feedback->setData(p);
  nav->pushViewController(feedback, true);
}

}  // namespace zq
