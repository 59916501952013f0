#include "detail/ui/ZQBookSectionListVC.h"

#include "ads/ui/ZQScreenAds.h"
#include "app/ui/ZQNavigationBarItem.h"
#include "detail/ui/ZQBookSectionListVM.h"
#include "models/ZQBookDetail.h"
#include "models/ZQSection.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "tracking/ZQTrackableViewController.h"

namespace zq {

namespace {
constexpr qint64 kBookPlayerType = 4;
const QColor kStatusColor(135, 135, 135);

QString displayText(int option) {
  switch (option) {
    case 2: return QStringLiteral("无可用网络，请检查您的网络");
    case 3: return QStringLiteral("请求失败,请重试");
    case 4: return QStringLiteral("该资源不存在或已被删除");
    default: return QString();
  }
}
}  // namespace

ZQBookSectionListVC::ZQBookSectionListVC(std::shared_ptr<ZQBookDetail> detail, QObject* parent)
    : ZQBaseVC(parent), m_vm(std::make_shared<ZQBookSectionListVM>()) {
  m_vm->setBookDetail(std::move(detail));
}

ZQBookSectionListVC::~ZQBookSectionListVC() {
  // The table goes before this page does, so it never asks a half-destroyed data source;
  // when the view tree is gone already it went with it.
  if (isViewLoaded() && m_table) delete m_table;
}

void ZQBookSectionListVC::setEnterListType(qint64 type) {
  m_enterListType = type;
  m_sectionListType.set(type);
}

void ZQBookSectionListVC::setTrackingParams(const QVariant& params) { pageTrackingState(this).trackingParams = params; }

void ZQBookSectionListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  m_table = new ui::TableView;
  m_table->setRowHeight(kRowHeight);
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->registerCellClass<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier));
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  view()->addSubview(m_table);

  m_status = new ui::Label;
  m_status->setFont(ui::TextMetrics::shared().font(15));
  m_status->setTextColor(kStatusColor);
  m_status->setTextAlignment(ui::TextAlignment::Center);
  m_status->setHidden(true);
  view()->addSubview(m_status);

  // The playing chapter is highlighted wherever it is in the list.
  QPointer<ZQBookSectionListVC> self(this);
  screensPlayManager().apm_subEntityId().observe(this, [self](const qint64&, const qint64&) {
    if (self && self->m_table) self->m_table->reloadData();
  });
  changeSectionlistDisplayWithOption(m_display);
}

void ZQBookSectionListVC::viewWillLayoutSubviews() {
  ZQBaseVC::viewWillLayoutSubviews();
  const QRectF b = view()->bounds();
  m_table->setFrame(b);
  m_status->setFrame(QRectF(0, b.height() / 2 - 40, b.width(), 20));
  if (ui::View* banner = adView()) banner->setFrame(QRectF(0, b.height() - kBannerHeight, b.width(), kBannerHeight));
}

void ZQBookSectionListVC::changeSectionlistDisplayWithOption(int option) {
  m_display = option;
  if (!isViewLoaded()) return;
  m_table->setHidden(option != 1);
  const QString text = displayText(option);
  m_status->setText(text);
  m_status->setHidden(text.isEmpty());
}

void ZQBookSectionListVC::refreshSectionListWithSections(const ZQList<ZQSection>& sections) {
  m_vm->setBookSections(sections);
  if (m_table) m_table->reloadData();
  const std::shared_ptr<ZQSection> wanted = m_vm->autoPlaySection();
  if (!wanted) return;
  m_vm->setAutoPlaySection(nullptr);
  const std::shared_ptr<ZQSection> found = m_vm->withSections([&](const ZQList<ZQSection>& list) {
    for (const auto& s : list)
      if (s && ((wanted->sId != 0 && s->sId == wanted->sId) || s->section == wanted->section)) return s;
    return std::shared_ptr<ZQSection>();
  });
  if (found) play(*found);
}

void ZQBookSectionListVC::refreshTotalSectionWithBookDetail(const std::shared_ptr<ZQBookDetail>& detail) {
  if (!detail) return;
  const std::shared_ptr<ZQBookDetail> mine = m_vm->bookDetail();
  if (!mine) {
    m_vm->setBookDetail(detail);
    return;
  }
  mine->sections = detail->sections;
  mine->sort = detail->sort;
}

void ZQBookSectionListVC::scrollToCurPlayingSectionWithAnimation(bool animated) {
  if (!m_table) return;
  ZQAudioPlayManager& manager = screensPlayManager();
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail || manager.apm_entityId() != detail->bId) return;
  const qint64 playing = manager.apm_subEntityIndex();
  const int row = m_vm->withSections([&](const ZQList<ZQSection>& list) {
    for (int i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->section == playing) return i;
    return -1;
  });
  if (row >= 0) m_table->scrollToRowAtIndexPath(ui::IndexPath(0, row), ui::TableViewScrollPosition::Middle, animated);
}

ui::View* ZQBookSectionListVC::adView() { return zq::adView(this); }

void ZQBookSectionListVC::showAdView() {
  const QRectF b = view()->bounds();
  zq::showAdView(this, view(), QRectF(0, b.height() - kBannerHeight, b.width(), kBannerHeight));
}

void ZQBookSectionListVC::destoryAdsView() { zq::destoryAdsView(this); }

int ZQBookSectionListVC::numberOfRowsInSection(ui::TableView*, int) { return int(m_vm->sectionCount()); }

ui::TableViewCell* ZQBookSectionListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier),
                                                             path);
  if (!cell) return new ui::TableViewCell;
  const std::shared_ptr<ZQSection> section = sectionAt(path.row);
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  cell->setRecordLock(m_vm->recursiveLock());
  cell->setDisableDownloadBtn(detail && detail->cantDown != 0);
  cell->setDownloadDelegate(this, this);
  cell->bindSectionData(section);
  const qint64 state = m_vm->withSections([&](const ZQList<ZQSection>&) { return section ? section->downloadStatus : 0; });
  cell->setDownloadStatus(state);
  ZQAudioPlayManager& manager = screensPlayManager();
  cell->setIsHightLighted(section && detail && manager.apm_entityId() == detail->bId &&
                          manager.apm_subEntityId() == section->sId);
  return cell;
}

void ZQBookSectionListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, true);
  // Downloaded chapters play as they are; the online list's purchase and network checks
  // come with its tap rules.
  if (m_sectionListType.get() != 1) return;
  if (const std::shared_ptr<ZQSection> section = sectionAt(path.row)) play(*section);
}

std::shared_ptr<ZQSection> ZQBookSectionListVC::sectionAt(int row) {
  return m_vm->withSections([row](const ZQList<ZQSection>& list) {
    return row >= 0 && row < list.size() ? list[row] : std::shared_ptr<ZQSection>();
  });
}

void ZQBookSectionListVC::play(const ZQSection& section) {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  const qint64 bookId = detail ? detail->bId : section.sBookId;
  screensPlayManager().apm_playWithEntityId(bookId, kBookPlayerType, section.section, m_sectionListType.get(),
                                            section.playTime);
}

}  // namespace zq
