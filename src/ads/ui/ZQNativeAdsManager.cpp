/*
 * Answers the lists' calls for native ads by noting calls in m_calls and passing them to the
 * shared placements object, which holds the ad records. A list registers its placement first,
 * since the reload and the row builder work on the current one. The manager keeps no ad itself: it
 * looks the record up at each use and copes with null.
 */
#include "ads/ui/ZQNativeAdsManager.h"

#include "ads/ui/ZQAdsEntityCellTableViewCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {

const QString kReuseIdentifier = QStringLiteral("nativeAdsIdentity");

ZQNativeAdPlacements& placements() { return ZQNativeAdPlacements::shared(); }

}  // namespace

ZQNativeAdsManager& ZQNativeAdsManager::shareNativeAdsManager() {
  // Never destroyed: screens may call it while the process winds down.
  static auto* manager = new ZQNativeAdsManager;
  return *manager;
}

void ZQNativeAdsManager::resetForTesting() {
  placements().reset();
  m_showOrderProvider = nullptr;
  m_calls.clear();
}

void ZQNativeAdsManager::configInmobi() { placements().configure(); }

void ZQNativeAdsManager::registerWillShowNativeAdWithPlacement(qint64 placement) {
  placements().setCurrentPlacement(placement);
  m_calls << QStringLiteral("register:%1").arg(placement);
}

void ZQNativeAdsManager::reLoadNativeAdsWithCallBackBlock(std::function<void()> callback) {
  // Noted before the reload, so calls made from the callback come later in the record.
  m_calls << QStringLiteral("reload:%1").arg(placements().currentPlacement());
  placements().reload(std::move(callback));
}

qint64 ZQNativeAdsManager::nativeAdsShowOrderByDataSourceCount(qint64 count) const {
  return m_showOrderProvider ? m_showOrderProvider(count) : -1;
}

ui::TableViewCell* ZQNativeAdsManager::buildNativeAdsCellWithContentView(ui::TableView* table,
                                                                       const ui::IndexPath& indexPath, qint64 cellType) {
  m_calls << QStringLiteral("build:%1.%2").arg(indexPath.section).arg(indexPath.row);
  // One reuse identifier serves every type, so a dequeued row keeps the type it was built with and
  // cellType counts for new rows alone; a table has to stay with one type.
  auto* cell = table ? qobject_cast<ZQAdsEntityCellTableViewCell*>(table->dequeueReusableCell(kReuseIdentifier)) : nullptr;
  if (!cell) {
    // A negative type becomes 0; cast directly, -1 would wrap to a huge number and get the
    // fall-back row.
    cell = new ZQAdsEntityCellTableViewCell(ui::TableViewCell::Style::Default, kReuseIdentifier,
                                            static_cast<quint64>(std::max<qint64>(cellType, 0)));
    if (cellType == 2) cell->contentView()->setBackgroundColor(style::kPageBackground);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  }
  // Without a record a new row keeps its placeholder and a reused one its earlier content.
  if (ZQNativeAd* record = currentRecord()) cell->setCellDataSource(record->adDatasource);
  placements().reportFirstShow(cell->contentView(), true);
  return cell;
}

void ZQNativeAdsManager::bindNativeWithContainerView(ui::View* view) {
  ZQNativeAd* record = currentRecord();
  // A given view wins, then the view the record was bound to, then null when there is neither.
  placements().reportFirstShow(view ? view : record ? record->bindView.data() : nullptr, false);
}

void ZQNativeAdsManager::unBindAdsShowView(ui::View* view) {
  m_calls << QStringLiteral("unbind:%1").arg(view ? view->metaObject()->className() : "nil");
  placements().unbind(view);
}

void ZQNativeAdsManager::reportAdsClickWithUrl(const QString& url) {
  m_calls << QStringLiteral("click:%1").arg(url.isEmpty() ? QStringLiteral("nil") : url);
  placements().reportClick(url);
}

}  // namespace zq
