/*
 * Shows a card of options over a parent controller's view and reports the marked one when
 * confirmed. The selected index is the single source of the check mark: a row tap changes it and
 * reloads the table, and the cells derive their boxes from it. Confirming passes index and text to
 * the block and the delegate, then takes the same fading exit as the close button and the dark
 * area. Title and options are read while the view loads, so they must be set before that. Closing
 * drops the block, so it has to be set again before the controller is shown once more.
 */
#include "widgets/ui/dialogs/ZQItemSelectAlertController.h"

#include "app/ZQTools.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQDialogArt.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kItemSelectAlertControllerDuration = 0.25;
constexpr double kItemSelectAlertControllerRowHeight = 60;
constexpr double kHeaderHeight = 45;
constexpr double kFooterHeight = 72;
constexpr double kConfirmWidth = 260;
constexpr double kConfirmHeight = 40;
// Moves the close button's centre this far inward from the card's top right corner, on both axes.
constexpr double kCloseOffset = 2.5;
const QString kReuseId = QStringLiteral("ZQItemSelectAlertControllerReuseID");
const QString kChecked = QStringLiteral("chreckbox_pre");
const QString kUnchecked = QStringLiteral("chreckbox");

void itemSelectAlertControllerOn(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }

// A hairline along the left, bottom and right edges of `host`.
void addBottomLine(ui::View* host) {
  auto* line = new ui::View;
  line->setBackgroundColor(style::kSeparator);
  // The line is placed by the constraints below, so a frame-derived set must not be added to
  // compete with them.
  line->setTranslatesAutoresizingMaskIntoConstraints(false);
  host->addSubview(line);
  itemSelectAlertControllerOn(line->leftAnchor().constraintEqualTo(host->leftAnchor()));
  itemSelectAlertControllerOn(line->rightAnchor().constraintEqualTo(host->rightAnchor()));
  itemSelectAlertControllerOn(line->bottomAnchor().constraintEqualTo(host->bottomAnchor()));
  itemSelectAlertControllerOn(line->heightAnchor().constraintEqualToConstant(ZQTools::lineWidthBaseDevice()));
}
}  // namespace

// These defaults stand unless the setters replace them; the first option starts marked, as the
// index starts at 0.
ZQItemSelectAlertController::ZQItemSelectAlertController(QObject* parent)
    : ViewController(parent),
      m_alertTitle(QStringLiteral("打赏支付方式")),
      m_options({QStringLiteral("微信支付"), QStringLiteral("支付宝支付"), QStringLiteral("墨鲸币余额")}) {}

void ZQItemSelectAlertController::viewDidLoad() {
  ViewController::viewDidLoad();
  // Registers the check box pictures by name before any cell looks them up.
  registerDialogArt();
  ui::View* root = view();
  root->setBackgroundColor(style::kDimOverlay);

  m_titleLabel = new ui::Label(m_alertTitle);
  m_titleLabel->setFrame(QRectF(0, 0, kCardWidth, kHeaderHeight));
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  m_titleLabel->setTextColor(style::kTextBlack);
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  addBottomLine(m_titleLabel);

  auto* footer = new ui::View(QRectF(0, 0, kCardWidth, kFooterHeight));
  m_confirmButton = new ui::Button(ui::Button::Type::Custom);
  // Centred in the footer: (290 − 260) / 2 = 15 from the left and (72 − 40) / 2 = 16 from the top.
  m_confirmButton->setFrame(QRectF((kCardWidth - kConfirmWidth) / 2, (kFooterHeight - kConfirmHeight) / 2,
                                   kConfirmWidth, kConfirmHeight));
  m_confirmButton->setBackgroundColor(style::kOrange);
  m_confirmButton->layer().setCornerRadius(4);
  m_confirmButton->setClipsToBounds(true);
  m_confirmButton->setTitle(QStringLiteral("确定"));
  m_confirmButton->setTitleColor(style::kWhite);
  m_confirmButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  m_confirmButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { confirmButtonDidClicked(); });
  footer->addSubview(m_confirmButton);

  m_tableView = new ui::TableView(ui::TableView::Style::Plain);
  m_tableView->setBackgroundColor(style::kClear);
  m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  // The table is made exactly as tall as its content, so there is nothing to scroll.
  m_tableView->setScrollEnabled(false);
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  m_tableView->setTableHeaderView(m_titleLabel);
  m_tableView->setTableFooterView(footer);
  m_tableView->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(m_tableView);
  itemSelectAlertControllerOn(m_tableView->centerXAnchor().constraintEqualTo(root->centerXAnchor()));
  itemSelectAlertControllerOn(m_tableView->centerYAnchor().constraintEqualTo(root->centerYAnchor()));
  itemSelectAlertControllerOn(m_tableView->widthAnchor().constraintEqualToConstant(kCardWidth));
  // Three options give 60 × 3 + 45 + 72 = 297. The height is fixed here, from the number of
  // options at load time; a row height, header or footer change must go through the same constants
  // to keep the sum right.
  itemSelectAlertControllerOn(m_tableView->heightAnchor().constraintEqualToConstant(kItemSelectAlertControllerRowHeight * double(m_options.size()) + kHeaderHeight +
                                                           kFooterHeight));

  m_backgroundView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("pic_popup_bg_reward_encourage")));
  m_backgroundView->setTranslatesAutoresizingMaskIntoConstraints(false);
  // Index 0 puts the picture behind the table added earlier; the table and its cells have clear
  // backgrounds, so it shows through. Its edges are tied to the table's, so it follows the card's
  // size.
  root->insertSubview(m_backgroundView, 0);
  itemSelectAlertControllerOn(m_backgroundView->leftAnchor().constraintEqualTo(m_tableView->leftAnchor()));
  itemSelectAlertControllerOn(m_backgroundView->rightAnchor().constraintEqualTo(m_tableView->rightAnchor()));
  itemSelectAlertControllerOn(m_backgroundView->topAnchor().constraintEqualTo(m_tableView->topAnchor()));
  itemSelectAlertControllerOn(m_backgroundView->bottomAnchor().constraintEqualTo(m_tableView->bottomAnchor()));

  m_dismissButton = new ui::Button(ui::Button::Type::Custom);
  m_dismissButton->setImage(ui::ImageStore::named(QStringLiteral("icon_close_popup_reward_encourage")));
  m_dismissButton->setAccessibilityLabel(QStringLiteral("关闭"));
  m_dismissButton->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(m_dismissButton);
  // Added last and so drawn on top, the button sits half outside the card; it is a child of the
  // root view, not of the card.
  itemSelectAlertControllerOn(m_dismissButton->centerXAnchor().constraintEqualTo(m_backgroundView->rightAnchor(), -kCloseOffset));
  itemSelectAlertControllerOn(m_dismissButton->centerYAnchor().constraintEqualTo(m_backgroundView->topAnchor(), kCloseOffset));
  m_dismissButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { dismissViewController(); });
}

int ZQItemSelectAlertController::numberOfRowsInSection(ui::TableView*, int) { return int(m_options.size()); }

double ZQItemSelectAlertController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  return kItemSelectAlertControllerRowHeight;
}

// What is the same for every row is set once, when a cell is created. Text and check box are set
// on every call, because a reused cell may still carry those of another row.
ui::TableViewCell* ZQItemSelectAlertController::cellForRowAtIndexPath(ui::TableView* table,
                                                                      const ui::IndexPath& indexPath) {
  ui::TableViewCell* cell = table->dequeueReusableCell(kReuseId);
  if (!cell) {
    cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kReuseId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(style::kClear);
    cell->textLabel()->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
    cell->textLabel()->setTextColor(style::kTextBlack);
    cell->setAccessoryView(new ui::ImageView);
    addBottomLine(cell);
  }
  const int row = indexPath.row;
  cell->textLabel()->setText(m_options.value(row));
  if (auto* box = qobject_cast<ui::ImageView*>(cell->accessoryView())) {
    // An index that matches no row leaves all boxes unchecked.
    box->setImage(ui::ImageStore::named(row == m_selectedIndex ? kChecked : kUnchecked));
    box->sizeToFit();
  }
  return cell;
}

void ZQItemSelectAlertController::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  m_selectedIndex = indexPath.row;
  // Reloading redraws the old row as well as the new one, which clears the previous mark.
  table->reloadData();
}

void ZQItemSelectAlertController::confirmButtonDidClicked() {
  // The mark must name an option; otherwise the card only closes.
  if (m_selectedIndex >= 0 && m_selectedIndex < m_options.size()) {
    // The block or the delegate may destroy this controller, so the guarded pointer is tested
    // after each of them before any member is touched again.
    QPointer<ZQItemSelectAlertController> self(this);
    // Text and index are copied first, so the block and the delegate get the same choice even if
    // the block changes the options or the index.
    const QString text = m_options[m_selectedIndex];
    const qint64 index = m_selectedIndex;
    if (m_didSelect) {
      // Runs a local copy: if the block closes the card, the dismissal clears the member, which
      // would otherwise destroy the function while it is executing.
      const DidSelect block = m_didSelect;
      block(index, text);
    }
    if (!self) return;
    if (ZQItemSelectAlertControllerDelegate* d = m_delegate.get()) d->zqItemSelectAlertController(this, index, text);
    if (!self) return;
  }
  dismissViewController();
}

void ZQItemSelectAlertController::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent*) {
  for (ui::Touch* touch : touches) {
    // Touches that landed on a subview, such as the card, have another view and are ignored here.
    if (touch->view == view()) {
      dismissViewController();
      return;
    }
  }
}

// Attaches in the order child controllers need: added to the parent, view inserted at the parent's
// size, then told that the move is complete. A null parent does nothing.
void ZQItemSelectAlertController::showInViewController(ui::ViewController* parent) {
  if (!parent) return;
  parent->addChildViewController(this);
  ui::View* root = view();
  root->setFrame(parent->view()->bounds());
  parent->view()->addSubview(root);
  didMoveToParentViewController(parent);
  // Starts transparent, so that the animation has a change to show.
  root->setAlpha(0);
  ui::Animator::animate(kItemSelectAlertControllerDuration, [root] { root->setAlpha(1); });
}

void ZQItemSelectAlertController::dismissViewController() { dismissViewControllerWithCompletion(nullptr); }

// Undoes the attachment in reverse: the controller is told first, then its view goes, then the
// parent link. Both ways of closing end here.
void ZQItemSelectAlertController::leaveParent() {
  willMoveToParentViewController(nullptr);
  view()->removeFromSuperview();
  removeFromParentViewController();
}

// The block is cleared before the fade starts, so a confirm tap during those 0.25 seconds can't
// run it again. The completion may be empty.
void ZQItemSelectAlertController::dismissViewControllerWithCompletion(std::function<void(bool finished)> completion) {
  m_didSelect = nullptr;
  ui::View* root = view();
  QPointer<ZQItemSelectAlertController> self(this);
  ui::Animator::animate(kItemSelectAlertControllerDuration, [root] { root->setAlpha(0); }, [self, completion](bool finished) {
    // The controller may be gone by the time the fade ends; the completion still runs, and after
    // the detaching when there is one.
    if (self) self->leaveParent();
    if (completion) completion(finished);
  });
}

// Detaches before returning, for callers that can't wait for the fade.
void ZQItemSelectAlertController::dismissViewControllerWithOutAnimation() {
  m_didSelect = nullptr;
  leaveParent();
}

}  // namespace zq
