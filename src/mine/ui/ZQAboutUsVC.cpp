/*
 * Shows a table whose rows come from three parallel lists: title, value and tap action, joined
 * only by their index. Loading the view fills the lists and then builds the table, with this
 * controller as both data source and delegate. A tapped row's action is either empty, a marker for
 * the in-app switch, or an address to open. The version label in the table's header has its own
 * double tap, which posts a notification and then locks the label for a while.
 */
#include "mine/ui/ZQAboutUsVC.h"

#include <QPointer>
#include <QUrl>

#include "API/ZQFreeFlowOrder.h"
#include "account/ui/SettingsTable.h"
#include "app/ZQStrategyStore.h"
#include "app/ZQTools.h"
#include "base/InternalNullExtention.h"
#include "mine/ui/ZQAboutVCCell.h"
#include "mine/ui/settings/ZQSettingsArt.h"
#include "models/ZQStrategy.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QString kAboutCell = QStringLiteral("aboutCell");
const QString kAboutBlankCell = QStringLiteral("aboutVCBlankCell");
// Stands in the action list where other rows keep an address; didSelectRowAtIndexPath compares
// against it before it tries to open anything.
const QString kAboutCloseFreeFlow = QStringLiteral("closeFF");
constexpr double kAboutHeaderHeight = 170;

QString aboutConfig(const char* key) { return Config::value(QString::fromLatin1(key)); }
}  // namespace

ZQAboutUsVC::ZQAboutUsVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("关于墨鲸听书")); }

void ZQAboutUsVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerSettingsArt();
  adpatIOS_Seven();
  setupNavBar();
  // The lists are filled before the table is made, so the row count it asks this controller for is
  // already right.
  setupData();
  view()->addSubview(tableView());
  // The table was added after the navigation bar and would otherwise lie above it.
  bringNavigationBarToFront(this);
}

void ZQAboutUsVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

void ZQAboutUsVC::setupNavBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("关于墨鲸听书"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
}

void ZQAboutUsVC::setupData() {
  // Read once per opening: a change of the strategy shows the next time.
  const ZQStrategyList strategy =
      ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(QStringLiteral("appstoreBuyRegister"));
  // With no strategy, or a null first entry, the value is 0 and the website row is shown; only 1
  // hides it.
  const qint64 value =
      !strategy.isEmpty() && strategy.first() ? leadingInteger(strategy.first()->incDecValue, -1000000, 1000000) : 0;
  // Clearing first lets a second call rebuild the rows instead of appending duplicates. Each
  // branch below must add one entry to all three lists, or the later rows would pair with the
  // wrong value or action.
  m_titlesArray.clear();
  m_subTitlesArray.clear();
  m_openUrls.clear();
  if (value != 1) {
    m_titlesArray << QStringLiteral("官方网站");
    m_subTitlesArray << aboutConfig("about.websiteHost");
    m_openUrls << kAboutCloseFreeFlow;
  }
  const QString weibo = aboutConfig("about.weiboPage");
  m_titlesArray << QStringLiteral("微信帐号") << QStringLiteral("新浪微博");
  m_subTitlesArray << QStringLiteral("墨鲸听书") << QUrl(weibo).adjusted(QUrl::RemoveScheme).toString().mid(2);
  // The empty action makes a tap on the WeChat row do nothing beyond clearing the selection.
  m_openUrls << QString() << weibo;
}

// Builds the table on the first call and returns the same one afterwards. The version label is
// created along with the header here, so versionLabel() is null until then.
ui::TableView* ZQAboutUsVC::tableView() {
  if (m_table) return m_table;
  m_table = settingstable::makeTable(view(), view()->backgroundColor(), false);
  m_table->registerCellClass(kAboutCell, [](const QString& id) -> ui::TableViewCell* {
    return new ZQAboutVCCell(ui::TableViewCell::Style::Default, id);
  });
  m_table->registerCellClass(kAboutBlankCell, [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ZQBaseLineCell(ui::TableViewCell::Style::Value1, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    auto* blank = new ui::View(QRectF(0, 0, Device::profile().width, 20));
    blank->setBackgroundColor(style::kPageBackground);
    cell->contentView()->addSubview(blank);
    return cell;
  });
  m_table->setTableHeaderView(makeHeader());
  m_table->setTableFooterView(makeFooter());
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  return m_table;
}

ui::View* ZQAboutUsVC::makeHeader() {
  const double w = view()->bounds().width();
  auto* header = new ui::View(QRectF(0, 0, w, kAboutHeaderHeight));
  header->setBackgroundColor(style::kClear);
  auto* icon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("aboutUs_icon")));
  // Half of 84 is 42, which centres the icon. It ends at 37 + 84 = 121, so the version label runs
  // from 133 to 145 inside the 170-point header.
  icon->setFrame(QRectF(w / 2 - 42, 37, 84, 84));
  icon->setContentMode(ui::ContentMode::Center);
  icon->setClipsToBounds(true);
  header->addSubview(icon);
  m_versionLabel = new ui::Label;
  m_versionLabel->setFrame(QRectF(0, icon->frame().bottom() + 12, w, 12));
  m_versionLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_versionLabel->setTextAlignment(ui::TextAlignment::Center);
  m_versionLabel->setBackgroundColor(style::kClear);
  m_versionLabel->setText(QStringLiteral("V%1").arg(ZQTools::getBundleShortVersionString()));
  m_versionLabel->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer(m_versionLabel);
  tap->numberOfTapsRequired = 2;
  // The tap handler holds a guarded pointer, so a tap delivered after the controller is gone finds
  // null and does nothing.
  QPointer<ZQAboutUsVC> self(this);
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->doubleTap();
  });
  m_versionLabel->addGestureRecognizer(tap);
  header->addSubview(m_versionLabel);
  return header;
}

ui::View* ZQAboutUsVC::makeFooter() {
  const QStringList lines{aboutConfig("about.company"),
                          QStringLiteral("商务合作：") + aboutConfig("about.businessEmail"),
                          QStringLiteral("版权合作：") + aboutConfig("about.copyrightEmail"),
                          QStringLiteral("客服邮箱：") + aboutConfig("about.serviceEmail"),
                          QStringLiteral("客服QQ：") + aboutConfig("about.serviceQQ")};
  auto* footer = new ui::View;
  footer->setBackgroundColor(view()->backgroundColor());
  double bottom = 0;
  for (int i = 0; i < lines.size(); ++i) {
    auto* label = new ui::Label;
    // Lines are 28 points apart. With five of them the last starts at 14 + 4 * 28 = 126 and ends
    // at 141, which makes the footer 151 points high.
    label->setFrame(QRectF(15, 14 + 28 * i, 300, 15));
    label->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
    label->setTextColor(style::kTextGrey);
    label->setBackgroundColor(style::kClear);
    label->setText(lines.at(i));
    footer->addSubview(label);
    bottom = label->frame().bottom();
  }
  footer->setFrame(QRectF(0, 0, view()->bounds().width(), bottom + 10));
  return footer;
}

double ZQAboutUsVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  // An empty title marks a blank spacer row. value() also gives an empty text for an index outside
  // the list, so such a row gets the same height, and cellForRowAtIndexPath applies the same test
  // when it picks the cell.
  return m_titlesArray.value(indexPath.row).isEmpty() ? 20 : 44;
}

ui::TableViewCell* ZQAboutUsVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const QString title = m_titlesArray.value(indexPath.row);
  if (title.isEmpty()) return table->dequeueReusableCell(kAboutBlankCell, indexPath);
  auto* cell = table->dequeueReusableCell<ZQAboutVCCell>(kAboutCell, indexPath);
  if (!cell) return nullptr;
  cell->setupCellDataWithTitle(title, m_subTitlesArray.value(indexPath.row));
  return cell;
}

void ZQAboutUsVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  auto* row = qobject_cast<ZQAboutVCCell*>(cell);
  // Blank cells are of another class and keep their look. For title rows the line is chosen at
  // each display, because a reused cell may have served another position; with three rows, row 2
  // gets the whole line.
  if (!row) return;
  if (indexPath.row == int(m_titlesArray.size()) - 1) row->showBottomWholeLine();
  else row->showBottomPartLine();
  row->setShowMoreIcon(false);
}

void ZQAboutUsVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, false);
  const QString action = m_openUrls.value(indexPath.row);
  if (action.isEmpty()) return;
  if (action == kAboutCloseFreeFlow) {
    closeFreeFlow();
    return;
  }
  UrlOpener::open(QUrl(action));
}

// Called for each tap on the website row. The count is never reset, so the setting is written on
// the fifth tap only and later taps on the same page do nothing; a newly created page counts from
// zero again.
void ZQAboutUsVC::closeFreeFlow() {
  ++m_clickCount;
  if (m_clickCount != kCloseFreeFlowTaps) return;
  UserDefaults::standard().setBool(true, QString::fromLatin1(kCloseFreeFlowKey));
  UserDefaults::standard().synchronize();
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("免流已经关闭，请重新启动软件"));
}

void ZQAboutUsVC::doubleTap() {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kWillManuallyUploadNotice));
  // Another upload may be asked for only after 10 s.
  m_versionLabel->setUserInteractionEnabled(false);
  // The page may be closed before the pause ends, so the delayed step checks that the label still
  // exists.
  QPointer<ui::Label> label(m_versionLabel);
  dispatchAfter(kUploadPauseMs, [label] {
    if (label) label->setUserInteractionEnabled(true);
  });
}

}  // namespace zq
