/*
 * Fetches payment records page by page and shows a loading, error or empty view in the table's
 * place when needed. viewDidLoad starts loadRecordsData, which replaces m_records and picks the
 * view to show; the table's footer then calls loadMoreData, which appends. Both ask for page
 * m_curPage and raise it only on success, so a failed page is asked for again. The getters build
 * each view on first use. Load callbacks hold the controller weakly and do nothing once it is
 * gone.
 */
#include "pay/ui/ZQPayRecordListVC.h"

#include "API/ZQError.h"
#include "pay/ZQDataManagerPay.h"
#include "pay/ui/ZQPayRecordsCell.h"
#include "pay/ui/ZQPayStyle.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
const QString kPayRecordListVCCellId = QStringLiteral("ZQPayRecordsCell");
// Any other type counts as consumption, both for the empty prompt's wording and for how a cell is
// filled.
constexpr qint64 kRechargeType = 1;
}  // namespace

ZQPayRecordListVC::ZQPayRecordListVC(qint64 recordType, QObject* parent) : ZQBaseVC(parent), m_recordsType(recordType) {}

ui::TableView* ZQPayRecordListVC::contentTV() {
  if (!m_contentTV) {
    m_contentTV = new ui::TableView(ui::TableView::Style::Plain);
    m_contentTV->setFrame(view()->bounds());
    m_contentTV->setDataSource(this, this);
    m_contentTV->setDelegate(this, this);
    m_contentTV->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    m_contentTV->setBackgroundColor(view()->backgroundColor());
    m_contentTV->setShowsVerticalScrollIndicator(true);
  }
  return m_contentTV;
}

ui::Label* ZQPayRecordListVC::emptyPrompt() {
  if (!m_emptyPrompt) {
    const QRectF b = view()->bounds();
    m_emptyPrompt = new ui::Label;
    m_emptyPrompt->setFrame(QRectF(0, (b.height() - 50) / 2, b.width(), 50));
    m_emptyPrompt->setTextAlignment(ui::TextAlignment::Center);
    m_emptyPrompt->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
    m_emptyPrompt->setTextColor(style::pay::kPrompt);
    m_emptyPrompt->setBackgroundColor(style::kClear);
    m_emptyPrompt->setHidden(true);
  }
  return m_emptyPrompt;
}

ZQLoadingWaitingView* ZQPayRecordListVC::loadWaitingView() {
  if (!m_loadWaitingView) {
    const QRectF b = view()->bounds();
    const double h = 80;
    m_loadWaitingView = new ZQLoadingWaitingView(QRectF(0, (b.height() - h) / 2, b.width(), h));
    m_loadWaitingView->setHidden(true);
  }
  return m_loadWaitingView;
}

ZQErrorView* ZQPayRecordListVC::errorView() {
  if (!m_errorView) {
    const QRectF b = view()->bounds();
    m_errorView = new ZQErrorView(QRectF(0, 0, b.width(), 280));
    m_errorView->setCenter(QPointF(b.width() / 2, (b.height() - 104) / 2));
    // The block may outlive the controller, so it holds a weak pointer instead of this. A retry
    // asks for the same page, since a failure leaves m_curPage as it was.
    QPointer<ZQPayRecordListVC> self(this);
    m_errorView->setButtonTouchEventBlock([self] {
      if (self) self->loadRecordsData();
    });
    m_errorView->setHidden(true);
  }
  return m_errorView;
}

// Positions follow the current height: at 600 the prompt starts at 275, the 80-high loading view
// at 260, and the error view's centre sits at 248, which is 52 above the middle. The getters
// create what is missing, so no view has to exist beforehand.
void ZQPayRecordListVC::layoutContent() {
  const QRectF b = view()->bounds();
  contentTV()->setFrame(b);
  emptyPrompt()->setFrame(QRectF(0, (b.height() - 50) / 2, b.width(), 50));
  const double loadingHeight = loadWaitingView()->frame().height();
  loadWaitingView()->setFrame(QRectF(0, (b.height() - loadingHeight) / 2, b.width(), loadingHeight));
  errorView()->setCenter(QPointF(b.width() / 2, (b.height() - 104) / 2));
}

void ZQPayRecordListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // Has to be 1 before loadRecordsData below, which sends it as the page number.
  m_curPage = 1;
  view()->addSubview(contentTV());
  view()->addSubview(emptyPrompt());
  view()->addSubview(loadWaitingView());
  view()->addSubview(errorView());
  layoutContent();
  QPointer<ZQPayRecordListVC> self(this);
  zq_addGifFooterWithRefreshingBlock(contentTV(), [self] {
    if (self) self->loadMoreData();
  });
  loadRecordsData();
}

void ZQPayRecordListVC::setShowType(int type) {
  // The check comes first so that an unknown value leaves m_showType and the visible view in
  // agreement; past it, exactly one of the four views is shown.
  if (type < kShowTable || type > kShowEmpty) return;
  m_showType = type;
  contentTV()->setHidden(type != kShowTable);
  loadWaitingView()->setHidden(type != kShowLoading);
  errorView()->setHidden(type != kShowError);
  emptyPrompt()->setHidden(type != kShowEmpty);
}

void ZQPayRecordListVC::loadRecordsData() {
  setShowType(kShowLoading);
  QPointer<ZQPayRecordListVC> self(this);
  getConsumptionRecordWithType(
      m_recordsType, m_curPage, kPageSize,
      [self](ZQList<ZQConsumption> records) {
        if (!self) return;
        ui::TableView* table = self->contentTV();
        ZQRefreshFooter* f = footer(table);
        if (f) f->endRefreshing();
        self->m_records = records;
        if (!records.isEmpty()) {
          self->setShowType(kShowTable);
          table->reloadData();
        } else {
          self->emptyPrompt()->setText(self->m_recordsType == kRechargeType ? QStringLiteral("还没有充值记录！")
                                                                            : QStringLiteral("还没有消费记录！"));
          self->setShowType(kShowEmpty);
        }
        if (records.size() < kPageSize && f) f->endRefreshingWithNoMoreData();
        ++self->m_curPage;
      },
      [self](ZQErrorPtr) {
        if (self) self->setShowType(kShowError);
      });
}

void ZQPayRecordListVC::loadMoreData() {
  QPointer<ZQPayRecordListVC> self(this);
  getConsumptionRecordWithType(
      m_recordsType, m_curPage, kPageSize,
      [self](ZQList<ZQConsumption> records) {
        if (!self) return;
        ui::TableView* table = self->contentTV();
        ZQRefreshFooter* f = footer(table);
        if (f) f->endRefreshing();
        self->setShowType(kShowTable);
        if (!records.isEmpty()) {
          self->m_records.append(records);
          table->reloadData();
        }
        // A page with fewer than 20 records is the last. With 45 records the pages hold 20, 20 and
        // 5, and the third ends the paging; with 40 it takes an empty third page to end it.
        if (records.size() < kPageSize && f) f->endRefreshingWithNoMoreData();
        ++self->m_curPage;
      },
      [self](ZQErrorPtr error) {
        if (!self) return;
        // Rows already loaded stay on screen: a failed further page gives a tip, not the error
        // view.
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage(),
                                              QString());
        if (ZQRefreshFooter* f = footer(self->contentTV())) f->endRefreshing();
      });
}

double ZQPayRecordListVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  return ZQPayRecordsCell::kHeight;
}

ui::TableViewCell* ZQPayRecordListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // The cast relies on this identifier being used for ZQPayRecordsCell alone.
  auto* cell = static_cast<ZQPayRecordsCell*>(table->dequeueReusableCell(kPayRecordListVCCellId));
  if (!cell) cell = new ZQPayRecordsCell(kPayRecordListVCCellId);
  if (path.row < 0 || path.row >= m_records.size() || !m_records.at(path.row)) return cell;
  const ZQConsumption& record = *m_records.at(path.row);
  if (m_recordsType == kRechargeType) cell->setupCellDataWithRecharge(record);
  else cell->setupCellDataWithConsumption(record);
  // The last row has no line. After another page is appended, the reload runs this again and the
  // former last row gets its line back.
  cell->setupBottomLineShowType(path.row != m_records.size() - 1);
  return cell;
}

}  // namespace zq
