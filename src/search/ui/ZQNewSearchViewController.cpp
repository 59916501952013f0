/*
 * Builds the search screen and switches it between loading, home, results and error contents.
 * Typing feeds the instant page, while the search key, a hot keyword and a history row all end in
 * searchBarSearchButtonClicked, which stores the text, refreshes the result container and shows
 * it. m_curDisplayOption remembers the content on show and decides whether a search resets the
 * results. The history rows are drawn from m_searchHistoryList, a copy of the stored history that
 * is read again whenever home is shown. The instant page lies outside the display options, so the
 * search bar handlers show and hide it themselves.
 */
#include "search/ui/ZQNewSearchViewController.h"

#include <QJsonObject>

#include "API/ZQNetManager.h"
#include "app/ZQTools.h"
#include "base/ImageAddition.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/outside/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "screen/ui/ZQCustomNavBar.h"
#include "screen/ui/ZQCustomNavigationItem.h"
#include "screen/ui/ZQShell.h"
#include "search/ZQDataManagerSearch.h"
#include "search/ZQSearchHistoryManager.h"
#include "search/ui/ZQInstantSearchResultVC.h"
#include "search/ui/ZQMainSearchResultVC.h"
#include "search/ui/ZQSearchArt.h"
#include "search/ui/ZQSearchBar.h"
#include "search/ui/ZQSearchHistoryListCell.h"
#include "search/ui/ZQSearchStyle.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/status/AccessibilityTexts.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {
const QString kSpacerId = QStringLiteral("separateHistory");
const QString kHistoryId = QStringLiteral("searchHistory");
// Keyword buttons stand in two rows, at y 46 and 84. The second ends at 84 + 28 = 112, inside the
// 132-point panel; a third would start at 122, past kKeywordLastRow.
constexpr double kKeywordLeft = 15, kKeywordTop = 46, kKeywordRowStep = 38, kKeywordLastRow = 84;
constexpr double kKeywordHeight = 28, kKeywordPadding = 24, kKeywordGap = 10;
constexpr double kSpacerHeight = 10, kClearAllHeight = 40;
// With more than this many entries the history table gains a closing row that clears everything.
constexpr int kHistoryRowsBeforeClearAll = 5;
constexpr int kNetworkWifi = 2, kNetwork4G = 5;
}  // namespace

ZQNewSearchViewController::ZQNewSearchViewController(QObject* parent) : ZQBaseVC(parent) { registerSearchArt(); }

ZQNewSearchViewController::~ZQNewSearchViewController() = default;

ZQMainSearchResultVC* ZQNewSearchViewController::mainSearchResultVC() const { return m_mainSearchResultVC; }

ZQInstantSearchResultVC* ZQNewSearchViewController::instantResultVC() const { return m_instantResultVC; }

// The order matters. addSearchResultView takes its frame from the table, and its pages are added
// last so that they lie above the table and the loading view. The keyword request comes after all
// of them because it switches between these views at once. Subclasses replace single steps by
// overriding them.
void ZQNewSearchViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addNavigationBar();
  addErrorView();
  addContentTableView();
  addLoadingView();
  addSearchResultView();
  loadKeyWordList();
  loadSearchHistoryList();
  // The guarded pointer turns null when the screen is destroyed, so a notification arriving later
  // does nothing.
  QPointer<ZQNewSearchViewController> self(this);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kApplicationDidEnterBackgroundNotification),
                                                  nullptr, [self](const Notification&) {
                                                    if (self) self->resignKeyboard();
                                                  });
}

void ZQNewSearchViewController::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

void ZQNewSearchViewController::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  // Coming back from a screen pushed on top leaves the keyboard down, because the flag is never
  // cleared.
  if (m_keyboardGiven) return;
  m_keyboardGiven = true;
  if (m_searchBar) m_searchBar->becomeFirstResponder();
}

void ZQNewSearchViewController::viewWillDisappear(bool animated) {
  resignKeyboard();
  ZQBaseVC::viewWillDisappear(animated);
}

// Falls back to 64 points when the screen has no custom bar.
double ZQNewSearchViewController::navigationBarHeight() {
  ui::NavigationBar* bar = customNaviBar(this);
  return bar ? bar->frame().height() : 64;
}

// On a 375 by 667 view with a 64-point bar this gives a frame at y 64 that is 603 points high. It
// reads the current bounds, so call it again after a size change.
QRectF ZQNewSearchViewController::contentFrame() {
  const double h = navigationBarHeight();
  const QRectF bounds = view()->bounds();
  return QRectF(0, h, bounds.width(), bounds.height() - h);
}

void ZQNewSearchViewController::addNavigationBar() {
  addCustomNaviBar(this);
  addSearchBar();
  ZQCustomNavigationItem* item = customNaviItem(this);
  auto* cancel = new ui::Button(ui::Button::Type::Custom);
  cancel->setTitle(QStringLiteral("取消"));
  cancel->setTitleColor(style::kWhite);
  cancel->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  cancel->setAccessibilityLabel(QStringLiteral("取消搜索"));
  QPointer<ZQNewSearchViewController> self(this);
  cancel->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->cancelSearch();
  });
  m_cancelButton = cancel;
  item->setRightButtonItems({m_searchBar, cancel});

  // The cancel button sits at the item's right edge under the status bar; the field fills
  // the bar to its left, 70 points short of the bar's width (80 on wider screens).
  ui::NavigationBar* bar = customNaviBar(this);
  const double barWidth = bar ? bar->frame().width() : view()->bounds().width();
  // The button, its margin and the gap take 40 + 11 + 8 = 59 points on the right. A 375-point bar
  // gives a 305-point field with 11 points left over on its left side; a 414-point bar on a wider
  // screen gives 334 and 21.
  const double inset = Device::profile().width > 375 ? 80 : 70;
  cancel->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_searchBar->setTranslatesAutoresizingMaskIntoConstraints(false);
  ui::LayoutConstraint::activate({
      cancel->widthAnchor().constraintEqualToConstant(40),
      cancel->heightAnchor().constraintEqualToConstant(18),
      cancel->rightAnchor().constraintEqualTo(item->rightAnchor(), -11),
      cancel->topAnchor().constraintEqualTo(item->topAnchor(), 33),
      m_searchBar->rightAnchor().constraintEqualTo(cancel->leftAnchor(), -8),
      m_searchBar->centerYAnchor().constraintEqualTo(cancel->centerYAnchor()),
      m_searchBar->widthAnchor().constraintEqualToConstant(barWidth - inset),
      m_searchBar->heightAnchor().constraintEqualToConstant(44),
  });
  item->setNeedsLayout();
}

void ZQNewSearchViewController::addSearchBar() {
  m_searchBar = new ZQSearchBar;
  m_searchBar->setDelegate(this, this);
  m_searchBar->setBackgroundImage(zq_createImageWithColor(zqrColor1BBC9B()));
  m_searchBar->setBackgroundColor(style::kPlatformRed);
  m_searchBar->setTintColor(style::search::kBarTint);
  m_searchBar->setPlaceholder(QStringLiteral("书名/节目/主播/听单"));
}

void ZQNewSearchViewController::addErrorView() {
  const QRectF bounds = view()->bounds();
  auto* error = ZQErrorView::errorViewWithFrame(QRectF(0, 0, bounds.width(), 0));
  error->setErrorMessage(QStringLiteral("无可用网络，请检查您的网络"), QStringLiteral("搜索异常，请稍后重试"));
  error->reloadButton()->setTitle(QStringLiteral("点击刷新"));
  error->setCenter(QPointF(bounds.width() / 2, (bounds.height() - 44) / 2));
  QPointer<ZQNewSearchViewController> self(this);
  // Reloading repeats the keyword request, which goes through the loading state and ends at home.
  error->setButtonTouchEventBlock([self] {
    if (self) self->loadKeyWordList();
  });
  error->setHidden(true);
  view()->addSubview(error);
  m_errorView = error;
}

// Builds the home content. The hot keyword panel is the table's header, so it scrolls together
// with the history rows; setKeywords adds the buttons to it later. A subclass that skips this step
// leaves m_keywordView and m_resultTableView null, which is why the other methods check them.
void ZQNewSearchViewController::addContentTableView() {
  const QRectF frame = contentFrame();
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setFrame(frame);
  ui::EdgeInsets inset;
  inset.bottom = 10;
  table->setContentInset(inset);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setBackgroundColor(ZQTools::getGlobalBackgroundColor());
  table->setDataSource(this, this);
  table->setDelegate(this, this);

  auto* panel = new ui::View;
  panel->setFrame(QRectF(0, 0, frame.width(), kKeywordPanelHeight));
  panel->setBackgroundColor(style::kWhite);
  auto* mark = new ui::ImageView(ui::ImageStore::named(QStringLiteral("temperature")));
  mark->setFrame(QRectF(15, 20, 10, 16));
  panel->addSubview(mark);
  auto* title = new ui::Label;
  title->setFrame(QRectF(30, 12, frame.width() - 30, 32));
  title->setText(QStringLiteral("大家都在搜"));
  title->setTextColor(style::kTextGrey);
  title->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  title->setBackgroundColor(style::kClear);
  panel->addSubview(title);
  table->setTableHeaderView(panel);
  m_keywordView = panel;

  view()->addSubview(table);
  m_resultTableView = table;
}

void ZQNewSearchViewController::addLoadingView() {
  const QRectF bounds = view()->bounds();
  auto* loading = new ZQLoadingWaitingView(QRectF(0, navigationBarHeight(), bounds.width(), bounds.height()));
  loading->setHidden(true);
  view()->addSubview(loading);
  m_loading = loading;
}

void ZQNewSearchViewController::addSearchResultView() {
  // A subclass without the history table still gets a frame, computed from the bar and the bounds.
  const QRectF frame = m_resultTableView ? m_resultTableView->frame() : contentFrame();
  auto* results = new ZQMainSearchResultVC;
  addChildViewController(results);
  results->setSelfFrame(frame);
  results->view()->setHidden(true);
  view()->addSubview(results->view());
  results->didMoveToParentViewController(this);
  m_mainSearchResultVC = results;

  // The instant page is added after the result container, so it covers the results when text is
  // typed over them.
  auto* instant = new ZQInstantSearchResultVC;
  addChildViewController(instant);
  instant->view()->setFrame(frame);
  view()->addSubview(instant->view());
  instant->view()->setHidden(true);
  instant->didMoveToParentViewController(this);
  m_instantResultVC = instant;
}

// Both outcomes end at home: a failed request only collapses the keyword panel, so the history
// stays usable. The reply may come after the screen has closed, hence the guarded pointer in both
// callbacks.
void ZQNewSearchViewController::loadKeyWordList() {
  showSubViewBaseOnDisplayOption(kLoading);
  QPointer<ZQNewSearchViewController> self(this);
  getKeywordListWithFinishBlock(
      [self](const QJsonArray& list) {
        if (!self) return;
        self->setKeywords(list);
        self->showSubViewBaseOnDisplayOption(kHome);
      },
      [self](const ZQErrorPtr&) {
        if (!self) return;
        self->setEmptyHotWords();
        self->showSubViewBaseOnDisplayOption(kHome);
      });
}

// A missing store and an empty one both become nullopt, so historyCount is 0 in either case and a
// non-null list has at least one entry after loading.
void ZQNewSearchViewController::loadSearchHistoryList() {
  const auto stored = ZQSearchHistoryManager::historyList();
  if (stored && !stored->isEmpty()) m_searchHistoryList = *stored;
  else m_searchHistoryList.reset();
}

void ZQNewSearchViewController::addSearchHistory(const QString& text) { ZQSearchHistoryManager::addSearchHistoryItem(text); }

// Reads the store before reloading, so the row count and the row texts come from the same fresh
// list.
void ZQNewSearchViewController::reloadResultTableViewData() {
  loadSearchHistoryList();
  if (m_resultTableView) m_resultTableView->reloadData();
}

// Makes exactly one of the four views visible and hides the rest, skipping those a subclass never
// built. The instant page is not touched here, so callers that leave typing must hide it
// themselves.
void ZQNewSearchViewController::showSubViewBaseOnDisplayOption(int option) {
  m_curDisplayOption = option;
  // An unlisted option is still recorded above, but no view changes.
  if (option != kLoading && option != kHome && option != kResults && option != kError) return;
  if (m_loading) m_loading->setHidden(option != kLoading);
  if (m_resultTableView) m_resultTableView->setHidden(option != kHome);
  if (m_mainSearchResultVC) m_mainSearchResultVC->view()->setHidden(option != kResults);
  if (m_errorView) m_errorView->setHidden(option != kError);
  if (option == kHome) {
    // Home is refreshed on each showing, so a search stored since the last time appears in the
    // history.
    reloadResultTableViewData();
    ZQUserTrackManager::updateUserTrackWithViewId(4, -19);
  } else if (option == kResults) {
    ZQUserTrackManager::updateUserTrackWithViewId(5, -19);
  }
}

// Lays the words out from left to right, wrapping when a button would pass the right margin. It
// only adds buttons and does not remove those of an earlier call.
void ZQNewSearchViewController::setKeywords(const QJsonArray& keywords) {
  if (!m_keywordView) return;
  const QFont font = ui::TextMetrics::shared().font(style::kSubheadFontSize);
  const double limit = view()->bounds().width() - kKeywordLeft;
  double x = kKeywordLeft;
  double y = kKeywordTop;
  for (const QJsonValue& entry : keywords) {
    const QString word = entry.toObject().value(QLatin1String("keywordName")).toString();
    const double width = ui::TextMetrics::shared().singleLineSize(word, font).width() + kKeywordPadding;
    // On a 375-point view the limit is 360. Buttons 84 points wide start at 15, 109 and 203; the
    // fourth would run from 297 to 381, so it starts the second row at x 15, y 84.
    if (x + width > limit) {
      x = kKeywordLeft;
      y += kKeywordRowStep;
      // Once two rows are full, the remaining words are dropped.
      if (y > kKeywordLastRow) break;
    }
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setFrame(QRectF(x, y, width, kKeywordHeight));
    button->setTitle(word);
    button->setTitleColor(style::kWhite);
    button->titleLabel()->setFont(font);
    ui::EdgeInsets caps;
    caps.left = caps.right = 12;
    caps.top = caps.bottom = 8;
    button->setBackgroundImage(ui::ImageStore::named(QStringLiteral("keywordbg")).resizable(caps));
    button->setAccessibilityLabel(QStringLiteral("热搜词,%1").arg(word));
    button->setAccessibilityHint(QStringLiteral("轻点两下来搜索"));
    button->setAccessibilityTraits(accessibility::buttonTraits());
    QPointer<ZQNewSearchViewController> self(this);
    button->addTarget(this, ui::TouchUpInside, [self](ui::Control* sender) {
      if (self) self->keywordBtnTouchUpInSide(qobject_cast<ui::Button*>(sender));
    });
    m_keywordView->addSubview(button);
    x += width + kKeywordGap;
  }
}

// Collapses the keyword panel when there are no words to show. The panel is assigned as the header
// again after its frame shrinks, so that the table takes up the new size and the history moves up.
void ZQNewSearchViewController::setEmptyHotWords() {
  if (!m_keywordView || !m_resultTableView) return;
  QRectF frame = m_keywordView->frame();
  frame.setSize(QSizeF(0, 0));
  m_keywordView->setFrame(frame);
  m_keywordView->setHidden(true);
  m_resultTableView->setTableHeaderView(m_keywordView);
}

// Puts the word in the search bar first, because the search handler reads its text from there.
// From then on it is an ordinary search, stored in the history like a typed one.
void ZQNewSearchViewController::keywordBtnTouchUpInSide(ui::Button* button) {
  if (!button) return;
  resignKeyboard();
  m_searchBar->setText(button->titleForState(ui::StateNormal));
  searchBarSearchButtonClicked(m_searchBar);
}

void ZQNewSearchViewController::deleteHistoryItem(ui::Button* button) {
  if (!button || !m_resultTableView) return;
  ZQSearchHistoryListCell* cell = nullptr;
  // The button does not know its row, so the cell is looked for two levels above it and then
  // three. If neither view is a history cell, nothing is deleted.
  ui::View* up = button->superview() ? button->superview()->superview() : nullptr;
  cell = qobject_cast<ZQSearchHistoryListCell*>(up);
  if (!cell && up) cell = qobject_cast<ZQSearchHistoryListCell*>(up->superview());
  if (!cell) return;
  const int row = m_resultTableView->indexPathForCell(cell).row;
  // Row 0 is the spacer, so the table row is one ahead of the list: row 3 is entry 2.
  const int index = row - 1;
  if (m_searchHistoryList && index >= 0 && index < m_searchHistoryList->size()) m_searchHistoryList->removeAt(index);
  ZQSearchHistoryManager::removeSearchHistoryItemAtIndex(index);
  loadSearchHistoryList();
  reloadResultTableViewData();
}

void ZQNewSearchViewController::cancelSearch() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

// Searches while typing, but only on the two network states listed at the top; in others the
// instant page is left as it is. The text comes from the search bar itself.
void ZQNewSearchViewController::instanctSearch() {
  const QString text = m_searchBar->text();
  if (text.isEmpty() || !m_instantResultVC) return;
  const int status = ZQNetManager::getNetworkDetailStatus();
  if (status != kNetworkWifi && status != kNetwork4G) return;
  m_instantResultVC->view()->setHidden(false);
  m_instantResultVC->requestDataWithSearchKey(text, 1, 20);
  // A new keyword starts at the top of the list, even if the previous one was scrolled down.
  m_instantResultVC->resultTableView()->setContentOffset(QPointF(0, 0));
}

// searchBarShouldEndEditing answers with m_canResignKeyboard, so the bar refuses to give up the
// keyboard unless the flag is raised around the call. Dropping it again right after keeps other
// attempts to end editing blocked. Code that needs the keyboard gone must come through here.
void ZQNewSearchViewController::resignKeyboard() {
  m_canResignKeyboard = true;
  if (m_searchBar) m_searchBar->resignFirstResponder();
  m_canResignKeyboard = false;
}

void ZQNewSearchViewController::searchBarTextDidChange(ui::SearchBar*, const QString& text) {
  // Clearing the field returns to home even from the results, and hides the instant page that
  // would otherwise cover it.
  if (text.isEmpty()) {
    showSubViewBaseOnDisplayOption(kHome);
    if (m_instantResultVC) m_instantResultVC->view()->setHidden(true);
  }
  instanctSearch();
}

// The common end of every search. The keyboard and the instant page go away even for an empty
// text, but then nothing is stored and the content stays.
void ZQNewSearchViewController::searchBarSearchButtonClicked(ui::SearchBar* bar) {
  resignKeyboard();
  if (m_instantResultVC) m_instantResultVC->view()->setHidden(true);
  const QString text = bar ? bar->text() : QString();
  if (text.isEmpty()) return;
  addSearchHistory(text);
  Analytics::shared().event(QStringLiteral("sum_search"));
  // The option must be read before the next call changes it: a search coming from home passes true
  // for needReset, while a new search over visible results passes false.
  if (m_mainSearchResultVC) m_mainSearchResultVC->refreshSearchResultWithKeyWord(text, m_curDisplayOption != kResults);
  showSubViewBaseOnDisplayOption(kResults);
}

// Row 0 is a spacer, rows 1 to n are the entries, and row n + 1 clears all when n is above five.
// So no entries give 0 rows, 3 give 4 and 6 give 8. The height, cell and selection methods rely on
// this same layout and must change together with it.
int ZQNewSearchViewController::numberOfRowsInSection(ui::TableView*, int) {
  const int n = historyCount();
  if (n == 0) return 0;
  return n > kHistoryRowsBeforeClearAll ? n + 2 : n + 1;
}

double ZQNewSearchViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  const int n = historyCount();
  if (indexPath.row == 0) return kSpacerHeight;
  if (n > kHistoryRowsBeforeClearAll && indexPath.row == n + 1) return kClearAllHeight;
  return ZQSearchHistoryListCell::referHeight();
}

ui::TableViewCell* ZQNewSearchViewController::cellForRowAtIndexPath(ui::TableView* table,
                                                                   const ui::IndexPath& indexPath) {
  const int n = historyCount();
  if (indexPath.row == 0) {
    ui::TableViewCell* spacer = table->dequeueReusableCell(kSpacerId);
    if (!spacer) {
      spacer = new ui::TableViewCell(ui::TableViewCell::Style::Default, kSpacerId);
      spacer->contentView()->setBackgroundColor(style::search::kSpacer);
      spacer->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    return spacer;
  }
  auto* cell = qobject_cast<ZQSearchHistoryListCell*>(table->dequeueReusableCell(kHistoryId));
  if (!cell) {
    cell = new ZQSearchHistoryListCell(ui::TableViewCell::Style::Default, kHistoryId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    QPointer<ZQNewSearchViewController> self(this);
    // The handler is attached once, when the cell is created. Reused cells keep it, so attaching
    // it on every pass would make one tap delete several times.
    cell->deleteBtn()->addTarget(this, ui::TouchUpInside, [self](ui::Control* sender) {
      if (self) self->deleteHistoryItem(qobject_cast<ui::Button*>(sender));
    });
  }
  const bool clearAll = n > kHistoryRowsBeforeClearAll && indexPath.row == n + 1;
  // With 6 entries, row 6 gets the full-length line that sets it off from the clear-all row 7.
  cell->setFullLongSeparateLine(n > kHistoryRowsBeforeClearAll && indexPath.row == n);
  if (clearAll) {
    cell->setDeleteStyle(true);
  } else {
    // The list can be read without a check, because the table has no rows at all when there is no
    // history.
    cell->mainTextLabel()->setText(m_searchHistoryList->at(indexPath.row - 1));
    // Both branches set the style, since a reused cell may have served as the clear-all row
    // before.
    cell->setDeleteStyle(false);
  }
  // With up to five entries the last one closes the table and hides its line: with 3 entries that
  // is row 3.
  cell->setSeparateLineHidden(n <= kHistoryRowsBeforeClearAll && indexPath.row == n);
  return cell;
}

void ZQNewSearchViewController::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
  const int n = historyCount();
  if (indexPath.row == 0 || indexPath.row > n + 1) return;
  if (n > kHistoryRowsBeforeClearAll && indexPath.row == n + 1) {
    // Once the store is emptied, the reload finds no entries and the table drops to 0 rows.
    ZQSearchHistoryManager::removeAllSearchHistory();
    reloadResultTableViewData();
    return;
  }
  // With five entries or fewer, row n + 1 passes the first check and is stopped here, before it
  // could index past the end of the list.
  if (indexPath.row > n) return;
  m_searchBar->setText(m_searchHistoryList->at(indexPath.row - 1));
  searchBarSearchButtonClicked(m_searchBar);
}

}  // namespace zq
